// The status line's one row: a field's several lines shown side by side.
#include <gtest/gtest.h>

#include <string>

#include "shell_windows.h"

namespace {

TEST(StatusLine, AFieldsLinesAreShownSideBySideApart) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // A carriage return, a line feed or the two together end a line. Empty lines drop out, so
    // "a\r\rb" gets one separator and breaks at either end get none. The separator is byte 0xB7
    // with two spaces on each side.
    const Case cases[] = {
        {"No objects selected", "No objects selected"},
        {"Type: line.\rStart:x = 10, y = 20.\rEnd: x = 40, y = 60.\rLength: 50.",
         "Type: line.  \xB7  Start:x = 10, y = 20.  \xB7  End: x = 40, y = 60.  \xB7  Length: 50."},
        {"a\r\nb\nc", "a  \xB7  b  \xB7  c"},
        {"a\r\rb", "a  \xB7  b"},
        {"\rleading and trailing\r", "leading and trailing"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shellwindows::StatusFieldOnScreen(c.stored), c.shown) << c.stored;
}

}  // namespace
