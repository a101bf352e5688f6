// Dialog services: running a dialog resource with a record, the record
// found from the dialog, placing it, the help hook, numeric fields, the
// range check that tells the user, and check boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/dialog_services.h"
#include "host/memory.h"
#include "host/resource_files.h"
#include "host/strings.h"
#include "host_test_support.h"
#include "host_ui_support.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/kernel.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

using hostui_test::Play;

// Drives the dialog services with real dialogs, compiled from a small resource script and answered
// by queued keys. Modal tests queue their keys first, call Run, and then read what the dialog
// procedure noted in the global seen. Tests of fields, placing and the help hook use one modeless
// dialog with no procedure of its own. Two resource files stay open throughout: the host's is
// current, and the dialogs are only in the other, which shows whether a service switches files and
// switches back.
constexpr int16_t kDialog = 400;
constexpr int16_t kNestedDialog = 401;
constexpr int kField = 10;
constexpr int kBox = 11;

// The order of the controls is the Tab order, and the nested test relies on it: one Tab leads from
// field 10 to check box 11. Buttons 1 and 2 carry the values of IDOK and IDCANCEL, so Return and
// Escape reach the procedure as those commands.
const char* const kResources = R"(
define kChild 0x50000000
define kTab 0x00010000
dialog 400 10 10 160 60 {
    style 0x80000000 0x00C00000 0x80
    caption "Numbers"
    font 8 "Helv"
    control edit 10 "" 8 8 40 12 kChild kTab 0x00800000
    control button 11 "&Check" 8 24 60 12 kChild kTab 3
    control button 1 "OK" 100 8 50 14 kChild kTab 1
    control button 2 "Cancel" 100 26 50 14 kChild kTab
}
dialog 401 30 30 100 40 {
    style 0x80000000 0x00C00000 0x80
    caption "Inner"
    font 8 "Helv"
    control button 1 "OK" 20 10 50 14 kChild kTab 1
}
)";

// What a dialog procedure saw, for the test to look at after the dialog.
struct Seen {
    Handle recordAtInit = nullptr;
    Handle recordAtCommand = nullptr;
    Handle innerRecord = nullptr;
    Handle outerAfterInner = nullptr;
    int innerResult = 0;
    int16_t resFileInside = 0;
    HWND dialog = 0;
};
// Dialog procedures are plain functions without a test object, so they report through this global.
// SetUp clears it, which keeps one test's results out of the next.
Seen seen;
// These two are input for RecordingProcedure, read when the check box is clicked. SetUp does not
// reset them, so a test that clicks the box must set both first.
Handle innerRecordToPass = nullptr;
int16_t resFileForInner = 0;

// Answers itself: it attaches and reads back its record, queues a Return, and ends with 7 on
// whatever command comes. Two Returns are queued in the nested test, this one and the test's own,
// one to end each dialog.
BOOL InnerProcedure(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        AttachDialogRecord(dialog, lParam);
        seen.innerRecord = GetDialogRecord(dialog);
        QueueKey(VK_RETURN);
        return TRUE;
    }
    if (message == WM_COMMAND) EndDialog(dialog, 7);
    return message == WM_COMMAND;
}

// Ends with 5 for OK and 6 for Cancel, values unlike IDOK, IDCANCEL and the -1 of a failed start,
// so a test can tell that the result came through this procedure.
BOOL RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        seen.dialog = dialog;
        // The record arrives as the creation parameter and must be attached before GetDialogRecord
        // can find it from the window.
        AttachDialogRecord(dialog, lParam);
        seen.recordAtInit = GetDialogRecord(dialog);
        seen.resFileInside = GetCurrentResFile();
        return TRUE;
    case WM_COMMAND:
        if (wParam == kBox) {   // opens a dialog inside this one
            seen.innerResult = RunModalDialog(dialog, kNestedDialog, InnerProcedure, innerRecordToPass, resFileForInner);
            // Read after the inner dialog has ended, to show that attaching and dropping the inner
            // record left this dialog's record in place.
            seen.outerAfterInner = GetDialogRecord(dialog);
            return TRUE;
        }
        if (wParam == IDOK || wParam == IDCANCEL) {
            // Read before EndDialog, while the dialog still has its record.
            seen.recordAtCommand = GetDialogRecord(dialog);
            EndDialog(dialog, wParam == IDOK ? 5 : 6);
        }
        return TRUE;
    default: return FALSE;
    }
}

class DialogServices : public ::testing::Test {
protected:
    void SetUp() override {
        seen = Seen{};
        host_ = hosttest::OpenCompiledResources(scratch_.Path(), "strings { 10001 \"host\" }");
        ASSERT_GT(host_, 0);
        resFile_ = hosttest::OpenCompiledResources(scratch_.Path(), kResources);
        ASSERT_GT(resFile_, 0);
        // Makes the host file current again after the second was opened. The tests then expect
        // GetCurrentResFile to give host_ after a dialog, whether it ran or could not be made.
        UseResFile(host_);
        owner_ = hostui_test::MakeRecordingParent(200, 150, 400, 300);
    }
    void TearDown() override {
        // The dialog goes before its owner, because destroying an owner destroys the windows it
        // owns and would leave this handle stale. The resource files are closed last, after the
        // windows made from them.
        if (modeless_) DestroyWindow(modeless_);
        DestroyWindow(owner_);
        ClearPendingInput();
        hostui_test::RunQueue();
        CloseResFile(resFile_);
        CloseResFile(host_);
    }
    // The dialog made modeless, for the field services.
    HWND Modeless() {
        // The dialog is only in resFile_, so that file is current just for the lookup. Call this
        // once in a test: TearDown destroys only the handle stored last.
        int32_t size = 0;
        UseResFile(resFile_);
        const uint8_t* bytes = FindResourceBytes(RT_DIALOG, kDialog, &size);
        UseResFile(host_);
        modeless_ = CreateDialogIndirectParam(hostui_test::kInstance, bytes, static_cast<DWORD>(size), owner_,
                                              nullptr, 0);
        ShowWindow(modeless_, SW_SHOW);
        hostui_test::RunQueue();
        return modeless_;
    }
    // Returns when the dialog has ended, so the keys that end it must be queued before the call or
    // by the dialog procedure.
    int Run(Handle record) {
        const int result = RunModalDialog(owner_, kDialog, RecordingProcedure, record, resFile_);
        Play({});
        return result;
    }

    hosttest::ScratchFolder scratch_{"dialog-services"};
    int16_t host_ = -1;
    int16_t resFile_ = -1;
    HWND owner_ = 0;
    HWND modeless_ = 0;
};

TEST_F(DialogServices, RecordReachesTheHandlersAndIsGoneAfterwards) {
    Handle record = NewClearBlock(16);
    QueueKey(VK_RETURN);
    EXPECT_EQ(Run(record), 5);
    EXPECT_EQ(seen.recordAtInit, record);
    EXPECT_EQ(seen.recordAtCommand, record);
    EXPECT_EQ(seen.resFileInside, resFile_) << "the dialog's resources are current while it runs";
    EXPECT_EQ(GetCurrentResFile(), host_);
    EXPECT_FALSE(IsWindow(seen.dialog));
    // The handle still names the destroyed dialog, and no record may be found under it. The block
    // itself was not disposed of with the dialog: it stays the caller's.
    EXPECT_EQ(GetDialogRecord(seen.dialog), nullptr);
    DisposeBlock(record);
}

TEST_F(DialogServices, EscapeEndsTheDialogThroughItsCancelCommand) {
    Handle record = NewClearBlock(4);
    QueueKey(VK_ESCAPE);
    EXPECT_EQ(Run(record), 6);
    DisposeBlock(record);
}

TEST_F(DialogServices, DialogsThatCannotBeMadeGiveMinusOne) {
    // No dialog has the number 499. The next case asks for one that exists, but in the other open
    // file, so the search must not spread beyond the file named.
    EXPECT_EQ(RunModalDialog(owner_, 499, RecordingProcedure, nullptr, resFile_), -1);
    EXPECT_EQ(RunModalDialog(owner_, kDialog, RecordingProcedure, nullptr, host_), -1)
        << "found only from the file given";
    EXPECT_EQ(seen.dialog, 0);
    EXPECT_EQ(GetCurrentResFile(), host_);
}

TEST_F(DialogServices, InputRunningOutCancelsTheDialog) {
    Handle record = NewClearBlock(4);
    // No key is queued, so the dialog can't be answered. The result is IDCANCEL and not the 6 of
    // RecordingProcedure, which shows that the modal loop ended it and not a Cancel command.
    EXPECT_EQ(RunModalDialog(owner_, kDialog, RecordingProcedure, record, resFile_), IDCANCEL);
    MSG quit;
    // The end of input leaves its quit message for the application's loop.
    EXPECT_TRUE(PeekMessage(&quit, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
    DisposeBlock(record);
}

TEST_F(DialogServices, NestedDialogsKeepTheirOwnRecords) {
    Handle outer = NewClearBlock(4), inner = NewClearBlock(4);
    innerRecordToPass = inner;
    resFileForInner = resFile_;
    // The check box opens the inner dialog (which answers itself), then OK.
    QueueKey(VK_TAB);     // from the field to the check box
    QueueKey(VK_SPACE);   // clicks it: the inner dialog runs
    QueueKey(VK_RETURN);  // then OK in the outer one
    EXPECT_EQ(Run(outer), 5);
    EXPECT_EQ(seen.innerResult, 7);
    EXPECT_EQ(seen.innerRecord, inner);
    EXPECT_EQ(seen.outerAfterInner, outer);
    EXPECT_EQ(seen.recordAtCommand, outer);
    DisposeBlock(outer);
    DisposeBlock(inner);
}

TEST_F(DialogServices, UnknownParametersAttachNothing) {
    const HWND dialog = Modeless();
    // The number is not the handle of a block, so it must not be kept as a record and handed back
    // as a pointer.
    AttachDialogRecord(dialog, 12345);
    EXPECT_EQ(GetDialogRecord(dialog), nullptr);
    EXPECT_EQ(GetDialogRecord(0), nullptr);
}

TEST_F(DialogServices, PrepareCentresOverTheOwnerAndKeepsOnScreen) {
    const HWND dialog = Modeless();
    RECT owner, box;
    GetWindowRect(owner_, &owner);
    PrepareDialog(dialog);
    GetWindowRect(dialog, &box);
    // Left plus right is twice the centre, which avoids halving. A difference of 1 is allowed for
    // odd sizes: an owner from 200 to 600 gives 800, and a box 161 wide placed at 319 gives 319 +
    // 480 = 799.
    EXPECT_LE(std::abs((box.left + box.right) - (owner.left + owner.right)), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) - (owner.top + owner.bottom)), 1);
    const int width = box.right - box.left, height = box.bottom - box.top;
    // An owner hanging off the bottom right corner: the dialog stays whole on the screen.
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    // The owner's centre is now at screenW - 60 + 200, which is 140 pixels past the right edge,
    // and 110 below the bottom. Plain centring would put the box off the screen, so it must be
    // pushed back until its edges touch.
    MoveWindow(owner_, screenW - 60, screenH - 40, 400, 300, TRUE);
    PrepareDialog(dialog);
    GetWindowRect(dialog, &box);
    EXPECT_EQ(box.right, screenW);
    EXPECT_EQ(box.bottom, screenH);
    EXPECT_EQ(box.right - box.left, width) << "the size is kept";
    EXPECT_EQ(box.bottom - box.top, height);
    // The opposite corner: the centre lies at -100 in both directions, so the box must stop at 0,
    // 0.
    MoveWindow(owner_, -300, -250, 400, 300, TRUE);
    PrepareDialog(dialog);
    GetWindowRect(dialog, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
}

TEST_F(DialogServices, HelpHookKeepsTheNumberUntilClose) {
    const HWND dialog = Modeless();
    EXPECT_EQ(GetDialogHelpNumber(dialog), 0);
    EXPECT_TRUE(HostDialogInit(dialog, WM_INITDIALOG, 0, 0, 1201));
    EXPECT_EQ(GetDialogHelpNumber(dialog), 1201);
    EXPECT_TRUE(HostDialogClose(dialog, WM_CLOSE, 0, 0));
    EXPECT_EQ(GetDialogHelpNumber(dialog), 0);
}

TEST_F(DialogServices, WholeWindowTextReadsEveryCharacter) {
    const HWND dialog = Modeless();
    // Covers an empty text, a short one and one of 5003 characters. The last closes with its own
    // ending, so a text cut short by a buffer would not compare equal.
    for (const std::string& text : {std::string(), std::string("36"), std::string(5000, 'w') + "end"}) {
        SetDlgItemText(dialog, kField, text.c_str());
        EXPECT_EQ(WholeWindowText(GetDlgItem(dialog, kField)), text) << text.size() << " characters";
    }
    EXPECT_EQ(WholeWindowText(0), "");
}

TEST_F(DialogServices, FieldNumbersAreSignedDecimal) {
    const HWND dialog = Modeless();
    const std::string longZeros(100, '0');
    struct Case { std::string text; int32_t number; };
    // Text without digits counts as 0, leading zeros do not mean octal, and a number too large
    // stops at the highest 32-bit value. The last case has 102 characters with its digits at the
    // very end, so reading only the start of the field would give 0.
    for (const Case& c : {Case{"36", 36}, Case{"-12", -12}, Case{"", 0}, Case{"abc", 0}, Case{"007", 7},
                          Case{"99999999999", 2147483647}, Case{longZeros + "42", 42}}) {
        SetDlgItemText(dialog, kField, c.text.c_str());
        EXPECT_EQ(GetFieldNumber(dialog, kField), c.number) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(GetFieldNumber(dialog, 77), 0) << "no such field";
}

TEST_F(DialogServices, RangeCheckPassesSilentlyInsideTheRange) {
    const HWND dialog = Modeless();
    // A key waits in the input: a message box would take it.
    QueueKey(VK_ESCAPE);
    const size_t waiting = PendingInputCount();
    // 4 and 400 are the limits themselves, and both belong to the range.
    for (const char* text : {"4", "400", "36"}) {
        SetDlgItemText(dialog, kField, text);
        EXPECT_TRUE(CheckNumberRange(dialog, kField, 4, 400)) << text;
        EXPECT_EQ(PendingInputCount(), waiting) << "no box was shown for " << text;
    }
    ClearPendingInput();
}

TEST_F(DialogServices, RangeCheckTellsTheUserAndGivesTheFieldBack) {
    const HWND dialog = Modeless();
    const HWND field = GetDlgItem(dialog, kField);
    // Puts the focus elsewhere first, so finding it on the field afterwards proves that the range
    // check moved it.
    SetFocus(GetDlgItem(dialog, IDOK));
    // Judged by the whole text, however long: its first 64 characters are
    // 36, in range, and the letter comes after them.
    const std::string longWithLetter = std::string(62, '0') + "36x";
    for (const char* text : {"3", "401", "", "-", "-5", "12x", longWithLetter.c_str()}) {
        SetDlgItemText(dialog, kField, text);
        QueueKey(VK_RETURN);   // the user dismisses the box
        EXPECT_FALSE(CheckNumberRange(dialog, kField, 4, 400)) << "\"" << text << "\"";
        EXPECT_EQ(PendingInputCount(), 1u) << "the box took the key down; \"" << text << "\"";
        EXPECT_EQ(GetFocus(), field) << "\"" << text << "\"";
        // EM_GETSEL answers with the start of the selection in the low word and its end in the
        // high word, so a selected "401" gives 0 and 3.
        const DWORD selection = static_cast<DWORD>(SendMessage(field, EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(selection), 0) << "\"" << text << "\"";
        EXPECT_EQ(HIWORD(selection), std::string(text).size()) << "the whole text is selected; \"" << text << "\"";
        // Uses up what is left of the key, so that the count of 1 holds for the next text as well.
        Play({});
        SetFocus(GetDlgItem(dialog, IDOK));
    }
    EXPECT_EQ(RangeMessage(4, 400), "Please enter a number from 4 to 400.");
    EXPECT_EQ(RangeMessage(-10, 2000), "Please enter a number from -10 to 2000.");
}

TEST_F(DialogServices, CheckBoxesReadBackWhatWasSet) {
    const HWND dialog = Modeless();
    struct Case { int16_t set; int16_t read; };
    // Any value but 0 sets the check, and it reads back as 1: 5 and -1 do not come back as they
    // were given.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{5, 1}, Case{-1, 1}}) {
        SetButtonCheck(dialog, kBox, c.set);
        EXPECT_EQ(GetButtonCheck(dialog, kBox), c.read) << "set " << c.set;
        EXPECT_EQ(IsDlgButtonChecked(dialog, kBox), static_cast<UINT>(c.read)) << "set " << c.set;
    }
    EXPECT_EQ(GetButtonCheck(dialog, 77), 0) << "no such box";
}

}  // namespace
