// Global memory blocks: the handles clipboard data travels in. Blocks do
// not move here, so locking only counts; a block can be freed while locked,
// as in Windows, and its address is then gone.
#include <map>
#include <vector>

#include "gdi/no_memory_guard.h"
#include "platform/clipboard.h"

namespace {

constexpr HGLOBAL kFirstHandle = 0x2000;

struct Block {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

std::map<HGLOBAL, Block>& Blocks() {
    static std::map<HGLOBAL, Block> blocks;
    return blocks;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, DWORD bytes) {
    static HGLOBAL next = kFirstHandle;
    for (int tries = 0; tries < 0xE000; ++tries) {
        const HGLOBAL handle = next;
        next = static_cast<HGLOBAL>(next == 0xFFFF ? kFirstHandle : next + 1);
        if (Blocks().count(handle)) continue;
        // Zeroed whatever the flags: no caller can read stale bytes. Made
        // whole before it is entered: running out of memory answers 0.
        return gdi::AnswerOrOnNoMemory<HGLOBAL>(HGLOBAL{0}, [&] {
            Block block;
            block.bytes.assign(bytes == 0 ? 1 : bytes, 0);
            Blocks().emplace(handle, std::move(block));
            return handle;
        });
    }
    return 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) { return Blocks().erase(memory) ? 0 : memory; }

void* GlobalLock(HGLOBAL memory) {
    auto it = Blocks().find(memory);
    if (it == Blocks().end()) return nullptr;
    ++it->second.locks;
    return it->second.bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    auto it = Blocks().find(memory);
    if (it == Blocks().end() || it->second.locks == 0) return FALSE;
    return --it->second.locks > 0 ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL memory) {
    auto it = Blocks().find(memory);
    return it == Blocks().end() ? 0 : static_cast<DWORD>(it->second.bytes.size());
}
