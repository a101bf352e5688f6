// Window frames: showing frames in a window, blending, colour fills and
// drawing clip items' pictures.
#include <gtest/gtest.h>

#include <vector>

#include "host/items.h"
#include "host/window_frames.h"
#include "host_test_support.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace {

// Draws frames into a real window, or into a memory DC bound in its place, and reads single pixels
// back to check scaling, clipping and colours. Tests paint a source frame pixel by pixel or write
// a small file for an item, draw it through ShowFrame or DrawClipFrame, then compare pixels just
// inside and just outside the destination. Blending is checked on bare byte arrays without a
// window. The registered title video procedure is shared between tests, so the fixture clears it
// after each one.
constexpr HINSTANCE kInstance = 0x4545;

// The high byte is red here, unlike in Checker, because these values go to WritePng: the left half
// reads back as 0xFFFF0000 in a frame whose bytes are B G R A.
uint32_t Halves(int x, int) { return x < 4 ? 0xFF0000 : 0x0000FF; }

// A frame of width × height whose pixel (x, y) gets the title colour colorAt.
FrameId PaintedFrame(int16_t width, int16_t height, uint32_t (*colorAt)(int, int)) {
    FrameId id = 0;
    const RECT r{0, 0, width, height};
    EXPECT_EQ(NewFrame(&id, &r), 0);
    for (int16_t y = 0; y < height; ++y) {
        for (int16_t x = 0; x < width; ++x) {
            // Right and bottom edges are exclusive, so this rectangle covers exactly one pixel.
            // The casts are needed because x + 1 is an int and braces allow no narrowing.
            const RECT one{x, y, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)};
            FillFrameRect(*GetFrameBuffer(id), &one, static_cast<int32_t>(colorAt(x, y)));
        }
    }
    return id;
}

// Squares are two pixels wide: (0, 0) and (1, 1) give 0 and are green, (2, 0) gives 1 and is red,
// (2, 2) gives 2 and is green again.
uint32_t Checker(int x, int y) { return ((x / 2 + y / 2) % 2) ? 0x0000FF : 0x00FF00; }   // 0x00BBGGRR

class HostWindowFrames : public ::testing::Test {
protected:
    HostWindowFrames() : scratch_("window-frames") {}
    void SetUp() override {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.hInstance = kInstance;
        // The white background is what the tests look for wherever nothing may have been drawn;
        // neither Checker colour is white.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "HostFramesTest";
        RegisterClass(&windowClass);
        // A popup without a border has a client area of the full 120 × 100, so client coordinates
        // up to (119, 99) can be read back.
        window_ = CreateWindow("HostFramesTest", "f", WS_POPUP | WS_VISIBLE, 100, 100, 120, 100, 0, 0, kInstance,
                               nullptr);
        ASSERT_NE(window_, 0);
        // Paints the background now. Left pending, the paint could come later and erase what a
        // test has drawn.
        UpdateWindow(window_);
    }
    void TearDown() override {
        // A procedure left registered would break the title test, which first expects drawing to
        // fail without one.
        RegisterTitleVideoProc(nullptr);
        DestroyWindow(window_);
    }
    COLORREF WindowPixel(int x, int y) {
        const HDC dc = GetDC(window_);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window_, dc);
        return c;
    }
    HWND window_ = 0;
    hosttest::ScratchFolder scratch_;
};

TEST_F(HostWindowFrames, ShowFrameScalesTheSourceIntoTheWindow) {
    const FrameId frame = PaintedFrame(8, 8, Checker);
    const FrameId target = NewWindowFrame(window_);
    ASSERT_NE(target, 0);
    EXPECT_EQ(GetWindowFrameWindow(target), window_);
    const RECT source{0, 0, 8, 8}, destination{10, 20, 26, 36};   // twice the size
    ASSERT_EQ(ShowFrame(frame, target, &source, &destination), 0);
    // Each source pixel must fill a 2 × 2 block: window pixels (10, 20) to (11, 21) all show
    // source pixel (0, 0).
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(WindowPixel(10 + x, 20 + y), Checker(x / 2, y / 2)) << "window pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(WindowPixel(9, 20), RGB(255, 255, 255)) << "outside the destination";
    // (26, 36) is the exclusive corner of the destination, so it still has the background.
    EXPECT_EQ(WindowPixel(26, 36), RGB(255, 255, 255));
    // An ordinary frame has no window behind it and is refused as a target.
    EXPECT_EQ(ShowFrame(frame, frame, &source, &destination), kNotWindowFrameError);
    DisposeFrame(target);
    EXPECT_EQ(GetWindowFrameWindow(target), 0) << "disposing forgets the window";
    DisposeFrame(frame);
}

TEST_F(HostWindowFrames, BoundDcIsUsedUntilUnbound) {
    const FrameId frame = PaintedFrame(2, 2, Checker);
    const FrameId target = NewWindowFrame(window_);
    HDC memory = CreateCompatibleDC(0);
    // A new memory DC holds a bitmap of one monochrome pixel, so a colour bitmap must be selected
    // before anything drawn can be read back.
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetFrameTargetDC(target, memory);
    const RECT source{0, 0, 2, 2}, destination{1, 1, 3, 3};
    ASSERT_EQ(ShowFrame(frame, target, &source, &destination), 0);
    EXPECT_EQ(GetPixel(memory, 1, 1), Checker(0, 0));
    EXPECT_EQ(WindowPixel(1, 1), RGB(255, 255, 255)) << "the window was not drawn while a DC was bound";
    // Zero takes the binding away, and the same call then reaches the window.
    SetFrameTargetDC(target, 0);
    ASSERT_EQ(ShowFrame(frame, target, &source, &destination), 0);
    EXPECT_EQ(WindowPixel(1, 1), Checker(0, 0));
    // The bitmap must leave the DC before it is deleted, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DisposeFrame(target);
    DisposeFrame(frame);
}

TEST(HostBlend, WeightsComeFromTheTableBySourceAlpha) {
    // Two bytes for each alpha value: the source weight at 2 × alpha and the destination weight
    // after it. Here they add up to 255, so alpha 128 gives 128 and 127. A source byte of 255 over
    // 0 becomes 128, and the alpha byte is (128 × 128 + 255 × 127) / 255 = 191.
    std::vector<uint8_t> table(512);
    for (int i = 0; i < 256; ++i) {
        table[2 * i] = static_cast<uint8_t>(i);
        table[2 * i + 1] = static_cast<uint8_t>(255 - i);
    }
    struct Case { uint8_t source[4]; uint8_t destination[4]; uint8_t want[4]; };
    const Case cases[] = {
        {{10, 20, 30, 255}, {200, 100, 50, 255}, {10, 20, 30, 255}},     // opaque replaces
        {{10, 20, 30, 0}, {200, 100, 50, 255}, {200, 100, 50, 255}},     // clear leaves
        {{255, 0, 100, 128}, {0, 255, 100, 255}, {128, 127, 100, 191}},  // half and half
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> source(c.source, c.source + 4), destination(c.destination, c.destination + 4);
        source.insert(source.end(), {0, 0, 0, 0});   // row padding that must stay untouched
        destination.insert(destination.end(), {9, 9, 9, 9});
        // Rows are 8 bytes long but hold one pixel of 4 bytes, which leaves 4 bytes of padding to
        // watch.
        BlendFrame(source.data(), destination.data(), 8, 1, 1, table.data());
        for (int k = 0; k < 4; ++k) EXPECT_EQ(destination[k], c.want[k]) << "alpha " << int(c.source[3]) << " byte " << k;
        for (int k = 4; k < 8; ++k) EXPECT_EQ(destination[k], 9) << "padding byte " << k;
    }
    uint8_t a[4] = {1, 2, 3, 255}, b[4] = {7, 7, 7, 7};
    BlendFrame(a, b, 2, 1, 1, table.data());   // row bytes too small: refused
    EXPECT_EQ(b[0], 7);
}

TEST_F(HostWindowFrames, FillColorRectPaintsTheTitleColour) {
    const RECT r{5, 5, 15, 12};
    FillColorRect(window_, 0, &r, 0x00336699);   // 0x00BBGGRR
    EXPECT_EQ(WindowPixel(5, 5), RGB(0x99, 0x66, 0x33));
    EXPECT_EQ(WindowPixel(14, 11), RGB(0x99, 0x66, 0x33));
    EXPECT_EQ(WindowPixel(15, 11), RGB(255, 255, 255));
}

TEST_F(HostWindowFrames, StillPictureIsScaledIntoTheRectangle) {
    const std::string path = scratch_.File("halves.png");
    ASSERT_TRUE(hosttest::WritePng(path, 8, 2, Halves));
    const FileRef ref = NewFileRef(path.c_str());
    const ItemId still = NewItemForFile(ref, nullptr);
    // The item is used after this, so it must not need the caller's file reference any longer.
    ReleaseFileRef(ref);
    FrameId frame = 0;
    const RECT bounds{0, 0, 20, 10};
    ASSERT_EQ(NewFrame(&frame, &bounds), 0);
    // The 8 × 2 picture becomes 16 × 4, twice its size. Its colour change at source x 4 lands at 2
    // + 4 × 2 = 10, so x 9 is still red and x 10 is blue.
    const RECT into{2, 2, 18, 6};
    ASSERT_EQ(DrawClipFrame(0, still, frame, &into, 0x8018), 0);
    EXPECT_EQ(DrawingDone(), kDrawingSucceeded);
    uint8_t* record = *GetFrameBuffer(frame);
    auto bgra = [record](int x, int y) {
        const uint8_t* p = FramePixel(record, x, y);
        return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (p[3] << 24));
    };
    EXPECT_EQ(bgra(2, 2), 0xFFFF0000u) << "left half red (bytes B G R A)";
    EXPECT_EQ(bgra(9, 5), 0xFFFF0000u);
    EXPECT_EQ(bgra(10, 2), 0xFF0000FFu) << "right half blue";
    EXPECT_EQ(bgra(17, 5), 0xFF0000FFu);
    // Pixels of a new frame are all zero, alpha included, so any drawing past the edge would show.
    EXPECT_EQ(bgra(1, 2), 0u) << "outside the rectangle";
    EXPECT_EQ(bgra(2, 6), 0u);
    ReleaseItem(still);
    // The id is still a number after the release, but it must no longer lead to an item, and
    // DrawingDone must then report the failure.
    EXPECT_NE(DrawClipFrame(0, still, frame, &into, 0), 0) << "a released item";
    EXPECT_EQ(DrawingDone(), kDrawingFailed);
    DisposeFrame(frame);
}

// What the fake plug-in was last called with, so the test can check the arguments after the draw
// has returned.
struct VideoCall {
    int16_t file = 0;
    int16_t frame = 0;
    RECT rect{};
    int calls = 0;
};
VideoCall lastVideo;

// Stands in for the plug-in: it notes its arguments and fills the given rectangle of the given
// frame with red. Red in the window therefore proves that the plug-in's drawing got there.
int16_t FakeTitleVideo(int32_t, int16_t file, int16_t frame, const RECT* rect, int16_t, int32_t) {
    lastVideo.file = file;
    lastVideo.frame = frame;
    lastVideo.rect = *rect;
    ++lastVideo.calls;
    FillFrameRect(*GetFrameBuffer(frame), rect, 0x000000FF);
    return 0;
}

TEST_F(HostWindowFrames, TitleItemsAreDrawnThroughThePluginIntoTheWindow) {
    const std::string path = scratch_.File("t.ttl");
    ASSERT_TRUE(hosttest::WriteTitleStub(path));
    const FileRef ref = NewFileRef(path.c_str());
    const ItemId title = NewItemForFile(ref, nullptr);
    ReleaseFileRef(ref);
    const FrameId target = NewWindowFrame(window_);
    const RECT into{30, 40, 50, 55};
    EXPECT_NE(DrawClipFrame(0, title, target, &into, 24), 0) << "no plug-in registered";
    EXPECT_EQ(DrawingDone(), kDrawingFailed);
    RegisterTitleVideoProc(FakeTitleVideo);
    // Clears the record so that the count of one belongs to the next draw alone.
    lastVideo = {};
    ASSERT_EQ(DrawClipFrame(0, title, target, &into, 24), 0);
    EXPECT_EQ(DrawingDone(), kDrawingSucceeded);
    EXPECT_EQ(lastVideo.calls, 1);
    EXPECT_EQ(lastVideo.file, GetItemFile(title));
    // Just the size is compared, 50 - 30 = 20 by 55 - 40 = 15; where the rectangle lies in the
    // plug-in's frame is left open.
    EXPECT_EQ(lastVideo.rect.right - lastVideo.rect.left, 20);
    EXPECT_EQ(lastVideo.rect.bottom - lastVideo.rect.top, 15);
    EXPECT_EQ(WindowPixel(30, 40), RGB(255, 0, 0));
    EXPECT_EQ(WindowPixel(49, 54), RGB(255, 0, 0));
    EXPECT_EQ(WindowPixel(50, 54), RGB(255, 255, 255));
    DisposeFrame(target);
    ReleaseItem(title);
}

}  // namespace

namespace {

TEST_F(HostWindowFrames, ADestinationBeyondTheWindowDrawsOnlyItsVisiblePart) {
    const FrameId frame = PaintedFrame(8, 8, Checker);
    const FrameId target = NewWindowFrame(window_);
    // 8 × 8 scaled to 32000 × 32000 starting left of and above the client area.
    const RECT source{0, 0, 8, 8}, destination{-4000, -4000, 28000, 28000};
    ASSERT_EQ(ShowFrame(frame, target, &source, &destination), 0);
    // Window pixel (x, y) is destination pixel (x + 4000, y + 4000): source (1, 1).
    EXPECT_EQ(WindowPixel(0, 0), Checker(1, 1));
    EXPECT_EQ(WindowPixel(100, 80), Checker(1, 1));
    const RECT shifted{-10, -10, 30, 30};   // 5 window pixels per source pixel
    ASSERT_EQ(ShowFrame(frame, target, &source, &shifted), 0);
    // These columns lie on both sides of source pixel edges: x 4 gives 14 / 5 = 2, while x 5 gives
    // 15 / 5 = 3. Row 0 gives 10 / 5 = 2.
    for (int x : {0, 4, 5, 14, 15, 29}) {
        EXPECT_EQ(WindowPixel(x, 0), Checker((x + 10) / 5, 2)) << "window x " << x;
    }
    DisposeFrame(target);
    DisposeFrame(frame);
}

}  // namespace
