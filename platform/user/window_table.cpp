// The window table: window records by handle, the desktop window, and the
// order windows are visited in for painting.
#include <array>

#include "gdi/dc_internal.h"
#include "user/window_internal.h"

namespace user {
namespace {

// Find indexes the slots with the handle and checks no range, so the table has a slot for each
// value up to 0xFFFF.
constexpr size_t kTableSize = 0x10000;
// 0 and 1 mean "none" and HWND_BOTTOM in SetWindowPos, so handles start above.
constexpr HWND kFirstHandle = 0x0020;

LRESULT DesktopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

class WindowTable {
public:
    // Runs while Table() initialises its static, so nothing called here may come back to Table()
    // or Find(). The first Add on an empty table gives the desktop handle 0x0020; its parent stays
    // 0 and its class null.
    WindowTable() {
        Window* desktop = Add();
        desktop->procedure = DesktopProcedure;
        desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
        const gdi::Surface& screen = gdi::ScreenSurface();
        desktop->rect = {0, 0, screen.Width(), screen.Height()};
        // The screen starts black: the first paint shows the desktop.
        desktop->update = gdi::Region(0, 0, screen.Width(), screen.Height());
        desktop->eraseNeeded = true;
        desktop_ = desktop->handle;
    }

    Window* Add() {
        // Round-robin so that a stale handle stays invalid as long as possible.
        for (size_t tries = 0; tries < kTableSize; ++tries) {
            const HWND handle = next_;
            // Wraps past the reserved values: after 0xFFFF the sum 0x10000 is no longer below the
            // table size, so the next handle tried is 0x0020.
            next_ = static_cast<HWND>(static_cast<size_t>(next_) + 1 < kTableSize ? next_ + 1 : kFirstHandle);
            if (handle >= kFirstHandle && !slots_[handle]) {
                slots_[handle] = std::make_unique<Window>();
                slots_[handle]->handle = handle;
                return slots_[handle].get();
            }
        }
        return nullptr;
    }

    Window* Find(HWND handle) { return slots_[handle].get(); }
    // Ends the life of the record, so pointers from Find must not be used afterwards. Until then
    // they stay good while other windows come and go, since each record has its own allocation.
    // The desktop is kept.
    void Remove(HWND handle) {
        if (handle != desktop_) slots_[handle].reset();
    }
    HWND DesktopHandle() const { return desktop_; }
    // Handles get reused, so a link left behind would later point at an unrelated window. Parent
    // and child links are not touched here; Unlink handles the parent's list.
    void ForgetReferencesTo(HWND handle) {
        for (const std::unique_ptr<Window>& slot : slots_) {
            if (!slot) continue;
            if (slot->owner == handle) slot->owner = 0;
            if (slot->lastActivePopup == handle) slot->lastActivePopup = 0;
            if (slot->activeChild == handle) slot->activeChild = 0;
        }
    }

private:
    std::array<std::unique_ptr<Window>, kTableSize> slots_;
    HWND next_ = kFirstHandle;
    HWND desktop_ = 0;
};

WindowTable& Table() {
    static WindowTable table;
    return table;
}

// A handle whose record is gone is skipped together with everything below it.
void AppendInPaintOrder(HWND handle, std::vector<HWND>& out) {
    Window* window = Find(handle);
    if (!window) return;
    out.push_back(handle);
    for (HWND child : window->children) AppendInPaintOrder(child, out);
}

}  // namespace

// Each edge is cut to 16 bits: 40000 becomes -25536, so only values from -32768 to 32767 survive.
RECT Rect::ToRECT() const {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

Window* Find(HWND handle) { return Table().Find(handle); }
HWND Desktop() { return Table().DesktopHandle(); }
Window* AddWindow() { return Table().Add(); }
void RemoveWindow(HWND handle) { Table().Remove(handle); }
void ForgetReferencesTo(HWND handle) { Table().ForgetReferencesTo(handle); }

void ResizeDesktop(int width, int height) {
    Find(Desktop())->rect = {0, 0, width, height};
}

// The list is a snapshot. A caller that sends messages while walking it must look each handle up
// again.
std::vector<HWND> WindowsInPaintOrder() {
    std::vector<HWND> order;
    AppendInPaintOrder(Desktop(), order);
    return order;
}

}  // namespace user

using namespace user;

HWND GetDesktopWindow() { return Desktop(); }

// The desktop does not count, so it is refused where a live window is required, as for the parent
// in CreateWindow.
BOOL IsWindow(HWND window) {
    const Window* record = Find(window);
    return record && window != Desktop();
}
