// Layout templates: items built as child windows in pixels and in dialog
// units, rectangles read back by id, and templates that cannot be built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/resource_files.h"
#include "host/slider.h"
#include "host/strings.h"
#include "host/templates.h"
#include "host_test_support.h"
#include "host_ui_support.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

namespace {

constexpr HINSTANCE kInstance = 0x5151;

// Template 300: pixel items of several classes; 301: an item cut short;
// 302: an unknown class after a good item; 303: dialog units; 304: a caption.
const char* const kTemplates = R"(
define kPixels 0x80000000
resource RCDATA 300 align 1 {
    string "" long 0x44CE0000 zeros 4
    string "" string "static" word 8 long 0x10000020 word 0 0 30 16 zeros 4 long kPixels
    string "" string "static" word 32 long 0x10000027 word 0 16 61 1 zeros 4 long kPixels
    string "" string "static" word 29 long 0x10000007 word 12 71 9 9 zeros 4 long kPixels
    string "" string "Slider" word 2 long 0x10000040 word 2 91 38 16 zeros 4 long kPixels
    string "" string "static" word 3 long 0x00000020 word -5 -6 14 11 zeros 4 long kPixels
    string "" string "static" word 38 long 0x10000028 word 0 165 61 1 zeros 4 long kPixels
}
resource RCDATA 301 align 1 {
    string "" long 0 zeros 4
    string "" string "static" word 8 long 0x10000020 word 0 0 30 16 zeros 4 long kPixels
    string "" string "static" word 9 long 0x10000020 word 0 0
}
resource RCDATA 302 align 1 {
    string "" long 0 zeros 4
    string "" string "static" word 8 long 0x10000020 word 0 0 30 16 zeros 4 long kPixels
    string "" string "NoSuchClass" word 9 long 0x10000020 word 0 0 30 16 zeros 4 long kPixels
}
resource RCDATA 303 align 1 {
    string "" long 0 zeros 4
    string "Size:" string "Static" word 7 long 0x10000001 word 8 16 40 12 zeros 4 long 0
}
resource RCDATA 304 align 1 {
    string "Made From A Template" long 0x80C00080 zeros 4
    string "OK" string "BUTTON" word 1 long 0x10010001 word 10 10 40 14 zeros 4 long kPixels
}
)";

// RECT has no equality operator, and as text a failed comparison shows all four edges.
std::string RectText(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// Keeps two resource files open with the older one current, so each build has to switch to the
// file it is given and switch back afterwards.
class LayoutTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.hInstance = kInstance;
        // The drawing test relies on this brush: it expects the empty client area to be white.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "LayoutTemplatesTest";
        RegisterClass(&windowClass);
        // A file opened first stands for the host's: current around the calls,
        // and not searching the template file after it.
        previous_ = hosttest::OpenCompiledResources(scratch_.Path(), "strings { 10001 \"host\" }");
        ASSERT_GT(previous_, 0);
        resFile_ = hosttest::OpenCompiledResources(scratch_.Path(), kTemplates);
        ASSERT_GT(resFile_, 0);
        // Opening the template file made it current; this puts the older file back in front.
        UseResFile(previous_);
        window_ = CreateWindow("LayoutTemplatesTest", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 360, 0, 0,
                               kInstance, nullptr);
        ASSERT_NE(window_, 0);
    }
    void TearDown() override {
        DestroyWindow(window_);
        CloseResFile(resFile_);
        CloseResFile(previous_);
    }
    // Counts direct children only, hidden ones included, so a leftover item shows even when it is
    // not visible.
    int ChildCount() const {
        int count = 0;
        for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
        return count;
    }

    // Declared before the other members, so it is destroyed last, after TearDown has closed the
    // files opened from it.
    hosttest::ScratchFolder scratch_{"layout-templates"};
    int16_t previous_ = 0;
    // Starts as the value that means no open file, in case SetUp stops early.
    int16_t resFile_ = -1;
    HWND window_ = 0;
};

TEST_F(LayoutTemplates, PixelItemsStandWhereTheTemplatePutsThem) {
    ASSERT_EQ(BuildTemplateItems(window_, resFile_, 300, 1), kTemplateBuilt);
    // The template gives position and size, the table gives edges. The slider's 2, 91, 38, 16
    // becomes 2, 91, 40, 107, and item 3 at -5, -6 with size 14 by 11 ends at 9, 5.
    struct Case { int16_t id; RECT rect; const char* className; bool visible; };
    const Case cases[] = {
        {8, {0, 0, 30, 16}, "static", true},     {32, {0, 16, 61, 17}, "static", true},
        {29, {12, 71, 21, 80}, "static", true},  {2, {2, 91, 40, 107}, kSliderClassName, true},
        {3, {-5, -6, 9, 5}, "static", false},    {38, {0, 165, 61, 166}, "static", true},
    };
    for (const Case& c : cases) {
        RECT rect;
        ASSERT_TRUE(GetWindowPartRect(window_, c.id, &rect)) << "item " << c.id;
        EXPECT_EQ(RectText(rect), RectText(c.rect)) << "item " << c.id;
        const HWND item = GetDlgItem(window_, c.id);
        char className[32] = {};
        GetClassName(item, className, sizeof className);
        // Window class names do not depend on case, and the templates spell theirs in different
        // ways.
        EXPECT_STRCASEEQ(className, c.className) << "item " << c.id;
        // Item 3 is the one without the visible bit in its style. It is still created and its
        // rectangle can be read.
        EXPECT_EQ(IsWindowVisible(item) != FALSE, c.visible) << "item " << c.id;
        // No style in template 300 carries the child bit, yet the items have to become children of
        // the window.
        EXPECT_EQ(GetParent(item), window_);
    }
    EXPECT_EQ(ChildCount(), 6);
    EXPECT_EQ(GetCurrentResFile(), previous_) << "the resource file is restored";
}

TEST_F(LayoutTemplates, StaticCodesDrawAFrameOrNothing) {
    ASSERT_EQ(BuildTemplateItems(window_, resFile_, 300, 1), kTemplateBuilt);
    // The painting has to be finished before any pixel is read back from the screen.
    UpdateWindow(window_);
    hostui_test::RunQueue();
    auto pixel = [&](int x, int y) {
        const POINT at = hostui_test::ScreenPoint(window_, x, y);
        return hostui_test::ScreenPixel(at.x, at.y);
    };
    // The items of template 300 end at x = 61 or before, so this point shows the bare window.
    const COLORREF background = pixel(100, 200);
    // 0x07: a black frame around a clear inside (item 29 at 12, 71, 9 x 9).
    EXPECT_EQ(pixel(12, 71), RGB(0, 0, 0));
    // The far corner is the last pixel inside the item: 12 + 9 - 1 = 20 and 71 + 9 - 1 = 79.
    EXPECT_EQ(pixel(20, 79), RGB(0, 0, 0));
    EXPECT_EQ(pixel(16, 75), background);
    // 0x27 and 0x28 only name their line's rectangle: the owner draws it.
    EXPECT_EQ(pixel(30, 16), background);
    EXPECT_EQ(pixel(30, 165), background);
    // Checked separately, because the comparisons above would also hold for some other background
    // colour.
    EXPECT_EQ(background, RGB(255, 255, 255));
}

TEST_F(LayoutTemplates, PartRectFollowsTheItemWhenItMoves) {
    ASSERT_EQ(BuildTemplateItems(window_, resFile_, 300, 1), kTemplateBuilt);
    // The rectangle must come from the window as it stands now, not from the template: 40 + 7 = 47
    // and 50 + 3 = 53.
    MoveWindow(GetDlgItem(window_, 29), 40, 50, 7, 3, FALSE);
    RECT rect;
    ASSERT_TRUE(GetWindowPartRect(window_, 29, &rect));
    EXPECT_EQ(RectText(rect), RectText(RECT{40, 50, 47, 53}));
}

TEST_F(LayoutTemplates, UnknownPartGivesAnEmptyRectangle) {
    ASSERT_EQ(BuildTemplateItems(window_, resFile_, 300, 1), kTemplateBuilt);
    // Filled with other numbers first, so the zeros checked below must have been written by the
    // call.
    RECT rect{1, 2, 3, 4};
    EXPECT_FALSE(GetWindowPartRect(window_, 77, &rect));
    EXPECT_EQ(RectText(rect), RectText(RECT{0, 0, 0, 0}));
    EXPECT_FALSE(GetWindowPartRect(0, 8, &rect));
}

TEST_F(LayoutTemplates, TemplatesThatCannotBeBuiltLeaveNoItems) {
    struct Case { int16_t id; int16_t result; };
    // Templates 301 and 302 both start with a good item, which has to be removed again when the
    // next one fails.
    for (const Case c : {Case{301, kTemplateMalformed}, Case{302, kTemplateUnknownClass},
                         Case{399, kTemplateNotFound}}) {
        EXPECT_EQ(BuildTemplateItems(window_, resFile_, c.id, 1), c.result) << "template " << c.id;
        EXPECT_EQ(ChildCount(), 0) << "template " << c.id;
        EXPECT_EQ(GetCurrentResFile(), previous_) << "template " << c.id;
    }
    EXPECT_EQ(BuildTemplateItems(0, resFile_, 300, 1), kTemplateNoWindow);
}

TEST_F(LayoutTemplates, TemplateIsLookedUpFromTheGivenResourceFile) {
    // The current file does not reach the template file (opened after it):
    // only the file passed in finds it.
    EXPECT_EQ(FindResourceBytes(RT_RCDATA, 300, nullptr), nullptr);
    // The template file is open at this point, but a lookup that starts at the older file does not
    // go on to it.
    EXPECT_EQ(BuildTemplateItems(window_, previous_, 300, 1), kTemplateNotFound);
    EXPECT_EQ(BuildTemplateItems(window_, resFile_, 300, 1), kTemplateBuilt);
    EXPECT_EQ(GetCurrentResFile(), previous_);
}

TEST_F(LayoutTemplates, EveryCutOfATemplateIsRefusedOrBuiltWhole) {
    // Template 300 cut after each of its bytes: a cut inside the header or an
    // item builds nothing; a cut between items builds the items before it.
    UseResFile(resFile_);
    int32_t size = 0;
    const uint8_t* bytes = FindResourceBytes(RT_RCDATA, 300, &size);
    UseResFile(previous_);
    ASSERT_NE(bytes, nullptr);
    std::string source;
    // One template for each length from 0 to size - 1, numbered 1000 + length. The whole template
    // is left to the other tests.
    for (int32_t cut = 0; cut < size; ++cut) {
        source += "resource RCDATA " + std::to_string(1000 + cut) + " align 1 {";
        for (int32_t i = 0; i < cut; ++i) source += " byte " + std::to_string(bytes[i]);
        source += " }\n";
    }
    std::vector<int32_t> itemEnds;   // where whole items end
    {
        int32_t at = 0;
        // Steps over a string and the zero that ends it.
        auto skipText = [&] { while (bytes[at] != 0) ++at; ++at; };
        skipText();
        // After the caption the header has a long and four zero bytes.
        at += 8;
        // The end of the header counts as the first entry, so an entry's index equals the number
        // of items built when the cut falls there.
        itemEnds.push_back(at);
        while (at < size) {
            skipText();
            skipText();
            // After its two strings an item has its id (2 bytes), style (4), position and size
            // (8), four zero bytes and the units flag (4). The header ends at 9 and the first item
            // takes 1 + 7 + 22 = 30 bytes, so it ends at 39.
            at += 2 + 4 + 8 + 4 + 4;
            itemEnds.push_back(at);
        }
    }
    const int16_t cuts = hosttest::OpenCompiledResources(scratch_.Path(), source);
    ASSERT_GT(cuts, 0);
    // Opening the cuts made them current; the builds should start from the older file as in the
    // other tests.
    UseResFile(previous_);
    for (int32_t cut = 0; cut < size; ++cut) {
        const int16_t result = BuildTemplateItems(window_, cuts, static_cast<int16_t>(1000 + cut), 1);
        // A cut at 9 is found at index 0 and must give no items, a cut at 39 is at index 1 and
        // gives one. Every cut from 10 to 38 falls inside the first item and is refused.
        const auto whole = std::find(itemEnds.begin(), itemEnds.end(), cut);
        if (whole == itemEnds.end()) {
            EXPECT_EQ(result, kTemplateMalformed) << "cut at " << cut;
            EXPECT_EQ(ChildCount(), 0) << "cut at " << cut;
        } else {
            EXPECT_EQ(result, kTemplateBuilt) << "cut at " << cut;
            EXPECT_EQ(ChildCount(), whole - itemEnds.begin()) << "cut at " << cut;
        }
        // The first child is asked for anew each time, because a destroyed window cannot lead to
        // its neighbour. The window must be empty before the next cut, or its count would be too
        // high.
        for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(window_, GW_CHILD))
            DestroyWindow(child);
    }
    // Opened last, so it is closed before TearDown closes the two older files.
    CloseResFile(cuts);
}

TEST_F(LayoutTemplates, CaptionBecomesTheWindowText) {
    ASSERT_EQ(BuildTemplateItems(window_, resFile_, 304, 1), kTemplateBuilt);
    char text[64] = {};
    GetWindowText(window_, text, sizeof text);
    EXPECT_STREQ(text, "Made From A Template");
    char button[16] = {};
    GetWindowText(GetDlgItem(window_, 1), button, sizeof button);
    EXPECT_STREQ(button, "OK");
    // An empty caption leaves the text alone.
    ASSERT_EQ(BuildTemplateItems(window_, resFile_, 300, 1), kTemplateBuilt);
    GetWindowText(window_, text, sizeof text);
    EXPECT_STREQ(text, "Made From A Template");
}

TEST_F(LayoutTemplates, DialogUnitItemsScaleWithTheFont) {
    ASSERT_EQ(BuildTemplateItems(window_, resFile_, 303, 1), kTemplateBuilt);
    // Outside a dialog the units are those of the font the items get: a
    // quarter of its average letter width across, an eighth of its height down.
    const HDC dc = GetDC(0);
    // The font has to be selected before measuring, and the old one put back before the device
    // context is released.
    const HGDIOBJ old = SelectObject(dc, GetHostFont(1));
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    // The sample is both alphabets, 52 letters, so dividing by 26 gives twice the average width.
    const int letters = LOWORD(GetTextExtent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52));
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    // Adding 1 before halving rounds to the nearest pixel: 338 pixels give 13, then 14 / 2 = 7,
    // where plain halving would give 6.
    const int across = (letters / 26 + 1) / 2, down = metrics.tmHeight;
    ASSERT_GT(across, 0);
    RECT rect;
    ASSERT_TRUE(GetWindowPartRect(window_, 7, &rect));
    // The template says 8, 16, 40, 12, so the far edges are 8 + 40 = 48 and 16 + 12 = 28 units.
    // With base units of 7 by 13 the left edge is 8 * 7 / 4 = 14 and the right edge 48 * 7 / 4 =
    // 84.
    const RECT expected{static_cast<int16_t>(8 * across / 4), static_cast<int16_t>(16 * down / 8),
                        static_cast<int16_t>(48 * across / 4), static_cast<int16_t>(28 * down / 8)};
    EXPECT_EQ(RectText(rect), RectText(expected)) << "base units " << across << " x " << down;
    const HWND item = GetDlgItem(window_, 7);
    // The item has to use the same font its units were measured with, or its text would not fit
    // the scaled rectangle.
    EXPECT_EQ(static_cast<HFONT>(SendMessage(item, WM_GETFONT, 0, 0)), GetHostFont(1)) << "the item has the host font";
}

// The plug-in's own palette template: every item where the template puts
// it, and the pen slider reachable where the tracking buttons lie over it.
TEST(PaletteTemplate, ItemsStandWhereThePaletteNeedsThem) {
    const int16_t before = GetCurrentResFile();
    const int16_t plugin = OpenResFile(VT_MODULE_PATH);
    ASSERT_GT(plugin, 0);
    // This parent records notifications, which is how the press further down is seen to reach the
    // slider.
    const HWND window = hostui_test::MakeRecordingParent(0, 0, 400, 360);
    ASSERT_EQ(BuildTemplateItems(window, plugin, 100, 1), kTemplateBuilt);
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++count;
    EXPECT_EQ(count, 40);
    struct Case { int16_t id; RECT rect; };
    // Items 5 and 2 overlap: x from 7 to 25 and y from 91 to 103 belong to both.
    for (const Case c : {Case{8, {0, 0, 30, 16}}, Case{37, {61, 0, 62, 312}}, Case{29, {12, 71, 21, 80}},
                         Case{2, {2, 91, 40, 107}}, Case{5, {7, 88, 25, 103}}, Case{18, {27, 166, 34, 178}}}) {
        RECT rect;
        ASSERT_TRUE(GetWindowPartRect(window, c.id, &rect)) << "item " << c.id;
        EXPECT_EQ(RectText(rect), RectText(c.rect)) << "item " << c.id;
    }
    // Anything recorded while the items were built must not count as an answer to the press.
    hostui_test::Commands().clear();
    // (10, 95) lies in tracking button 5 as well as in the slider.
    const POINT press = hostui_test::ScreenPoint(window, 10, 95);
    hostui_test::Play(hostui_test::DragEvents(press, {}));
    ASSERT_FALSE(hostui_test::Commands().empty()) << "the press reached no control";
    // The last entry is the release, and its id tells which of the two overlapping controls took
    // the mouse.
    EXPECT_EQ(hostui_test::Commands().back().id, 2);
    EXPECT_EQ(hostui_test::Commands().back().code, kSliderReleased);
    DestroyWindow(window);
    CloseResFile(plugin);
    EXPECT_EQ(GetCurrentResFile(), before);
}

}  // namespace
