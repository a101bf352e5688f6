// The Title menu and its five popups: loaded once, shared by every Title
// window through a set the host keeps, put into the host's menu bar while a
// Title window is active and destroyed when the host hands the set back.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "window/title_window_record.h"

namespace title {

// The window record's menus, in this order.
enum WindowMenu : int {
    kTitleMenu = 0,
    kStyleMenu = 1,
    kSizeMenu = 2,
    kJustifyMenu = 3,
    kShadowMenu = 4,
    kOrientationMenu = 5,
};

// The set block: the six 16-bit menu handles in the order above.
constexpr int32_t kMenuSetSize = 2 * kWindowMenuCount;
// Where the set is registered with the host.
constexpr int32_t kMenuSetList = 19000;

// The host's set when it has one, else the menus loaded from the plug-in's
// resources and built, registered as a new set when its block can be made.
void EnsureMenuSet(TitleWindowRecord& record);
// Puts the Title menu into the host's menu bar, once.
void InstallTitleMenus(HWND window, TitleWindowRecord& record);
// Takes it out again; the menus stay in the shared set.
void RemoveTitleMenus(HWND window, TitleWindowRecord& record);
// Destroys the set's menus (the Title menu holds the popups) and its block.
void FreeMenuSet(Handle menuSet);

}  // namespace title
