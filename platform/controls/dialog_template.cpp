// Reading DIALOG templates: the header (style, item count, rectangle, menu,
// class, caption, font) and the items, every read checked against the size.
#include "controls/controls_internal.h"
#include "controls/dialog_internal.h"

namespace controls {
namespace {

// Decodes the packed bytes of a dialog template into a DialogTemplate, with a Reader as the cursor
// that the header and then the items advance in turn. The fields carry no offsets, so the order of
// the reads is the format. A read that would pass the end returns false, and that failure travels
// up the && chains until ParseDialogTemplate gives back nullopt instead of a partly filled dialog.
constexpr BYTE kFirstClassCode = 0x80;
// Indexed by class code minus 0x80, so the order is part of the format: 0x80 is the button and
// 0x84 the scroll bar.
constexpr const char* kClassCodes[] = {kButtonClass, kEditClass, kStaticClass, kListBoxClass,
                                       kScrollBarClass};

class Reader {
public:
    Reader(const void* bytes, size_t size) : bytes_(static_cast<const BYTE*>(bytes)), size_(size) {}
    bool Byte(BYTE* out) {
        if (!bytes_ || at_ + 1 > size_) return false;
        *out = bytes_[at_++];
        return true;
    }
    // Low byte first, joined a byte at a time so the data needs no alignment: 34 12 gives 0x1234.
    bool Word(WORD* out) {
        BYTE lo, hi;
        if (!Byte(&lo) || !Byte(&hi)) return false;
        *out = static_cast<WORD>(lo | (hi << 8));
        return true;
    }
    bool Dword(DWORD* out) {
        WORD lo, hi;
        if (!Word(&lo) || !Word(&hi)) return false;
        *out = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
        return true;
    }
    // Keeps the sign of coordinates: the word 0xFFFE becomes -2, not 65534.
    bool Short(int* out) {
        WORD w;
        if (!Word(&w)) return false;
        *out = static_cast<int16_t>(w);
        return true;
    }
    bool Text(std::string* out) {
        out->clear();
        for (;;) {
            BYTE c;
            if (!Byte(&c)) return false;
            if (c == 0) return true;
            *out += static_cast<char>(c);
        }
    }
    bool Skip(size_t count) {
        if (at_ + count > size_) return false;
        at_ += count;
        return true;
    }

private:
    const BYTE* bytes_;
    size_t size_;
    size_t at_ = 0;
};

// The first byte decides the form. With the high bit set it is a class code (0x82 gives
// kStaticClass), zero is an empty name, and otherwise it is already the first character of a name
// and is put back in front of the rest.
bool ReadItemClass(Reader& reader, std::string* out) {
    BYTE first;
    if (!reader.Byte(&first)) return false;
    if (first & kFirstClassCode) {
        const char* name = ClassForCode(first);
        if (!name) return false;
        *out = name;
        return true;
    }
    std::string rest;
    if (first == 0) {
        out->clear();
        return true;
    }
    if (!reader.Text(&rest)) return false;
    *out = std::string(1, static_cast<char>(first)) + rest;
    return true;
}

bool ReadItem(Reader& reader, DialogItemTemplate* item) {
    BYTE extra;
    return reader.Short(&item->x) && reader.Short(&item->y) && reader.Short(&item->cx) &&
           reader.Short(&item->cy) && reader.Word(&item->id) && reader.Dword(&item->style) &&
           ReadItemClass(reader, &item->className) && reader.Text(&item->text) &&
           reader.Byte(&extra) && reader.Skip(extra);
}

}  // namespace

const char* ClassForCode(BYTE code) {
    const size_t index = static_cast<size_t>(code - kFirstClassCode);
    if (code < kFirstClassCode || index >= std::size(kClassCodes)) return nullptr;
    return kClassCodes[index];
}

std::optional<DialogTemplate> ParseDialogTemplate(const void* bytes, size_t size) {
    Reader reader(bytes, size);
    DialogTemplate dialog;
    BYTE count;
    if (!reader.Dword(&dialog.style) || !reader.Byte(&count) || !reader.Short(&dialog.x) ||
        !reader.Short(&dialog.y) || !reader.Short(&dialog.cx) || !reader.Short(&dialog.cy) ||
        !reader.Text(&dialog.menu) || !reader.Text(&dialog.className) || !reader.Text(&dialog.caption))
        return std::nullopt;
    // The size and face are in the data only under this style bit; reading them without it would
    // eat into the first item.
    if (dialog.style & DS_SETFONT) {
        WORD points;
        if (!reader.Word(&points) || !reader.Text(&dialog.faceName)) return std::nullopt;
        dialog.pointSize = points;
    }
    for (int i = 0; i < count; ++i) {
        DialogItemTemplate item;
        if (!ReadItem(reader, &item)) return std::nullopt;
        dialog.items.push_back(std::move(item));
    }
    return dialog;
}

}  // namespace controls
