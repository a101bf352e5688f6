// The Title window record: the whole editing state of one Title window,
// reached from the window through the host's window data.
//
// The record lives in a host block (NewClearBlock) that stays locked for the
// window's life, so TitleRecordOf's pointer is stable while the window
// exists. Every field is zero until set: the struct is trivial and a cleared
// block is a valid record. It never leaves the process, so it is an ordinary
// struct; the host window record (TitleHostRecord), which the host reads, is
// byte-laid and reached through accessors in title_host_record.h.
#pragma once

#include <cstdint>
#include <type_traits>

#include "host/files.h"
#include "host/frames.h"
#include "host/items.h"
#include "host/memory.h"
#include "platform/types.h"

namespace title {

constexpr int kToolCellCount = 8;
constexpr int kPaletteItemRectCount = 2;
constexpr int kPaintStyleBytes = 22;      // a PaintStyle, as stored in the title
constexpr int kFontNameBytes = 64;        // zero-terminated face name
constexpr int kColourAreaRegionCount = 3;
constexpr int kWindowMenuCount = 6;

// Tool and time of the last palette click (6 bytes).
struct PaletteClickMemory {
    int16_t tool;
    int32_t time;
};

// The window's current text attributes (70 bytes of the record).
struct TextSettings {
    uint8_t style;
    int16_t size;
    int16_t justification;
    uint8_t charSet;
    char fontName[kFontNameBytes];
};

// The last selection information shown on the status line (14 bytes).
struct StatusCache {
    int16_t kind;
    int16_t count;
    int16_t type;
    RECT rect;
};

// The preview's 1-bit mask (16 bytes): its rectangle, bits buffer and row size.
struct PreviewMask {
    RECT rect;
    Handle bits;
    int16_t rowBytes;
};

// Indices of the three colour-area regions.
enum ColourAreaRegion { kPanelBackgroundRegion = 0, kObjectSwatchRegion = 1, kShadowSwatchRegion = 2 };

// Which paint the colour controls edit.
enum EditedPaint : int16_t { kEditShadowPaint = 0, kEditObjectPaint = 1 };

// Undo snapshot kinds.
enum UndoKind : int16_t { kUndoNone = 0, kUndoWholeTitle = 1, kUndoTextEdit = 2 };

struct TitleWindowRecord {
    FileRef fileReference;          // the title's file
    ItemId item;                    // host item of the title
    uint8_t dragHighlight;          // 1 while a drop highlight is shown
    uint8_t idle;                   // 1 except while a mouse action is tracked
    ItemId backgroundClip;          // host item shown behind the title, 0 for none
    FrameId previewFrame;           // rendered title; 0 while the window is inactive
    FrameId paletteFrame;           // host frame of the palette
    int16_t currentTool;
    int16_t textOrientation;
    PaletteClickMemory paletteClickMemory;
    int16_t paletteWidth;           // width of the palette strip in pixels
    RECT toolCells[kToolCellCount];
    RECT paletteRect;               // (0, 0, palette width, 20000)
    int16_t areaBottom;             // bottom of the title area, set by the layout
    uint8_t toolLock;
    Handle title;                   // the title block
    RECT paletteItemRects[kPaletteItemRectCount];
    uint8_t draft;                  // draft display option
    int16_t penRowMode;
    uint8_t shadowPaint[kPaintStyleBytes];
    uint8_t objectPaint[kPaintStyleBytes];
    HRGN colourAreaRegions[kColourAreaRegionCount];  // deleted when the window closes
    RECT swatchOverlap;
    int16_t editedPaint;            // EditedPaint
    uint8_t paletteFocus;
    POINT penSize;                  // current pen width (x) and height (y)
    POINT shadowOffset;
    int16_t shadowStyle;
    int16_t shadowPanelIcon;
    TextSettings textSettings;
    StatusCache statusCache;
    uint8_t creating;               // 1 while an object is being created
    int16_t horizontalScroll;       // pixels of the title hidden to the left
    int16_t verticalScroll;         // pixels of the title hidden above
    HWND horizontalScrollBar;       // control id 50
    HWND verticalScrollBar;         // control id 51
    HMENU menus[kWindowMenuCount];
    uint8_t menusInstalled;
    uint8_t editingText;            // 1 while a text edit is open
    int16_t lastPaletteArea;
    Handle editRecord;              // the text edit record
    Handle undoCopy;                // the undo snapshot
    int16_t undoKind;               // UndoKind
    int32_t previewPosition;        // 16.16 fraction of the item's length
    uint8_t freeAspect;             // 1 when the frame is not held to 4:3
    uint8_t reRender;               // 1 when the preview must be rendered again
    uint8_t outOfMemoryLatch;       // set by the first out-of-memory report
    uint8_t secondDisableFlag;      // cleared at creation, set nowhere
    int16_t resourceFile;           // the plug-in's resource file
    FrameId windowFrame;            // target of ShowFrame
    PreviewMask previewMask;
    Handle polygonEntry;            // polygon entry block while one is entered
    int16_t shadowCaptionHeight;
    UINT helpMessage;               // registered "RUVOVAROVEDU"
    // Our own: 1 when the preview frame could only be made at a fallback
    // size when the title was opened (the preferences then store the
    // smaller fallback sizes).
    uint8_t sizeFellBack;
    int16_t lastPressedObject;      // the object of the last plain press, -1 after a move
};

static_assert(std::is_trivial_v<TitleWindowRecord> && std::is_standard_layout_v<TitleWindowRecord>,
              "a cleared host block must be a valid record");

// The window's record, or null when the window has none (every handler then
// returns without action).
TitleWindowRecord* TitleRecordOf(HWND window);

// After every change of the title: marks the file changed and hands a copy
// of the title to every other Title window on the same file.
void TitleChanged(HWND window, TitleWindowRecord& record);

}  // namespace title
