// Pointer tokens: LPARAM is 32 bits as in Windows 3.1, narrower than a
// pointer here, so a pointer passed in a message is registered and travels
// as a small token.
#include <vector>

#include "gdi/no_memory_guard.h"
#include "user/window_internal.h"

namespace {

// Tokens have bit 30 set so that they are never mistaken for a small number.
constexpr LPARAM kTokenBase = 0x40000000;

std::vector<const void*>& Slots() {
    static std::vector<const void*> slots;
    return slots;
}

}  // namespace

// 0 when no slot is free and none can be added.
LPARAM PointerToLParam(const void* pointer) {
    if (!pointer) return 0;
    std::vector<const void*>& slots = Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) {
            slots[i] = pointer;
            return kTokenBase + static_cast<LPARAM>(i);
        }
    }
    return gdi::AnswerOrOnNoMemory<LPARAM>(0, [&] {
        slots.push_back(pointer);
        return kTokenBase + static_cast<LPARAM>(slots.size() - 1);
    });
}

void* LParamToPointer(LPARAM token) {
    const std::vector<const void*>& slots = Slots();
    if (token < kTokenBase) return nullptr;
    const size_t index = static_cast<size_t>(token - kTokenBase);
    return index < slots.size() ? const_cast<void*>(slots[index]) : nullptr;
}

void ReleaseLParamPointer(LPARAM token) {
    std::vector<const void*>& slots = Slots();
    if (token < kTokenBase) return;
    const size_t index = static_cast<size_t>(token - kTokenBase);
    if (index < slots.size()) slots[index] = nullptr;
}

namespace user {

namespace {

// The token lives exactly as long as the call, however the call ends.
class PointerToken {
public:
    explicit PointerToken(const void* pointer) : token_(PointerToLParam(pointer)) {}
    ~PointerToken() { ReleaseLParamPointer(token_); }
    PointerToken(const PointerToken&) = delete;
    PointerToken& operator=(const PointerToken&) = delete;
    LPARAM Value() const { return token_; }

private:
    LPARAM token_;
};

}  // namespace

LRESULT SendPointerMessage(HWND window, UINT message, WPARAM wParam, const void* pointer) {
    const PointerToken token(pointer);
    // No token, no message: a null lParam would mean another thing (WM_SETTEXT
    // would empty the text).
    if (pointer && !token.Value()) return 0;
    return SendMessage(window, message, wParam, token.Value());
}

}  // namespace user
