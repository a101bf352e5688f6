// Window classes: registration, lookup by name and instance, class names.
#include <strings.h>

#include <cstring>
#include <list>

#include "gdi/no_memory_guard.h"
#include "user/window_internal.h"

namespace user {
namespace {

constexpr UINT kGlobalClassStyle = 0x4000;   // CS_GLOBALCLASS
constexpr ATOM kFirstClassAtom = 0xC000;

// A list keeps each class at one address, so windows may point at theirs.
std::list<WindowClass>& Classes() {
    static std::list<WindowClass> classes;
    return classes;
}

// Class names compare without regard to case, so "Edit" and "EDIT" are the same class.
bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The class made whole aside, then linked into the list without any further
// allocation: running out of memory leaves no half-made class behind.
ATOM AddClass(const WNDCLASS& windowClass) {
    static ATOM nextAtom = kFirstClassAtom;
    std::list<WindowClass> made(1);
    WindowClass& added = made.front();
    added.name = windowClass.lpszClassName;
    added.info = windowClass;
    added.info.lpszClassName = added.name.c_str();
    if (windowClass.lpszMenuName && !IS_INTRESOURCE(windowClass.lpszMenuName)) {
        added.menuName = windowClass.lpszMenuName;
        added.info.lpszMenuName = added.menuName.c_str();
    }
    added.atom = nextAtom++;
    Classes().splice(Classes().end(), made);
    return Classes().back().atom;
}

}  // namespace

// An application's own class first, then the system's (instance 0) and the
// global ones, as Windows looks them up.
WindowClass* FindClass(const char* name, HINSTANCE instance) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    WindowClass* shared = nullptr;
    for (WindowClass& candidate : Classes()) {
        if (!SameName(candidate.name, name)) continue;
        // An exact instance match ends the search at once. A shared class is only remembered,
        // because the application's own class may come later in the list.
        if (candidate.info.hInstance == instance) return &candidate;
        if (!shared && (candidate.info.hInstance == 0 ||
                        (candidate.info.style & kGlobalClassStyle) != 0))
            shared = &candidate;
    }
    return shared;
}

}  // namespace user

using namespace user;

ATOM RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        IS_INTRESOURCE(windowClass->lpszClassName) || !*windowClass->lpszClassName)
        return 0;
    for (const WindowClass& existing : Classes())
        if (SameName(existing.name, windowClass->lpszClassName) &&
            existing.info.hInstance == windowClass->hInstance)
            return 0;
    return gdi::AnswerOrOnNoMemory<ATOM>(0, [&] { return AddClass(*windowClass); });
}

BOOL UnregisterClass(const char* className, HINSTANCE instance) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        if (!className || IS_INTRESOURCE(className)) return FALSE;
        for (auto it = Classes().begin(); it != Classes().end(); ++it) {
            if (!SameName(it->name, className) || it->info.hInstance != instance) continue;
            for (HWND handle : WindowsInPaintOrder())
                if (Find(handle)->windowClass == &*it) return FALSE;   // still in use
            Classes().erase(it);
            return TRUE;
        }
        return FALSE;
    });
}

// A null output just asks whether the class exists. The name pointers in the copy belong to the
// class and end with it.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out) {
    const WindowClass* found = FindClass(className, instance);
    if (!found) return FALSE;
    if (out) *out = found->info;
    return TRUE;
}

int GetClassName(HWND window, char* out, int size) {
    const Window* record = Find(window);
    if (!record || !record->windowClass || !out || size <= 0) return 0;
    const std::string& name = record->windowClass->name;
    // One byte is kept for the terminator: "Button" with a size of 4 gives "But" and returns 3.
    const int count = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(out, name.data(), static_cast<size_t>(count));
    out[count] = '\0';
    return count;
}
