// Clips dragged from the clip bin: over a Title window the host sends
// XMESSAGE 93 with the drag reference and whether the clip can be dropped,
// on release 94 with the screen point; the window then takes the clip.
#include <gtest/gtest.h>

#include "host/frames.h"
#include "host/items.h"
#include "host/window_frames.h"
#include "platform/display.h"
#include "platform/user.h"
#include "shell_test_support.h"

namespace {

using shelltest::CallsInOrder;

// Follows a clip from the bin to a title window, either with queued mouse input or by calling the
// shell's DragClipOver and DropClip with screen points. SetUp leaves one open title, one still in
// the bin and an empty call record, so what the tests read comes from the drag itself. The plug-in
// notes points in the title's client coordinates, which is why screen points go in and small
// numbers come out. The Import tests at the end check which files the bin takes.
class DragAndDrop : public shelltest::ShellTest {
protected:
    void SetUp() override {
        // The base goes first: the shell and the scratch folder used below come from it.
        ShellTest::SetUp();
        const std::string path = scratch / "a.vnt";
        shelltest::WriteBytes(path, shelltest::TitleBytes(0));
        title = shell->OpenTitle(path);
        ASSERT_NE(title, 0);
        shelltest::WritePicture(scratch / "still.png");
        clip = shell->ImportClip(scratch / "still.png");
        ASSERT_NE(clip, 0);
        RunInput();
        // Opening the title left its own notes; without this the test that expects an empty record
        // would fail.
        ClearCalls();
    }
    // The bin's row of a clip: the list is newest first, so the still is first.
    POINT BinRow() const {
        POINT point{20, 40};
        ClientToScreen(shell->ClipBin(), &point);
        return point;
    }
    HWND title = 0;
    ItemId clip = 0;
};

TEST_F(DragAndDrop, ADragFromTheBinEndsAsTheTitlesBackground) {
    const POINT from = BinRow();
    const POINT to = ScreenPoint(title, 100, 80);
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, from.x, from.y));
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseDown, from.x, from.y));
    // A stop halfway makes this a drag with movement between press and target. The last move and
    // the release share one point, so 93 and 94 both report 100 80.
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, (from.x + to.x) / 2, to.y));
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseMove, to.x, to.y));
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseUp, to.x, to.y));
    RunInput();
    const std::string id = std::to_string(clip);
    EXPECT_TRUE(CallsInOrder(Calls(), {"93 " + id + " flags 1 at 100 80", "94 " + id + " flags 1 at 100 80",
                                       "background " + id}));
}

TEST_F(DragAndDrop, DropsOutsideEveryTitleWindowReachNoWindow) {
    RECT frame;
    GetWindowRect(shell->Frame(), &frame);
    // The title starts near the frame's left edge and is 320 wide, so 400 to the right is past it;
    // the ASSERT below confirms that no title is there.
    const POINT desk{static_cast<int16_t>(frame.left + 400), static_cast<int16_t>(frame.bottom - 60)};
    ASSERT_EQ(shell->TitleAt(desk), 0);
    EXPECT_FALSE(shell->DropClip(clip, desk));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DragAndDrop, AWindowTheDragLeavesIsToldOfADropOutsideIt) {
    // This hover makes the difference from the test before: a window that has seen the drag is
    // also told of its end, even when the drop lands elsewhere.
    ASSERT_TRUE(shell->DragClipOver(clip, ScreenPoint(title, 60, 60)));
    RECT frame;
    GetWindowRect(shell->Frame(), &frame);
    const POINT desk{static_cast<int16_t>(frame.left + 400), static_cast<int16_t>(frame.bottom - 60)};
    POINT inTitle = desk;
    // The expected point is converted the same way as the plug-in's, and lies outside the client
    // area.
    ScreenToClient(title, &inTitle);
    EXPECT_FALSE(shell->DropClip(clip, desk));
    const std::string id = std::to_string(clip);
    EXPECT_TRUE(CallsInOrder(Calls(), {"93 " + id + " flags 1 at 60 60", "94 " + id + " flags 1 at " +
                                           std::to_string(inTitle.x) + " " + std::to_string(inTitle.y)}));
    // The plug-in takes a clip only when the point is inside its client area, so the 94 alone must
    // not set a background.
    for (const std::string& call : Calls()) EXPECT_EQ(call.find("background"), std::string::npos) << call;
}

TEST_F(DragAndDrop, TheDragReferenceNamesTheClip) {
    // No DragClipOver comes first: a drop over a title reaches it without an earlier hover.
    ASSERT_TRUE(shell->DropClip(clip, ScreenPoint(title, 10, 10)));
    EXPECT_TRUE(CallsInOrder(Calls(), {"94 " + std::to_string(clip) + " flags 1 at 10 10"}));
}

// A title clip dropped on a Title window becomes its background, and the
// host can draw it there: through the plug-in's XGETVIDEO, whose stand-in
// paints every frame opaque orange.
TEST_F(DragAndDrop, ATitleClipBecomesABackgroundTheHostCanDraw) {
    const std::string path = scratch / "b.vnt";
    shelltest::WriteBytes(path, shelltest::TitleBytes(0));
    // A second file is needed, because the plug-in refuses its own item as a background.
    const ItemId titleClip = shell->ImportClip(path);
    ASSERT_NE(titleClip, 0);
    ClearCalls();
    ASSERT_TRUE(shell->DropClip(titleClip, ScreenPoint(title, 100, 80)));
    EXPECT_TRUE(CallsInOrder(Calls(), {"background " + std::to_string(titleClip)}));
    const RECT bounds{0, 0, 16, 12};
    FrameId frame = 0;
    ASSERT_EQ(NewFrame(&frame, &bounds), 0);
    // The rectangle covers 4 to 12 across and 2 to 10 down, so pixel 5, 3 lies inside it and pixel
    // 1, 1 outside.
    const RECT inner{4, 2, 12, 10};
    EXPECT_EQ(DrawClipFrame(0, titleClip, frame, &inner, 0), 0);
    const uint8_t* record = *GetFrameBuffer(frame);
    const uint8_t* inside = FramePixel(const_cast<uint8_t*>(record), 5, 3);
    const uint8_t* outside = FramePixel(const_cast<uint8_t*>(record), 1, 1);
    // Memory order blue, green, red: orange is 00 80 FF.
    EXPECT_EQ((std::vector<uint8_t>{inside[0], inside[1], inside[2]}), (std::vector<uint8_t>{0x00, 0x80, 0xFF}))
        << "the title's picture in the rectangle";
    // Still black: the drawing kept to the rectangle and did not fill the whole frame.
    EXPECT_EQ((std::vector<uint8_t>{outside[0], outside[1], outside[2]}), (std::vector<uint8_t>{0, 0, 0}));
    DisposeFrame(frame);
}

}  // namespace

namespace {

class Import : public shelltest::ShellTest {};

TEST_F(Import, PicturesAndTitlesJoinTheBinAndOtherFilesAreRefused) {
    shelltest::WritePicture(scratch / "p.png");
    shelltest::WriteBytes(scratch / "t.vnt", shelltest::TitleBytes(0));
    shelltest::WriteBytes(scratch / "notes.txt", {'h', 'e', 'l', 'l', 'o'});
    const ItemId picture = shell->ImportClip(scratch / "p.png");
    const ItemId title = shell->ImportClip(scratch / "t.vnt");
    EXPECT_NE(picture, 0);
    EXPECT_NE(title, 0);
    EXPECT_EQ(shell->ImportClip(scratch / "notes.txt"), 0);
    // Read before the next import, whose own failure could replace the text.
    EXPECT_NE(shell->LastProblem().find("notes.txt"), std::string::npos) << shell->LastProblem();
    EXPECT_EQ(shell->ImportClip(scratch / "missing.png"), 0);
    // The refused files left no entry, and the clips come in the order they were imported.
    EXPECT_EQ(shell->BinClips(), (std::vector<ItemId>{picture, title}));
}

}  // namespace
