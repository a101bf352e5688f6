// The palette's tools by number: which cell holds each, which object type
// it makes, and the classes the palette and the object tools test.
#pragma once

#include <cstdint>

namespace title {

enum Tool : int16_t {
    kNoTool = -1,   // only while a double click re-chooses the current tool
    kArrowTool = 0,
    kEyedropperTool = 1,
    kLineTool = 2,
    kTextTool = 3,
    kFramedRectTool = 4,
    kFilledRectTool = 5,
    kFramedPolygonTool = 6,
    kFilledPolygonTool = 7,
    kFramedRoundRectTool = 8,
    kFilledRoundRectTool = 9,
    kFramedOvalTool = 10,
    kFilledOvalTool = 11,
};
constexpr int16_t kToolCount = 12;
// Cells 4 to 7 hold a framed tool on their left and a filled one on their right.
constexpr int16_t kFirstShapeCell = 4;
constexpr int16_t kFirstShapeTool = 4;

// Tools 0 to 3 have a cell of their own; shape tools share theirs in pairs.
constexpr int16_t ToolCell(int16_t tool) {
    return tool < kFirstShapeTool ? tool : static_cast<int16_t>(kFirstShapeCell + (tool - kFirstShapeTool) / 2);
}
constexpr bool IsShapeTool(int16_t tool) { return tool >= kFirstShapeTool && tool < kToolCount; }
constexpr bool IsFilledTool(int16_t tool) { return IsShapeTool(tool) && (tool & 1) != 0; }
constexpr bool IsPolygonTool(int16_t tool) { return tool == kFramedPolygonTool || tool == kFilledPolygonTool; }
// The arrow and the text tool cannot be locked.
constexpr bool IsLockableTool(int16_t tool) { return tool != kArrowTool && tool != kTextTool; }

// The object type a tool makes; -1 for the arrow and the eyedropper.
constexpr int16_t ToolObjectType(int16_t tool) {
    switch (tool) {
        case kLineTool: return 3;
        case kTextTool: return 1;
        case kFramedRectTool: return 4;
        case kFilledRectTool: return 5;
        case kFramedPolygonTool: return 10;
        case kFilledPolygonTool: return 11;
        case kFramedRoundRectTool: return 6;
        case kFilledRoundRectTool: return 7;
        case kFramedOvalTool: return 8;
        case kFilledOvalTool: return 9;
        default: return -1;
    }
}

// The tool a press in `cell` chooses: the cell's own for 0 to 3, else the
// framed tool of the pair, or the filled one in the cell's right half.
constexpr int16_t ToolOfCell(int16_t cell, bool rightHalf) {
    if (cell < kFirstShapeCell) return cell;
    return static_cast<int16_t>(kFirstShapeTool + 2 * (cell - kFirstShapeCell) + (rightHalf ? 1 : 0));
}

}  // namespace title
