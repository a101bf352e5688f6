// Layout template bytes to items: little-endian fields, zero-terminated texts.
#include "services/templates_format.h"

#include <cstring>

namespace hostui {
namespace {

// Reads a layout template front to back: caption, style and reserved bytes, then items until the
// bytes run out. ByteReader remembers the first failed read and answers later ones with empty
// values, so the fields can be read in a row and checked once per item.
constexpr size_t kHeaderReservedBytes = 4;
constexpr size_t kItemReservedBytes = 4;

class ByteReader {
public:
    ByteReader(const uint8_t* at, size_t size) : at_(at), end_(at + size) {}

    bool AtEnd() const { return at_ == end_; }
    bool Ok() const { return ok_; }

    std::string Text() {
        if (!ok_) return {};
        const void* zero = std::memchr(at_, 0, static_cast<size_t>(end_ - at_));
        if (zero == nullptr) {
            // The position stays put on failure; the flag alone stops later reads.
            ok_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(at_), static_cast<const uint8_t*>(zero) - at_);
        at_ = static_cast<const uint8_t*>(zero) + 1;
        return text;
    }
    // Takes at most 4 bytes, the width of the result, lowest byte first: 34 12 reads as 0x1234.
    // That limit holds for Skip as well.
    uint32_t Number(size_t bytes) {
        if (!ok_ || static_cast<size_t>(end_ - at_) < bytes) {
            ok_ = false;
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(at_[i]) << (8 * i);
        at_ += bytes;
        return value;
    }
    int16_t Short() { return static_cast<int16_t>(Number(2)); }
    void Skip(size_t bytes) { Number(bytes); }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    bool ok_ = true;
};

}  // namespace

std::optional<LayoutTemplate> ReadLayoutTemplate(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr) return std::nullopt;
    ByteReader reader(bytes, size);
    LayoutTemplate layout;
    layout.caption = reader.Text();
    layout.style = reader.Number(4);
    reader.Skip(kHeaderReservedBytes);
    // Each round either consumes bytes or clears Ok, so the loop ends. A header with nothing after
    // it is a valid template without items.
    while (reader.Ok() && !reader.AtEnd()) {
        LayoutItem item;
        item.text = reader.Text();
        item.className = reader.Text();
        item.id = reader.Short();
        item.style = reader.Number(4);
        item.x = reader.Short();
        item.y = reader.Short();
        item.width = reader.Short();
        item.height = reader.Short();
        reader.Skip(kItemReservedBytes);
        item.flags = reader.Number(4);
        // An item cut short is not added, and the check below then refuses the whole template.
        if (reader.Ok()) layout.items.push_back(std::move(item));
    }
    if (!reader.Ok()) return std::nullopt;
    return layout;
}

}  // namespace hostui
