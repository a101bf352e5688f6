// XMESSAGE through the export: codes with a high word, the item questions,
// drag and drop of background clips, the picture request and its time
// limit, and the open-failure paths of XNEW.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/title_format.h"
#include "host/dispatch.h"
#include "host/items.h"
#include "host/memory.h"
#include "host/plugin_messages.h"
#include "host/window_frames.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "plugin/import_exports.h"
#include "plugin/title_entry.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// Sends each message through XMESSAGE, just as the host does, and then reads the answer, the
// window's record or its pixels. Many tests open a second title, because its item is a valid one
// that is not the window's own.
class TitleMessages : public TitleWindowTest {
protected:
    HWND OpenSample(const std::string& name = "sample.vnt") {
        Handle title = title_test::SampleTitle();
        const auto path = WriteTitle(name, title);
        DisposeBlock(title);
        return OpenFile(path);
    }
    // The message is a local, so whatever the window writes into it is lost on return. Tests that
    // need those answers build their own message.
    static int16_t Send(HWND window, int32_t code, int32_t at4 = 0, int32_t at8 = 0, uint8_t flags = 0) {
        PluginMessage message;
        message.code = code;
        message.longAt4 = at4;
        message.longAt8 = at8;
        message.flagsAt16 = flags;
        return XMESSAGE(window, &message);
    }
    // The screen point of the visible title's centre, as a drop message holds it.
    static int32_t ScreenPointInTitle(HWND window) {
        RECT visible{};
        title::VisibleTitle(window, &visible);
        POINT point{static_cast<int16_t>((visible.left + visible.right) / 2),
                    static_cast<int16_t>((visible.top + visible.bottom) / 2)};
        ClientToScreen(window, &point);
        // The x goes in the low word and the y in the high word. The casts cut each to 16 bits, so
        // a negative y or x cannot spill into the other half.
        return MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    }
    // The point (10, 150) in the window lies on the palette, left of the title.
    static int32_t ScreenPointInPalette(HWND window) {
        POINT point{10, 150};
        ClientToScreen(window, &point);
        return MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    }
};

TEST_F(TitleMessages, ItemQuestionsAreAnswered) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const ItemId item = Record(window).item;
    ASSERT_NE(item, 0);
    EXPECT_EQ(Send(window, kIsYoursMessage, item), 1);
    EXPECT_EQ(Send(window, kIsYoursMessage, item + 1), 0);
    EXPECT_EQ(Send(window, kIsIdleMessage), 1);
    Record(window).idle = 0;
    EXPECT_EQ(Send(window, kIsIdleMessage), 0);
    Record(window).idle = 1;

    PluginMessage which;
    which.code = kWhichItemMessage;
    // A value the window has to overwrite, so the 0 expected below cannot be left over from the
    // message's start.
    which.longAt8 = 77;
    EXPECT_EQ(XMESSAGE(window, &which), 0);
    EXPECT_EQ(which.longAt4, item);
    EXPECT_EQ(which.longAt8, 0);
}

TEST_F(TitleMessages, CodesWithAHighWordAreIgnored) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    const ItemId item = Record(window).item;
    // Cut to 16 bits, each of these codes would be the plain one and would be answered. The last
    // has the sign bit set, so negative codes are covered too.
    for (const int32_t high : {0x10000, 0x7FFF0000, static_cast<int32_t>(0x80000000u)}) {
        EXPECT_EQ(Send(window, high | kIsYoursMessage, item), 0) << std::hex << (high | kIsYoursMessage);
        EXPECT_EQ(Send(window, high | kIsIdleMessage), 0) << std::hex << high;
        // The answer alone would not show much here: the window must still exist after a close
        // request with a high word.
        Send(window, high | kCloseRequestMessage);
        EXPECT_TRUE(IsWindow(window)) << std::hex << high;
    }
}

// The frame window exists but has no title record, and 0 is no window at all. Both must be
// answered without touching a record.
TEST_F(TitleMessages, WindowWithoutRecordAnswersZero) {
    EXPECT_EQ(Send(frame_, kIsIdleMessage), 0);
    EXPECT_EQ(Send(0, kIsYoursMessage, 1), 0);
}

TEST_F(TitleMessages, ForgetUndoClearsTheUndoKind) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    Record(window).undoKind = title::kUndoWholeTitle;
    EXPECT_EQ(Send(window, kForgetUndoMessage), 0);
    EXPECT_EQ(Record(window).undoKind, title::kUndoNone);
}

TEST_F(TitleMessages, DroppedPictureBecomesTheBackgroundClip) {
    const HWND window = OpenSample("shown.vnt");
    const HWND other = OpenSample("other.vnt");
    ASSERT_NE(window, 0);
    ASSERT_NE(other, 0);
    const ItemId otherItem = Record(other).item;
    Send(window, kDropMessage, ScreenPointInTitle(window), otherItem);
    EXPECT_EQ(Record(window).backgroundClip, otherItem);
    // No paint has run since the drop, so the request to render again is still standing.
    EXPECT_EQ(Record(window).reRender, 1);
}

TEST_F(TitleMessages, DropsOfTheOwnItemOrOutsideTheTitleAreIgnored) {
    const HWND window = OpenSample("shown.vnt");
    const HWND other = OpenSample("other.vnt");
    ASSERT_NE(window, 0);
    ASSERT_NE(other, 0);
    const ItemId own = Record(window).item;
    Send(window, kDropMessage, ScreenPointInTitle(window), own);
    EXPECT_EQ(Record(window).backgroundClip, 0) << "own item";
    // The item is good this time and only the place is wrong, so each step breaks one condition
    // alone.
    Send(window, kDropMessage, ScreenPointInPalette(window), Record(other).item);
    EXPECT_EQ(Record(window).backgroundClip, 0) << "on the palette";
    Send(window, kDropMessage, ScreenPointInTitle(window), -1);
    EXPECT_EQ(Record(window).backgroundClip, 0) << "item -1";
    // The same drop is accepted in the test above while the window is idle, so only this field can
    // be the reason for the refusal.
    Record(window).idle = 0;
    Send(window, kDropMessage, ScreenPointInTitle(window), Record(other).item);
    EXPECT_EQ(Record(window).backgroundClip, 0) << "while a mouse action is tracked";
}

TEST_F(TitleMessages, DragOverHighlightsOnceAndTheDropRemovesIt) {
    const HWND window = OpenSample("shown.vnt");
    const HWND other = OpenSample("other.vnt");
    ASSERT_NE(window, 0);
    ASSERT_NE(other, 0);
    // Moves the second window aside so that it cannot cover the pixel being read.
    SetWindowPos(other, 0, 500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(window);
    RECT visible{};
    title::VisibleTitle(window, &visible);
    // A pixel on the left edge of the visible title, where the highlight is drawn. The highlight
    // inverts, so its complement is expected while it is shown.
    const COLORREF before = WindowPixel(window, visible.left, visible.top + 5);

    Send(window, kDragOverMessage, 0, Record(window).item, 1);
    EXPECT_EQ(Record(window).dragHighlight, 0) << "the title's own item";
    Send(window, kDragOverMessage, 0, Record(other).item, 0);
    EXPECT_EQ(Record(window).dragHighlight, 0) << "flags without bit 0";

    Send(window, kDragOverMessage, 0, Record(other).item, 1);
    EXPECT_EQ(Record(window).dragHighlight, 1);
    EXPECT_EQ(WindowPixel(window, visible.left, visible.top + 5), (~before) & 0x00FFFFFF);
    // Inverting twice would bring the old colour back, so a second drawing would show up in the
    // next check.
    Send(window, kDragOverMessage, 0, Record(other).item, 1);   // shown already: not drawn again
    EXPECT_EQ(WindowPixel(window, visible.left, visible.top + 5), (~before) & 0x00FFFFFF);

    // This drop is off the title and sets no clip, but the highlight must go all the same, since
    // the drag has ended.
    Send(window, kDropMessage, ScreenPointInPalette(window), Record(other).item);
    EXPECT_EQ(Record(window).dragHighlight, 0);
    EXPECT_EQ(WindowPixel(window, visible.left, visible.top + 5), before);
}

TEST_F(TitleMessages, PictureRequestDrawsTheTitleIntoTheWindow) {
    const HWND window = OpenSample();
    ASSERT_NE(window, 0);
    RegisterTitleVideoProc(XGETVIDEO);   // as the host does when it loads the plug-in
    RECT target{0, 0, 80, 60};
    PluginMessage message;
    message.code = kPictureMessage;
    // Only the address of the rectangle is passed, so it has to live until XMESSAGE returns.
    message.pointerAt4 = &target;
    message.longAt8 = frame_;
    EXPECT_EQ(XMESSAGE(window, &message), kDrawingSucceeded);
}

// A clock that moves 100 ms each time it is read.
uint32_t fakeNow = 0;
// Time moves only when the clock is read, so the wait ends after a fixed number of polls and takes
// no real time.
uint32_t SteppingClock() { return fakeNow += 100; }
int doneCalls = 0;
int32_t NeverDone() {
    ++doneCalls;
    return 0;
}
// The 5 is neither 0 nor 1, so a wait that answered only yes or no would be caught.
int32_t DoneOnThirdCall() { return ++doneCalls == 3 ? 5 : 0; }

TEST(PictureWait, GivesUpWithZeroOnceTheLimitHasPassed) {
    // The clock and the counter are globals shared with the other wait test, so each test starts
    // them from zero.
    fakeNow = 0;
    doneCalls = 0;
    EXPECT_EQ(title::WaitForDrawing(NeverDone, SteppingClock, 1000), 0);
    // Polled until a full second had passed on the clock, not before.
    EXPECT_EQ(doneCalls, 10);
}

TEST(PictureWait, AnswersTheHostsCompletionValue) {
    fakeNow = 0;
    doneCalls = 0;
    EXPECT_EQ(title::WaitForDrawing(DoneOnThirdCall, SteppingClock, 1000), 5);
    EXPECT_EQ(doneCalls, 3);
}

TEST_F(TitleMessages, UnreadableFilesShowTheFileAlertAndLeaveNothing) {
    const auto notTitle = folder_.Write("not-a-title.vnt", {'n', 'o', 'p', 'e'});
    // One path has no file and the other a file of four bytes that is no title. Both must end in
    // the same result.
    for (const auto& path : {folder_.Path("missing.vnt"), notTitle}) {
        const int32_t blocksBefore = LiveBlockCount();
        QueueKey(VK_RETURN);
        // Counted after the key is queued, so a smaller number afterwards means that an alert took
        // input.
        const size_t queued = PendingInputCount();
        uint8_t result = 0;
        EXPECT_EQ(OpenFile(path, &result), 0) << path;
        EXPECT_EQ(result, kNewNoTitle) << path;
        EXPECT_LT(PendingInputCount(), queued) << "no alert for " << path;
        EXPECT_EQ(LiveBlockCount(), blocksBefore) << path;
        ClearPendingInput();
    }
}

TEST_F(TitleMessages, NewTitleGetsAnUntitledFileAndItsCaption) {
    const HWND window = OpenNew();
    ASSERT_NE(window, 0);
    const title::TitleWindowRecord& record = Record(window);
    EXPECT_NE(record.fileReference, 0);
    EXPECT_NE(record.item, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    char caption[256] = {};
    GetWindowText(window, caption, sizeof caption);
    // rfind from position 0 tests for a prefix only, since the name that follows is chosen when
    // the file is made.
    EXPECT_EQ(std::string(caption).rfind("Title: ", 0), 0u) << caption;
    EXPECT_EQ(GetParent(window), frame_);
}

TEST_F(TitleMessages, ItemChangeRenewsTheCaptionAndClosingWithdrawsIt) {
    const HWND window = OpenSample("captioned.vnt");
    ASSERT_NE(window, 0);
    char caption[256] = {};
    GetWindowText(window, caption, sizeof caption);
    // Counts exact matches in the announced list, so a caption announced twice gives 2 and one
    // withdrawn gives 0.
    const auto count = [](const std::string& text) {
        const std::vector<std::string> captions = GetAnnouncedCaptions();
        return std::count(captions.begin(), captions.end(), text);
    };
    EXPECT_EQ(std::string(caption).rfind("Title: captioned.vnt [", 0), 0u) << caption;
    EXPECT_EQ(count(caption), 1);
    Send(window, kItemChangedMessage, Record(window).item);
    // The caption's text is the same before and after, so only the count can show a renewal that
    // failed to withdraw the old one; it would be 2.
    EXPECT_EQ(count(caption), 1) << "the old caption is withdrawn before the new one is announced";
    Send(window, kItemChangedMessage, Record(window).item + 100);
    EXPECT_EQ(count(caption), 1) << "another item's change";
    Close(window);
    // The text was copied before closing, so it can still be looked up now that the window is
    // gone.
    EXPECT_EQ(count(caption), 0);
}

TEST_F(TitleMessages, ClosingFreesEverythingTheWindowOwns) {
    Handle title = title_test::SampleTitle();
    const auto path = WriteTitle("closing.vnt", title);
    DisposeBlock(title);
    // Taken once the sample's own block is gone and before the file is opened, so the difference
    // is what opening, painting and closing leave.
    const int32_t blocksBefore = LiveBlockCount();
    const HWND window = OpenFile(path);
    ASSERT_NE(window, 0);
    // Paints first, so that what the window allocates for its preview has to be freed too.
    UpdateWindow(window);
    Close(window);
    EXPECT_FALSE(IsWindow(window));
    // These sets belong to no single window, so closing one does not free them and the count would
    // be too high.
    FreeSharedMenuSets();
    EXPECT_EQ(LiveBlockCount(), blocksBefore);
}

}  // namespace
}  // namespace window_test
