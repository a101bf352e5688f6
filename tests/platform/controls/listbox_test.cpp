// List boxes with single selection: adding (sorted or in place), finding,
// selecting with the mouse and the keys, and what the parent hears.
#include "controls_test_support.h"
#include "platform/font.h"

namespace ctltest {
namespace {

// Each test makes its own list because the style decides what is tested. The lists share the id 3,
// under which their notifications are logged, so a test should make just one.
class ListBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        parent_ = MakeParent();
    }
    HWND MakeList(DWORD style) {
        return MakeControl("listbox", "", style | WS_VISIBLE | WS_BORDER, 10, 10, 150, 120, parent_, 3);
    }
    // The answer of LB_ADDSTRING is passed on. In a sorted list the new item need not be the last
    // one.
    static LRESULT Add(HWND list, const char* text) {
        return SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(text));
    }
    // LB_GETTEXT is given no buffer size, so items read here must be shorter than 64 characters.
    // The buffer is zeroed, so a failed read gives an empty string if nothing was written.
    static std::string ItemText(HWND list, int index) {
        char buffer[64] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(buffer));
        return buffer;
    }
    HWND parent_ = 0;
};

TEST_F(ListBoxTest, SortedListsKeepTheOrderCaseIgnored) {
    const HWND list = MakeList(LBS_SORT | LBS_NOTIFY);
    // The texts go in out of order. A plain byte comparison would put "arial" last, since small
    // letters come after capitals, so index 0 proves that case is ignored.
    for (const char* text : {"Times New Roman", "arial", "Courier New"}) Add(list, text);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ItemText(list, 0), "arial");
    EXPECT_EQ(ItemText(list, 1), "Courier New");
    EXPECT_EQ(ItemText(list, 2), "Times New Roman");
}

TEST_F(ListBoxTest, FindingIsByPrefixOrExactlyAndWrapsFromTheStart) {
    const HWND list = MakeList(0);
    for (const char* text : {"Bold", "Bold Italic", "Italic"}) Add(list, text);
    // A start of -1 makes the search begin at item 0. A start of 0 begins at item 1 and comes to
    // item 0 last.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToLParam("bold")), 0);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 0, PointerToLParam("bold")), 1) << "searches after the start item";
    // "Bold Italic" only begins with the text and "Italic" does not match, so the search passes
    // the end and finds the start item itself.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, 0, PointerToLParam("bold")), 0) << "wraps round";
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), PointerToLParam("x")), LB_ERR);
}

TEST_F(ListBoxTest, AClickSelectsTheRowAndNotifies) {
    const HWND list = MakeList(LBS_NOTIFY);
    for (const char* text : {"8", "9", "10", "11"}) Add(list, text);
    TEXTMETRIC metrics{};
    const HDC dc = GetDC(list);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetrics(dc, &metrics);
    ReleaseDC(list, dc);
    // Rows are as high as the system font, so twice the height plus 2 is just inside the third
    // row, index 2.
    Click(list, 20, metrics.tmHeight * 2 + 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Log().Notifications(3), std::vector<WORD>{LBN_SELCHANGE});
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionWithinTheList) {
    const HWND list = MakeList(LBS_NOTIFY);
    for (const char* text : {"a", "b", "c"}) Add(list, text);
    // The selection set by message sends no notification, so the two counted at the end come from
    // the first Down and from Home.
    SendMessage(list, LB_SETCURSEL, 1, 0);
    SetFocus(list);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2) << "stays on the last item";
    Key(VK_HOME);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Log().Notifications(3).size(), 2u) << "no notification when nothing changed";
}

TEST_F(ListBoxTest, LbSetCurSelIsSilentAndBadIndexesAreErrors) {
    const HWND list = MakeList(LBS_NOTIFY);
    Add(list, "a");
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Log().Of(WM_COMMAND).empty());
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR) << "a bad index clears the selection";
    // 0x12345 needs more than 16 bits, so item data cut to a word would come back as 0x2345.
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 0, 0x12345), 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), 0x12345);
}

TEST_F(ListBoxTest, DeletingAboveTheSelectionMovesItUp) {
    const HWND list = MakeList(0);
    for (const char* text : {"a", "b", "c"}) Add(list, text);
    // The selection stays with the item, not the index: "c" moves from 2 to 1 when "a" goes.
    SendMessage(list, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2) << "returns the count left";
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(ItemText(list, 1), "c");
}

TEST_F(ListBoxTest, AVerticalScrollBarScrollsTheRowsItCannotShow) {
    const HWND list = MakeList(WS_VSCROLL);
    // The client area is measured while the list is empty and its bar hidden, as the width to
    // compare with once the bar shows.
    RECT emptyClient;
    GetClientRect(list, &emptyClient);
    Add(list, "only");
    EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0) << "every row fits: the bar hides";
    // With "only" in front this makes 31 items, so the last index is 30.
    for (int i = 0; i < 30; ++i) Add(list, ("item " + std::to_string(i)).c_str());
    EXPECT_NE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0) << "rows out of view: the bar shows";
    EXPECT_EQ(GetWindow(list, GW_CHILD), 0) << "the list's own bar, no control inside";
    int low = -1, high = -1;
    GetScrollRange(list, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_GT(high, 0);
    // The upper end of the range is the top index when scrolled fully down, that is, the 31 items
    // less the rows in view. Below 30 means that at least two rows are in view.
    EXPECT_LT(high, 30) << "only the rows that do not fit";
    RECT client, outer;
    GetClientRect(list, &client);
    GetWindowRect(list, &outer);
    EXPECT_EQ(emptyClient.right - client.right, GetSystemMetrics(SM_CXVSCROLL) - 1)
        << "the bar takes its width from the rows, less the border line it lies on";
    // The bar is part of the list's own window, outside its client area, so the point is taken
    // from the outer screen rectangle: 8 in from the right and 4 up from the bottom.
    ClickAt(POINT{static_cast<int16_t>(outer.right - 8), static_cast<int16_t>(outer.bottom - 4)});   // the down arrow
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
    // Selecting an item out of view has to scroll it in, so bar position and top index must both
    // reach the upper end.
    SendMessage(list, LB_SETCURSEL, 30, 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), high) << "selecting the last row scrolls to the end";
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), high);
}

}  // namespace
}  // namespace ctltest
