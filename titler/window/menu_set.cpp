// Building, sharing, installing and freeing the Title window's menus.
#include "window/menu_set.h"

#include "document/title_format.h"
#include "host/dispatch.h"
#include "host/globals.h"
#include "host/plugin_messages.h"
#include "host/resource_files.h"
#include "host/strings.h"
#include "platform/kernel.h"
#include "platform/menus.h"

namespace title {
namespace {

constexpr uint32_t kTitleHandler = FourCharCode("TITL");
// The item used as an anchor: new entries of the Title menu are inserted in front of the one with
// this command number, so the menu resource must contain it.
constexpr UINT kSmoothPolygonCommand = 906;
constexpr UINT kFontCommand = 920;

// String list entries of the built Title menu.
constexpr int16_t kTitleMenuText = 28;
constexpr int16_t kFontText = 29;

// The resources, in the order of the window record's menus.
constexpr int kMenuResources[kWindowMenuCount] = {900, 940, 950, 930, 960, 970};

// The popups inserted in front of "Smooth Polygon", in order, with their texts.
struct InsertedPopup {
    WindowMenu menu;
    int16_t text;
};
// The text numbers do not simply count up with the menu order: orientation comes before shadow
// here but has text 34 against 33.
constexpr InsertedPopup kInsertedPopups[] = {
    {kStyleMenu, 30}, {kSizeMenu, 31}, {kJustifyMenu, 32}, {kOrientationMenu, 34}, {kShadowMenu, 33},
};

// Serves both for finding and for registering a set; the code tells which. The answer is whatever
// the message holds after the host has handled it, so a search passes null and still gets null if
// no set turns up.
Handle AskForMenuSet(int32_t code, Handle set) {
    MenuSetMessage message;
    message.code = code;
    message.set = set;
    message.handler = kTitleHandler;
    message.list = kMenuSetList;
    SendHostMessage(GetHostHandler(kHostSelector), &message);
    return message.set;
}

// Menu i is a 16-bit value at byte 2 * i, so menu 3 sits at byte 6. WriteMenuSet uses the same
// layout and the two must change together.
void ReadMenuSet(Handle set, TitleWindowRecord& record) {
    for (int i = 0; i < kWindowMenuCount; ++i)
        record.menus[i] = static_cast<HMENU>(ReadShort(*set + 2 * i));
}

void WriteMenuSet(const TitleWindowRecord& record, Handle set) {
    for (int i = 0; i < kWindowMenuCount; ++i) WriteShort(*set + 2 * i, static_cast<int16_t>(record.menus[i]));
}

void InsertTextItems(TitleWindowRecord& record) {
    const HMENU title = record.menus[kTitleMenu];
    char text[256] = {};
    GetIndexedString(text, kMenuSetList, kFontText);
    // Each insertion lands directly in front of the anchor and so behind the ones before it. The
    // calls therefore give the final order: font, style, size, justify, orientation, shadow,
    // separator, then the smoothing item.
    InsertMenu(title, kSmoothPolygonCommand, MF_BYCOMMAND | MF_STRING, kFontCommand, text);
    for (const InsertedPopup& popup : kInsertedPopups) {
        GetIndexedString(text, kMenuSetList, popup.text);
        // MF_POPUP makes the menu a submenu of the Title menu, which from then on destroys it
        // along with itself.
        InsertMenu(title, kSmoothPolygonCommand, MF_BYCOMMAND | MF_POPUP, record.menus[popup.menu], text);
    }
    InsertMenu(title, kSmoothPolygonCommand, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

void LoadMenus(TitleWindowRecord& record) {
    const HINSTANCE module = GetResFileModule(record.resourceFile);
    for (int i = 0; i < kWindowMenuCount; ++i) record.menus[i] = LoadMenu(module, MAKEINTRESOURCE(kMenuResources[i]));
    InsertTextItems(record);
}

}  // namespace

void EnsureMenuSet(TitleWindowRecord& record) {
    // A set already registered is shared and nothing is loaded. The first item of each shared menu
    // is enabled again, a step freshly loaded menus do not go through.
    if (Handle shared = AskForMenuSet(kFindMenuSetMessage, nullptr); shared != nullptr) {
        ReadMenuSet(shared, record);
        for (HMENU menu : record.menus) EnableMenuItem(menu, 0, MF_BYPOSITION | MF_ENABLED);
        return;
    }
    LoadMenus(record);
    Handle set = NewBlock(kMenuSetSize);
    if (set == nullptr) return;   // this window keeps the menus just loaded, unregistered
    WriteMenuSet(record, set);
    // Registering hands the set to the host, so the next window's search can find it. The block is
    // therefore not disposed of here.
    AskForMenuSet(kRegisterMenuSetMessage, set);
}

void InstallTitleMenus(HWND, TitleWindowRecord& record) {
    if (record.menusInstalled != 0) return;
    EnsureMenuSet(record);
    char text[256] = {};
    GetIndexedString(text, kMenuSetList, kTitleMenuText);
    HostDispatch(kHostSelector, kInstallPluginMenu, {record.menus[kTitleMenu], HostPointerArg(text), 0, 0});
    // Windows does not redraw a menu bar by itself when its menus change after the window is
    // shown.
    DrawMenuBar(GetHostFrameWindow());
    record.menusInstalled = 1;
}

void RemoveTitleMenus(HWND, TitleWindowRecord& record) {
    if (record.menusInstalled == 0) return;
    // Only the installation is undone. The menus themselves stay alive, and the handles in the
    // record are left alone.
    HostDispatch(kHostSelector, kRemovePluginMenu);
    record.menusInstalled = 0;
}

void FreeMenuSet(Handle menuSet) {
    if (menuSet == nullptr) return;
    // Destroying the Title menu also destroys the popups inserted into it, so they must not be
    // destroyed one by one. The handle is read before the block holding it is disposed of.
    DestroyMenu(static_cast<HMENU>(ReadShort(*menuSet + 2 * kTitleMenu)));
    DisposeBlock(menuSet);
}

}  // namespace title
