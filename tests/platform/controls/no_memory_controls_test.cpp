// Menus, list boxes, edit controls, dialogs, message boxes and the clipboard
// when allocations fail, one after another from each point on: each call
// answers its failure value (0, FALSE, LB_ERRSPACE, EN_ERRSPACE to the
// parent), throws nothing and leaves the menu, list, text or window count
// as it was; the same call succeeds once memory is back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls_test_support.h"
#include "failing_allocations_support.h"
#include "controls/desktop_clipboard.h"
#include "platform/clipboard.h"

namespace {

using gdinomemtest::Call;
using gdinomemtest::ExpectFailureValuesWhateverAllocationFails;

constexpr const char* kQuietParentClass = "NoMemoryParent";
constexpr HINSTANCE kInstance = 0x6161;

// The parent's notifications, kept without allocating, so that the only
// allocations failing are the controls' own.
struct Notifications {
    // Room for 64 codes; QuietParent drops later ones instead of growing the store. Entries from
    // count on are stale or unset, so Has stops there.
    WORD codes[64];
    int count = 0;
    bool Has(WORD code) const {
        for (int i = 0; i < count; ++i)
            if (codes[i] == code) return true;
        return false;
    }
};
// Global because the window procedure fills it and the tests read it. Assigning {} before a call
// makes Has answer for that call alone.
Notifications notifications;

LRESULT QuietParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The notification code travels in the high word of lParam here, with wParam left for the
    // control's id. The bound on count keeps the index inside the array.
    if (message == WM_COMMAND && notifications.count < 64)
        notifications.codes[notifications.count++] = HIWORD(static_cast<DWORD>(lParam));
    return DefWindowProc(window, message, wParam, lParam);
}

// Tries each handle value from 1 to 0xFFFF, so a window left behind is counted even though the
// test never learned its handle. The total includes unrelated windows, so it means something only
// when compared with a count taken earlier.
int LiveWindowCount() {
    int count = 0;
    for (unsigned handle = 1; handle < 0x10000; ++handle)
        if (IsWindow(static_cast<HWND>(handle))) ++count;
    return count;
}

// The same scan for menus. A popup counts as a menu of its own, whether or not it is attached to
// another.
int LiveMenuCount() {
    int count = 0;
    for (unsigned handle = 1; handle < 0x10000; ++handle)
        if (IsMenu(static_cast<HMENU>(handle))) ++count;
    return count;
}

bool HasMenuText(HMENU menu, UINT position, const char* expected) {
    char text[128];
    // The label is read back raw, with its ampersand and tab, so the expected text must hold them
    // too. The buffer is longer than the labels used here, so nothing is cut off.
    GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
    return std::strcmp(text, expected) == 0;
}

bool HasWindowText(HWND window, const char* expected) {
    char text[128];
    GetWindowText(window, text, sizeof text);
    return std::strcmp(text, expected) == 0;
}

class NoMemoryControls : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS info{};
        info.lpfnWndProc = QuietParent;
        info.hInstance = kInstance;
        info.lpszClassName = kQuietParentClass;
        RegisterClass(&info);
        parent_ = CreateWindow(kQuietParentClass, "parent", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 10, 10,
                               400, 300, 0, 0, kInstance, nullptr);
        ASSERT_NE(parent_, 0u);
        // Creating the parent may already have sent it messages; each test starts with an empty
        // record.
        notifications = {};
    }
    void TearDown() override {
        DestroyWindow(parent_);
        // Messages still queued after the window is gone are taken out here, so that they do not
        // reach the next test.
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }

    HWND parent_ = 0;
};

TEST_F(NoMemoryControls, MenuCallsLeaveTheMenuAsItWas) {
    const HMENU menu = CreateMenu();
    const HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(menu, MF_STRING, 1, "&First item with a long label\tCtrl+F"));
    ASSERT_TRUE(AppendMenu(menu, MF_STRING, 2, "&Second item with a long label"));
    // Counted after both menus exist, so that the expected number includes them.
    const int menusBefore = LiveMenuCount();
    // The state each check must come back to: two items, their labels, and the second one's id.
    const auto unchanged = [&] {
        EXPECT_EQ(GetMenuItemCount(menu), 2);
        EXPECT_TRUE(HasMenuText(menu, 0, "&First item with a long label\tCtrl+F"));
        EXPECT_TRUE(HasMenuText(menu, 1, "&Second item with a long label"));
        EXPECT_EQ(GetMenuItemID(menu, 1), 2u);
    };
    // Each entry has a name, a function that makes the call and answers true when it got the
    // failure value, and a check told whether the call failed. A check has to undo a successful
    // call, because the entries share one menu and each expects the two original items.
    const std::vector<Call> calls = {
        {"CreateMenu",
         [&] {
             const HMENU made = CreateMenu();
             // A menu that was made is destroyed at once, so the count must be the same after
             // success and failure.
             if (made) DestroyMenu(made);
             return made == 0;
         },
         [&](bool) { EXPECT_EQ(LiveMenuCount(), menusBefore); }},
        {"AppendMenu",
         [&] { return AppendMenu(menu, MF_STRING, 3, "&Third item, appended with a long label") == FALSE; },
         [&](bool failed) {
             if (!failed) DeleteMenu(menu, 3, MF_BYCOMMAND);
             unchanged();
         }},
        {"InsertMenu",
         [&] { return InsertMenu(menu, 1, MF_BYPOSITION | MF_STRING, 4, "&Inserted between the two, long") == FALSE; },
         [&](bool failed) {
             if (!failed) DeleteMenu(menu, 4, MF_BYCOMMAND);
             unchanged();
         }},
        {"AppendMenu of a popup",
         [&] { return AppendMenu(menu, MF_POPUP, popup, "&A popup with a long label") == FALSE; },
         [&](bool failed) {
             // RemoveMenu detaches the popup without destroying it, where DeleteMenu would destroy
             // it too. The popup is needed again for the next try and is destroyed at the end of
             // the test. It sits at position 2, behind the two original items.
             if (!failed) RemoveMenu(menu, 2, MF_BYPOSITION);
             unchanged();
         }},
        {"ModifyMenu",
         [&] { return ModifyMenu(menu, 1, MF_BYPOSITION | MF_STRING | MF_GRAYED, 9, "&Changed to a long label") == FALSE; },
         [&](bool failed) {
             if (!failed) {
                 EXPECT_EQ(GetMenuItemID(menu, 1), 9u);
                 // Puts back the id 2, the label and the ungrayed state, so that the checks below
                 // hold after a success as well.
                 ModifyMenu(menu, 1, MF_BYPOSITION | MF_STRING, 2, "&Second item with a long label");
             }
             unchanged();
             // Checked after a failure too: a call that set the new flags before failing to store
             // the label would be caught here.
             EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED, 0u);
         }},
    };
    for (const Call& call : calls) ExpectFailureValuesWhateverAllocationFails(call);
    // The popup is detached by now, so destroying the menu would not take it along.
    DestroyMenu(popup);
    DestroyMenu(menu);
}

TEST_F(NoMemoryControls, APopupMenuTrackedWhileMemoryRunsOutLeavesNothingBehind) {
    const HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(popup, MF_STRING, 1, "&First command of the popup menu"));
    ASSERT_TRUE(AppendMenu(popup, MF_STRING, 2, "&Second command of the popup menu"));
    const int windowsBefore = LiveWindowCount();
    // refused starts as true to let the loop begin. refusedOnce records that a failure was really
    // injected, since a call that never allocated would otherwise pass without testing anything.
    bool refused = true, refusedOnce = false;
    // Each pass moves the point of failure one allocation further, until a pass ends with nothing
    // refused. The limit of 4000 stops the loop if that never happens.
    for (long n = 0; refused && n < 4000; ++n) {
        BOOL answer = FALSE;
        bool threw = false;
        {
            // The inner block ends the failures before the assertions, which may allocate for
            // their messages. Refused has to be asked while this object still exists.
            const gdinomemtest::FailingAllocations failing(n);
            try {
                // No input comes: the menu opens and closes at the end of the input.
                answer = TrackPopupMenu(popup, 0, 50, 50, 0, parent_, nullptr);
            } catch (...) {
                threw = true;
            }
            refused = failing.Refused();
        }
        refusedOnce = refusedOnce || refused;
        ASSERT_FALSE(threw) << "TrackPopupMenu threw when allocation " << n << " failed";
        // The answer is checked only when nothing was refused; with a refusal the menu may or may
        // not have been tracked, and what counts is that nothing is left over.
        if (!refused) {
            EXPECT_TRUE(answer) << "not tracked with memory to spare";
        }
        EXPECT_EQ(LiveWindowCount(), windowsBefore) << "a popup stays after allocation " << n << " failed";
        EXPECT_EQ(GetCapture(), 0u) << "the mouse stays captured after allocation " << n << " failed";
        // Tracking again works: the failed one is over.
        EXPECT_TRUE(TrackPopupMenu(popup, 0, 50, 50, 0, parent_, nullptr)) << "after allocation " << n << " failed";
    }
    EXPECT_TRUE(refusedOnce);
    // Tells a loop that ended with a full success from one that ran into the limit.
    EXPECT_FALSE(refused);
    DestroyMenu(popup);
}

// "&Edit" (Cut, a separator, Undo) and "&Help", as the resource compiler writes them.
std::vector<BYTE> MenuResource() {
    std::vector<BYTE> b = {0, 0, 0, 0};
    // Words are stored low byte first.
    auto word = [&](WORD w) { b.push_back(static_cast<BYTE>(w)), b.push_back(static_cast<BYTE>(w >> 8)); };
    auto text = [&](const char* t) { b.insert(b.end(), t, t + std::strlen(t) + 1); };
    // A popup entry has flags and text but no id; the other entries have flags, id and text.
    // MF_END marks the last entry of its level: on "Undo" it closes the popup, on "Help" the top
    // level. The entry with id 0 and an empty text is the separator.
    word(MF_POPUP), text("&Edit with a label long enough");
    word(0), word(1), text("Cu&t the selection out of the title");
    word(0), word(0), text("");
    word(MF_GRAYED | MF_END), word(2), text("&Undo the last change made to it");
    word(MF_END), word(3), text("&Help on everything in this window");
    return b;
}

TEST_F(NoMemoryControls, LoadMenuIndirectLeavesNoMenuBehind) {
    const std::vector<BYTE> bytes = MenuResource();
    const int menusBefore = LiveMenuCount();
    // Kept outside both functions, since the call fills it and the check examines and destroys it.
    HMENU loaded = 0;
    ExpectFailureValuesWhateverAllocationFails(Call{
        "LoadMenuIndirect",
        [&] {
            loaded = LoadMenuIndirect(bytes.data(), static_cast<DWORD>(bytes.size()));
            return loaded == 0;
        },
        [&](bool failed) {
            if (failed) {
                EXPECT_EQ(LiveMenuCount(), menusBefore) << "a half-read menu stays";
                return;
            }
            // Two entries at the top, "Edit" and "Help", and three below "Edit", as the separator
            // counts as an item.
            EXPECT_EQ(GetMenuItemCount(loaded), 2);
            EXPECT_EQ(GetMenuItemCount(GetSubMenu(loaded, 0)), 3);
            // Destroying the top menu also destroys its attached popup, so the count returns to
            // where it began.
            DestroyMenu(loaded);
            EXPECT_EQ(LiveMenuCount(), menusBefore);
        }});
}

TEST_F(NoMemoryControls, ListBoxAnswersErrSpaceAndKeepsItsItems) {
    // Without LBS_SORT the items stay in the order they were added, so the checks can rely on
    // index 1.
    const HWND list = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 5, 5, 150, 100, parent_, 11,
                                   kInstance, nullptr);
    ASSERT_NE(list, 0u);
    for (const char* item : {"the first item in the list", "the second item in the list"})
        ASSERT_GE(SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(item)), 0);
    const char* added = "an added item, long enough to need a block of its own";
    // Converted once, before memory is made to fail, so that the list box is what fails and not
    // the conversion. The token serves both messages and is released after the loop.
    const LPARAM token = PointerToLParam(added);
    for (const UINT message : {LB_ADDSTRING, LB_INSERTSTRING}) {
        LRESULT answer = 0;
        ExpectFailureValuesWhateverAllocationFails(Call{
            message == LB_ADDSTRING ? "LB_ADDSTRING" : "LB_INSERTSTRING",
            [&] {
                notifications = {};
                // The 1 is the place for LB_INSERTSTRING; LB_ADDSTRING does not use it and
                // appends.
                answer = SendMessage(list, message, 1, token);
                return answer == LB_ERRSPACE;
            },
            [&](bool failed) {
                if (failed) {
                    EXPECT_TRUE(notifications.Has(LBN_ERRSPACE)) << "the parent is not told";
                } else {
                    ASSERT_GE(answer, 0);
                    // The answer is the index of the new item, 2 when added and 1 when inserted.
                    // Deleting it brings the second original item back to index 1 in both cases.
                    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(answer), 0);
                }
                EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
                char text[64];
                SendMessage(list, LB_GETTEXT, 1, PointerToLParam(text));
                EXPECT_STREQ(text, "the second item in the list");
            }});
    }
    ReleaseLParamPointer(token);
    DestroyWindow(list);
}

TEST_F(NoMemoryControls, EditControlTellsErrSpaceAndKeepsItsText) {
    const HWND edit = CreateWindow("edit", "the text it had before", WS_CHILD | WS_VISIBLE, 5, 5, 200, 24, parent_,
                                   12, kInstance, nullptr);
    ASSERT_NE(edit, 0u);
    ExpectFailureValuesWhateverAllocationFails(Call{
        "WM_SETTEXT to an edit control",
        [&] {
            notifications = {};
            SetWindowText(edit, "a new text long enough to need a block of its own");
            // Success is judged by reading the text back, not by what SetWindowText returns.
            return !HasWindowText(edit, "a new text long enough to need a block of its own");
        },
        [&](bool failed) {
            if (failed) {
                EXPECT_TRUE(HasWindowText(edit, "the text it had before"));
                EXPECT_TRUE(notifications.Has(EN_ERRSPACE)) << "the parent is not told";
            }
            // Puts the old text back after a success, so that the next try again starts from it.
            SetWindowText(edit, "the text it had before");
        }});
    DestroyWindow(edit);
}

TEST_F(NoMemoryControls, DialogsAndMessageBoxesLeaveNoWindowBehind) {
    // The template is built before memory is made to fail, so the failures hit the creation of the
    // dialog and its controls.
    const std::vector<BYTE> bytes =
        ctltest::DialogBytes(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 180, 90, "A dialog caption")
            .Item(ctltest::kStaticCode, 100, SS_LEFT, 5, 5, 100, 10, "a label for the field below")
            .Item(ctltest::kEditCode, 101, WS_TABSTOP, 5, 20, 100, 12, "the field's first text")
            .Item(ctltest::kListBoxCode, 102, WS_TABSTOP, 5, 40, 100, 30, "")
            .Item(ctltest::kButtonCode, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 5, 50, 14, "OK")
            .Bytes();
    const int windowsBefore = LiveWindowCount();
    HWND dialog = 0;
    ExpectFailureValuesWhateverAllocationFails(Call{
        "CreateDialogIndirectParam",
        [&] {
            dialog = CreateDialogIndirectParam(kInstance, bytes.data(), static_cast<DWORD>(bytes.size()), parent_,
                                               nullptr, 0);
            return dialog == 0;
        },
        [&](bool failed) {
            if (!failed) {
                // A dialog that was made must be whole: a handle returned without one of its
                // controls would be a failure passed off as success.
                EXPECT_NE(GetDlgItem(dialog, 101), 0u) << "a control is missing";
                EXPECT_NE(GetDlgItem(dialog, 102), 0u) << "a control is missing";
                DestroyWindow(dialog);
            }
            EXPECT_EQ(LiveWindowCount(), windowsBefore) << "a part of the dialog stays";
        }});
    // A message box either is not made (0) or, made whole, runs until the
    // input ends and is cancelled; a paint inside its loop that runs out of
    // memory does not end it. Either way no part of it stays.
    bool refused = true, refusedOnce = false;
    for (long n = 0; refused && n < 4000; ++n) {
        // Neither of the accepted answers, so a value that was never assigned cannot pass.
        int answer = -1;
        bool threw = false;
        {
            const gdinomemtest::FailingAllocations failing(n);
            try {
                answer = MessageBox(parent_, "The title could not be saved: the disk is full.", "Save", MB_OKCANCEL);
            } catch (...) {
                threw = true;
            }
            refused = failing.Refused();
        }
        refusedOnce = refusedOnce || refused;
        ASSERT_FALSE(threw) << "MessageBox threw when allocation " << n << " failed";
        // Both answers are allowed while memory fails, because a refusal inside the message loop
        // need not end the box.
        EXPECT_TRUE(answer == 0 || answer == IDCANCEL) << answer << " with allocation " << n << " failing";
        if (!refused) {
            EXPECT_EQ(answer, IDCANCEL) << "not made with memory to spare";
        }
        EXPECT_EQ(LiveWindowCount(), windowsBefore) << "a part of the box stays after allocation " << n << " failed";
        // The box disables its owner while it runs. A failure on the way has to enable it again,
        // or the parent would take no more input.
        EXPECT_TRUE(IsWindowEnabled(parent_)) << "the owner stays disabled after allocation " << n << " failed";
    }
    EXPECT_TRUE(refusedOnce);
    EXPECT_FALSE(refused) << "MessageBox still allocates after 4000 allocations";
}

TEST_F(NoMemoryControls, ClipboardMemoryAnswersZero) {
    // No check is given: a block that was obtained is freed inside the call, so nothing is left to
    // compare.
    ExpectFailureValuesWhateverAllocationFails(Call{"GlobalAlloc", [] {
                                                       const HGLOBAL block = GlobalAlloc(GHND, 4000);
                                                       if (block) GlobalFree(block);
                                                       return block == 0;
                                                   }});
    // SetClipboardData needs the clipboard open, so it stays open until the end of the test.
    ASSERT_TRUE(OpenClipboard(parent_));
    EmptyClipboard();
    const HGLOBAL first = GlobalAlloc(GHND, 8);
    // Six letters and the closing zero make 7 bytes, inside the block of 8.
    std::memcpy(GlobalLock(first), "before", 7);
    GlobalUnlock(first);
    // From here the block belongs to the clipboard and the test must not free it.
    ASSERT_EQ(SetClipboardData(CF_TEXT, first), first);
    const UINT format = RegisterClipboardFormat("A private clipboard format");
    ASSERT_NE(format, 0u);
    // One block serves all tries: a failed SetClipboardData does not take it over, so it can be
    // offered again.
    const HGLOBAL second = GlobalAlloc(GHND, 8);
    ExpectFailureValuesWhateverAllocationFails(Call{
        "SetClipboardData of a new format",
        [&] { return SetClipboardData(format, second) == 0; },
        [&](bool failed) {
            // The new format must be there exactly when the call succeeded, so a half-made entry
            // after a failure is caught as well.
            EXPECT_EQ(GetClipboardData(format) == second, !failed);
            EXPECT_EQ(GetClipboardData(CF_TEXT), first) << "the text went with the failure";
        }});
    EmptyClipboard();
    CloseClipboard();
}

// A desktop clipboard holding the text another program put there.
class DesktopWithText final : public controls::DesktopClipboard {
public:
    bool Available() const override { return true; }
    bool HasText() const override { return !text.empty(); }
    std::string Text() const override { return text; }
    void SetText(const std::string& utf8) override { text = utf8; }
    // Public so that the test can change it directly, playing the other program.
    std::string text;
};

std::string TextIn(HANDLE data) {
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    // A string cannot be made from a null pointer; "<gone>" turns a lost block into a readable
    // mismatch.
    std::string text = bytes ? bytes : "<gone>";
    GlobalUnlock(data);
    return text;
}

TEST_F(NoMemoryControls, DesktopTextThatCannotBeTakenInLeavesTheClipboardAsItWas) {
    DesktopWithText desktop;
    // The clipboard code now uses this local object, so the test puts nullptr back before the
    // object goes out of scope.
    controls::ReplaceDesktopClipboard(&desktop);
    const UINT records = RegisterClipboardFormat("A private clipboard format");
    ASSERT_TRUE(OpenClipboard(parent_));
    EmptyClipboard();
    const HGLOBAL ours = GlobalAlloc(GHND, 5);
    std::memcpy(GlobalLock(ours), "ours", 5);
    GlobalUnlock(ours);
    SetClipboardData(CF_TEXT, ours);
    // A second format beside the text, to show whether a failed take-in emptied the clipboard.
    SetClipboardData(records, GlobalAlloc(GHND, 16));
    CloseClipboard();
    // Set after our own data is in place and the clipboard is closed, so that the desktop's text
    // is the newer one and differs from "ours".
    desktop.text = "text another program put on the desktop's clipboard";
    bool refused = true, refusedOnce = false;
    for (long n = 0; refused && n < 4000; ++n) {
        // Opened before memory is made to fail, so the failures fall on GetClipboardData alone.
        ASSERT_TRUE(OpenClipboard(parent_));
        HANDLE data = 0;
        bool threw = false;
        {
            const gdinomemtest::FailingAllocations failing(n);
            try {
                data = GetClipboardData(CF_TEXT);
            } catch (...) {
                threw = true;
            }
            refused = failing.Refused();
        }
        refusedOnce = refusedOnce || refused;
        ASSERT_FALSE(threw) << "GetClipboardData threw when allocation " << n << " failed";
        if (refused) {
            // While the new text cannot be stored, the old text and the private format must both
            // still be there; losing either would mean the clipboard was emptied too early.
            EXPECT_EQ(TextIn(data), "ours") << "allocation " << n;
            EXPECT_NE(GetClipboardData(records), 0u) << "the clipboard was emptied when allocation " << n << " failed";
        } else {
            EXPECT_EQ(TextIn(data), "text another program put on the desktop's clipboard");
        }
        CloseClipboard();
    }
    // The text failed to come in every time before: it comes in once memory is back.
    EXPECT_TRUE(refusedOnce);
    EXPECT_FALSE(refused);
    controls::ReplaceDesktopClipboard(nullptr);
}

}  // namespace
