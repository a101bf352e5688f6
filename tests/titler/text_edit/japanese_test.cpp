// Japanese in the editor: double-byte characters set solid horizontally and
// down a column, kinsoku at a column's end, the arrows of vertical text, and
// the preview of typed text agreeing with the import path.
#include <gtest/gtest.h>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/frames.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "plugin/import_exports.h"
#include "text/font_realisation.h"
#include "text_edit_support.h"
#include "tools/palette_ops.h"
#include "window/title_window.h"

namespace text_edit_test {
namespace {

using namespace title;

// Shift-JIS characters as a text stores them: lead byte low, trail byte high.
constexpr uint16_t Sjis(uint16_t leadTrail) {
    // Trades the two bytes, so 0x93FA becomes 0xFA93 and a little-endian store puts the lead byte
    // 0x93 first in memory. The shifts work on int, hence the cast back to 16 bits.
    return static_cast<uint16_t>((leadTrail >> 8) | ((leadTrail & 0xFF) << 8));
}
constexpr uint16_t kNichi = Sjis(0x93FA);      // 日
constexpr uint16_t kHon = Sjis(0x967B);        // 本
constexpr uint16_t kGo = Sjis(0x8CEA);         // 語
constexpr uint16_t kFullStop = Sjis(0x8142);   // 。 never begins a line
constexpr uint16_t kOpenBracket = Sjis(0x8175);   // 「 never ends a line

const Attributes kGothic{"MS Gothic", 32, 0, 0, 0, SHIFTJIS_CHARSET};
// Differs from kGothic only in its fifth value, the orientation: 1 runs the text down columns, 0
// along lines.
const Attributes kVerticalGothic{"MS Gothic", 32, 0, 0, 1, SHIFTJIS_CHARSET};

// Measures the em with a font made by CreateEditFont at unit scales, so the expected advances
// follow the font that is really installed and not a fixed number. The em is the height without
// the internal leading. The old font goes back into the DC before DeleteObject, because GDI does
// not delete a font that is still selected.
int16_t EmOf(const char* face, int16_t size, int16_t orientation) {
    const HDC dc = CreateCompatibleDC(0);
    const HFONT font = text::CreateEditFont(dc, face, size, 0, SHIFTJIS_CHARSET, kFixedOne, kFixedOne, orientation);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return static_cast<int16_t>(tm.tmHeight - tm.tmInternalLeading);
}

class Japanese : public TextEditTest {
protected:
    // Hands each two-byte code to TypeChar whole, without going through the message queue. A
    // failed ASSERT leaves only this helper; the calling test runs on with fewer characters typed.
    void TypeCodes(HWND window, std::initializer_list<uint16_t> codes) {
        for (uint16_t code : codes) ASSERT_TRUE(text::TypeChar(window, Record(window), code));
    }
    // Entries lie kTextCharEntrySize bytes apart and begin with the code. The cast to unsigned
    // matters because ReadShort is signed: kNichi is 0xFA93, which would otherwise come back
    // negative and never equal the constant.
    static uint16_t CodeAt(const std::vector<uint8_t>& record, int i) {
        return static_cast<uint16_t>(ReadShort(&record[kTextChars + kTextCharEntrySize * i]));
    }
    // A window on a title holding one vertical Japanese text in `box`, of `codes`.
    HWND WindowWithVerticalText(RECT box, std::initializer_list<uint16_t> codes) {
        std::vector<TextCharacter> characters;
        for (uint16_t code : codes) characters.push_back(TextCharacter{static_cast<int16_t>(code), 0});
        TextContent content{};
        content.fontSize = kVerticalGothic.size;
        content.charSet = SHIFTJIS_CHARSET;
        content.fontName = kVerticalGothic.face;
        content.orientation = 1;
        content.characters = characters;
        Handle title = title_test::EmptyTitle();
        Handle text = NewTextRecord(kTypeText, box, content);
        AppendRecord(title, text);
        DisposeBlock(text);
        // The title reaches the window only through the file, so the blocks built here can be
        // disposed of once they have been appended and written.
        const HWND window = OpenFile(WriteTitle("vertical.vnt", title));
        DisposeBlock(title);
        // An EXPECT and not an ASSERT, since a fatal assertion returns without a value and cannot
        // stand in a function that returns a window.
        EXPECT_NE(window, 0);
        SetFocus(window);
        UpdateWindow(window);
        return window;
    }
};

TEST_F(Japanese, HorizontalDoubleBytesAdvanceByOneEmEach) {
    const HWND window = OpenWindow(kGothic);
    // The starting box is 8 wide, narrower than one character, so the width checked at the end can
    // only come from growth during typing.
    BeginAt(window, RECT{20, 20, 28, 200});
    TypeCodes(window, {kNichi, kHon, kGo});
    const text::TextEditRecord& edit = Edit(window);
    const int16_t em = EmOf("MS Gothic", 32, 0);
    // Each caret position is taken relative to position 0, so where the box stands in the window
    // does not matter. Index 3 is the caret after the last character.
    for (int16_t i = 1; i <= 3; ++i)
        EXPECT_EQ(text::CaretPoint(window, edit, i).x - text::CaretPoint(window, edit, 0).x, i * em) << i;
    text::EndEditText(window, Record(window));
    const std::vector<uint8_t> r = StoredRecord(window, 0);
    ASSERT_EQ(ReadShort(&r[kTextCharCount]), 3);
    EXPECT_EQ(CodeAt(r, 0), kNichi);
    EXPECT_EQ(CodeAt(r, 2), kGo);
    // The long behind the first entry's two-byte code is its kerning, which must be zero here.
    EXPECT_EQ(ReadLong(&r[kTextChars + 2]), 0) << "Shift-JIS text is not kerned";
    const RECT box = ReadRect(&r[kObjBounds]);
    // The width is one pixel more than the characters' advances: with an em of 32 it would be 97.
    EXPECT_EQ(box.right - box.left, 3 * em + 1) << "the box grew to the three characters set solid";
}

TEST_F(Japanese, AVerticalColumnAdvancesOneCellPerCharacterOnItsAxis) {
    const HWND window = OpenWindow(kVerticalGothic);
    BeginAt(window, RECT{150, 20, 200, 28});
    TypeCodes(window, {kNichi, kHon, kGo});
    const text::TextEditRecord& edit = Edit(window);
    // A cell is the font's ascent plus descent, but at least 32 high.
    EXPECT_EQ(edit.cellHeight, std::max<int16_t>(static_cast<int16_t>(edit.ascent + edit.descent), 32));
    const POINT top = text::CaretPoint(window, edit, 0);
    for (int16_t i = 1; i <= 3; ++i) {
        const POINT p = text::CaretPoint(window, edit, i);
        EXPECT_EQ(p.y - top.y, i * edit.cellHeight) << i;
        EXPECT_EQ(p.x, top.x) << "one column";
    }
    // Taken while the edit is open; the edit record is not read again after EndEditText.
    const int16_t pitch = edit.linePitch;
    text::EndEditText(window, Record(window));
    const std::vector<uint8_t> r = StoredRecord(window, 0);
    const RECT box = ReadRect(&r[kObjBounds]);
    EXPECT_EQ(ReadShort(&r[kTextOrientation]), 1);
    EXPECT_EQ(box.right - box.left, pitch) << "one column wide";
    // Columns run from right to left, so the right edge of the starting box, 200, is the axis of
    // the first one. With a pitch of 40 the stored box would span 180 to 220.
    EXPECT_EQ(box.right, 200 + pitch / 2) << "the first column is centred under the click";
}

TEST_F(Japanese, AFullStopStaysAtTheEndOfItsColumnWithTheCharacterBeforeIt) {
    // A column of three cells: the fourth character, a full stop, may not
    // begin the next column, so the third goes along with it.
    const int16_t cell = std::max<int16_t>(EmOf("MS Gothic", 32, 1), 32);
    // The box is three and a half cells high: the spare half leaves room for three characters with
    // certainty but not for a fourth. With a cell of 32 it runs from 20 to 132.
    const HWND window =
        WindowWithVerticalText(RECT{100, 20, 300, static_cast<int16_t>(20 + 3 * cell + cell / 2)}, {kNichi, kHon, kGo});
    ASSERT_TRUE(text::BeginEditText(window, Record(window), 0, nullptr));
    text::TextEditRecord& edit = Edit(window);
    // Lines count from 0, so the three characters still fill a single column.
    EXPECT_EQ(edit.lastLine, 0);
    Press(VK_DOWN);   // vertical: the next column, past the last one the end
    ASSERT_EQ(edit.selStart, 3);
    TypeCodes(window, {kFullStop});
    EXPECT_EQ(edit.lastLine, 1);
    // Positions 0 and 1 stay in the first column; position 2 moves on with the full stop at 3.
    EXPECT_EQ(edit.lineStarts[1], 2) << "the third character went with the full stop";
    // The second column could hold positions 2, 3 and 4, but then the bracket at 4 would end it.
    // The break therefore falls before 4, and the character at 5 follows the bracket.
    TypeCodes(window, {kOpenBracket, kNichi});
    EXPECT_EQ(edit.lastLine, 2);
    EXPECT_EQ(edit.lineStarts[2], 4) << "the bracket went on with the character after it";
    const int16_t pitch = edit.linePitch;
    text::EndEditText(window, Record(window));
    const std::vector<uint8_t> r = StoredRecord(window, 0);
    ASSERT_EQ(ReadShort(&r[kTextCharCount]), 6);
    EXPECT_EQ(CodeAt(r, 3), kFullStop);
    EXPECT_EQ(CodeAt(r, 4), kOpenBracket);
    // The box started 200 wide; on storing, its width becomes that of the three columns.
    const RECT box = ReadRect(&r[kObjBounds]);
    // Columns: 日本 | 語。「 would end with the bracket, so it goes on: 語。 | 「日
    EXPECT_EQ(box.right - box.left, 3 * pitch);
}

TEST_F(Japanese, LeftInVerticalTextGoesToTheNextColumn) {
    const HWND window = OpenWindow(kVerticalGothic);
    BeginAt(window, RECT{200, 20, 250, 28});
    // Code 13 ends the column and takes a position of its own: the first column holds positions 0
    // and 1, the break is 2, the second column holds 3 and 4, and the caret ends at 5.
    TypeCodes(window, {kNichi, kHon, 13, kGo, kNichi});
    text::TextEditRecord& edit = Edit(window);
    Press(VK_UP);   // acts as Left: back one character
    ASSERT_EQ(edit.selStart, 4);
    // Only the x of this point is used, as the axis of the first column.
    const POINT before = text::CaretPoint(window, edit, 1);
    Press(VK_HOME);
    Press(VK_RIGHT);   // acts as Up: the previous column
    const POINT inFirst = edit.caretPoint;
    EXPECT_EQ(inFirst.x, before.x);
    EXPECT_EQ(edit.selStart, 0);
    // There is no column before the first, so this key leaves the caret at 0 and the next one
    // brings it to 1.
    Press(VK_RIGHT, ModifierKeys::None);
    Press(VK_DOWN, ModifierKeys::None);   // acts as Right: forward one
    EXPECT_EQ(edit.selStart, 1);
    Press(VK_LEFT);   // acts as Down: the next column, one pitch to the left
    EXPECT_EQ(edit.caretPoint.x, inFirst.x - edit.linePitch);
    // The caret keeps its depth in the column: one character down from the second column's start
    // at 3 is 4.
    EXPECT_EQ(edit.selStart, 4);
}

TEST_F(Japanese, ThePreviewOfTypedTextIsTheImportPathsFrame) {
    const HWND window = OpenWindow(kVerticalGothic);
    BeginAt(window, RECT{250, 20, 290, 28});
    TypeCodes(window, {kNichi, kHon, kGo, kFullStop});
    text::EndEditText(window, Record(window));
    // TextAttributes takes the style before the size, unlike Attributes: this is bold, size 28,
    // centred and horizontal, so the title holds two texts set in different ways.
    title::SetTextSettings(Record(window), title::TextAttributes{"Arial", 0x01, 28, 1, 0, 0});
    BeginAt(window, RECT{100, 150, 108, 200});
    Type(window, "AV Title\nline two");
    text::EndEditText(window, Record(window));
    ASSERT_EQ(ObjectCount(window), 2);
    // The title is written out and opened again, so the preview and the import both start from the
    // same file and not from the state left by editing.
    const auto path = WriteTitle("typed.vnt", Record(window).title);
    const HWND shown = OpenFile(path);
    ASSERT_NE(shown, 0);
    SetFocus(shown);
    UpdateWindow(shown);
    const title::TitleWindowRecord& record = Record(shown);
    ASSERT_NE(record.previewFrame, 0);
    const RECT frameRect = title::TitleFrameRect(record);
    // The import draws into a frame of its own with the preview's rectangle, which lets the two be
    // compared at equal coordinates.
    FrameId imported = 0;
    ASSERT_EQ(NewFrame(&imported, &frameRect), 0);
    ASSERT_EQ(XGETVIDEO(0, record.fileReference, imported, &frameRect, 0, 0), kVideoDone);
    int differing = 0, inked = 0;
    for (int y = 0; y < frameRect.bottom; ++y) {
        for (int x = 0; x < frameRect.right; ++x) {
            const uint32_t preview = window_test::FramePixelRgb(record.previewFrame, x, y);
            if (preview != window_test::FramePixelRgb(imported, x, y)) ++differing;
            // The preview's corner pixel serves as the background colour. Without this count, two
            // blank frames would agree and the test would pass with nothing drawn.
            if (preview != window_test::FramePixelRgb(record.previewFrame, 0, 0)) ++inked;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 500) << "the typed text was drawn";
    // Only the frame made here is disposed of; the preview frame stays with the window's record.
    DisposeFrame(imported);
}

}  // namespace
}  // namespace text_edit_test
