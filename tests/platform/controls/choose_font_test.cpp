// The font dialog: what it writes back for a choice, the start from the
// caller's LOGFONT, the size limit and the check that the face exists, the
// hook with WM_INITDIALOG (and lCustData) and WM_DESTROY, and Cancel.
#include <algorithm>
#include <cstring>

#include "controls_test_support.h"
#include "platform/commdlg.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;

// Runs the font dialog with queued keys and checks what it writes back to the caller's structures.
// ChooseFont returns only when the dialog closes, so a test queues its whole input first and looks
// at the results afterwards. What happens while the dialog is open is seen by a hook, which stores
// it in a global, since a hook is a plain function. The fixture clears that global and fills in a
// valid request, which tests then use or spoil.
struct HookLog {
    std::vector<UINT> messages;
    long custom = 0;
    std::vector<std::string> faces;   // the face list, as the hook saw it
};
HookLog g_hook;

// Notes just the first and the last message of the dialog, so a normal run gives exactly two
// entries. Returning 0 leaves the handling to the dialog.
UINT RecordingHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_hook.messages.push_back(message);
        // An LPARAM holds a token here instead of an address, so it has to go through
        // LParamToPointer. The same is true of lCustData inside the structure.
        const auto* choose = static_cast<const CHOOSEFONT*>(LParamToPointer(lParam));
        g_hook.custom = choose ? *static_cast<const long*>(LParamToPointer(choose->lCustData)) : -1;
        // The list is read at WM_INITDIALOG, so it must already be filled when the hook is called.
        const LRESULT count = SendDlgItemMessage(dialog, kFontDialogFaceList, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char face[LF_FACESIZE] = {};
            SendDlgItemMessage(dialog, kFontDialogFaceList, LB_GETTEXT, static_cast<WPARAM>(i), PointerToLParam(face));
            g_hook.faces.push_back(face);
        }
    }
    if (message == WM_DESTROY) g_hook.messages.push_back(message);
    return 0;
}

class ChooseFontTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        g_hook = HookLog{};
        owner_ = MakeParent();
        std::memset(&font_, 0, sizeof font_);
        // A negative height means the height of the characters without internal leading: 12 × 96 /
        // 72 = 16.
        font_.lfHeight = -16;   // 12 points at 96 dpi
        font_.lfWeight = FW_NORMAL;
        font_.lfUnderline = 1;
        font_.lfCharSet = DEFAULT_CHARSET;
        font_.lfQuality = PROOF_QUALITY;
        std::strcpy(font_.lfFaceName, "Arial");
        std::memset(&choose_, 0, sizeof choose_);
        choose_.lStructSize = sizeof choose_;
        choose_.hwndOwner = owner_;
        choose_.lpLogFont = &font_;
        // CF_INITTOLOGFONTSTRUCT makes the dialog start from font_, and CF_LIMITSIZE brings
        // nSizeMin and nSizeMax into force. CF_EFFECTS is left out, so the dialog has no say over
        // underline.
        choose_.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FORCEFONTEXIST;
        choose_.nSizeMin = 8;
        choose_.nSizeMax = 128;
        choose_.lpfnHook = RecordingHook;
        // The token must stay valid for as long as the dialog may hand it to the hook, so it is
        // released in TearDown and not earlier.
        customToken_ = PointerToLParam(&custom_);
        choose_.lCustData = customToken_;
    }
    void TearDown() override {
        ReleaseLParamPointer(customToken_);
        ControlsTest::TearDown();
    }
    // Focus starts in the face field: Tab goes to the style field, then the size field.
    static std::vector<InputEvent> Steps(std::initializer_list<std::vector<InputEvent>> parts) {
        std::vector<InputEvent> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // The face list and the style list are stops too. From the face field, three steps reach the
    // style list and four reach the size field.
    std::vector<InputEvent> Tab(int times) {
        std::vector<InputEvent> events;
        for (int i = 0; i < times; ++i)
            for (const InputEvent& e : KeyEvents(VK_TAB)) events.push_back(e);
        return events;
    }
    HWND owner_ = 0;
    LOGFONT font_{};
    CHOOSEFONT choose_{};
    long custom_ = 1204;
    LPARAM customToken_ = 0;
};

TEST_F(ChooseFontTest, OkWithoutChangesGivesBackTheStartingFont) {
    QueueInput(KeyEvents(VK_RETURN));
    ASSERT_TRUE(ChooseFont(&choose_));
    EXPECT_STREQ(font_.lfFaceName, "Arial");
    // The point size is in tenths, so 12 points read as 120.
    EXPECT_EQ(choose_.iPointSize, 120);
    EXPECT_EQ(font_.lfWeight, FW_NORMAL);
    EXPECT_EQ(font_.lfItalic, 0);
    EXPECT_EQ(font_.lfUnderline, 1) << "no effects group: the caller's underline stays";
    // The caller asked for DEFAULT_CHARSET, but the dialog writes back the actual set of the
    // chosen font.
    EXPECT_EQ(font_.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(font_.lfHeight, -16);
    EXPECT_EQ(g_hook.messages, (std::vector<UINT>{WM_INITDIALOG, WM_DESTROY}));
    EXPECT_EQ(g_hook.custom, 1204) << "lCustData reaches the hook";
}

TEST_F(ChooseFontTest, TheFamiliesAreTheFontEnginesAndTheStylesAndSizeAreChosen) {
    // Face field → style list... the list follows its field in the tab order.
    QueueInput(Steps({TextEvents("Times New Roman"), Tab(3), KeyEvents(VK_DOWN), KeyEvents(VK_DOWN),
                      KeyEvents(VK_DOWN), Tab(1), TextEvents("36"), KeyEvents(VK_RETURN)}));
    ASSERT_TRUE(ChooseFont(&choose_));
    EXPECT_STREQ(font_.lfFaceName, "Times New Roman");
    EXPECT_EQ(font_.lfWeight, FW_BOLD);
    EXPECT_EQ(font_.lfItalic, 1) << "three down from Regular is Bold Italic";
    EXPECT_EQ(choose_.iPointSize, 360);
    // 36 points at 96 dpi are 36 × 96 / 72 = 48 pixels.
    EXPECT_EQ(font_.lfHeight, -48);
    // The mask leaves out other font type bits, which this test does not settle.
    EXPECT_EQ(choose_.nFontType & (BOLD_FONTTYPE | ITALIC_FONTTYPE), BOLD_FONTTYPE | ITALIC_FONTTYPE);
    EXPECT_NE(std::find(g_hook.faces.begin(), g_hook.faces.end(), "Arial"), g_hook.faces.end());
    EXPECT_NE(std::find(g_hook.faces.begin(), g_hook.faces.end(), "Courier New"), g_hook.faces.end());
}

TEST_F(ChooseFontTest, ASizeOutsideTheLimitIsRefusedAndTheDialogStays) {
    // 200 is refused with a message box (Return closes it), then 9 is taken.
    QueueInput(Steps({Tab(4), TextEvents("200"), KeyEvents(VK_RETURN), KeyEvents(VK_RETURN), TextEvents("9"),
                      KeyEvents(VK_RETURN)}));
    ASSERT_TRUE(ChooseFont(&choose_));
    EXPECT_EQ(choose_.iPointSize, 90);
}

TEST_F(ChooseFontTest, AFaceThatDoesNotExistIsRefused) {
    // The same steps as for a refused size: OK, close the message, type another name. The lower
    // case shows that the name is matched without regard to case and written back as the list
    // spells it.
    QueueInput(Steps({TextEvents("Nonexistent Sans"), KeyEvents(VK_RETURN), KeyEvents(VK_RETURN),
                      TextEvents("courier new"), KeyEvents(VK_RETURN)}));
    ASSERT_TRUE(ChooseFont(&choose_));
    EXPECT_STREQ(font_.lfFaceName, "Courier New") << "matched to the listed family";
}

// Enumeration stops at 0, so 1 is returned to see each family. The pair behind the token carries
// the name to look for and receives its character set.
int RememberCharSet(const LOGFONT* font, const TEXTMETRIC*, int, LPARAM data) {
    auto* found = static_cast<std::pair<std::string, int>*>(LParamToPointer(data));
    if (found->first == font->lfFaceName) found->second = font->lfCharSet;
    return 1;
}

TEST_F(ChooseFontTest, TheCharacterSetIsTheChosenFamilys) {
    // The -1 stays if the family is not found. A character set is a byte and cannot be negative,
    // so the two cannot be mixed up.
    std::pair<std::string, int> gothic{"MS Gothic", -1};
    const HDC dc = GetDC(0);
    const LPARAM token = PointerToLParam(&gothic);
    EnumFontFamilies(dc, nullptr, RememberCharSet, token);
    ReleaseLParamPointer(token);
    ReleaseDC(0, dc);
    // Which fonts are installed depends on the machine, so a missing family skips the test instead
    // of failing it.
    if (gothic.second < 0) GTEST_SKIP() << "no MS Gothic stand-in installed";
    QueueInput(Steps({TextEvents("MS Gothic"), KeyEvents(VK_RETURN)}));
    ASSERT_TRUE(ChooseFont(&choose_));
    EXPECT_EQ(font_.lfCharSet, gothic.second);
    EXPECT_EQ(font_.lfCharSet, SHIFTJIS_CHARSET) << "a Japanese family";
}

TEST_F(ChooseFontTest, TypingSelectsTheFamilyItBeginsAndTheSizeInTheLists) {
    // Static because the probe is a plain function pointer: a lambda that captured locals could
    // not be converted to one.
    static std::string selectedFace, selectedSize;
    static UINT (*const probe)(HWND, UINT, WPARAM, LPARAM) = [](HWND dialog, UINT message, WPARAM wParam,
                                                                 LPARAM) -> UINT {
        // The hook sees the OK command before the dialog acts on it, so the lists can be read
        // although the choice is then refused.
        if (message == WM_COMMAND && wParam == IDOK) {
            for (auto [list, out] : {std::pair{kFontDialogFaceList, &selectedFace}, std::pair{kFontDialogSizeList, &selectedSize}}) {
                char text[LF_FACESIZE] = {};
                const LRESULT index = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
                SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(text));
                *out = text;
            }
        }
        return 0;
    };
    choose_.lpfnHook = probe;
    // OK with "cour" in the face field is refused (Return closes the
    // message), and Escape leaves.
    QueueInput(Steps({TextEvents("cour"), Tab(4), TextEvents("18"), KeyEvents(VK_RETURN), KeyEvents(VK_RETURN),
                      KeyEvents(VK_ESCAPE)}));
    EXPECT_FALSE(ChooseFont(&choose_)) << "\"cour\" names no font";
    EXPECT_EQ(selectedFace, "Courier New") << "the list follows the typing";
    EXPECT_EQ(selectedSize, "18");
    EXPECT_STREQ(font_.lfFaceName, "Arial");
}

TEST_F(ChooseFontTest, CancelChangesNothing) {
    // A copy of the whole structure, so the comparison below catches a change in any field and not
    // just in the name that was typed.
    const LOGFONT before = font_;
    QueueInput(Steps({TextEvents("Courier New"), KeyEvents(VK_ESCAPE)}));
    EXPECT_FALSE(ChooseFont(&choose_));
    EXPECT_EQ(std::memcmp(&before, &font_, sizeof font_), 0);
    // SetUp cleared this field, so 0 means that the dialog wrote nothing.
    EXPECT_EQ(choose_.iPointSize, 0);
    // A modal dialog disables its owner while it is open and must enable it again when it is
    // cancelled too.
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(ChooseFontTest, AnUnusableRequestIsRefusedAtOnce) {
    // No input is queued here: both requests must fail before a dialog opens, which an empty hook
    // log confirms.
    CHOOSEFONT bad = choose_;
    bad.lpLogFont = nullptr;
    EXPECT_FALSE(ChooseFont(&bad));
    // Starts again from the valid request, so that the wrong size is the only thing left to
    // refuse.
    bad = choose_;
    bad.lStructSize = 4;
    EXPECT_FALSE(ChooseFont(&bad));
    EXPECT_TRUE(g_hook.messages.empty());
}

}  // namespace
}  // namespace ctltest
