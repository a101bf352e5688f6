// The display options' frame resize: unchanged without objects outside,
// a confirmation answered either way when objects would fall outside, and
// nothing lost when the preview cannot be had at the new size.
#include <gtest/gtest.h>

#include "command_test_support.h"
#include "document/title_format.h"
#include "host/frames.h"
#include "host/host_notices.h"
#include "platform/display.h"
#include "platform/user.h"
#include "window/options_command.h"

namespace window_test {
namespace {

using namespace title;

class OptionsResize : public CommandTest {
protected:
    HWND OpenTwo() {
        return OpenObjects({{kTypeFramedRect, kInside, {}}, {kTypeFilledOval, kOutside, {}}});
    }
    static RECT FrameOf(HWND window) { return ReadRect(*TitleRecordOf(window)->title + kHdrFrame); }
    static constexpr RECT kInside{10, 10, 50, 30};
    static constexpr RECT kOutside{200, 150, 250, 200};
    static constexpr RECT kSmaller{0, 0, 160, 120};
};

TEST_F(OptionsResize, ObjectsOutsideTheNewFrameAreDeletedOnlyWhenTheUserAgrees) {
    struct Case {
        int answerKey;
        int16_t expectedObjects;
        RECT expectedFrame;
    };
    const Case cases[] = {
        {VK_RETURN, 1, kSmaller},
        {VK_ESCAPE, 2, {0, 0, 320, 240}},
    };
    for (const Case& c : cases) {
        const HWND window = OpenTwo();
        ASSERT_NE(window, 0);
        Select(window, {1});
        const std::vector<uint8_t> before = TitleBytes(window);
        QueueKey(c.answerKey);
        ResizeTitleFrame(window, Record(window), kSmaller);
        DispatchPending();
        EXPECT_EQ(ObjectCount(window), c.expectedObjects) << "key " << c.answerKey;
        EXPECT_EQ(RectText(FrameOf(window)), RectText(c.expectedFrame)) << "key " << c.answerKey;
        // Either way the dialog's other options (in the header already) are
        // a change the file must be saved for.
        EXPECT_TRUE(IsFileMarkedChanged(Record(window).fileReference)) << "key " << c.answerKey;
        if (c.expectedObjects == 2) {
            EXPECT_EQ(TitleBytes(window), before) << "declined: no object or frame changes";
        } else {
            EXPECT_EQ(RectText(BoundsOf(window, 0)), RectText(kInside));
            EXPECT_EQ(SelectedIndices(window), std::vector<int16_t>{}) << "the deleted object's selection goes too";
            EXPECT_EQ(Record(window).undoKind, kUndoNone) << "a resize cannot be undone";
        }
        Close(window);
    }
}

TEST_F(OptionsResize, AFrameThatKeepsEveryObjectAsksNothing) {
    const HWND window = OpenObjects({{kTypeFramedRect, kInside, {}}});
    ASSERT_NE(window, 0);
    const int beepsBefore = BeepCount();
    ResizeTitleFrame(window, Record(window), kSmaller);   // no key queued: a box would wait in vain
    EXPECT_EQ(RectText(FrameOf(window)), RectText(kSmaller));
    EXPECT_EQ(ObjectCount(window), 1);
    EXPECT_EQ(BeepCount(), beepsBefore);
}

TEST_F(OptionsResize, NoPreviewAtTheNewSizeKeepsTheFrameAndEveryObject) {
    const HWND window = OpenTwo();
    ASSERT_NE(window, 0);
    const std::vector<uint8_t> before = TitleBytes(window);
    constexpr RECT kLarger{0, 0, 640, 140};   // loses the oval, needs a larger frame
    FailFramesLargerThan(320 * 240);
    QueueKey(VK_RETURN);   // agree to the deletion
    QueueKey(VK_RETURN);   // the out-of-memory alert
    ResizeTitleFrame(window, Record(window), kLarger);
    DispatchPending();
    FailFramesLargerThan(-1);
    EXPECT_EQ(TitleBytes(window), before) << "the objects outside stay when the new size cannot be had";
}

TEST_F(OptionsResize, TheTestOnlyFormAnswersWithoutRemoving) {
    const HWND window = OpenObjects({{kTypeFramedRect, kInside, {}}, {kTypeLine, {60, 60, 60, 90}, {}}});
    ASSERT_NE(window, 0);
    EXPECT_EQ(RemoveObjectsOutside(Record(window), kSmaller, OutsideObjects::kTestOnly), 0);
    // The rectangle misses the strip x = 60..61, which the widthless line meets.
    EXPECT_EQ(RemoveObjectsOutside(Record(window), RECT{60, 0, 61, 240}, OutsideObjects::kTestOnly), 1);
    EXPECT_EQ(RemoveObjectsOutside(Record(window), RECT{100, 100, 120, 120}, OutsideObjects::kTestOnly), 1);
    EXPECT_EQ(ObjectCount(window), 2);
    EXPECT_EQ(RemoveObjectsOutside(Record(window), RECT{55, 55, 70, 100}, OutsideObjects::kRemove), 0);
    ASSERT_EQ(ObjectCount(window), 1);
    EXPECT_EQ(TypeOf(window, 0), kTypeLine);
}

}  // namespace
}  // namespace window_test
