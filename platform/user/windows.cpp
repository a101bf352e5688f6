// Creating and destroying windows, their texts, words, properties and
// procedures, and registered message numbers.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "controls/frame_menu_hooks.h"
#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"
#include "user/window_internal.h"

namespace user {
namespace {

constexpr int kDefaultPositionStep = 24;
constexpr int kDefaultFirstPosition = 16;

struct Placement {
    int x, y, width, height;
};

// CW_USEDEFAULT for an overlapped window: cascade from the top-left, three
// quarters of the screen in size.
Placement DefaultPlacement(int x, int y, int width, int height) {
    static int cascade = 0;
    Placement placement{x, y, width, height};
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    if (x == CW_USEDEFAULT) {
        placement.x = placement.y = kDefaultFirstPosition + kDefaultPositionStep * (cascade++ % 8);
    }
    if (width == CW_USEDEFAULT) {
        placement.width = screenW * 3 / 4;
        placement.height = screenH * 3 / 4;
    }
    return placement;
}

// True for a thick frame or for an overlapped window, which has neither WS_POPUP nor WS_CHILD.
// Other popups and children keep the size they were given.
bool WantsMinMaxAtCreation(DWORD style) {
    return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD));
}

// The limits are filled in first so that the window procedure can change them, then the track
// sizes are read back. The top-left corner stays: with a minimum width of 100, a window 50 wide at
// left 10 gets right 110.
void ClampToTrackSize(HWND handle, Window& window) {
    MINMAXINFO info{};
    info.ptMaxSize = {static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)),
                      static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))};
    info.ptMinTrackSize = {static_cast<int16_t>(GetSystemMetrics(SM_CXMINTRACK)),
                           static_cast<int16_t>(GetSystemMetrics(SM_CYMINTRACK))};
    info.ptMaxTrackSize = {32767, 32767};
    SendPointerMessage(handle, WM_GETMINMAXINFO, 0, &info);
    const int width = std::clamp<int>(window.rect.Width(), info.ptMinTrackSize.x, info.ptMaxTrackSize.x);
    const int height = std::clamp<int>(window.rect.Height(), info.ptMinTrackSize.y, info.ptMaxTrackSize.y);
    window.rect.right = window.rect.left + width;
    window.rect.bottom = window.rect.top + height;
}

void Unlink(Window& window) {
    if (Window* parent = Find(window.parent)) std::erase(parent->children, window.handle);
}

// Marks the whole subtree before WM_DESTROY goes out, so a handler that calls DestroyWindow on any
// window in it gets FALSE instead of starting a second destruction.
void MarkDestroying(Window& window) {
    window.destroying = true;
    for (HWND child : window.children)
        if (Window* c = Find(child)) MarkDestroying(*c);
}

// Parents hear WM_DESTROY before their children. The handler may remove windows, so the record is
// looked up again and the child list copied before the descent.
void SendDestroy(HWND handle) {
    SendMessage(handle, WM_DESTROY, 0, 0);
    Window* window = Find(handle);
    if (!window) return;
    const std::vector<HWND> children = window->children;
    for (HWND child : children) SendDestroy(child);
}

// Children go before their parent here, the reverse of SendDestroy. The record still exists while
// WM_NCDESTROY is handled and is removed last. The caller unlinks the topmost window; the lists
// below it vanish with their own records.
void SendNcDestroyAndRemove(HWND handle) {
    Window* window = Find(handle);
    if (!window) return;
    const std::vector<HWND> children = window->children;
    for (HWND child : children) SendNcDestroyAndRemove(child);
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    controls::DestroyWindowMenus(handle);
    RemoveMessagesFor(handle);
    ForgetWindowDcs(handle);
    ForgetCaretOf(handle);
    ForgetReferencesTo(handle);
    RemoveWindow(handle);
}

// When memory ran out while a window was being made or destroyed: the
// window and its children leave the tree and the table with no more
// messages, allocating nothing, so no half-made window stays behind.
void RemoveWithoutMessages(HWND handle) noexcept {
    Window* window = Find(handle);
    if (!window || handle == Desktop()) return;
    while (!window->children.empty()) {
        const HWND child = window->children.back();
        RemoveWithoutMessages(child);
        // The call normally takes the child out of this list through Unlink. A child without a
        // record returns early and stays listed, and without this pop the loop would never end.
        if (!window->children.empty() && window->children.back() == child) window->children.pop_back();
    }
    Unlink(*window);
    // The function is noexcept, so an exception leaving it would end the program.
    try {
        RemoveMessagesFor(handle);
    } catch (...) {   // the queues are made on first use: without memory for them they hold nothing
    }
    ForgetWindowDcs(handle);
    ForgetCaretOf(handle);
    ForgetReferencesTo(handle);
    RemoveWindow(handle);
}

// A window being made: unless the making ends with Keep(), it is destroyed,
// through DestroyWindow while memory allows.
class WindowUnderConstruction {
public:
    WindowUnderConstruction() = default;
    // Does nothing before Track, after Keep or once the window is gone. It may run while an
    // exception unwinds, so none may escape. The second removal finds no record if DestroyWindow
    // succeeded, and finishes the work if it threw or answered FALSE.
    ~WindowUnderConstruction() {
        if (!handle_ || !Find(handle_)) return;
        try {
            DestroyWindow(handle_);
        } catch (...) {   // out of memory again: no more messages
        }
        RemoveWithoutMessages(handle_);
    }
    WindowUnderConstruction(const WindowUnderConstruction&) = delete;
    WindowUnderConstruction& operator=(const WindowUnderConstruction&) = delete;
    void Track(HWND handle) { handle_ = handle; }
    HWND Keep() { return std::exchange(handle_, HWND{0}); }

private:
    HWND handle_ = 0;
};

}  // namespace

}  // namespace user

using namespace user;

namespace {

// Builds the record and links it into the tree before the first message, then sends the creation
// messages in order. Any handler may destroy the window, so its record is looked up again after
// them instead of reusing the first pointer.
HWND MakeWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                void* createParam, WindowUnderConstruction& made) {
    const WindowClass* windowClass = FindClass(className, instance);
    if (!windowClass) return 0;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !IsWindow(parent)) return 0;
    if (!child && parent && !IsWindow(parent)) return 0;
    if (!child && !(style & WS_POPUP)) {
        const Placement p = DefaultPlacement(x, y, width, height);
        x = p.x, y = p.y, width = p.width, height = p.height;
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
    }

    Window* window = AddWindow();
    if (!window) return 0;
    const HWND handle = window->handle;
    // From here on each early return and each exception leaves the removal to the guard.
    made.Track(handle);
    window->windowClass = windowClass;
    window->procedure = windowClass->info.lpfnWndProc;
    // The window stays hidden through the creation messages and is shown at the very end;
    // CREATESTRUCT still carries the style as requested.
    window->style = style & ~WS_VISIBLE;
    window->instance = instance;
    window->text = windowName ? windowName : "";
    if (child) {
        window->parent = parent;
        // For a child the menu argument is its control id.
        window->id = menu;
    } else {
        window->parent = Desktop();
        // An owner is always a top-level window: given a control inside a dialog, the dialog
        // becomes the owner.
        Window* ownerTop = parent ? TopLevelOf(Find(parent)) : nullptr;
        window->owner = ownerTop ? ownerTop->handle : 0;
    }
    window->rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // A window made with a scroll bar starts with Windows' range of 0 to 100.
    constexpr int kDefaultScrollMaximum = 100;
    if (style & WS_HSCROLL) window->horizontalBar.maximum = kDefaultScrollMaximum;
    if (style & WS_VSCROLL) window->verticalBar.maximum = kDefaultScrollMaximum;
    // The front of the list is the top of the z-order, so a new window starts above its siblings.
    Find(window->parent)->children.insert(Find(window->parent)->children.begin(), handle);

    // Must come before CREATESTRUCT is filled, whose cx and cy are read back from the clamped
    // rectangle.
    if (WantsMinMaxAtCreation(style)) ClampToTrackSize(handle, *Find(handle));

    CREATESTRUCT create{};
    create.lpCreateParams = createParam;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.x = static_cast<int16_t>(x);
    create.y = static_cast<int16_t>(y);
    create.cx = static_cast<int16_t>(Find(handle)->rect.Width());
    create.cy = static_cast<int16_t>(Find(handle)->rect.Height());
    create.style = static_cast<LONG>(style);
    create.lpszName = windowName;
    create.lpszClass = className;
    // A refusal here sends WM_NCDESTROY but no WM_DESTROY, whereas -1 from WM_CREATE takes the
    // full path through DestroyWindow.
    if (!SendPointerMessage(handle, WM_NCCREATE, 0, &create)) {
        if (Window* refused = Find(handle)) Unlink(*refused);   // no dangling child in its parent
        SendNcDestroyAndRemove(handle);
        return 0;
    }
    if (SendPointerMessage(handle, WM_CREATE, 0, &create) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    if (!Find(handle)) return 0;
    {
        RECT client;
        GetClientRect(handle, &client);
        SendMessage(handle, WM_SIZE, SIZE_RESTORED,
                    MAKELONG(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
        const Window* created = Find(handle);
        if (!created) return 0;
        // WM_MOVE reports the client area's corner in the parent's client coordinates: a window at
        // left 100 whose client area begins 4 pixels in reports 104.
        const Rect clientInParent =
            ClientRectInWindow(*created).Offset(created->rect.left, created->rect.top);
        SendMessage(handle, WM_MOVE, 0,
                    MAKELONG(static_cast<WORD>(clientInParent.left), static_cast<WORD>(clientInParent.top)));
    }
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return IsWindow(handle) ? made.Keep() : 0;
}

}  // namespace

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* createParam) {
    return gdi::AnswerOrOnNoMemory<HWND>(HWND{0}, [&] {
        // The guard lives inside the guarded call, so a failed window is already removed when 0 is
        // returned.
        WindowUnderConstruction made;
        return MakeWindow(className, windowName, style, x, y, width, height, parent, menu, instance,
                          createParam, made);
    });
}

namespace {

BOOL DestroyWithMessages(HWND handle) {
    Window* window = Find(handle);
    // Owned windows go first.
    for (HWND other : WindowsInPaintOrder()) {
        const Window* owned = Find(other);
        if (owned && owned->owner == handle && !owned->destroying) DestroyWindow(other);
    }
    window = Find(handle);
    if (!window) return TRUE;
    if (window->style & WS_VISIBLE)
        SetWindowPos(handle, 0, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window = Find(handle);
    if (!window) return TRUE;
    WindowLeaving(*window);
    // The steps before this one may run handlers that destroy the window, hence the lookups; a
    // missing record counts as success.
    MarkDestroying(*window);
    SendDestroy(handle);
    window = Find(handle);
    if (!window) return TRUE;
    Unlink(*window);
    SendNcDestroyAndRemove(handle);
    // Pixels the window covered now belong to others, so the clips of DCs already handed out must
    // be worked out again.
    RefreshWindowDcs();
    return TRUE;
}

}  // namespace

// Memory running out part way (at any depth of guarded calls) still
// destroys the window, the rest of it without messages.
BOOL DestroyWindow(HWND handle) {
    const Window* window = Find(handle);
    if (!window || handle == Desktop() || window->destroying) return FALSE;
    try {
        return DestroyWithMessages(handle);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    RemoveWithoutMessages(handle);
    gdi::StopOnNoMemory([] { RefreshWindowDcs(); });
    return TRUE;
}

// Memory running out keeps the old text (WM_SETTEXT answers FALSE).
void SetWindowText(HWND window, const char* text) {
    gdi::StopOnNoMemory([&] { SendPointerMessage(window, WM_SETTEXT, 0, text ? text : ""); });
}

int GetWindowText(HWND window, char* out, int size) {
    if (!out || size <= 0) return 0;
    // Leaves an empty string in the buffer even if the window procedure writes nothing.
    out[0] = '\0';
    return static_cast<int>(SendPointerMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), out));
}

int GetWindowTextLength(HWND window) {
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

WORD GetWindowWord(HWND window, int index) {
    const Window* record = Find(window);
    if (!record) return 0;
    switch (index) {
    case GWW_HINSTANCE: return record->instance;
    case GWW_ID: return record->id;
    case GWW_HWNDPARENT: return GetParent(window);
    default: return 0;
    }
}

LONG GetWindowLong(HWND window, int index) {
    const Window* record = Find(window);
    if (!record) return 0;
    if (index == GWL_STYLE) return static_cast<LONG>(record->style);
    return 0;
}

// Stores the style as given and sends no message and repaints nothing; only DC clips follow, since
// they depend on style bits such as WS_CLIPCHILDREN. The answer 0 can also mean a dead handle or
// another index.
LONG SetWindowLong(HWND window, int index, LONG value) {
    Window* record = Find(window);
    if (!record || index != GWL_STYLE) return 0;
    const LONG previous = static_cast<LONG>(record->style);
    record->style = static_cast<DWORD>(value);
    // DCs whose clip could not be worked out again keep the old one until
    // the next change: the style is set either way.
    gdi::StopOnNoMemory([] { RefreshWindowDcs(); });
    return previous;
}

WNDPROC GetWindowProc(HWND window) {
    const Window* record = Find(window);
    return record ? record->procedure : nullptr;
}

// Returns the replaced procedure, which the new one can pass messages on to through
// CallWindowProc. A null procedure is refused and the current one stays.
WNDPROC SetWindowProc(HWND window, WNDPROC procedure) {
    Window* record = Find(window);
    if (!record || !procedure) return nullptr;
    return std::exchange(record->procedure, procedure);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam) {
    if (!procedure) return 0;
    // Needs a name: an unnamed temporary would be destroyed before the procedure runs.
    const gdi::OutsideGuardedCalls called;
    return procedure(window, message, wParam, lParam);
}

namespace {

// Property and message names compare without case, as atoms do.
bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

// A known name is overwritten in place and keeps its first spelling, so setting "Icon" and then
// "ICON" leaves one entry. Only a new name allocates and can fail for lack of memory. Integer
// atoms are refused because the name is read as a string.
BOOL SetProp(HWND window, const char* name, HANDLE data) {
    Window* record = Find(window);
    if (!record || !name || IS_INTRESOURCE(name)) return FALSE;
    for (auto& [key, value] : record->properties) {
        if (SameName(key, name)) {
            value = data;
            return TRUE;
        }
    }
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&] {
        record->properties.emplace_back(name, data);
        return TRUE;
    });
}

// The answer 0 means either no such property or one stored with the value 0.
HANDLE GetProp(HWND window, const char* name) {
    const Window* record = Find(window);
    if (!record || !name || IS_INTRESOURCE(name)) return 0;
    for (const auto& [key, value] : record->properties)
        if (SameName(key, name)) return value;
    return 0;
}

HANDLE RemoveProp(HWND window, const char* name) {
    Window* record = Find(window);
    if (!record || !name || IS_INTRESOURCE(name)) return 0;
    auto& props = record->properties;
    for (auto it = props.begin(); it != props.end(); ++it) {
        if (!SameName(it->first, name)) continue;
        // Copied first, because erasing destroys the entry. The handle itself is not freed here.
        const HANDLE value = it->second;
        props.erase(it);
        return value;
    }
    return 0;
}

// The number is 0xC000 plus the name's index, so the third name gets 0xC002. Names are never
// removed or reordered, which keeps each number fixed while the program runs.
UINT RegisterWindowMessage(const char* name) {
    constexpr UINT kFirstRegisteredMessage = 0xC000;
    static std::vector<std::string> names;
    if (!name || !*name) return 0;
    for (size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], name)) return static_cast<UINT>(kFirstRegisteredMessage + i);
    // 0x4000 names use up 0xC000 to 0xFFFF; one more would not fit in 16 bits.
    if (names.size() >= 0x4000) return 0;
    return gdi::AnswerOrOnNoMemory<UINT>(0, [&] {
        names.emplace_back(name);
        return static_cast<UINT>(kFirstRegisteredMessage + names.size() - 1);
    });
}

// Returns whether the window was disabled before the call. WM_ENABLE goes out only on a real
// change and after the style is set, so the handler already sees the new state.
BOOL EnableWindow(HWND window, BOOL enable) {
    Window* record = Find(window);
    if (!record) return FALSE;
    const BOOL wasDisabled = (record->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable) record->style &= ~WS_DISABLED;
    else record->style |= WS_DISABLED;
    if (wasDisabled != (enable ? FALSE : TRUE)) SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}
