// Test support for text edited in a Title window: a new title's window with
// chosen text attributes, a new edit in a box, typing and keys through the
// window procedure, and the stored text records read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "text/editing/text_editing.h"
#include "window_test_support.h"

namespace text_edit_test {

struct Attributes {
    const char* face = "Arial";
    int16_t size = 36;
    uint8_t style = 0;
    int16_t justification = 0;
    int16_t orientation = 0;
    uint8_t charSet = 0;
};

class TextEditTest : public window_test::TitleWindowTest {
protected:
    // A new title's window, active and focused, with these text attributes.
    HWND OpenWindow(const Attributes& attributes = {});
    // Begins a new text in `box` (title coordinates); fails the test when none begins.
    text::TextEditRecord& BeginAt(HWND window, RECT box);
    text::TextEditRecord& Edit(HWND window);
    // Characters through TypeChar (single bytes; '\n' is a line break).
    void Type(HWND window, const std::string& text);
    // A key press (down and up) through the display and the window procedure.
    void Press(int virtualKey, ModifierKeys modifiers = ModifierKeys::None);
    // The edited characters as text ('\n' for line breaks).
    static std::string EditedText(const text::TextEditRecord& edit);
    // The characters of text record `index` of the window's title.
    std::string StoredText(HWND window, int16_t index);
    std::vector<uint8_t> StoredRecord(HWND window, int16_t index);
    int16_t ObjectCount(HWND window);
};

// The characters of a text record as text.
std::string RecordText(const uint8_t* record);

}  // namespace text_edit_test
