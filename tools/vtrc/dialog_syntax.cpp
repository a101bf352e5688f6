// The dialog syntax: style, caption, font and controls in braces, written
// as the DIALOG resource's header and items.
#include <cstdint>

#include "structured_syntax.h"

namespace vtrc {
namespace {

// Turns the tokens of a dialog into the bytes of its resource. The rectangle comes first, then the
// entries in braces in whatever order the source has them. Because the header holds the control
// count and precedes the items, the header values and the finished items are collected separately
// and joined after the closing brace. Until then the caller's bytes stay untouched, so a syntax
// error leaves no partial dialog in them. Small helpers append the numbers and strings, and the
// parsing functions return false to stop the whole compilation.
constexpr uint32_t kSetFont = 0x40;   // DS_SETFONT
// The count is written as a single byte, which can hold no more than this.
constexpr size_t kMaxControls = 255;

struct ClassCode {
    const char* name;
    uint8_t code;
};
// A predefined class is written as its one code byte without a terminator, whereas a class given
// as a string is written as null-terminated text.
constexpr ClassCode kClassCodes[] = {
    {"button", 0x80}, {"edit", 0x81}, {"static", 0x82}, {"listbox", 0x83}, {"scrollbar", 0x84}};

// Low byte first: 0x1234 is written as 34 12.
void Word(std::vector<uint8_t>* bytes, uint16_t value) {
    bytes->push_back(static_cast<uint8_t>(value & 0xFF));
    bytes->push_back(static_cast<uint8_t>(value >> 8));
}

// The low word goes first, so 0x50010000 becomes 00 00 01 50.
void Long(std::vector<uint8_t>* bytes, uint32_t value) {
    Word(bytes, static_cast<uint16_t>(value & 0xFFFF));
    Word(bytes, static_cast<uint16_t>(value >> 16));
}

void Text(std::vector<uint8_t>* bytes, const std::string& text) {
    bytes->insert(bytes->end(), text.begin(), text.end());
    bytes->push_back(0);
}

// One or more numbers OR'ed together.
bool Style(TokenCursor& in, uint32_t* out) {
    int64_t value;
    // The range takes in signed and unsigned 32-bit values, so -1 and 0xFFFFFFFF give the same
    // bits.
    if (!in.number(INT32_MIN, 0xFFFFFFFFLL, &value)) return false;
    *out = static_cast<uint32_t>(value);
    while (in.startsNumber()) {
        if (!in.number(INT32_MIN, 0xFFFFFFFFLL, &value)) return false;
        *out |= static_cast<uint32_t>(value);
    }
    return true;
}

// Coordinates are signed 16-bit values: -5 is written as FB FF. A failure can leave earlier
// numbers in the buffer, so callers pass a scratch one.
bool Rectangle(TokenCursor& in, std::vector<uint8_t>* bytes) {
    for (int i = 0; i < 4; ++i) {
        int64_t value;
        if (!in.number(-32768, 32767, &value)) return false;
        Word(bytes, static_cast<uint16_t>(value));
    }
    return true;
}

// The source gives class, id, text, rectangle and style, but the item is written as rectangle, id,
// style, class and text. The parts are therefore read first and put in order afterwards. A button
// labelled OK takes 8 + 2 + 4 + 1 + 3 + 1 = 19 bytes.
bool Control(TokenCursor& in, std::vector<uint8_t>* items) {
    const Token& cls = in.take();
    std::vector<uint8_t> classBytes;
    if (cls.kind == TokenKind::kWord) {
        bool found = false;
        for (const ClassCode& c : kClassCodes)
            if (cls.text == c.name) classBytes.push_back(c.code), found = true;
        if (!found) return in.fail(cls, "unknown control class '" + cls.text + "' (write other classes as strings)");
    } else if (cls.kind == TokenKind::kString) {
        if (cls.text.empty()) return in.fail(cls, "a control class name cannot be empty");
        Text(&classBytes, cls.text);
    } else {
        return in.fail(cls, "expected a control class");
    }
    int64_t id;
    std::string text;
    if (!in.number(0, 0xFFFF, &id) || !in.string(&text)) return false;
    // The item is built apart, so that a failure adds nothing to the list.
    std::vector<uint8_t> item;
    if (!Rectangle(in, &item)) return false;
    uint32_t style;
    if (!Style(in, &style)) return false;
    Word(&item, static_cast<uint16_t>(id));
    Long(&item, style);
    item.insert(item.end(), classBytes.begin(), classBytes.end());
    Text(&item, text);
    item.push_back(0);   // no creation bytes
    items->insert(items->end(), item.begin(), item.end());
    return true;
}

}  // namespace

bool CompileDialogBody(TokenCursor& in, std::vector<uint8_t>* bytes) {
    std::vector<uint8_t> rectangle;
    if (!Rectangle(in, &rectangle)) return false;
    const Token& open = in.take();
    if (open.kind != TokenKind::kOpenBrace) return in.fail(open, "expected '{' to open the dialog");
    uint32_t style = 0;
    std::string caption, face;
    // Zero means that no font was given; the entry accepts sizes from 1 up, so the two cannot be
    // confused.
    int64_t points = 0;
    std::vector<uint8_t> items;
    size_t count = 0;
    for (;;) {
        const Token& t = in.take();
        if (t.kind == TokenKind::kCloseBrace) break;
        if (t.kind != TokenKind::kWord) return in.fail(t, "expected style, caption, font or control");
        // A repeated style, caption or font replaces the earlier one, while controls add up in
        // source order.
        if (t.text == "style") {
            if (!Style(in, &style)) return false;
        } else if (t.text == "caption") {
            if (!in.string(&caption)) return false;
        } else if (t.text == "font") {
            if (!in.number(1, 0xFFFF, &points) || !in.string(&face)) return false;
        } else if (t.text == "control") {
            if (++count > kMaxControls) return in.fail(t, "a dialog holds at most 255 controls");
            if (!Control(in, &items)) return false;
        } else {
            return in.fail(t, "unknown dialog entry '" + t.text + "'");
        }
    }
    // The bit tells a reader of the resource whether size and face follow the caption. It is set
    // or cleared here to match the font entry, whatever the style numbers said.
    if (points) style |= kSetFont;
    else style &= ~kSetFont;
    Long(bytes, style);
    bytes->push_back(static_cast<uint8_t>(count));
    bytes->insert(bytes->end(), rectangle.begin(), rectangle.end());
    Text(bytes, "");   // no menu
    Text(bytes, "");   // the dialog class
    Text(bytes, caption);
    if (points) {
        Word(bytes, static_cast<uint16_t>(points));
        Text(bytes, face);
    }
    bytes->insert(bytes->end(), items.begin(), items.end());
    return true;
}

}  // namespace vtrc
