// The Title menu's arrange commands: Bring to Front and Send to Back, the
// three positioning commands, the filled and framed counterparts, polygon
// smoothing and removing the background clip.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

enum class StackEnd : uint8_t { kFront, kBack };

void ReorderSelection(HWND window, TitleWindowRecord& record, StackEnd end);
void CenterHorizontally(HWND window, TitleWindowRecord& record);
void CenterVertically(HWND window, TitleWindowRecord& record);
void PositionInLowerThird(HWND window, TitleWindowRecord& record);
// A copy of the one selected shape with the counterpart type, behind a
// framed source (the copy filled) or in front of a filled one.
void CreateCounterpart(HWND window, TitleWindowRecord& record);
// The one selected shape becomes its counterpart type.
void ConvertObject(HWND window, TitleWindowRecord& record);
void SmoothPolygons(HWND window, TitleWindowRecord& record);
void RemoveBackgroundClip(HWND window, TitleWindowRecord& record);

// Types 4 to 11 come in framed and filled pairs.
constexpr bool IsShapeCounterpartPair(int16_t type) { return type >= 4 && type <= 11; }
// The filled type of a framed shape and the framed type of a filled one.
constexpr int16_t CounterpartType(int16_t type) {
    return static_cast<int16_t>(IsShapeCounterpartPair(type) ? (type % 2 == 0 ? type + 1 : type - 1) : type);
}

}  // namespace title
