// The Font Size dialog answered as a person would: the sizes it accepts
// and returns, the range check that keeps it open, the field and sample
// while it runs, and the sample drawn on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "dialog_test_support.h"
#include "dialogs/font_size_dialog.h"
#include "host/drawing.h"
#include "host/templates.h"
#include "platform/font.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace dialog_test {
namespace {

constexpr int kSizeField = 100;
constexpr int kSampleItem = 101;

struct Answer {
    const char* name;
    std::vector<Step> steps;
    int16_t expected;
};

// The sample area's ink: the number of rows holding a dark pixel, or none
// when the area is not all drawn on white (nothing of it seen).
int InkRows(HWND dialog) {
    RECT area{};
    if (!GetWindowPartRect(dialog, kSampleItem, &area)) return -1;
    const HDC dc = GetDC(dialog);
    int rows = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        bool ink = false;
        for (int x = area.left; x < area.right && !ink; ++x) ink = (GetPixel(dc, x, y) & 0xFF) < 0x80;
        rows += ink ? 1 : 0;
    }
    ReleaseDC(dialog, dc);
    return rows;
}

class FontSizeDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        std::strcpy(Rec().textSettings.fontName, "Arial");
    }
};

TEST_F(FontSizeDialog, AnswersGiveTheTypedSizeOrTheOpeningOne) {
    const Answer answers[] = {
        {"OK at once", {Key(VK_RETURN)}, 36},
        {"a size typed over the selected one", {Type("72"), Key(VK_RETURN)}, 72},
        {"the largest", {Type("400"), Key(VK_RETURN)}, 400},
        {"the smallest", {Type("4"), Key(VK_RETURN)}, 4},
        {"letters are refused", {Type("1a2"), Key(VK_RETURN)}, 12},
        {"Cancel", {Type("72"), Key(VK_ESCAPE)}, 36},
        {"closed from the system menu", {Type("72"), Key(VK_F1 + 3, ModifierKeys::Alt)}, 36},
        {"401, OK, the message answered, then Cancel",
         {Type("401"), Key(VK_RETURN), Key(VK_RETURN), Key(VK_ESCAPE)}, 36},
        {"3, OK refused, then a good size",
         {Type("3"), Key(VK_RETURN), Key(VK_RETURN), Type("18"), Key(VK_RETURN)}, 18},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        QueueSteps(answer.steps);
        // Taken only by a dialog still open after its answer: it would end with 99.
        QueueSteps({Type("99"), Key(VK_RETURN)});
        EXPECT_EQ(title::RunFontSizeDialog(Rec(), 36), answer.expected);
        EXPECT_GT(PendingInputCount(), 0u) << "the dialog ran out of input instead of ending";
        DrainInput();
    }
}

TEST_F(FontSizeDialog, OpensWithTheSizeSelectedAndItsSampleDrawn) {
    std::string caption, field;
    DWORD selection = 0;
    int ink = -1;
    QueueSteps({Readout([&] {
                    const HWND dialog = ActiveDialog();
                    caption = WindowCaption(dialog);
                    field = ItemText(dialog, kSizeField);
                    selection = static_cast<DWORD>(SendDlgItemMessage(dialog, kSizeField, EM_GETSEL, 0, 0));
                    ink = InkRows(dialog);
                }),
                Key(VK_ESCAPE)});
    EXPECT_EQ(title::RunFontSizeDialog(Rec(), 36), 36);
    EXPECT_EQ(caption, "Font Size");
    EXPECT_EQ(field, "36");
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 2);
    EXPECT_GT(ink, 0);
}

// The sample follows the field while it holds a size it can show; a
// number it cannot show leaves it as it was, and OK refused erases it.
TEST_F(FontSizeDialog, TheSampleFollowsTheTypedSize) {
    int at36 = -1, after3 = -1, at8 = -1, refused = -1;
    bool openAfterRefusal = false;
    std::string fieldAfterRefusal;
    QueueSteps({Readout([&] { at36 = InkRows(ActiveDialog()); }), Type("3"),
                Readout([&] { after3 = InkRows(ActiveDialog()); }), Key(VK_BACK), Type("8"),
                Readout([&] { at8 = InkRows(ActiveDialog()); }), Key(VK_BACK), Type("401"), Key(VK_RETURN),
                Key(VK_RETURN),   // the range message
                Readout([&] {
                    const HWND dialog = ActiveDialog();
                    openAfterRefusal = WindowCaption(dialog) == "Font Size";
                    fieldAfterRefusal = ItemText(dialog, kSizeField);
                    refused = InkRows(dialog);
                }),
                Key(VK_ESCAPE)});
    EXPECT_EQ(title::RunFontSizeDialog(Rec(), 36), 36);
    EXPECT_GT(at36, 0);
    EXPECT_EQ(after3, at36) << "3 points is not drawn";
    EXPECT_GT(at8, 0);
    EXPECT_LT(at8, at36) << "a smaller size takes fewer rows";
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(fieldAfterRefusal, "401");
    EXPECT_EQ(refused, 0);
}

TEST_F(FontSizeDialog, NoMemoryForTheRecordOpensNothing) {
    QueueSteps({Key(VK_RETURN)});
    FailAllocationsAfter(0, 1);
    const int16_t result = title::RunFontSizeDialog(Rec(), 36);
    StopFailingAllocations();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(PendingInputCount(), 2u) << "no dialog took the key's press and release";
    DrainInput();
}

// DrawSizeSample on a plain window: the frame one pixel outside, the area
// white for sizes it does not draw, ink for those it does.
TEST_F(FontSizeDialog, TheSampleIsFramedAndErasedOutsideTheSizeRange) {
    const HWND canvas = CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(canvas, 0);
    window_test::DispatchPending();
    const RECT area{20, 20, 380, 280};
    const auto inkRows = [&] {
        const HDC dc = GetDC(canvas);
        int rows = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            bool ink = false;
            for (int x = area.left; x < area.right && !ink; ++x) ink = (GetPixel(dc, x, y) & 0xFF) < 0x80;
            rows += ink ? 1 : 0;
        }
        ReleaseDC(canvas, dc);
        return rows;
    };
    for (int32_t size : {24, 3, 401, -24, 65536 + 24, 4, 400}) {
        SCOPED_TRACE(size);
        title::DrawSizeSample(canvas, 0, area, 12, "Arial");   // something to erase
        title::DrawSizeSample(canvas, 0, area, size, "Arial");
        const HDC dc = GetDC(canvas);
        EXPECT_EQ(GetPixel(dc, area.left - 1, area.top + 5), RGB(0, 0, 0)) << "frame";
        EXPECT_EQ(GetPixel(dc, area.right, area.bottom - 5), RGB(0, 0, 0)) << "frame";
        EXPECT_EQ(GetPixel(dc, area.left - 2, area.top + 5) & 0xFFFFFF, GetPixel(dc, area.left - 2, area.top + 6) & 0xFFFFFF);
        ReleaseDC(canvas, dc);
        const bool drawn = size >= 4 && size <= 400;
        if (drawn)
            EXPECT_GT(inkRows(), 0);
        else
            EXPECT_EQ(inkRows(), 0);
    }
    DestroyWindow(canvas);
}

// The sample keeps the system font's weight, which is bold: it carries more
// ink than the same sentence in the face's regular weight at that size.
TEST_F(FontSizeDialog, TheSampleIsDrawnInTheSystemFontsWeight) {
    const HWND canvas = CreateWindow("static", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(canvas, 0);
    window_test::DispatchPending();
    const RECT sample{10, 10, 390, 140};
    const RECT regular{10, 160, 390, 290};
    const auto ink = [&](const RECT& area) {
        const HDC dc = GetDC(canvas);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) count += (GetPixel(dc, x, y) & 0xFF) < 0x80 ? 1 : 0;
        ReleaseDC(canvas, dc);
        return count;
    };
    const HDC dc = GetDC(canvas);
    title::DrawSizeSample(canvas, dc, sample, 24, "Arial");
    LOGFONT font{};
    font.lfHeight = static_cast<int16_t>(-(24 * GetDeviceCaps(dc, LOGPIXELSX)) / 72);
    font.lfWeight = FW_NORMAL;
    std::strcpy(font.lfFaceName, "Arial");
    const HFONT made = CreateFontIndirect(&font);
    ASSERT_NE(made, 0);
    const HGDIOBJ old = SelectObject(dc, made);
    EraseRect(dc, &regular);
    DrawTextInRect(dc, "How razorback-jumping frogs can level six piqued gymnasts!", -1, &regular, kJustifyLeft);
    SelectObject(dc, old);
    DeleteObject(made);
    ReleaseDC(canvas, dc);
    const int bold = ink(sample), plain = ink(regular);
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain + plain / 10) << "bold " << bold << ", regular " << plain;
    DestroyWindow(canvas);
}

}  // namespace
}  // namespace dialog_test
