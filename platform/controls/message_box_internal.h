// Private to the controls part: the pieces of a message box (its icon, its
// buttons) shared by the box and its tests.
#pragma once

#include <vector>

#include "platform/dialogs.h"

namespace controls {

constexpr int kMessageIconSize = 32;
// Draws the icon of an MB_ICON value at the DC's origin.
void DrawMessageIcon(HDC dc, UINT icon);

struct MessageButton {
    int id;
    const char* text;
};
// The buttons of an MB_ type value, left to right.
std::vector<MessageButton> ButtonsFor(UINT type);

}  // namespace controls
