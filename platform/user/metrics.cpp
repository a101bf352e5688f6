// System metrics, system colours, timings and the beep, with the values of a
// Windows 3.1 VGA display and its default colour scheme.
#include "display/backend.h"
#include "gdi/dc_internal.h"
#include "platform/code_page.h"
#include "platform/user.h"

namespace {

// Answers queries about the display mostly from constants; only the screen size and the
// double-byte flag are worked out at the time of the call. A metric query tries those computed
// cases first, then searches a table of index and value pairs, and ends at 0 when neither knows
// the index. Colours are found by position instead, so the order of their array matters while the
// order of the metric table does not.
constexpr UINT kDoubleClickTimeMs = 500;
constexpr UINT kCaretBlinkTimeMs = 530;

struct Metric {
    int index;
    int value;
};

constexpr Metric kFixedMetrics[] = {
    {SM_CXVSCROLL, 17},   {SM_CYHSCROLL, 17},   {SM_CYCAPTION, 20},   {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 4},   {SM_CYDLGFRAME, 4},   {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},    {SM_CXICON, 32},      {SM_CYICON, 32},      {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},    {SM_CYMENU, 18},      {SM_MOUSEPRESENT, 1}, {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},   {SM_CXMIN, 100},      {SM_CYMIN, 27},       {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},      {SM_CXFRAME, 4},      {SM_CYFRAME, 4},      {SM_CXMINTRACK, 100},
    {SM_CYMINTRACK, 27},  {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},
};

// The COLOR_ constant is the position in this array, so an entry added or removed in the middle
// shifts the colours after it.
constexpr COLORREF kSystemColors[] = {
    RGB(192, 192, 192),   // COLOR_SCROLLBAR
    RGB(0, 128, 128),     // COLOR_BACKGROUND
    RGB(0, 0, 128),       // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),   // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),   // COLOR_MENU
    RGB(255, 255, 255),   // COLOR_WINDOW
    RGB(0, 0, 0),         // COLOR_WINDOWFRAME
    RGB(0, 0, 0),         // COLOR_MENUTEXT
    RGB(0, 0, 0),         // COLOR_WINDOWTEXT
    RGB(255, 255, 255),   // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),   // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),   // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),   // COLOR_APPWORKSPACE
    RGB(0, 0, 128),       // COLOR_HIGHLIGHT
    RGB(255, 255, 255),   // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),   // COLOR_BTNFACE
    RGB(128, 128, 128),   // COLOR_BTNSHADOW
    RGB(128, 128, 128),   // COLOR_GRAYTEXT
    RGB(0, 0, 0),         // COLOR_BTNTEXT
    RGB(0, 0, 0),         // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),   // COLOR_BTNHIGHLIGHT
};

}  // namespace

int GetSystemMetrics(int index) {
    const gdi::Surface& screen = gdi::ScreenSurface();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return screen.Width();
    case SM_CYSCREEN: return screen.Height();
    // The caption height is read back through the table, so the two stay in step: a screen 480
    // pixels high gives 480 - 20 = 460.
    case SM_CYFULLSCREEN: return screen.Height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_DBCSENABLED: return IsDoubleByteSystem() ? 1 : 0;
    default: break;
    }
    for (const Metric& metric : kFixedMetrics)
        if (metric.index == index) return metric.value;
    return 0;
}

COLORREF GetSysColor(int index) {
    // Valid indexes are 0 to 20. Anything else gives 0, which is also the value of RGB(0, 0, 0),
    // so callers cannot tell a bad index from black.
    if (index < 0 || index >= static_cast<int>(std::size(kSystemColors))) return 0;
    return kSystemColors[index];
}

UINT GetDoubleClickTime() { return kDoubleClickTimeMs; }
UINT GetCaretBlinkTime() { return kCaretBlinkTimeMs; }

void MessageBeep(UINT) { display::CurrentBackend().Beep(); }
