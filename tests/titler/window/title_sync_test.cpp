// Windows on one title file stay in step; the out-of-memory report shows
// once; the registered help message is answered.
#include <gtest/gtest.h>

#include "document/title_format.h"
#include "host/host_notices.h"
#include "host/memory.h"
#include "platform/display.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

// Windows that show the same file each hold their own copy of the title, tied together by an equal
// fileReference. TitleChanged takes one window's edited title to the others on that file, and
// TakeChangedTitle is the receiving side, which checks the reference first. The remaining tests
// follow a frame or memory failure through the record's outOfMemoryLatch, and the help message
// through the window procedure.
class TitleSync : public TitleWindowTest {
protected:
    // Returns the path and not a window, so that a test can open the same file twice.
    std::filesystem::path WriteSample(const std::string& name) {
        Handle title = title_test::SampleTitle();
        const auto path = WriteTitle(name, title);
        DisposeBlock(title);
        return path;
    }
    // Sets the selected bit in each object and then the header's count, because the two have to
    // agree. It edits the title's bytes in place and tells no window about it.
    static void SelectEverything(title::TitleWindowRecord& record) {
        uint8_t* bytes = *record.title;
        int32_t offset = title::kHeaderSize;
        const int16_t count = title::ReadShort(bytes + title::kHdrObjectCount);
        for (int16_t i = 0; i < count; ++i) {
            bytes[offset + title::kObjState] |= title::kStateSelected;
            // Objects vary in length and each one holds its own, so the next is found only by
            // adding it. Lengths of 40 and 60 put the second object at kHeaderSize + 40 and the
            // end at kHeaderSize + 100.
            offset += title::ReadLong(bytes + offset + title::kObjLength);
        }
        title::WriteShort(bytes + title::kHdrSelectedCount, count);
    }
};

TEST_F(TitleSync, AChangeInOneWindowReachesTheOtherOnTheSameFile) {
    const auto path = WriteSample("shared.vnt");
    const HWND first = OpenFile(path);
    const HWND second = OpenFile(path);
    const HWND unrelated = OpenFile(WriteSample("unrelated.vnt"));
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(unrelated, 0);
    // The shared reference is what links the windows; if it differed, the rest of the test would
    // mean nothing.
    ASSERT_EQ(Record(first).fileReference, Record(second).fileReference);
    title::TitleWindowRecord& changed = Record(first);
    // Gives the second window a selection to lose, so the check for an empty one cannot pass by
    // accident.
    SelectEverything(Record(second));
    // Cleared so that the 1 found later can only come from the update.
    Record(second).reRender = 0;
    const std::vector<uint8_t> unrelatedBefore = title_test::BlockBytes(Record(unrelated).title);

    // Returns 0 on success. The shape goes into the first window's block alone, and the second
    // window learns of it only through TitleChanged.
    ASSERT_EQ(title_test::AppendShape(changed.title, title::kTypeFilledRect, RECT{5, 5, 50, 40}), 0);
    title::TitleChanged(first, changed);

    // The other window holds a copy of the changed title, with nothing selected.
    std::vector<uint8_t> expected = title_test::BlockBytes(changed.title);
    std::vector<uint8_t> copy = title_test::BlockBytes(Record(second).title);
    ASSERT_EQ(copy.size(), expected.size());
    // Different handles: with a shared block, closing one window would take the title away from
    // the other.
    EXPECT_NE(Record(second).title, changed.title);
    EXPECT_EQ(title::ReadShort(copy.data() + title::kHdrSelectedCount), 0);
    EXPECT_EQ(title::ReadShort(copy.data() + title::kHdrObjectCount),
              title::ReadShort(expected.data() + title::kHdrObjectCount));
    int32_t offset = title::kHeaderSize;
    for (int16_t i = 0; i < title::ReadShort(copy.data() + title::kHdrObjectCount); ++i) {
        EXPECT_EQ(copy[offset + title::kObjState] & title::kStateSelected, 0) << "object " << i;
        // Takes over the state byte after the check, so that the full comparison below passes over
        // the selection. Without this the blocks could differ in bytes that are meant to differ.
        copy[offset + title::kObjState] = expected[offset + title::kObjState];
        offset += title::ReadLong(copy.data() + offset + title::kObjLength);
    }
    // The selected count is a 16-bit value, so both of its bytes are taken over.
    copy[title::kHdrSelectedCount] = expected[title::kHdrSelectedCount];
    copy[title::kHdrSelectedCount + 1] = expected[title::kHdrSelectedCount + 1];
    EXPECT_EQ(copy, expected) << "apart from the selection";
    EXPECT_EQ(Record(second).reRender, 1);

    EXPECT_EQ(title_test::BlockBytes(Record(unrelated).title), unrelatedBefore);
    EXPECT_TRUE(IsFileMarkedChanged(changed.fileReference));
    EXPECT_FALSE(IsFileMarkedChanged(Record(unrelated).fileReference));
}

TEST_F(TitleSync, TitleChangedMessageForAnotherFileIsRefused) {
    const HWND window = OpenFile(WriteSample("mine.vnt"));
    ASSERT_NE(window, 0);
    Handle other = title_test::EmptyTitle();
    const Handle own = Record(window).title;
    // One more than the window's own reference stands for some other file. A return of 0 means the
    // title was not taken, so the window keeps its handle and the test still has to dispose of the
    // block it offered.
    EXPECT_EQ(title::TakeChangedTitle(window, Record(window), Record(window).fileReference + 1, other), 0);
    EXPECT_EQ(Record(window).title, own);
    DisposeBlock(other);
}

TEST_F(TitleSync, OutOfMemoryIsReportedOnceAndAlwaysMarksTheRerender) {
    const HWND window = OpenFile(WriteSample("memory.vnt"));
    ASSERT_NE(window, 0);
    title::TitleWindowRecord& record = Record(window);
    QueueKey(VK_RETURN);
    // The second key is a spare: if a second message box did appear, it would take this key and
    // change the count instead of waiting for input.
    QueueKey(VK_RETURN);
    const size_t queued = PendingInputCount();
    title::ReportOutOfMemory(window, record);
    const size_t afterFirst = PendingInputCount();
    EXPECT_LT(afterFirst, queued) << "the first report shows the message";
    EXPECT_EQ(record.outOfMemoryLatch, 1);
    // Cleared to show that the second report still asks for a new rendering although it shows
    // nothing.
    record.reRender = 0;
    title::ReportOutOfMemory(window, record);
    EXPECT_EQ(PendingInputCount(), afterFirst) << "a second message box was shown";
    EXPECT_EQ(record.reRender, 1);
    EXPECT_EQ(record.outOfMemoryLatch, 1);
}

TEST_F(TitleSync, PreviewFrameThatCannotBeMadeReportsOutOfMemory) {
    const HWND window = OpenFile(WriteSample("no-preview.vnt"));
    ASSERT_NE(window, 0);
    title::TitleWindowRecord& record = Record(window);
    SetFocus(window);
    UpdateWindow(window);
    SendMessage(window, WM_NCACTIVATE, 0, 0);   // deactivation frees the preview frame
    EXPECT_EQ(record.previewFrame, 0);
    // The limit is set only after the old preview frame is gone, so the next paint has to make a
    // new one and fails: 100 pixels is far less than the title needs.
    FailFramesLargerThan(100);
    // Queued before the paint, because the message box opens while the window is drawing itself.
    QueueKey(VK_RETURN);
    InvalidateRect(window, nullptr, TRUE);
    // Sends the paint message at once, so the failure has happened by the next line.
    UpdateWindow(window);
    EXPECT_EQ(record.outOfMemoryLatch, 1);
    EXPECT_EQ(record.previewFrame, 0);
}

TEST_F(TitleSync, HelpMessageIsAnsweredWithOne) {
    const HWND window = OpenFile(WriteSample("help.vnt"));
    ASSERT_NE(window, 0);
    // Windows returns the same number for the same string throughout a session, so the test and
    // the window agree on the message without sharing a constant.
    const UINT help = RegisterWindowMessage("RUVOVAROVEDU");
    EXPECT_EQ(Record(window).helpMessage, help);
    EXPECT_EQ(SendMessage(window, help, 579, 0), 1);
    TakeCommandHelpRequests();
}

}  // namespace
}  // namespace window_test
