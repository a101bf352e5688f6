// What a commit stores: every field of a new text's record, a stored text
// edited in place (its index, reserved block and trailing entries carried
// through), and a failed re-insert that keeps the text.
#include <cstring>

#include <gtest/gtest.h>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/memory.h"
#include "host/plugin_messages.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "plugin/title_entry.h"
#include "text/font_realisation.h"
#include "text_edit_support.h"
#include "window/selection.h"
#include "window/title_window.h"

namespace text_edit_test {
namespace {

using namespace title;

// The metrics and widths of a face as the editor realises it, measured here
// on a DC of our own.
struct FaceMeasure {
    TEXTMETRIC metrics{};
    int16_t widths[256]{};
    // The pair's amount in whole pixels, negative where the letters move closer.
    int kerningAV = 0;
};

FaceMeasure Measure(const char* face, int16_t size, uint8_t style) {
    FaceMeasure m;
    const HDC dc = CreateCompatibleDC(0);
    // Character set 0 is ANSI_CHARSET and both scales are 1.0, matching the text whose stored
    // values are compared with these measurements.
    const HFONT font = text::CreateEditFont(dc, face, size, style, 0, kFixedOne, kFixedOne, 0);
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextMetrics(dc, &m.metrics);
    GetCharWidth(dc, 0, 255, m.widths);
    m.kerningAV = GetPairKerning(dc, 'A', 'V');
    // The old font goes back first, because a GDI object must not be selected in a DC when it is
    // deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return m;
}

class CommitRecord : public TextEditTest {};

TEST_F(CommitRecord, ANewTextStoresEveryFieldFromTheEditAndTheWindow) {
    const HWND window = OpenWindow(Attributes{"Arial", 36, 0x01, 0, 0, 0});
    TitleWindowRecord& record = Record(window);
    // The values planted here and below are unusual ones, so that finding them in the record shows
    // they were copied from the window rather than filled in as defaults.
    record.shadowOffset = POINT{3, -2};
    record.shadowStyle = kShadowSoft;
    record.objectPaint[kPaintKind] = 2;
    record.shadowPaint[kStopColor] = 0x44;
    // The box starts 8 pixels wide, narrower than the first line, so its final width must come
    // from the text.
    BeginAt(window, RECT{30, 40, 38, 200});
    Type(window, "AV\nx");
    text::EndEditText(window, record);

    const std::vector<uint8_t> r = StoredRecord(window, 0);
    // Four characters: 'A', 'V', the line break and 'x'. A new text has no trailing entries.
    ASSERT_EQ(r.size(), static_cast<size_t>(kTextFixedSize + 4 * kTextCharEntrySize));
    EXPECT_EQ(ReadShort(&r[kObjType]), kTypeText);
    EXPECT_EQ(ReadLong(&r[kObjLength]), static_cast<int32_t>(r.size()));
    EXPECT_EQ(0, std::memcmp(&r[kObjShadowPaint], record.shadowPaint, kPaintSize));
    EXPECT_EQ(0, std::memcmp(&r[kObjPaint], record.objectPaint, kPaintSize));
    EXPECT_EQ(ReadShort(&r[kObjPenWidth]), 1);
    EXPECT_EQ(ReadShort(&r[kObjPenHeight]), 1);
    EXPECT_EQ(ReadShort(&r[kObjShadowOffset]), 3);
    EXPECT_EQ(ReadShort(&r[kObjShadowOffset + 2]), -2);
    EXPECT_EQ(ReadShort(&r[kObjShadowStyle]), kShadowSoft);
    EXPECT_EQ(r[kObjFlags], 0);
    // The selection bit is masked out here and checked on its own next, so any other state bit
    // that is set shows as a failure of this line.
    EXPECT_EQ(r[kObjState] & ~kStateSelected, 0);
    EXPECT_NE(r[kObjState] & kStateSelected, 0) << "the stored text is selected";
    EXPECT_EQ(ReadShort(&r[kTextJustification]), 0);
    EXPECT_EQ(ReadShort(&r[kTextFontSize]), 36);
    EXPECT_EQ(r[kTextStyle], 0x01);
    EXPECT_EQ(r[kTextCharSet], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[kTextFontName]), "Arial");
    EXPECT_EQ(ReadShort(&r[kTextOrientation]), 0);
    EXPECT_EQ(ReadShort(&r[kTextLeading]), 0);
    EXPECT_EQ(ReadShort(&r[kTextCharCount]), 4);
    EXPECT_EQ(ReadLong(&r[kTextHorizontalScale]), kFixedOne);
    EXPECT_EQ(ReadLong(&r[kTextVerticalScale]), kFixedOne);
    // "Arial" and its terminator take 6 bytes, so the zeros are checked from the seventh byte of
    // the name field on.
    for (int i = kTextFontName + 6; i < kTextOrientation; ++i) EXPECT_EQ(r[i], 0) << "reserved byte " << i;
    for (int i = kTextReservedBlock; i < kTextHorizontalScale; ++i) EXPECT_EQ(r[i], 0) << "reserved block " << i;

    // Characters, with "AV" kerned by the font's pair amount in units of "m".
    const FaceMeasure bold = Measure("Arial", 36, 0x01);
    // If the font did not kern this pair, an editor that never kerns would pass the tracking and
    // width checks below.
    ASSERT_LT(bold.kerningAV, 0);
    // An entry is 6 bytes, a two-byte code and then a four-byte tracking, which puts the four
    // trackings at offsets 2, 8, 14 and 20.
    const uint8_t* chars = &r[kTextChars];
    const uint16_t codes[] = {'A', 'V', 13, 'x'};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadShort(chars + 6 * i), codes[i]) << i;
    // Tracking is a fixed-point fraction of the width of "m": -3 pixels with an "m" of 40 is
    // -0.075, stored as about -4915.
    EXPECT_EQ(ReadLong(chars + 2), FixDiv(bold.kerningAV * kFixedOne, IntToFixed(bold.widths['m'])));
    EXPECT_EQ(ReadLong(chars + 8), 0);
    EXPECT_EQ(ReadLong(chars + 14), 0);
    EXPECT_EQ(ReadLong(chars + 20), 0);

    // The box: where it began, across two lines of the font's pitch.
    const RECT box = ReadRect(&r[kObjBounds]);
    const int16_t pitch = static_cast<int16_t>(bold.metrics.tmAscent + bold.metrics.tmDescent +
                                               bold.metrics.tmExternalLeading);
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.bottom, 40 + 2 * pitch);
    // Along the line it grew to the first line's advance, kerning included, and a pixel.
    const Fixed tracking = ReadLong(chars + 2);
    // Works from the stored tracking, not from kerningAV, so that the rounding of the division
    // above is part of the expected width as well.
    const Fixed firstLine = IntToFixed(bold.widths['A']) + FixMul(IntToFixed(bold.widths['m']), tracking) +
                            IntToFixed(bold.widths['V']);
    // The shift drops the fraction before the extra pixel is added: an advance of 64.5 gives a box
    // 65 wide.
    EXPECT_EQ(box.right - box.left, (firstLine >> 16) + 1);
}

// A title of a rectangle, a text with a reserved block and two trailing
// entries, and an oval.
Handle TitleWithText(std::vector<uint8_t>* reservedOut, std::vector<uint8_t>* trailingOut) {
    Handle title = title_test::EmptyTitle();
    title_test::AppendShape(title, kTypeFilledRect, RECT{5, 5, 50, 40});
    // 1638 is about 0.025 in 16.16 fixed point, a tracking that can be recognised again after the
    // commit.
    const TextCharacter characters[] = {{'H', 1638}, {'i', 0}};
    TextContent content{};
    content.justification = 0;
    content.fontSize = 24;
    content.fontName = "Arial";
    content.characters = characters;
    Handle text = NewTextRecord(kTypeText, RECT{60, 60, 200, 90}, content);
    // Read before the block grows, because this is where the trailing entries begin.
    const int32_t base = ReadLong(*text + kObjLength);
    SetBlockSize(text, base + 2 * kTextTrailingEntrySize);
    std::vector<uint8_t> reserved(kTextReservedBlockSize);
    // The bytes count up from 0xA0, so a copy that was shifted or cleared would not match.
    for (int i = 0; i < kTextReservedBlockSize; ++i) reserved[i] = static_cast<uint8_t>(0xA0 + i);
    // The count sits inside the reserved block and has to agree with the entries added below; it
    // is set before the block is copied into the record.
    WriteShort(reserved.data() + 4, 2);   // two trailing entries
    std::memcpy(*text + kTextReservedBlock, reserved.data(), reserved.size());
    std::vector<uint8_t> trailing(2 * kTextTrailingEntrySize);
    for (size_t i = 0; i < trailing.size(); ++i) trailing[i] = static_cast<uint8_t>(i * 7);
    std::memcpy(*text + base, trailing.data(), trailing.size());
    // The record's own length must take in the trailing entries, or they would lie outside the
    // record when it is appended.
    WriteLong(*text + kObjLength, base + 2 * kTextTrailingEntrySize);
    AppendRecord(title, text);
    // Appending stores the bytes in the title, so this block is still the function's to dispose
    // of.
    DisposeBlock(text);
    title_test::AppendShape(title, kTypeFramedOval, RECT{100, 100, 150, 150});
    *reservedOut = reserved;
    *trailingOut = trailing;
    return title;
}

TEST_F(CommitRecord, AStoredTextGoesBackToItsPlaceWithItsReservedBlockAndTrailingEntries) {
    std::vector<uint8_t> reserved, trailing;
    Handle sample = TitleWithText(&reserved, &trailing);
    const HWND window = OpenFile(WriteTitle("carried.vnt", sample));
    DisposeBlock(sample);
    ASSERT_NE(window, 0);
    SetFocus(window);
    SetSelection(window, 1, SelectionMode::kReplace, HandleDrawing::kQuiet);
    ASSERT_TRUE(text::BeginEditText(window, Record(window), 1, nullptr));
    // The count falls from 3 to 2: an open edit takes its text out of the title, so the commit has
    // to put it back at the index it came from.
    EXPECT_EQ(ObjectCount(window), 2);
    // The edit opens with the text selected, and typing at once would replace it. Right moves the
    // caret to the end, so "!" is appended to "Hi".
    Press(VK_RIGHT);
    Type(window, "!");
    text::EndEditText(window, Record(window));

    ASSERT_EQ(ObjectCount(window), 3);
    const std::vector<uint8_t> r = StoredRecord(window, 1);
    ASSERT_EQ(ReadShort(&r[kObjType]), kTypeText);
    EXPECT_EQ(RecordText(r.data()), "Hi!");
    // The text grew from two characters to three, so the record is one character entry longer and
    // keeps its two trailing entries.
    ASSERT_EQ(r.size(), static_cast<size_t>(kTextFixedSize + 3 * kTextCharEntrySize + 2 * kTextTrailingEntrySize));
    EXPECT_EQ(std::vector<uint8_t>(r.begin() + kTextReservedBlock, r.begin() + kTextReservedBlock + kTextReservedBlockSize),
              reserved);
    // Found from the end of the record, as the added character moved the entries 6 bytes further
    // on.
    EXPECT_EQ(std::vector<uint8_t>(r.end() - static_cast<long>(trailing.size()), r.end()), trailing);
    EXPECT_EQ(ReadLong(&r[kTextChars + 2]), 1638) << "the tracking of 'H' is kept";
    EXPECT_EQ(ReadShort(&r[kTextFontSize]), 24);
    // The rectangle before and the oval after the text show that it went back between them and not
    // to the end of the title.
    EXPECT_EQ(ReadShort(StoredRecord(window, 0).data() + kObjType), kTypeFilledRect);
    EXPECT_EQ(ReadShort(StoredRecord(window, 2).data() + kObjType), kTypeFramedOval);
    EXPECT_EQ(SingleSelectedIndex(Record(window)), 1);
}

TEST_F(CommitRecord, AReinsertThatFindsNoMemoryKeepsTheEditOpenWithItsText) {
    std::vector<uint8_t> reserved, trailing;
    Handle sample = TitleWithText(&reserved, &trailing);
    const HWND window = OpenFile(WriteTitle("memory.vnt", sample));
    DisposeBlock(sample);
    ASSERT_NE(window, 0);
    SetFocus(window);
    ASSERT_TRUE(text::BeginEditText(window, Record(window), 1, nullptr));
    // Leaves "Hi" in place, so the checks can tell the kept text "Hi?" from the stored one.
    Press(VK_RIGHT);
    Type(window, "?");
    // Memory ran out before (the message was shown then); now the title
    // cannot grow for the record either.
    Record(window).outOfMemoryLatch = 1;
    // From here on no allocation succeeds, so the title cannot be enlarged to take the record
    // back.
    FailAllocationsAfter(0);
    text::EndEditText(window, Record(window));
    StopFailingAllocations();
    EXPECT_EQ(Record(window).outOfMemoryLatch, 1);
    ASSERT_EQ(Record(window).editingText, 1) << "the edit was given up";
    EXPECT_EQ(EditedText(Edit(window)), "Hi?");
    // The title still lacks the text, so the open edit holds the only copy; closing it here would
    // lose the user's words.
    EXPECT_EQ(ObjectCount(window), 2);

    // With memory available again the same call succeeds, which shows that the failed commit left
    // the edit and its index fit for another attempt.
    text::EndEditText(window, Record(window));
    EXPECT_EQ(Record(window).editingText, 0);
    ASSERT_EQ(ObjectCount(window), 3);
    EXPECT_EQ(StoredText(window, 1), "Hi?");
}

TEST_F(CommitRecord, AnOutOfMemoryReportDuringTheCommitDoesNotCommitTwice) {
    const HWND window = OpenWindow();
    BeginAt(window, RECT{20, 20, 28, 200});
    Type(window, "Once");
    // With no mask bits yet, the commit has to allocate them, and that is the allocation meant to
    // fail.
    ASSERT_EQ(Record(window).previewMask.bits, nullptr);
    // Queued beforehand, because the message appears inside EndEditText and waits there for a key.
    QueueKey(VK_RETURN);   // answers the out-of-memory message
    // The record is built; the box's refit finds no memory for its mask,
    // and the report that follows commits open edits.
    FailAllocationsAfter(1, 1);
    text::EndEditText(window, Record(window));
    StopFailingAllocations();
    // Shows that the shortage was really met; otherwise the single object below would prove
    // nothing.
    EXPECT_EQ(Record(window).outOfMemoryLatch, 1);
    EXPECT_EQ(Record(window).editingText, 0);
    // A second commit started by the report would leave two objects.
    ASSERT_EQ(ObjectCount(window), 1);
    EXPECT_EQ(StoredText(window, 0), "Once");
}

TEST_F(CommitRecord, ANewTextInAFullTitleIsNotStoredAndNothingIsSelected) {
    Handle full = title_test::EmptyTitle();
    // Fills the title up to the limit, so one more append has to be refused.
    for (int i = 0; i < kMaxAppendedObjects; ++i) title_test::AppendShape(full, kTypeFilledRect, RECT{5, 5, 20, 20});
    const HWND window = OpenFile(WriteTitle("full.vnt", full));
    DisposeBlock(full);
    ASSERT_NE(window, 0);
    SetFocus(window);
    RECT box{100, 100, 108, 200};
    // BeginNewText takes its box in window coordinates, while this one was given in the title's.
    TitleToWindowRect(window, &box);
    // Editing may begin in a full title; the limit takes effect only when the text is committed.
    ASSERT_NE(text::BeginNewText(window, Record(window), box), nullptr);
    Type(window, "101st");
    text::EndEditText(window, Record(window));
    // Unlike the failed re-insert of a stored text, this refusal closes the edit and the typed
    // text is dropped.
    EXPECT_EQ(Record(window).editingText, 0);
    EXPECT_EQ(ObjectCount(window), kMaxAppendedObjects);
    EXPECT_EQ(ReadShort(*Record(window).title + kHdrSelectedCount), 0);
}

TEST_F(CommitRecord, ASaveWhileEditingWritesTheEditedText) {
    std::vector<uint8_t> reserved, trailing;
    Handle sample = TitleWithText(&reserved, &trailing);
    const auto path = WriteTitle("saved.vnt", sample);
    DisposeBlock(sample);
    const HWND window = OpenFile(path);
    ASSERT_NE(window, 0);
    SetFocus(window);
    ASSERT_TRUE(text::BeginEditText(window, Record(window), 1, nullptr));
    // Typed without moving the caret first, so "New" replaces the selected "Hi".
    Type(window, "New");
    PluginMessage save{};
    save.code = 101;
    EXPECT_EQ(XMESSAGE(window, &save), 1);
    const std::vector<uint8_t> file = title_test::ReadWholeFile(path);
    // The open edit had taken its text out of the title, so a file equal to the title and holding
    // three objects means the save put the text back before writing.
    EXPECT_EQ(file, title_test::BlockBytes(Record(window).title));
    ASSERT_GE(ReadShort(file.data() + kHdrObjectCount), 3);
    // The offset is worked out on the title in memory and used on the file's bytes, which is valid
    // because the two are the same block.
    int32_t offset = RecordOffset(Record(window).title, 1);
    EXPECT_EQ(RecordText(file.data() + offset), "New");
}

}  // namespace
}  // namespace text_edit_test
