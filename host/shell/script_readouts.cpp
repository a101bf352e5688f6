// The script's readouts, written as lines a test can look for.
#include "script_readouts.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "editor_shell.h"
#include "host/cursors.h"
#include "host/dispatch.h"
#include "host/files.h"
#include "host/host_notices.h"
#include "host/items.h"
#include "host/input.h"
#include "host/window_areas.h"
#include "platform/clipboard.h"
#include "platform/code_page.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/menus.h"
#include "shell_windows.h"

namespace {

// Turns carriage returns and newlines into the visible texts \r and \n, so a value that spans
// lines still fills one output line. Other characters, tab and backslash included, pass through as
// they are.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// GetWindowRect answers in screen coordinates, so both corners are converted to the parent's
// client area. The numbers then stay the same when the frame is moved on the desktop; a child that
// starts left of or above the client origin gets negative values.
RECT RectInClient(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Window class names are matched without regard to case, hence strcasecmp.
bool IsScrollBar(HWND window) {
    char name[32] = {};
    GetClassName(window, name, sizeof name);
    return strcasecmp(name, "ScrollBar") == 0;
}

// The scroll position along one axis: the window's own bar, or a scroll-bar
// child of that direction.
int ScrollPosition(HWND title, bool vertical) {
    // Looks at direct children only, and the first bar of the wanted direction wins, whether or
    // not it is visible.
    for (HWND child = GetWindow(title, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsScrollBar(child)) continue;
        // SBS_HORZ is zero, so a horizontal bar can only be told by the missing SBS_VERT bit.
        const bool childVertical = (GetWindowLong(child, GWL_STYLE) & SBS_VERT) != 0;
        if (childVertical == vertical) return GetScrollPos(child, SB_CTL);
    }
    // Without a matching child the title window itself is asked, which takes SB_VERT or SB_HORZ in
    // place of SB_CTL.
    return GetScrollPos(title, vertical ? SB_VERT : SB_HORZ);
}

std::string FormatName(UINT format) {
    // Predefined formats have no registered name to look up, so CF_TEXT is named here and the
    // others fall through to their number: format 2 prints as "#2".
    if (format == CF_TEXT) return "TEXT";
    char name[64] = {};
    if (GetClipboardFormatName(format, name, sizeof name) > 0) return name;
    return "#" + std::to_string(format);
}

// Prints one level of the menu. A popup gets a line of its own but is not entered.
void PrintMenuItems(HMENU menu, std::FILE* out) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        // Items are addressed by position, because separators and popups have no command number to
        // find them by.
        const UINT state = GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
        // A popup's state holds its item count in the high byte, which may
        // look like the separator bit.
        const bool popup = GetSubMenu(menu, position) != 0;
        // For example, a popup of eight items has 8 in the high byte, 0x0800, which is the value
        // of MF_SEPARATOR. Without the popup test it would print as "-".
        if (!popup && (state & MF_SEPARATOR)) {
            std::fprintf(out, "  -\n");
            continue;
        }
        char text[128] = {};
        GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        // GetMenuItemID gives -1 for an item that opens a popup, which is printed as the word
        // "popup".
        const UINT id = GetMenuItemID(menu, position);
        // The temporary strings behind the c_str() calls live until this whole call ends. Keeping
        // the pointers in variables first would leave them dangling.
        std::fprintf(out, "  %s\t%s\t%s\t%s\n", id == static_cast<UINT>(-1) ? "popup" : std::to_string(id).c_str(),
                     Escaped(text).c_str(), (state & (MF_GRAYED | MF_DISABLED)) ? "grayed" : "enabled",
                     (!popup && (state & MF_CHECKED)) ? "checked" : "unchecked");
    }
}

// The bar's popup whose text, without its "&", is `name` (case ignored).
HMENU PopupNamed(HMENU bar, const char* name) {
    for (int position = 0; position < GetMenuItemCount(bar); ++position) {
        char text[64] = {};
        GetMenuString(bar, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        std::string plain;
        // "&File" becomes "File" and so matches "file". An item of that name without a popup gives
        // 0, the same as no match.
        for (const char* c = text; *c; ++c)
            if (*c != '&') plain += *c;
        if (strcasecmp(plain.c_str(), name) == 0) return GetSubMenu(bar, position);
    }
    return 0;
}

// The Title menu and its popups, by resource number.
HMENU PluginMenu(HMENU bar, int resource) {
    // The menu is looked up by its text, so 0 comes back while the bar holds no popup called
    // Title.
    const HMENU title = PopupNamed(bar, "Title");
    if (title == 0) return 0;
    struct Popup {
        int resource;
        int position;
    };
    // The positions must follow the order of items in the Title menu: 940 is read from position 1,
    // 930 from position 3. If the items are moved there, this table has to change with them.
    static constexpr Popup kPopups[] = {{940, 1}, {950, 2}, {930, 3}, {970, 4}, {960, 5}};
    if (resource == 900) return title;
    for (const Popup& popup : kPopups)
        if (popup.resource == resource) return GetSubMenu(title, popup.position);
    return 0;
}

}  // namespace

void DumpStatus(std::FILE* out) {
    // Empty fields are printed too, so the number of status lines stays the same.
    for (int field = 0; field < kStatusFieldCount; ++field)
        std::fprintf(out, "status %d: %s\n", field, Escaped(GetStatusField(field)).c_str());
    std::fflush(out);
}

void DumpWindows(HWND title, std::FILE* out) {
    std::fprintf(out, "windows\n");
    std::vector<std::pair<int, HWND>> children;   // by id, so the order does not follow the z-order
    for (HWND child = GetWindow(title, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
        children.emplace_back(GetDlgCtrlID(child), child);
    // Children that share an id keep the order in which they were enumerated.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, child] : children) {
        char name[64] = {};
        GetClassName(child, name, sizeof name);
        const RECT r = RectInClient(title, child);
        std::fprintf(out, "  %d\t%s\t%s\t%d %d %d %d\n", id, name,
                     IsWindowVisible(child) ? "visible" : "hidden", r.left, r.top, r.right, r.bottom);
    }
    // A title without a document area still gets an area line, so a test finds one either way.
    if (const std::optional<RECT> area = GetDocumentArea(title))
        std::fprintf(out, "area %d %d %d %d\n", area->left, area->top, area->right, area->bottom);
    else
        std::fprintf(out, "area none\n");
    // Horizontal comes first: a window scrolled 120 down and not across prints "scroll 0 120".
    std::fprintf(out, "scroll %d %d\n", ScrollPosition(title, false), ScrollPosition(title, true));
    std::fflush(out);
}

void DumpCursor(std::FILE* out) {
    // The correction below changes this local copy only; the host's own cursor number is left
    // alone.
    int16_t cursor = GetHostCursor();
    // A window that sets no host cursor leaves its class cursor shown (the
    // arrow), which the last host number would not tell.
    if (cursor != kArrowCursor && GetCursor() != HostCursorHandle(cursor) && GetCursor() == LoadCursor(0, IDC_ARROW))
        cursor = kArrowCursor;
    if (cursor == kArrowCursor) std::fprintf(out, "cursor arrow\n");
    else std::fprintf(out, "cursor %d\n", cursor);
    std::fflush(out);
}

void DumpBeeps(int beepsAtStart, std::FILE* out) {
    // With 5 beeps counted at the start and 7 now, this prints 2.
    std::fprintf(out, "beeps %d\n", BeepCount() - beepsAtStart);
    std::fflush(out);
}

void DumpClipboard(std::FILE* out) {
    IsClipboardFormatAvailable(CF_TEXT);   // takes in what the desktop holds
    std::fprintf(out, "clipboard %d\n", CountClipboardFormats());
    // Opening fails while another window holds the clipboard. The count is already printed by
    // then, and nothing needs closing on this way out.
    if (!OpenClipboard(0)) {
        std::fprintf(out, "  (open elsewhere)\n");
        std::fflush(out);
        return;
    }
    // Enumeration starts from 0, takes the previous format to find the next, and ends when 0 comes
    // back. It needs the clipboard open.
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        std::fprintf(out, "  %s\t%u\n", FormatName(format).c_str(),
                     static_cast<unsigned>(GlobalSize(GetClipboardData(format))));
    if (const HANDLE text = GetClipboardData(CF_TEXT)) {
        const auto* bytes = static_cast<const uint8_t*>(GlobalLock(text));
        // The block may be larger than the text, so the length stops at the terminator, or at the
        // end of the block when there is none. A failed lock counts as empty text.
        const size_t length = bytes ? strnlen(reinterpret_cast<const char*>(bytes), GlobalSize(text)) : 0;
        std::string hex;
        for (size_t i = 0; i < length; ++i) {
            char byte[4];
            // Four chars hold a space, two hex digits and the terminator. The first byte has no
            // space, so bytes 48 69 print as "48 69".
            std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : " %02x", bytes[i]);
            hex += byte;
        }
        std::fprintf(out, "text: %s\n", Escaped(DecodeFromCodePage(bytes, length, GetSystemCodePage())).c_str());
        // The raw bytes are printed beside the decoded text, so a wrong byte can be told from a
        // wrong decoding.
        std::fprintf(out, "text bytes: %s\n", hex.c_str());
        // The block belongs to the clipboard, so it is unlocked but not freed.
        GlobalUnlock(text);
    }
    CloseClipboard();
    std::fflush(out);
}

bool DumpMenu(EditorShell& shell, const std::string& which, std::FILE* out, std::string* why) {
    // This also rebuilds the window list, so the menu is looked up and printed only afterwards.
    shell.UpdateMenus();
    HMENU menu = 0;
    int resource = 0;
    if (which == "file" || which == "edit" || which == "window") menu = PopupNamed(shell.MenuBar(), which.c_str());
    else if (std::sscanf(which.c_str(), "%d", &resource) == 1) menu = PluginMenu(shell.MenuBar(), resource);
    else {
        *why = "expected a menu number, file, edit or window";
        return false;
    }
    // Reached both for a number that PluginMenu does not know and for a menu that is not in the
    // bar at the moment.
    if (menu == 0) {
        *why = "menu " + which + " is not installed";
        return false;
    }
    std::fprintf(out, "menu %s\n", which.c_str());
    PrintMenuItems(menu, out);
    std::fflush(out);
    return true;
}

void DumpTitles(const EditorShell& shell, std::FILE* out) {
    std::fprintf(out, "titles %zu\n", shell.Titles().size());
    for (HWND title : shell.Titles()) {
        char caption[256] = {};
        GetWindowText(title, caption, sizeof caption);
        const FileRef file = shell.FileOf(title);
        const char* path = GetFileRefPath(file);
        // The untitled test comes before the path, so an untitled file prints "untitled" whatever
        // path it has.
        std::fprintf(out, "  %s\t%s\t%s\n", caption,
                     IsUntitledFile(file) ? "untitled" : path != nullptr ? path : "(no file)",
                     IsFileMarkedChanged(file) ? "changed" : "unchanged");
    }
    const std::vector<ItemId> clips = shellwindows::ListedClips();
    std::fprintf(out, "clips %zu\n", clips.size());
    for (ItemId clip : clips) {
        // GetItemName is given no size, so the buffer must have kItemNameSize chars.
        char name[kItemNameSize] = {};
        GetItemName(clip, name);
        std::fprintf(out, "  %s\n", name);
    }
    std::fflush(out);
}
