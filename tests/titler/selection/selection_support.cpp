// Titles, selections and a headless Title window for the selection and
// property tests.
#include "selection_support.h"

#include <sstream>

#include "document/new_title.h"
#include "document/record_builder.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/windows.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_host_record.h"

namespace seltest {

namespace {

// Builds titles by appending records to a title block, and carries one in a real window so that
// tests can call selection code that takes a window and its record. SetUp creates the window, the
// zeroed window record with an empty title, and the host record that ties them together; TearDown
// destroys the window before it disposes of those blocks. The Add helpers return the new object's
// index, which SelectOnly accepts and SelectedIndices reports back. Input is only queued at first
// and takes effect when RunQueue or TakePress pumps it.
constexpr char kClassName[] = "SelectionTestWindow";
constexpr HINSTANCE kInstance = 0x5151;
constexpr int kWindowWidth = 400;
constexpr int kWindowHeight = 280;

// Disposes of the record whether or not the append worked, so callers must finish writing to it
// first. The index is the count after the append less one: the third object gets 2.
int16_t AppendOwned(Handle title, Handle record) {
    EXPECT_NE(record, nullptr);
    const int16_t result = title::AppendRecord(title, record);
    DisposeBlock(record);
    EXPECT_EQ(result, 0) << "append failed";
    return static_cast<int16_t>(title::TitleObjectCount(title) - 1);
}

// The flag takes the result of RegisterClass, so a failed registration is tried again by the next
// test, while a successful one is not repeated; registering the same class name twice would fail.
void RegisterOnce() {
    static bool registered = false;
    if (registered) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = kInstance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    registered = RegisterClass(&wc) != 0;
}

}  // namespace

Handle NewEmptyTitle() {
    return title::NewTitle(title::NewTitleSettings{kTitleWidth, kTitleHeight, 0x00000000, 0x00000000, 0, 0, 0});
}

int16_t AddShape(Handle title, int16_t type, RECT bounds, int16_t penWidth, int16_t penHeight) {
    Handle record = title::NewShapeRecord(type, bounds);
    title::WriteShort(*record + title::kObjPenWidth, penWidth);
    title::WriteShort(*record + title::kObjPenHeight, penHeight);
    return AppendOwned(title, record);
}

int16_t AddPolygon(Handle title, int16_t type, const std::vector<POINT>& points) {
    return AppendOwned(title, title::NewPolygonRecord(type, points));
}

int16_t AddText(Handle title, int16_t type, RECT bounds) {
    const title::TextCharacter characters[] = {{'H', 0}, {'i', 0}};
    const title::TextContent content{0, 24, 0, 0, "Liberation Sans", 0, 0, characters};
    return AppendOwned(title, title::NewTextRecord(type, bounds, content));
}

// Old flags are cleared first so that no earlier selection survives. The count is taken from the
// list, not from the flags, so the indices must be valid and distinct: {1, 1} would set one flag
// but store a count of 2.
void SelectOnly(Handle title, const std::vector<int16_t>& indices) {
    title::ClearAllSelected(title);
    for (int16_t index : indices) title::MarkObjectSelected(title::RecordAt(title, index));
    title::SetSelectedCount(title, static_cast<int16_t>(indices.size()));
}

// Looks at the flags and ignores the stored count, so a test can check the two against each other.
std::vector<int16_t> SelectedIndices(Handle title) {
    std::vector<int16_t> indices;
    for (int16_t i = 0; i < title::TitleObjectCount(title); ++i) {
        if (title::IsObjectSelected(title::RecordAt(title, i))) indices.push_back(i);
    }
    return indices;
}

std::string Describe(const std::vector<int16_t>& indices) {
    std::ostringstream out;
    out << "{";
    for (size_t i = 0; i < indices.size(); ++i) out << (i ? " " : "") << indices[i];
    out << "}";
    return out.str();
}

void TitleWindowTest::SetUp() {
    RegisterOnce();
    ClearPendingInput();
    // A popup without border or caption has a client area as large as the window, 400 by 280. The
    // 40-pixel palette and the 320 by 240 title fit with 40 pixels left over to the right and
    // below.
    window_ = CreateWindow(kClassName, "", WS_POPUP | WS_VISIBLE, kWindowX, kWindowY, kWindowWidth, kWindowHeight, 0,
                           0, kInstance, nullptr);
    ASSERT_NE(window_, 0);
    // The zeroed block leaves undoCopy null until a snapshot is taken, which TearDown relies on
    // when it decides what to dispose of.
    recordBlock_ = NewClearBlock(sizeof(title::TitleWindowRecord));
    ASSERT_NE(recordBlock_, nullptr);
    // record_ keeps the raw address for the whole test, so the block is locked before the address
    // is taken.
    LockBlock(recordBlock_);
    record_ = reinterpret_cast<title::TitleWindowRecord*>(*recordBlock_);
    record_->title = NewEmptyTitle();
    record_->paletteWidth = kPaletteWidth;
    record_->idle = 1;
    hostRecord_ = title::NewTitleHostRecord(recordBlock_, RECT{0, 0, 0, 0});
    ASSERT_NE(hostRecord_, nullptr);
    SetWindowData(window_, hostRecord_);
    RunQueue();
}

void TitleWindowTest::TearDown() {
    // Nothing stays pressed for the next test.
    ClearPendingInput();
    // The releases are queued after the clear, which would drop them, and pumped while the window
    // still exists.
    for (int key : {VK_SHIFT, VK_CONTROL}) {
        InputEvent up = InputEvent::Make(InputEvent::Kind::KeyUp);
        up.virtualKey = key;
        QueueInput(up);
    }
    QueueInput(InputEvent::Make(InputEvent::Kind::MouseUp, 0, 0));
    RunQueue();
    if (window_ != 0) {
        RemoveWindowData(window_);
        DestroyWindow(window_);
    }
    // The title and the undo copy are reached through record_, which points into recordBlock_, so
    // they go before that block. The null checks matter because TearDown also runs when an
    // assertion ended SetUp early.
    if (record_ != nullptr) {
        if (record_->title != nullptr) DisposeBlock(record_->title);
        if (record_->undoCopy != nullptr) DisposeBlock(record_->undoCopy);
    }
    if (hostRecord_ != nullptr) DisposeBlock(hostRecord_);
    if (recordBlock_ != nullptr) DisposeBlock(recordBlock_);
    RunQueue();
}

void TitleWindowTest::RunQueue() {
    MSG msg;
    // The first pass runs even without pending input, so that waiting window messages such as
    // paints are dispatched. Both limits end the loop if handling a message keeps producing new
    // ones.
    for (int pass = 0; pass < 1000 && (PendingInputCount() > 0 || pass == 0); ++pass) {
        PumpInput();
        for (int i = 0; i < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

POINT TitleWindowTest::InWindow(POINT p) const {
    // A title point (10, 10) becomes (50, 10) in the window.
    return POINT{static_cast<int16_t>(p.x + kPaletteWidth), p.y};
}

POINT TitleWindowTest::OnScreen(POINT p) const {
    ClientToScreen(window_, &p);
    return p;
}

// Points are window coordinates and are converted while queuing, so the window must not move
// before the input is pumped. With an empty path the release lands on `from`, which makes a plain
// click.
void TitleWindowTest::QueueDrag(POINT from, const std::vector<POINT>& path, ModifierKeys modifiers) {
    auto event = [&](InputEvent::Kind kind, POINT at) {
        const POINT s = OnScreen(at);
        InputEvent e = InputEvent::Make(kind, s.x, s.y);
        e.modifiers = modifiers;
        e.delayMs = 1;
        return e;
    };
    QueueInput(event(InputEvent::Kind::MouseDown, from));
    POINT last = from;
    for (const POINT p : path) {
        QueueInput(event(InputEvent::Kind::MouseMove, p));
        last = p;
    }
    QueueInput(event(InputEvent::Kind::MouseUp, last));
}

void TitleWindowTest::TakePress() {
    // Pumps without dispatching messages, and stops as soon as the high bit reports the button
    // down, so the moves and the release stay queued for the handler under test. The limit of 20
    // turns a missing press into a failure instead of a hang.
    for (int guard = 0; guard < 20 && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0; ++guard) PumpInput();
    ASSERT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0) << "no press was queued";
}

std::vector<COLORREF> TitleWindowTest::ClientPixels() {
    RECT client{};
    GetClientRect(window_, &client);
    std::vector<COLORREF> pixels;
    const HDC dc = GetDC(window_);
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(window_, dc);
    return pixels;
}

}  // namespace seltest
