// The keys of document windows (captioned children): Ctrl+F4 closes the
// active one and Ctrl+F6 (Shift+Ctrl+F6) moves to the next (previous), as
// TranslateMDISysAccel does for an MDI frame; and DefWindowProc's
// SC_NEXTWINDOW and SC_PREVWINDOW that carry the move out.
#include "user/document_keys.h"

#include <algorithm>

namespace user {
namespace {

constexpr int kF4Key = 0x73;   // VK_F4
constexpr int kF6Key = 0x75;   // VK_F6

bool IsKeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The documents of a parent that can be activated, in z-order.
std::vector<HWND> ActivatableDocuments(const Window& parent) {
    std::vector<HWND> documents;
    for (HWND child : parent.children) {
        const Window* c = Find(child);
        if (c && IsCaptionedChild(*c) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && !c->destroying)
            documents.push_back(child);
    }
    return documents;
}

}  // namespace

void ActivateNeighbourDocument(HWND handle, WPARAM command) {
    Window* window = Find(handle);
    Window* parent = window ? Find(window->parent) : nullptr;
    if (!parent || !IsCaptionedChild(*window)) return;
    const std::vector<HWND> documents = ActivatableDocuments(*parent);
    if (documents.size() < 2) return;
    if (command == SC_NEXTWINDOW) {
        // The one below comes up; this one goes to the bottom, so repeating cycles through all.
        auto it = std::find(documents.begin(), documents.end(), handle);
        const HWND next = (it == documents.end() || it + 1 == documents.end()) ? documents.front() : *(it + 1);
        SetWindowPos(handle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetFocus(next);
    } else {
        // The one at the bottom comes up.
        const HWND previous = documents.back() == handle ? documents[documents.size() - 2] : documents.back();
        SetFocus(previous);
    }
}

}  // namespace user

using namespace user;

BOOL TranslateMDISysAccel(HWND parent, MSG* message) {
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
    if (!IsKeyDown(VK_CONTROL) || IsKeyDown(VK_MENU)) return FALSE;
    const Window* record = Find(parent);
    if (!record) return FALSE;
    const HWND active = record->activeChild;
    const Window* document = Find(active);
    if (!document || document->parent != parent) return FALSE;
    if (message->wParam == static_cast<WPARAM>(kF4Key)) {
        SendMessage(active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    if (message->wParam == static_cast<WPARAM>(kF6Key)) {
        SendMessage(active, WM_SYSCOMMAND, IsKeyDown(VK_SHIFT) ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
        return TRUE;
    }
    return FALSE;
}
