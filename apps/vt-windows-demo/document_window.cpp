// A document window of the demonstration: paints a small title-like scene
// on a grey surround, draws a rubber band in exclusive-or while the left
// button is held and keeps the rectangles drawn; a double click clears them.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "demo_windows.h"
#include "platform/font.h"
#include "platform/gdi.h"

namespace demo {
namespace {

// Runs the document windows: each has a record with its accent colour and the boxes drawn in it,
// kept in one shared list and looked up by window handle. HandleDocumentMessage sends painting to
// PaintScene and a button press to TrackRubberBand, which follows the mouse until release and then
// adds a box. Changes reach the screen by invalidating the window, so the next WM_PAINT redraws
// from the record.
constexpr int kMinTrackWidth = 180;
constexpr int kMinTrackHeight = 120;
constexpr int kMargin = 16;

struct Document {
    HWND window = 0;
    COLORREF accent = RGB(0, 0, 0);
    std::vector<RECT> boxes;
};

// Pointers into this list hold only until a document is added or erased.
std::vector<Document>& Documents() {
    static std::vector<Document> documents;
    return documents;
}

Document* Find(HWND window) {
    for (Document& d : Documents())
        if (d.window == window) return &d;
    return nullptr;
}

// Owns one GDI brush. Copying is deleted so that the handle is deleted just once; a temporary
// lives until the FillRect call it is passed to has returned.
class Brush {
public:
    explicit Brush(COLORREF color) : brush_(CreateSolidBrush(color)) {}
    ~Brush() { DeleteObject(brush_); }
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;
    HBRUSH Get() const { return brush_; }

private:
    HBRUSH brush_;
};

void PaintScene(HDC dc, const RECT& client, const Document& doc) {
    FillRect(dc, &client, Brush(RGB(192, 192, 192)).Get());
    // The maximum keeps a tiny client area from turning the frame inside out: a width of 20 gives
    // 20 - 16 = 4, which is raised to 16, an empty frame.
    RECT frame{kMargin, kMargin, static_cast<int16_t>(std::max<int>(kMargin, client.right - kMargin)),
               static_cast<int16_t>(std::max<int>(kMargin, client.bottom - kMargin))};
    FillRect(dc, &frame, Brush(RGB(255, 255, 255)).Get());
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveTo(dc, frame.right, frame.top + 1);
    LineTo(dc, frame.right, frame.bottom);
    LineTo(dc, frame.left, frame.bottom);
    SelectObject(dc, oldPen);

    Brush accent(doc.accent);
    // Later selections ignore the brush they replace, since only this first one has to be put
    // back. That happens before accent goes out of scope, as a brush must not be deleted while
    // selected.
    HGDIOBJ oldBrush = SelectObject(dc, accent.Get());
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    Ellipse(dc, frame.left + w / 8, frame.top + h / 3, frame.left + w / 2, frame.bottom - h / 8);
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    RoundRect(dc, frame.left + w / 2, frame.top + h / 2, frame.right - w / 10, frame.bottom - h / 6, 16, 16);
    // The boxes stay inside the white frame, as objects stay in a title.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
    SelectObject(dc, accent.Get());
    for (const RECT& box : doc.boxes) Rectangle(dc, box.left, box.top, box.right, box.bottom);
    // Lifts the clipping, so the hint text below is not cut by it, and brings back the grey brush
    // that was selected at SaveDC.
    RestoreDC(dc, saved);
    SelectObject(dc, oldBrush);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    const char* hint = "Drag here to draw a box; double-click to clear.";
    RECT text{static_cast<int16_t>(frame.left + 6), static_cast<int16_t>(frame.top + 6),
              static_cast<int16_t>(frame.right - 6), static_cast<int16_t>(frame.top + 40)};
    DrawText(dc, hint, -1, &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// BeginPaint and EndPaint run even without a record; otherwise the area would stay invalid and
// WM_PAINT would keep coming.
void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    if (const Document* doc = Find(window)) PaintScene(dc, client, *doc);
    EndPaint(window, &ps);
}

// Lets a drag go in any direction: (50,10) and (20,40) give left 20, top 10, right 50, bottom 40.
RECT Ordered(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Rubber band: an exclusive-or outline follows the cursor while the button
// is held, the way the editor's tools track the mouse.
void TrackRubberBand(HWND window, POINT anchor) {
    // A press that activated the window arrives before its repaint: paint
    // first, so the band is drawn over the window's real contents.
    UpdateWindow(window);
    HDC dc = GetDC(window);
    // In exclusive-or a second drawing of the same outline restores the pixels, so each outline
    // must be drawn exactly twice.
    SetROP2(dc, R2_XORPEN);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    POINT last = anchor;
    auto outline = [&](POINT corner) {
        const RECT r = Ordered(anchor, corner);
        // Rectangle leaves out the right and bottom edges; the added 1 brings the outline up to
        // the cursor's own pixel.
        Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    };
    outline(last);
    // The high bit, which makes the value negative, means the button is down. The whole drag runs
    // inside this one message.
    while (GetAsyncKeyState(VK_LBUTTON) < 0) {
        PumpInput();
        POINT now;
        GetCursorPos(&now);
        ScreenToClient(window, &now);
        if (now.x == last.x && now.y == last.y) continue;
        outline(last);
        last = now;
        outline(last);
    }
    // Erases the last outline, before the old pen returns and the new one can be deleted.
    outline(last);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(window, dc);

    // Looked up only now, so no pointer into the list is held while PumpInput runs.
    Document* doc = Find(window);
    const RECT box = Ordered(anchor, last);
    // Both sides must exceed 2 pixels, so a plain click, or the first press of a double click,
    // adds no box.
    if (doc && box.right - box.left > 2 && box.bottom - box.top > 2) {
        doc->boxes.push_back(box);
        InvalidateRect(window, &box, TRUE);
    }
}

LRESULT HandleDocumentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_LBUTTONDOWN:
        // The casts keep the sign of each coordinate: 0xFFFF becomes -1.
        TrackRubberBand(window, POINT{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                      static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))});
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Document* doc = Find(window)) doc->boxes.clear();
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = static_cast<MINMAXINFO*>(LParamToPointer(lParam));
        if (info) info->ptMinTrackSize = {kMinTrackWidth, kMinTrackHeight};
        return 0;
    }
    // The scene is laid out from the client size, so a new size needs a full repaint, not just the
    // uncovered strip.
    case WM_SIZE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_NCRBUTTONDOWN:
        if (wParam == HTCAPTION) MessageBeep(0);
        return 0;
    case WM_DESTROY:
        // Drops the record with its window, so a later window given the same handle cannot find
        // old boxes.
        std::erase_if(Documents(), [window](const Document& d) { return d.window == window; });
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

WNDPROC DocumentProcedure() { return HandleDocumentMessage; }

void AddDocument(HWND window, COLORREF accent) { Documents().push_back({window, accent, {}}); }

}  // namespace demo
