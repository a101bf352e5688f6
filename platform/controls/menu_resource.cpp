// Menus from MENU resources: the items of each level read in order, a popup's
// items right after it, MF_END closing a level; a damaged resource gives no
// menu (and leaves none half-built behind), nor does memory running out.
#include <utility>

#include "controls/menu_internal.h"
#include "controls/resource_bytes.h"
#include "gdi/no_memory_guard.h"

namespace controls {
namespace {

// Checks the four-byte header, then builds the menu by recursion, one ReadLevel call per level.
// All levels share one MenuReader, whose position only moves forward, so the order of reads must
// follow the order of the data. Any failed read returns false up through the levels, each
// destroying the popup it made.
constexpr int kMaxDepth = 16;

class MenuReader {
public:
    MenuReader(const BYTE* bytes, size_t size) : bytes_(bytes), size_(size) {}
    bool Word(WORD* out) {
        // Checked before reading, so a failed read leaves the position unchanged. Words are
        // little-endian: bytes 10 00 give 0x0010.
        if (at_ + 2 > size_) return false;
        *out = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool Text(std::string* out) {
        out->clear();
        while (at_ < size_) {
            const char c = static_cast<char>(bytes_[at_++]);
            if (c == 0) return true;
            *out += c;
        }
        // Reaching the end without a terminating zero counts as damage.
        return false;
    }

private:
    // Borrowed, so the resource bytes must outlive the reader.
    const BYTE* bytes_;
    size_t size_;
    size_t at_ = 0;
};

// A menu being read: destroyed, with the popups in it, unless kept.
class MenuUnderConstruction {
public:
    explicit MenuUnderConstruction(HMENU menu) : menu_(menu) {}
    ~MenuUnderConstruction() {
        if (menu_) DestroyMenu(menu_);
    }
    MenuUnderConstruction(const MenuUnderConstruction&) = delete;
    MenuUnderConstruction& operator=(const MenuUnderConstruction&) = delete;
    HMENU Handle() const { return menu_; }
    HMENU Keep() { return std::exchange(menu_, HMENU{0}); }

private:
    HMENU menu_;
};

// Reads one level into `menu`; false on damage or when memory ran out.
bool ReadLevel(MenuReader& reader, HMENU menu, int depth) {
    if (depth > kMaxDepth) return false;
    for (;;) {
        WORD flags;
        if (!reader.Word(&flags)) return false;
        WORD id = 0;
        if (!(flags & MF_POPUP) && !reader.Word(&id)) return false;
        std::string text;
        if (!reader.Text(&text)) return false;
        const UINT itemFlags = flags & ~MF_END;
        if (flags & MF_POPUP) {
            MenuUnderConstruction popup(CreatePopupMenu());
            if (!popup.Handle() || !ReadLevel(reader, popup.Handle(), depth + 1) ||
                !AppendMenu(menu, itemFlags, popup.Handle(), text.c_str()))
                return false;
            popup.Keep();
        } else if (id == 0 && text.empty() && !(itemFlags & ~MF_SEPARATOR)) {
            if (!AppendMenu(menu, MF_SEPARATOR, 0, nullptr)) return false;
        } else {
            if (!AppendMenu(menu, itemFlags, id, text.c_str())) return false;
        }
        if (flags & MF_END) return true;
    }
}

}  // namespace

}  // namespace controls

using namespace controls;

HMENU LoadMenuIndirect(const void* menuTemplate, DWORD size) {
    if (!menuTemplate) return 0;
    const BYTE* bytes = static_cast<const BYTE*>(menuTemplate);
    MenuReader reader(bytes, size);
    WORD version, headerSize;
    if (!reader.Word(&version) || !reader.Word(&headerSize) || version != 0 || headerSize != 0) return 0;
    return gdi::AnswerOrOnNoMemory<HMENU>(HMENU{0}, [&]() -> HMENU {
        MenuUnderConstruction menu(CreateMenu());
        if (!menu.Handle()) return 0;
        if (size != 4 && !ReadLevel(reader, menu.Handle(), 0)) return 0;   // 4 bytes: an empty menu
        return menu.Keep();
    });
}

HMENU LoadMenu(HINSTANCE instance, const char* name) {
    const void* bytes = nullptr;
    DWORD size = 0;
    if (!FindResourceBytes(instance, name, ResourceKind::Menu, &bytes, &size)) return 0;
    return LoadMenuIndirect(bytes, size);
}
