// The text tool's press on empty area: the box handed to the text editor,
// placed on the press by the window's justification.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/user.h"
#include "text/editing/text_edit_record.h"
#include "tools/palette.h"
#include "tools/tool_classes.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

using namespace title;

class NewText : public TitleWindowTest {};

TEST_F(NewText, TheBoxRunsDownFromThePressEightPixelsWidePlacedByJustification) {
    struct Case {
        int16_t justification;
        int16_t left, right;   // title coordinates, for a press at (100, 60)
    } cases[] = {{0, 100, 108}, {-1, 92, 100}, {1, 96, 104}};
    for (const Case& c : cases) {
        const HWND window = OpenNew();
        ASSERT_NE(window, 0);
        SetFocus(window);
        UpdateWindow(window);
        TitleWindowRecord& record = Record(window);
        record.textSettings.justification = c.justification;
        SetTool(window, record, kTextTool);
        POINT press = TitleToWindowOffset(window);
        press.x = static_cast<int16_t>(press.x + 100);
        press.y = static_cast<int16_t>(press.y + 60);
        ClientToScreen(window, &press);
        QueueClick(press.x, press.y);
        DispatchPending();
        ASSERT_EQ(Record(window).editingText, 1) << "justification " << c.justification;
        ASSERT_NE(Record(window).editRecord, nullptr);
        const auto* edit = reinterpret_cast<const text::TextEditRecord*>(*Record(window).editRecord);
        EXPECT_EQ(edit->box.left, c.left) << "justification " << c.justification;
        EXPECT_EQ(edit->box.right, c.right) << "justification " << c.justification;
        EXPECT_EQ(edit->box.top, 60);
        // (The editor fits the box's height to its first line.)
        EXPECT_EQ(Record(window).currentTool, kArrowTool);
        EXPECT_EQ(Record(window).penRowMode, kPenRowTracking);
        Close(window);
    }
}

}  // namespace
}  // namespace window_test
