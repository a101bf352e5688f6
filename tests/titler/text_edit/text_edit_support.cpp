// Test support for text edited in a Title window.
#include "text_edit_support.h"

#include <gtest/gtest.h>

#include "document/title_format.h"
#include "document/title_records.h"
#include "platform/display.h"
#include "platform/user.h"
#include "text/text_chars.h"
#include "tools/palette_ops.h"
#include "window/title_window.h"

namespace text_edit_test {

// Opens a Title window, drives an edit in it and reads the result back, both from the live edit
// and from the committed records. OpenWindow comes first, then BeginAt, after which Edit looks the
// edit record up again from the window's record on each call. Type hands characters straight to
// the text code, while Press queues input and dispatches it. EditedText and RecordText turn codes
// into a string by the same rule, so edited and stored text can be compared directly.
HWND TextEditTest::OpenWindow(const Attributes& a) {
    const HWND window = OpenNew();
    EXPECT_NE(window, 0);
    if (window == 0) return 0;
    SetFocus(window);
    UpdateWindow(window);
    title::SetTextSettings(Record(window),
                           title::TextAttributes{a.face, a.style, a.size, a.justification, a.orientation, a.charSet});
    return window;
}

text::TextEditRecord& TextEditTest::BeginAt(HWND window, RECT box) {
    // The box arrives by value, so this conversion to window coordinates leaves the caller's
    // rectangle as it was.
    title::TitleToWindowRect(window, &box);
    const Handle edit = text::BeginNewText(window, Record(window), box);
    EXPECT_NE(edit, nullptr);
    return Edit(window);
}

text::TextEditRecord& TextEditTest::Edit(HWND window) {
    EXPECT_NE(Record(window).editRecord, nullptr);
    return text::EditRecordOf(Record(window).editRecord);
}

void TextEditTest::Type(HWND window, const std::string& text) {
    for (const char c : text) {
        // Going through uint8_t keeps bytes above 127 from being sign-extended: 0xE9 is sent as
        // 0x00E9, not 0xFFE9. A line break is sent as 13.
        const auto code = static_cast<uint16_t>(c == '\n' ? 13 : static_cast<uint8_t>(c));
        text::TypeChar(window, Record(window), code);
    }
}

void TextEditTest::Press(int virtualKey, ModifierKeys modifiers) {
    QueueKey(virtualKey, modifiers);
    window_test::DispatchPending();
}

std::string TextEditTest::EditedText(const text::TextEditRecord& edit) {
    std::string out;
    const text::TextChars chars(*edit.chars, edit.charCount);
    for (int32_t i = 0; i < chars.Count(); ++i) out += chars.Code(i) == 13 ? '\n' : static_cast<char>(chars.Code(i));
    return out;
}

std::string RecordText(const uint8_t* record) {
    std::string out;
    const text::TextChars chars = text::RecordChars(record);
    for (int32_t i = 0; i < chars.Count(); ++i) out += chars.Code(i) == 13 ? '\n' : static_cast<char>(chars.Code(i));
    return out;
}

std::string TextEditTest::StoredText(HWND window, int16_t index) {
    const uint8_t* record = title::RecordAt(Record(window).title, index);
    return record == nullptr ? std::string("<none>") : RecordText(record);
}

std::vector<uint8_t> TextEditTest::StoredRecord(HWND window, int16_t index) {
    const uint8_t* record = title::RecordAt(Record(window).title, index);
    if (record == nullptr) return {};
    // The record's length in bytes is read from the record itself.
    return std::vector<uint8_t>(record, record + title::ReadLong(record + title::kObjLength));
}

int16_t TextEditTest::ObjectCount(HWND window) { return title::TitleObjectCount(Record(window).title); }

}  // namespace text_edit_test
