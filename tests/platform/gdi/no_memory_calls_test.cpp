// GDI calls whose allocations fail, one after another from each point on:
// every call answers its documented failure value (FALSE, 0, ERROR) and no
// exception leaves it; the same calls succeed once memory is back.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocations_support.h"
#include "platform/gdi.h"

namespace {

using gdinomemtest::Call;
using gdinomemtest::ExpectFailureValuesWhateverAllocationFails;

// A 64 x 64 monochrome bitmap in a memory DC with a wide inside-frame pen.
// (Regions keep their boxes in pixman, which answers its own failures.)
class NoMemoryCalls : public ::testing::Test {
protected:
    void SetUp() override {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(64, 64, 1, 1, nullptr);
        other_ = CreateCompatibleDC(0);
        otherBitmap_ = CreateBitmap(64, 64, 1, 1, nullptr);
        pen_ = CreatePen(PS_INSIDEFRAME, 9, 0x00FFFFFF);
        ASSERT_NE(dc_, 0u);
        ASSERT_NE(bitmap_, 0u);
        ASSERT_NE(pen_, 0u);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        otherOld_ = SelectObject(other_, otherBitmap_);
        oldPen_ = SelectObject(dc_, pen_);
    }
    void TearDown() override {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBitmap_);
        SelectObject(other_, otherOld_);
        DeleteObject(pen_);
        DeleteObject(bitmap_);
        DeleteObject(otherBitmap_);
        DeleteDC(dc_);
        DeleteDC(other_);
    }

    HDC dc_ = 0, other_ = 0;
    HBITMAP bitmap_ = 0, otherBitmap_ = 0;
    HPEN pen_ = 0;
    HGDIOBJ oldBitmap_ = 0, otherOld_ = 0, oldPen_ = 0;
};

TEST_F(NoMemoryCalls, AnswerTheirFailureValueAndThrowNothing) {
    const POINT star[] = {{5, 5}, {60, 20}, {10, 60}, {32, 0}, {55, 58}};
    const std::vector<Call> calls = {
        {"Ellipse", [&] { return Ellipse(dc_, -30, -20, 90, 70) == FALSE; }},
        {"RoundRect", [&] { return RoundRect(dc_, -30, -20, 90, 70, 40, 30) == FALSE; }},
        {"Polygon", [&] { return Polygon(dc_, star, 5) == FALSE; }},
        {"Polyline", [&] { return Polyline(dc_, star, 5) == FALSE; }},
        {"LineTo", [&] {
             MoveTo(dc_, 3, 60);
             return LineTo(dc_, 61, 7) == FALSE;
         }},
        {"CreateRectRgn", [&] {
             const HRGN r = CreateRectRgn(1, 2, 30, 40);
             if (r != 0) DeleteObject(r);
             return r == 0;
         }},
        {"CreateBitmap", [&] {
             const HBITMAP b = CreateBitmap(40, 40, 1, 1, nullptr);
             if (b != 0) DeleteObject(b);
             return b == 0;
         }},
        {"CreateCompatibleDC", [&] {
             const HDC d = CreateCompatibleDC(dc_);
             if (d != 0) DeleteDC(d);
             return d == 0;
         }},
        {"CreatePen", [&] {
             const HPEN p = CreatePen(PS_SOLID, 3, 0);
             if (p != 0) DeleteObject(p);
             return p == 0;
         }},
        {"SaveDC", [&] {
             const int saved = SaveDC(dc_);
             if (saved != 0) RestoreDC(dc_, saved);
             return saved == 0;
         }},
        {"BitBlt", [&] { return BitBlt(dc_, 2, 3, 50, 40, dc_, 0, 0, SRCCOPY) == FALSE; }},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        ExpectFailureValuesWhateverAllocationFails(call);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
