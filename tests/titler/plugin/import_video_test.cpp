// XGETVIDEO: what each renderer is handed (through recording renderers), the
// background of transparent and opaque titles, FillFrame, and failures that
// leave the frame untouched.
#include <gtest/gtest.h>

#include <functional>

#include "document/record_builder.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/frames.h"
#include "platform/gdi.h"
#include "plugin/frame_fill.h"
#include "plugin/import_exports.h"
#include "plugin/import_video.h"
#include "title_test_support.h"

using title_test::Hex;

namespace {

// ---- Recording renderers ----

enum class Call { kShape, kLine, kPolygon, kText };

// What one renderer call was given. The context is a plain copy whose pointers may no longer be
// valid once ImportVideo has returned, so the rectangles, the colour and the bitmap description
// are stored by value beside it.
struct Recorded {
    Call call;
    int16_t type;
    int16_t mode;
    RenderContext context;
    RECT titleRect;
    RECT maskRect;
    int32_t background;
    BITMAP bitmap;
    int32_t bitsSize;
};

// The recording lambdas capture nothing, so they hand over their calls through this one shared
// list. It must be cleared before each run.
std::vector<Recorded>& Calls() {
    static std::vector<Recorded> calls;
    return calls;
}

// Everything behind a pointer is read here, during the call, while the mask and the title still
// exist. The type is the first 16 bits of the object.
void Record(Call call, const RenderContext& c, int16_t mode) {
    Recorded r{call, title::ReadShort(c.object), mode, c, *c.titleRect, *c.maskRect,
               *c.backgroundColor, {}, GetBlockSize(c.maskBits)};
    GetObject(c.maskBitmap, sizeof r.bitmap, &r.bitmap);
    Calls().push_back(r);
}

// Draw nothing, so after a run the frame holds the background alone. A mode of -1 marks the
// renderers that are given none; the text renderer also has to return a value, here 1.
const ObjectRenderers kRecorders{
    [](const RenderContext& c) { Record(Call::kShape, c, -1); },
    [](const RenderContext& c) { Record(Call::kLine, c, -1); },
    [](const RenderContext& c) { Record(Call::kPolygon, c, -1); },
    [](const RenderContext& c, int16_t mode) -> int16_t {
        Record(Call::kText, c, mode);
        return 1;
    },
};

// ---- Frames ----

class HostFrame {
public:
    HostFrame(int16_t width, int16_t height) {
        const RECT bounds{0, 0, width, height};
        // A failed NewFrame leaves the id at 0, which the destructor takes as nothing to dispose
        // of.
        if (NewFrame(&id_, &bounds) != 0) id_ = 0;
    }
    ~HostFrame() {
        if (id_ != 0) DisposeFrame(id_);
    }
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;
    FrameId id() const { return id_; }
    // Includes the fields in front of the pixels, so comparing two of these also notices changed
    // bounds or row bytes.
    std::vector<uint8_t> Bytes() const { return title_test::BlockBytes(GetFrameBuffer(id_)); }
    // The pixel bytes only, in memory order.
    std::vector<uint8_t> Pixels() const {
        const std::vector<uint8_t> all = Bytes();
        return std::vector<uint8_t>(all.begin() + kFramePixelsOffset, all.end());
    }
    void FillPixels(uint8_t value) {
        // Starts at the pixel offset, because writing over the bounds or row bytes in front of it
        // would break the frame.
        uint8_t* record = *GetFrameBuffer(id_);
        const int32_t size = GetBlockSize(GetFrameBuffer(id_));
        for (int32_t i = kFramePixelsOffset; i < size; ++i) record[i] = value;
    }

private:
    FrameId id_ = 0;
};

// Every 4-byte pixel equals `pixel`; the first that differs otherwise.
::testing::AssertionResult AllPixelsAre(const std::vector<uint8_t>& pixels,
                                        const std::vector<uint8_t>& pixel) {
    // Steps by whole pixels and ignores a remainder of fewer than 4 bytes. An empty vector passes,
    // since there is no pixel that differs.
    for (size_t i = 0; i + 4 <= pixels.size(); i += 4)
        if (!std::equal(pixel.begin(), pixel.end(), pixels.begin() + static_cast<long>(i)))
            return ::testing::AssertionFailure()
                   << "pixel " << i / 4 << " is "
                   << Hex(std::vector<uint8_t>(pixels.begin() + static_cast<long>(i),
                                               pixels.begin() + static_cast<long>(i) + 4));
    return ::testing::AssertionSuccess();
}

// Extends the five sample records with an animated text, a record of type 12 and a framed round
// rectangle. The last one comes after the two that get no renderer call, so it shows that the walk
// goes on past them.
Handle TitleWithEveryType() {
    Handle title = title_test::SampleTitle();   // 4, 9, 3, 11, 1
    const title::TextCharacter chars[] = {{'a', 0}};
    Handle animated = title::NewTextRecord(title::kTypeAnimatedText, RECT{0, 0, 9, 9},
                                           title::TextContent{0, 12, 0, 0, "Arial", 0, 0, chars});
    title::AppendRecord(title, animated);
    DisposeBlock(animated);
    title_test::AppendShape(title, 12, RECT{0, 0, 5, 5});
    title_test::AppendShape(title, title::kTypeFramedRoundRect, RECT{1, 1, 5, 5});
    return title;
}

struct VideoRun {
    int16_t result;
    std::vector<Recorded> calls;
};

// Clears the shared list first and returns a copy of it, so the result of one run survives the
// next.
VideoRun RunRecorded(const std::filesystem::path& path, FrameId frame, const RECT& output) {
    Calls().clear();
    title_test::ScopedFileRef file(path);
    const int16_t result = ImportVideo(file.ref(), frame, &output, kRecorders);
    return VideoRun{result, Calls()};
}

// Takes over the title: its bytes are copied and the block is disposed of before the file is
// written.
std::filesystem::path WriteTitle(const title_test::TempFolder& folder, Handle title,
                                 const char* name = "t.vnt") {
    const std::vector<uint8_t> bytes = title_test::BlockBytes(title);
    DisposeBlock(title);
    return folder.Write(name, bytes);
}

// Eight records lead to six calls. The animated text and type 12 are passed over without an error,
// and type 6 after them is still drawn.
TEST(XGETVIDEO, CallsTheRendererOfEachTypeInRecordOrder) {
    title_test::TempFolder folder;
    const auto path = WriteTitle(folder, TitleWithEveryType());
    HostFrame frame(320, 240);
    const VideoRun run = RunRecorded(path, frame.id(), RECT{0, 0, 320, 240});
    ASSERT_EQ(run.result, kVideoDone);
    const std::vector<std::pair<Call, int16_t>> expected = {
        {Call::kShape, 4}, {Call::kShape, 9}, {Call::kLine, 3}, {Call::kPolygon, 11},
        {Call::kText, 1},  {Call::kShape, 6}};
    // Must stop the test on a mismatch, because the loop and the check of call 4 index into the
    // list.
    ASSERT_EQ(run.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.calls[i].call, expected[i].first) << "call " << i;
        EXPECT_EQ(run.calls[i].type, expected[i].second) << "call " << i;
    }
    EXPECT_EQ(run.calls[4].mode, kTextModeDraw);
}

// The mask has one bit per pixel and is four times the output size after 16 is added to each side:
// (320 + 16) * 4 = 1344 and (240 + 16) * 4 = 1024. A row of 1344 bits takes 168 bytes, so the mask
// bits take 168 * 1024 = 172,032.
TEST(XGETVIDEO, HandsEveryRendererTheMaskAndTheTitle) {
    title_test::TempFolder folder;
    const auto path = WriteTitle(folder, title_test::SampleTitle());
    HostFrame frame(320, 240);
    const RECT output{0, 0, 320, 240};
    Calls().clear();
    title_test::ScopedFileRef file(path);
    ASSERT_EQ(ImportVideo(file.ref(), frame.id(), &output, kRecorders), kVideoDone);
    ASSERT_EQ(Calls().size(), 5u);
    for (const Recorded& r : Calls()) {
        EXPECT_EQ(r.maskRect.left, 0);
        EXPECT_EQ(r.maskRect.top, 0);
        EXPECT_EQ(r.maskRect.right, 1344);
        EXPECT_EQ(r.maskRect.bottom, 1024);
        EXPECT_EQ(r.bitmap.bmWidth, 1344);
        EXPECT_EQ(r.bitmap.bmHeight, 1024);
        EXPECT_EQ(r.bitmap.bmBitsPixel, 1);
        EXPECT_EQ(r.bitmap.bmPlanes, 1);
        EXPECT_EQ(r.context.maskRowBytes, r.bitmap.bmWidthBytes);
        EXPECT_EQ(r.bitsSize, r.bitmap.bmWidthBytes * 1024);
        // Compares addresses: the caller's own rectangle is handed on, not a copy of it.
        EXPECT_EQ(r.context.outputRect, &output);
        EXPECT_EQ(r.titleRect.right, 320);
        EXPECT_EQ(r.titleRect.bottom, 240);
        EXPECT_EQ(r.context.colorIndex, 0);
        EXPECT_EQ(r.background, 0x00336699);
        EXPECT_EQ(r.context.draft, 0);
        EXPECT_EQ(r.context.frame, GetFrameBuffer(frame.id()));
        EXPECT_NE(r.context.maskDC, 0);
    }
}

// Width and height of the output decide the mask, not its position: 330 - 10 is 320 again. A side
// of 1 gives (1 + 16) * 4 = 68, and an empty output still succeeds with a mask of 64 by 64.
TEST(XGETVIDEO, MakesTheMaskFromTheOutputSizeNotTheTitle) {
    struct Case {
        RECT output;
        int16_t maskWidth, maskHeight;
    };
    const Case cases[] = {
        {{0, 0, 320, 240}, 1344, 1024},
        {{10, 20, 330, 260}, 1344, 1024},   // moved to the origin
        {{0, 0, 640, 480}, 2624, 1984},
        {{0, 0, 1, 1}, 68, 68},
        {{0, 0, 0, 0}, 64, 64},
    };
    title_test::TempFolder folder;
    const auto path = WriteTitle(folder, title_test::SampleTitle());
    // The frame keeps one size through all cases, which shows that it has no part in the size of
    // the mask either.
    HostFrame frame(64, 48);
    for (const Case& c : cases) {
        const VideoRun run = RunRecorded(path, frame.id(), c.output);
        ASSERT_EQ(run.result, kVideoDone) << c.output.right;
        ASSERT_FALSE(run.calls.empty());
        EXPECT_EQ(run.calls[0].bitmap.bmWidth, c.maskWidth) << "output right " << c.output.right;
        EXPECT_EQ(run.calls[0].bitmap.bmHeight, c.maskHeight) << "output right " << c.output.right;
        EXPECT_EQ(run.calls[0].maskRect.right, c.maskWidth);
        EXPECT_EQ(run.calls[0].titleRect.right, 320) << "the title's own frame";
    }
}

// Sets the two flags in the block before it is written to disk, so they reach ImportVideo through
// the file as they would in a stored title.
std::filesystem::path SampleWithHeader(const title_test::TempFolder& folder, uint8_t transparent,
                                       uint8_t safeColors) {
    Handle title = title_test::SampleTitle();
    (*title)[title::kHdrTransparent] = transparent;
    (*title)[title::kHdrSafeColors] = safeColors;
    return WriteTitle(folder, title);
}

// With the safe colours flag set, the renderers get colour index 1 and the second of the two
// background colours from EmptyTitle, 0x00326598 in place of 0x00336699.
TEST(XGETVIDEO, SafeColoursChooseTheSafeBackgroundAndIndex) {
    title_test::TempFolder folder;
    HostFrame frame(32, 24);
    const VideoRun run = RunRecorded(SampleWithHeader(folder, 1, 1), frame.id(), RECT{0, 0, 32, 24});
    ASSERT_EQ(run.result, kVideoDone);
    ASSERT_FALSE(run.calls.empty());
    EXPECT_EQ(run.calls[0].context.colorIndex, 1);
    EXPECT_EQ(run.calls[0].background, 0x00326598);
}

// The background colour is written even though alpha is 0. Pixels lie in memory as blue, green,
// red, alpha, so 0x00336699 becomes 33 66 99 00. The frame is also marked as carrying alpha.
TEST(XGETVIDEO, TransparentTitleFillsTheBackgroundAndClearsAlpha) {
    title_test::TempFolder folder;
    HostFrame frame(40, 30);
    const VideoRun run = RunRecorded(SampleWithHeader(folder, 1, 0), frame.id(), RECT{0, 0, 40, 30});
    ASSERT_EQ(run.result, kVideoDone);
    EXPECT_TRUE(AllPixelsAre(frame.Pixels(), {0x33, 0x66, 0x99, 0x00}));
    EXPECT_TRUE(FrameCarriesAlpha(frame.id()));
}

// Without transparency alpha is 31, which is 0x1F, and the frame is not marked as carrying alpha.
TEST(XGETVIDEO, OpaqueTitleWritesItsBackgroundWithAlpha31) {
    title_test::TempFolder folder;
    HostFrame frame(40, 30);
    const VideoRun run = RunRecorded(SampleWithHeader(folder, 0, 0), frame.id(), RECT{0, 0, 40, 30});
    ASSERT_EQ(run.result, kVideoDone);
    EXPECT_TRUE(AllPixelsAre(frame.Pixels(), {0x33, 0x66, 0x99, 0x1F}));
    EXPECT_FALSE(FrameCarriesAlpha(frame.id()));
    const RECT opaqueSafe{0, 0, 40, 30};
    // Draws into the same frame again, so the second title has to replace every pixel left by the
    // first.
    const VideoRun safe = RunRecorded(SampleWithHeader(folder, 0, 1), frame.id(), opaqueSafe);
    ASSERT_EQ(safe.result, kVideoDone);
    EXPECT_TRUE(AllPixelsAre(frame.Pixels(), {0x32, 0x65, 0x98, 0x1F}));
}

// Goes through XGETVIDEO itself, not the recorders. The animated text covers the whole title
// frame, and any mark it left would differ from the background.
TEST(XGETVIDEO, AnimatedTextAloneDrawsOnlyTheBackground) {
    title_test::TempFolder folder;
    Handle title = title_test::EmptyTitle();
    (*title)[title::kHdrTransparent] = 0;
    const title::TextCharacter chars[] = {{'M', 0}, {'o', 0}, {'v', 0}, {'e', 0}};
    Handle animated = title::NewTextRecord(title::kTypeAnimatedText, RECT{0, 0, 320, 240},
                                           title::TextContent{1, 72, 0, 0, "Arial", 0, 0, chars});
    // Paints the text white, so that it would stand out against the background if it were drawn.
    title::WriteLong(*animated + title::kObjPaint + title::kPaintStart, 0x00FFFFFF);
    title::AppendRecord(title, animated);
    DisposeBlock(animated);
    const auto path = WriteTitle(folder, title);
    HostFrame frame(320, 240);
    title_test::ScopedFileRef file(path);
    const RECT output{0, 0, 320, 240};
    ASSERT_EQ(XGETVIDEO(0, file.ref(), frame.id(), &output, 0, 0), kVideoDone);
    EXPECT_TRUE(AllPixelsAre(frame.Pixels(), {0x33, 0x66, 0x99, 0x1F}));
}

// The packed value and the bytes are two views of one pixel: 0x1F996633 stored with its low byte
// first is 33 66 99 1F. The odd frame size tries rows and columns that are not round numbers.
TEST(FillFrame, WritesTheColourBytesInMemoryOrder) {
    HostFrame frame(7, 5);
    const int32_t color = 0x00336699;   // red 0x99, green 0x66, blue 0x33
    FillFrame(GetFrameBuffer(frame.id()), &color, 31);
    EXPECT_TRUE(AllPixelsAre(frame.Pixels(), {0x33, 0x66, 0x99, 0x1F}));
    EXPECT_EQ(PixelOfColor(color, 31), 0x1F996633u);
}

// 300 * 200 * 4 is 240,000 bytes, so an offset kept in 16 bits would wrap at 65,536 and leave
// pixels unwritten.
TEST(FillFrame, ReachesEveryWordOfAFramePast64Kilobytes) {
    HostFrame frame(300, 200);   // 240,000 bytes of pixels
    // Cleared first, so that a pixel the fill misses reads as 0. The four expected bytes all
    // differ from 0 and from each other.
    frame.FillPixels(0);
    const int32_t color = 0x00010203;   // red 3, green 2, blue 1
    FillFrame(GetFrameBuffer(frame.id()), &color, 0x80);
    const std::vector<uint8_t> pixels = frame.Pixels();
    EXPECT_GE(pixels.size(), 240000u);
    EXPECT_TRUE(AllPixelsAre(pixels, {0x01, 0x02, 0x03, 0x80}));
}

// The bounds are 4 wide and 0 high with 16 bytes to a row, so a loop that ran once before testing
// its end would overwrite the bytes behind the header.
TEST(FillFrame, LeavesAnEmptyFrameAlone) {
    // A FrameRecord of no rows, followed by bytes that must stay as they are.
    std::vector<uint8_t> record(kFramePixelsOffset + 8, 0xEE);
    title::WriteRect(record.data() + kFrameBoundsOffset, RECT{0, 0, 4, 0});
    title::WriteShort(record.data() + kFrameRowBytesOffset, 16);
    const std::vector<uint8_t> before = record;
    // A Handle is the address of a pointer to the data, so the address of this local serves as
    // one. The vector must not be resized while it is in use.
    uint8_t* data = record.data();
    const int32_t color = 0x00FFFFFF;
    FillFrame(&data, &color, 31);
    EXPECT_EQ(record, before);
}

// ---- Failures leave the frame as it was ----

struct VideoFailure {
    // Names the case in every failure message, because one loop runs them all.
    const char* name;
    std::function<std::filesystem::path(const title_test::TempFolder&)> file;
    RECT output;
};

// Applies one change to a good title, so that this change alone accounts for the refusal.
std::filesystem::path Mutated(const title_test::TempFolder& folder,
                              const std::function<void(std::vector<uint8_t>&)>& mutate) {
    std::vector<uint8_t> bytes = title_test::SampleTitleBytes();
    mutate(bytes);
    return folder.Write("bad.vnt", bytes);
}

// Most entries spoil the file, while the last two pair a good file with an unusable output. 100
// bytes hold the header but cut the first record short; 122 is the length field of the second
// record. An output 9000 wide would need a mask of (9000 + 16) * 4 = 36,064, more than a 16-bit
// coordinate can hold.
const VideoFailure kFailures[] = {
    {"not a title", [](auto& f) { return f.Write("x.vnt", {'P', 'K', 3, 4}); }, {0, 0, 32, 24}},
    {"empty file", [](auto& f) { return f.Write("e.vnt", {}); }, {0, 0, 32, 24}},
    {"short file", [](auto& f) { return Mutated(f, [](auto& b) { b.resize(100); }); }, {0, 0, 32, 24}},
    {"wrong version", [](auto& f) { return Mutated(f, [](auto& b) { b[32] = 3; }); }, {0, 0, 32, 24}},
    {"stated size above the file", [](auto& f) { return Mutated(f, [](auto& b) { title_test::PutLong(b, 4, 1000); }); }, {0, 0, 32, 24}},
    {"size of gigabytes", [](auto& f) { return Mutated(f, [](auto& b) { title_test::PutLong(b, 4, 0x70000000); }); }, {0, 0, 32, 24}},
    {"records that do not tile", [](auto& f) { return Mutated(f, [](auto& b) { title_test::PutLong(b, 120 + 2, 5000); }); }, {0, 0, 32, 24}},
    {"missing file", [](auto& f) { return f.Path("none.vnt"); }, {0, 0, 32, 24}},
    {"directory", [](auto& f) { return f.Path(""); }, {0, 0, 32, 24}},
    {"negative output size", [](auto& f) { return f.Write("ok.vnt", title_test::SampleTitleBytes()); }, {0, 0, -8, 24}},
    {"output too large for a mask", [](auto& f) { return f.Write("ok.vnt", title_test::SampleTitleBytes()); }, {0, 0, 9000, 24}},
};

// A refusal has to come before the background fill and before the first renderer call, since
// either would leave traces in the frame or in the list.
TEST(XGETVIDEO, FailsOnBadInputWithoutTouchingTheFrame) {
    title_test::TempFolder folder;
    HostFrame frame(32, 24);
    for (const VideoFailure& failure : kFailures) {
        frame.FillPixels(0x5A);
        const std::vector<uint8_t> before = frame.Bytes();
        // Counted while the frame already exists. RunRecorded releases its file reference before
        // it returns, so the two counts compare like with like.
        const int32_t blocks = LiveBlockCount();
        const VideoRun run = RunRecorded(failure.file(folder), frame.id(), failure.output);
        EXPECT_EQ(run.result, kVideoFailed) << failure.name;
        EXPECT_TRUE(run.calls.empty()) << failure.name;
        EXPECT_EQ(frame.Bytes(), before) << failure.name;
        EXPECT_EQ(LiveBlockCount(), blocks) << failure.name << ": a block was left behind";
    }
}

// Each call leaves out exactly one of the three things needed: the file reference, the frame or
// the output rectangle.
TEST(XGETVIDEO, FailsWithoutAFileRecordAFrameOrARectangle) {
    title_test::TempFolder folder;
    const auto path = folder.Write("ok.vnt", title_test::SampleTitleBytes());
    title_test::ScopedFileRef file(path);
    HostFrame frame(32, 24);
    const RECT output{0, 0, 32, 24};
    EXPECT_EQ(XGETVIDEO(0, 0, frame.id(), &output, 0, 0), kVideoFailed);
    EXPECT_EQ(XGETVIDEO(0, file.ref(), 0, &output, 0, 0), kVideoFailed);
    EXPECT_EQ(XGETVIDEO(0, file.ref(), frame.id(), nullptr, 0, 0), kVideoFailed);
    // And the same file draws when all are there.
    EXPECT_EQ(XGETVIDEO(0, file.ref(), frame.id(), &output, 0, 0), kVideoDone);
}

// Runs the real renderers on all five sample records. The file reference and the frame are made
// before the first count and live past the second, so a difference can only come from the calls;
// three rounds would let even a small leak add up.
TEST(XGETVIDEO, ReleasesItsBlocksOnEveryCall) {
    title_test::TempFolder folder;
    const auto path = folder.Write("ok.vnt", title_test::SampleTitleBytes());
    title_test::ScopedFileRef file(path);
    HostFrame frame(64, 48);
    const RECT output{0, 0, 64, 48};
    const int32_t before = LiveBlockCount();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(XGETVIDEO(0, file.ref(), frame.id(), &output, 0, 0), kVideoDone);
    EXPECT_EQ(LiveBlockCount(), before);
}

}  // namespace
