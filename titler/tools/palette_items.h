// Private to titler/tools: the palette's item ids and the small drawing
// helpers the palette's files share.
#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/types.h"
#include "platform/user.h"
#include "render/saved_dc.h"

namespace title {

constexpr int kPenNumberItem = 3;
constexpr int kTighterButtonItem = 5;
constexpr int kLooserButtonItem = 6;
constexpr int kPenCoverItem = 28;
constexpr int kDraftBoxItem = 29;
constexpr int kDraftLabelItem = 30;
constexpr int kDraftRowItem = 31;
constexpr int kDraftBottomLineItem = 41;
constexpr int16_t kDraftString = 22;   // "Draft", string 10022

// A DC of the window for the length of a scope; dc() is 0 when none could be had.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_ != 0) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC dc() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

bool ItemVisible(HWND window, int item);
// A tracking button's rectangle: its item less 2 pixels at top and bottom.
RECT TrackingButtonRect(HWND window, int item);

enum class DraftBoxLook : uint8_t { kPlain, kPressed };
// The Draft box: plain (white, the cross when the flag is set) or pressed
// (the cross, then a black frame).
struct TitleWindowRecord;
// The pen width's number and icon 86, while the slider is shown.
void DrawPenWidth(HWND window, HDC dc, const TitleWindowRecord& record);
void DrawDraftBox(HWND window, HDC dc, const TitleWindowRecord& record, DraftBoxLook look);

}  // namespace title
