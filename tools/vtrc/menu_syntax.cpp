// The menu syntax: popups and items in braces, read level by level into
// the MENU resource's items, the last of each level marked MF_END.
#include <cstdint>
#include <cstddef>

#include "structured_syntax.h"

namespace vtrc {
namespace {

// Turns the tokens of a menu body into the bytes of a MENU resource: two zero header words, then
// the entries in source order. Level reads one pair of braces and calls itself for each popup, so
// a popup's children directly follow its text. All input comes through the caller's TokenCursor,
// which also records the errors; a false return means one has been reported.
constexpr uint16_t kGrayed = 0x0001, kDisabled = 0x0002, kChecked = 0x0008, kPopup = 0x0010,
                   kBarBreak = 0x0020, kBreak = 0x0040, kEnd = 0x0080;
constexpr int kMaxDepth = 16;

struct Option {
    const char* word;
    uint16_t flag;
};
constexpr Option kOptions[] = {{"grayed", kGrayed}, {"disabled", kDisabled}, {"checked", kChecked},
                               {"break", kBreak}, {"barbreak", kBarBreak}};

void Word(std::vector<uint8_t>* bytes, uint16_t value) {
    bytes->push_back(static_cast<uint8_t>(value & 0xFF));
    bytes->push_back(static_cast<uint8_t>(value >> 8));
}

void Text(std::vector<uint8_t>* bytes, const std::string& text) {
    bytes->insert(bytes->end(), text.begin(), text.end());
    bytes->push_back(0);
}

// Reads option words in any order and ORs their flags into what the caller has set. The first word
// that is not an option stays untaken, because it is normally the keyword of the next entry.
bool Options(TokenCursor& in, uint16_t* flags) {
    for (;;) {
        const Token& t = in.peek();
        if (t.kind != TokenKind::kWord) return true;
        bool known = false;
        for (const Option& option : kOptions)
            if (t.text == option.word) {
                *flags |= option.flag;
                known = true;
            }
        if (!known) return true;
        in.take();
    }
}

// The outermost level has depth 0, so levels 0 to 16 are accepted. The limit also bounds the
// recursion.
bool Level(TokenCursor& in, std::vector<uint8_t>* bytes, int depth) {
    const Token& open = in.take();
    if (open.kind != TokenKind::kOpenBrace) return in.fail(open, "expected '{' to open the menu's items");
    if (depth > kMaxDepth) return in.fail(open, "menus nest too deep");
    // An offset rather than a pointer, since the vector grows; SIZE_MAX means no entry yet.
    size_t lastFlags = SIZE_MAX;   // where the last item's flag word is, for MF_END
    for (;;) {
        const Token& t = in.take();
        if (t.kind == TokenKind::kCloseBrace) {
            if (lastFlags == SIZE_MAX) return in.fail(t, "a menu level needs at least one entry");
            break;
        }
        if (t.kind != TokenKind::kWord) return in.fail(t, "expected item, popup or separator");
        lastFlags = bytes->size();
        if (t.text == "separator") {
            // A separator is an item with zero flags, zero command and empty text, five bytes in
            // all.
            Word(bytes, 0);
            Word(bytes, 0);
            Text(bytes, "");
        } else if (t.text == "item") {
            std::string text;
            int64_t command;
            if (!in.string(&text) || !in.number(0, 0xFFFF, &command)) return false;
            uint16_t flags = 0;
            if (!Options(in, &flags)) return false;
            // For example, item "Open" 100 checked gives 08 00 64 00, the four letters and a zero
            // byte.
            Word(bytes, flags);
            Word(bytes, static_cast<uint16_t>(command));
            Text(bytes, text);
        } else if (t.text == "popup") {
            std::string text;
            if (!in.string(&text)) return false;
            uint16_t flags = kPopup;
            if (!Options(in, &flags)) return false;
            // Unlike an item, a popup has no command word between its flags and its text.
            Word(bytes, flags);
            Text(bytes, text);
            if (!Level(in, bytes, depth + 1)) return false;
        } else {
            return in.fail(t, "unknown menu entry '" + t.text + "'");
        }
    }
    (*bytes)[lastFlags] |= kEnd;
    // The end flag, 0x80, fits the low byte, which Word stores first, so changing one byte was
    // enough: 08 00 becomes 88 00. For a final popup the popup's own flags get it, as the nested
    // level keeps its own lastFlags.
    return true;
}

}  // namespace

bool CompileMenuBody(TokenCursor& in, std::vector<uint8_t>* bytes) {
    Word(bytes, 0);   // version
    Word(bytes, 0);   // header size
    return Level(in, bytes, 0);
}

}  // namespace vtrc
