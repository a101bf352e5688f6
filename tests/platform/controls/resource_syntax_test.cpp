// MENU and DIALOG resources written in the resource compiler's syntax,
// compiled into an image, and used through LoadMenu and DialogBoxParam; and
// the compiler's refusals of malformed menus and dialogs.
#include "controls_test_support.h"
#include "resource_image_support.h"
#include "structured_syntax.h"
#include "source_compiler.h"

namespace ctltest {
namespace {

using Kind = InputEvent::Kind;

// Checks the resource compiler from both ends. The fixture compiles the sample source into an
// image for each test and loads it, so that menus and dialogs are read back through the ordinary
// USER calls. The remaining tests hand short source strings straight to vtrc::CompileSource and
// look at the error or the bytes, without any module.
class ResourceSyntaxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        std::string error;
        module_ = LoadCompiledResources(std::string(VT_SOURCE_DIR) + "/tests/platform/controls/sample_controls.vrc",
                                        std::string(VT_BINARY_DIR) + "/controls_sample.vtres", &error);
        // A failure here skips the test body, but TearDown still runs, which is why it checks
        // module_ before freeing it.
        ASSERT_NE(module_, 0) << error;
    }
    void TearDown() override {
        if (module_) FreeCompiledResources(module_);
        ControlsTest::TearDown();
    }
    HINSTANCE module_ = 0;
};

TEST_F(ResourceSyntaxTest, TheMenuLoadsWithItsPopupsStatesAndTexts) {
    const HMENU bar = LoadMenu(module_, MAKEINTRESOURCE(900));
    ASSERT_NE(bar, 0);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    const HMENU title = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(title), 5);
    EXPECT_EQ(GetMenuItemID(title, 0), 920);
    EXPECT_EQ(GetMenuState(title, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    // The bar itself holds only a popup and command 3, so finding 906 by command shows that the
    // lookup descends into popups. The mask leaves out the other state bits.
    EXPECT_EQ(GetMenuState(bar, 906, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 918, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    char text[32];
    GetMenuString(bar, 941, text, sizeof text, MF_BYCOMMAND);
    // The text keeps its ampersand and the tab before the shortcut.
    EXPECT_STREQ(text, "&Bold\tCtrl+B");
    // A command sits directly on the bar here; for a popup GetMenuItemID would return -1.
    EXPECT_EQ(GetMenuItemID(bar, 1), 3);
    EXPECT_EQ(LoadMenu(module_, MAKEINTRESOURCE(901)), 0) << "no such menu";
    // The menu was not attached to a window, so nothing else destroys it.
    DestroyMenu(bar);
}

TEST_F(ResourceSyntaxTest, TheDialogRunsWithItsControls) {
    // Static, because the dialog procedure is a lambda without captures and can hand its findings
    // out only this way.
    static std::string size;
    static UINT bold = 0;
    const auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
        // TRUE leaves the initial focus to the dialog manager, which the typed digits rely on to
        // reach the edit.
        if (message == WM_INITDIALOG) return TRUE;
        if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
            char text[16];
            // The controls are read before EndDialog, while the dialog and its items certainly
            // still exist.
            GetDlgItemText(dialog, 10, text, sizeof text);
            size = text;
            bold = IsDlgButtonChecked(dialog, 11);
            EndDialog(dialog, static_cast<int>(wParam));
            return TRUE;
        }
        return FALSE;
    };
    // The digits replace the selected "24", Alt+B checks the box through its mnemonic, and Return
    // presses the default button. All of it is queued first because DialogBoxParam blocks until
    // the dialog ends.
    std::vector<InputEvent> script = TextEvents("36");
    for (const InputEvent& e : KeyEvents('B', ModifierKeys::Alt)) script.push_back(e);
    for (const InputEvent& e : KeyEvents(VK_RETURN)) script.push_back(e);
    const HWND owner = MakeParent();
    QueueInput(script);
    EXPECT_EQ(DialogBoxParam(module_, MAKEINTRESOURCE(201), owner, procedure, 0), IDOK);
    EXPECT_EQ(size, "36") << "the edit had the focus with \"24\" selected";
    EXPECT_EQ(bold, BST_CHECKED);
    EXPECT_EQ(DialogBoxParam(module_, MAKEINTRESOURCE(202), owner, procedure, 0), -1) << "no such dialog";
}

struct BadSource {
    const char* source;
    const char* message;   // a part of the error
};

class ResourceSyntaxErrors : public ::testing::TestWithParam<BadSource> {};

TEST_P(ResourceSyntaxErrors, MalformedMenusAndDialogsAreRefusedWithTheLine) {
    const BadSource& c = GetParam();
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    EXPECT_FALSE(vtrc::CompileSource(c.source, "bad.vrc", &compiled, &error)) << c.source;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.Describe();
    // Every source in the table has its fault after the line feed, so one expected line serves all
    // of them. For an empty menu that is the line of the closing brace.
    EXPECT_EQ(error.line, 2) << c.source;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ResourceSyntaxErrors,
    ::testing::Values(BadSource{"menu 1 {\n }", "at least one entry"},
                      BadSource{"menu 1 {\n item \"x\" }", "expected a number"},
                      BadSource{"menu 1 {\n shelf \"x\" 1 }", "unknown menu entry"},
                      BadSource{"menu 1 { popup \"a\"\n { } }", "at least one entry"},
                      BadSource{"dialog 1 0 0 10 10 {\n control widget 1 \"\" 0 0 1 1 0 }", "unknown control class"},
                      BadSource{"dialog 1 0 0 10 10 {\n caption 5 }", "expected a string"},
                      BadSource{"dialog 1 0 0 10 10 {\n colour 5 }", "unknown dialog entry"},
                      BadSource{"menu 1 { item \"a\" 1 }\nmenu 1 { item \"b\" 2 }", "already defined"}));

TEST(ResourceSyntaxBytes, TheDialogHeaderHasTheFontFlagOnlyWithAFont) {
    vtrc::CompiledResources compiled;
    vtrc::SourceError error;
    ASSERT_TRUE(vtrc::CompileSource("dialog 5 1 2 3 4 { style 0x40 caption \"C\" }", "a.vrc", &compiled, &error))
        << error.Describe();
    const std::vector<uint8_t>& b = compiled.resources.at(0).bytes;
    EXPECT_EQ(compiled.resources[0].type, "DIALOG");
    // Four bytes of style, the item count, then x, y, width and height as little-endian words (1,
    // 2, 3, 4), an empty menu name, an empty class name and the caption. The style 0x40 is
    // DS_SETFONT, which would announce a point size and face name after the caption, so it must
    // come out as 0 here.
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 'C', 0};
    EXPECT_EQ(b, expected) << "DS_SETFONT is dropped without a font; no items";
}

}  // namespace
}  // namespace ctltest
