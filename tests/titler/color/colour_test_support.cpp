// The colour controls' test window, input and paints.
#include "colour_test_support.h"

#include <cstdio>
#include <cstring>

#include "color/safe_color.h"
#include "document/record_builder.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/color_picker.h"
#include "host/memory.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"

namespace colour_test {

// Queues mouse and key input for a title window in its client coordinates, runs the queue, and
// builds the paints and off-screen pictures that tests compare with the result. SetUp opens and
// focuses the window and hooks the colour picker. The hook is a plain function, so the scripted
// answer lives in one static object that AnswerPicker writes and OnPickerOpened uses up; a script
// must therefore be set before the input that opens the picker is run. Records and window paints
// are written straight into memory, with no redraw asked for here.
ReferencePicture::ReferencePicture(int width, int height)
    : width_(width), height_(height), screen_(GetDC(0)), dc_(CreateCompatibleDC(screen_)),
      bitmap_(CreateCompatibleBitmap(screen_, width, height)), oldBitmap_(SelectObject(dc_, bitmap_)) {}

// The old bitmap goes back first, because GDI does not delete a bitmap that is still selected into
// a device context.
ReferencePicture::~ReferencePicture() {
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ReleaseDC(0, screen_);
}

std::vector<COLORREF> ReferencePicture::Pixels(int rows) const {
    std::vector<COLORREF> pixels;
    // A negative count means the full height; 0 gives an empty result. A larger count is not cut
    // down to the height.
    for (int y = 0; y < (rows < 0 ? height_ : rows); ++y) {
        for (int x = 0; x < width_; ++x) pixels.push_back(GetPixel(dc_, x, y));
    }
    return pixels;
}

namespace {

// AnswerPicker fills these fields by position, so their order must match its initialiser.
struct PickerAnswer {
    bool pending = false;
    bool choose = true;
    uint8_t red = 0, green = 0, blue = 0;
    int openings = 0;
};
// The object outlives a single test, which is why SetUp resets it.
PickerAnswer& Answer() {
    static PickerAnswer answer;
    return answer;
}

void OnPickerOpened(HWND) {
    PickerAnswer& answer = Answer();
    ++answer.openings;
    if (!answer.pending) {
        // An opening without a script is cancelled, so the picker is not left waiting for input.
        QueueKey(VK_ESCAPE);
        return;
    }
    // One script serves one opening: cleared here, it makes a second opening fall into the Escape
    // branch.
    answer.pending = false;
    if (!answer.choose) {
        QueueKey(VK_ESCAPE);
        return;
    }
    // Typing starts without a Tab, so it relies on the red field having the focus when the picker
    // opens. For 255, 128, 0 the queue gets "255", Tab, "128", Tab, "0", Return.
    QueueText(std::to_string(answer.red));
    QueueKey(VK_TAB);
    QueueText(std::to_string(answer.green));
    QueueKey(VK_TAB);
    QueueText(std::to_string(answer.blue));
    QueueKey(VK_RETURN);
}

void WriteStop(uint8_t* stop, int32_t colour, int16_t transparency) {
    title::WriteLong(stop + title::kStopColor, colour);
    title::WriteLong(stop + title::kStopSafeColor, title::SafeFormOf(colour));
    title::WriteShort(stop + title::kStopTransparency, transparency);
}

}  // namespace

std::vector<uint8_t> MakePaint(int32_t start, int16_t startTransparency, int32_t end, int16_t endTransparency,
                               int16_t kind) {
    // Starting from zeros gives bytes that no write below touches a fixed value, so whole paints
    // can be compared.
    std::vector<uint8_t> paint(title::kPaintSize, 0);
    WriteStop(paint.data() + title::kPaintStart, start, startTransparency);
    WriteStop(paint.data() + title::kPaintEnd, end, endTransparency);
    title::WriteShort(paint.data() + title::kPaintKind, kind);
    return paint;
}

std::string Hex(const uint8_t* bytes, size_t count) {
    std::string out;
    // Two hex digits and the terminator need three characters. Bytes 10 and 255 come out as "0A
    // FF", and a count of 0 as an empty string.
    char cell[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
        if (i > 0) out += ' ';
        out += cell;
    }
    return out;
}

void ColourControlsTest::SetUp() {
    TitleWindowTest::SetUp();
    SetFramePassesFocusOn(true);
    window_ = OpenNew();
    ASSERT_NE(window_, 0);
    SetFocus(window_);
    Answer() = PickerAnswer{};
    SetColorPickerOpenedHook(OnPickerOpened);
    // Handles whatever opening and focusing left in the queue before the test adds its own input.
    Run();
}

void ColourControlsTest::TearDown() {
    SetColorPickerOpenedHook(nullptr);
    TitleWindowTest::TearDown();
}

int16_t ColourControlsTest::AddShape(int16_t type, RECT bounds, const std::vector<uint8_t>& objectPaint,
                                     const std::vector<uint8_t>& shadowPaint) {
    Handle object = title::NewShapeRecord(type, bounds);
    EXPECT_NE(object, nullptr);
    std::memcpy(*object + title::kObjPaint, objectPaint.data(), title::kPaintSize);
    std::memcpy(*object + title::kObjShadowPaint, shadowPaint.data(), title::kPaintSize);
    EXPECT_EQ(title::AppendRecord(title(), object), 0);
    // The handle belongs to this function; callers keep the index, which is the last one because
    // the record was appended.
    DisposeBlock(object);
    return static_cast<int16_t>(title::TitleObjectCount(title()) - 1);
}

void ColourControlsTest::Select(const std::vector<int16_t>& indices) {
    title::ClearAllSelected(title());
    for (int16_t index : indices) title::MarkObjectSelected(title::RecordAt(title(), index));
    // The count comes from the list's length, so an index given twice would be counted twice. An
    // empty list leaves nothing selected.
    title::SetSelectedCount(title(), static_cast<int16_t>(indices.size()));
}

std::vector<uint8_t> ColourControlsTest::ObjectPaintOf(int16_t index) {
    return Bytes(title::RecordAt(title(), index) + title::kObjPaint, title::kPaintSize);
}

std::vector<uint8_t> ColourControlsTest::ShadowPaintOf(int16_t index) {
    return Bytes(title::RecordAt(title(), index) + title::kObjShadowPaint, title::kPaintSize);
}

void ColourControlsTest::SetWindowPaints(const std::vector<uint8_t>& object, const std::vector<uint8_t>& shadow,
                                         int16_t edited) {
    // Both vectors must hold at least kPaintSize bytes, as MakePaint's results do.
    std::memcpy(record().objectPaint, object.data(), title::kPaintSize);
    std::memcpy(record().shadowPaint, shadow.data(), title::kPaintSize);
    record().editedPaint = edited;
}

POINT ColourControlsTest::ItemCentre(int16_t item) {
    const RECT r = title::PartRect(window_, item);
    return POINT{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
}

POINT ColourControlsTest::OnScreen(POINT client) {
    ClientToScreen(window_, &client);
    return client;
}

void ColourControlsTest::Queue(InputEvent::Kind kind, POINT client, ModifierKeys modifiers) {
    const POINT screen = OnScreen(client);
    InputEvent event = InputEvent::Make(kind, screen.x, screen.y);
    event.modifiers = modifiers;
    QueueInput(event);
}

void ColourControlsTest::Run() { window_test::DispatchPending(); }

void ColourControlsTest::Click(POINT client, ModifierKeys modifiers) {
    // The release is queued before anything runs, because a tracking loop started by the press
    // takes it from the same queue.
    Queue(InputEvent::Kind::MouseMove, client, modifiers);
    Queue(InputEvent::Kind::MouseDown, client, modifiers);
    Queue(InputEvent::Kind::MouseUp, client, modifiers);
    Run();
}

void ColourControlsTest::DoubleClick(POINT client) {
    const POINT screen = OnScreen(client);
    QueueDoubleClick(screen.x, screen.y);
    Run();
}

void ColourControlsTest::Drag(POINT from, const std::vector<POINT>& path, ModifierKeys modifiers) {
    Queue(InputEvent::Kind::MouseMove, from, modifiers);
    Queue(InputEvent::Kind::MouseDown, from, modifiers);
    for (const POINT& p : path) Queue(InputEvent::Kind::MouseMove, p, modifiers);
    // An empty path releases at the start point, which makes the drag a plain click.
    Queue(InputEvent::Kind::MouseUp, path.empty() ? from : path.back(), modifiers);
    Run();
}

void ColourControlsTest::AnswerPicker(uint8_t red, uint8_t green, uint8_t blue, bool choose) {
    // The openings so far are carried over, so scripting another answer does not restart the
    // count.
    Answer() = PickerAnswer{true, choose, red, green, blue, Answer().openings};
}

int ColourControlsTest::PickerOpenings() const { return Answer().openings; }

}  // namespace colour_test
