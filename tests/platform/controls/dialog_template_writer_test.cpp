// DialogTemplateWriter: the bytes it writes are those of the resource
// compiler's layout, and a dialog made from them has the items as written,
// including items of a class the program names.
#include <gtest/gtest.h>

#include <cstring>

#include "controls_test_support.h"
#include "platform/controls.h"
#include "platform/dialog_template_writer.h"
#include "platform/dialogs.h"
#include "platform/user.h"

namespace ctltest {
namespace {

// Checks DialogTemplateWriter from two sides. The first test gives the writer and the test's own
// DialogBytes builder the same arguments and compares the bytes. The second makes a live dialog
// from the writer's bytes and reads the texts, class and style back from its windows, which also
// covers an item whose class is given by name.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

TEST(DialogTemplateWriter, WritesTheResourceCompilersLayout) {
    DialogTemplateWriter writer(kDialogStyle, 10, 20, 150, 80, "Sizes", 8, "MS Sans Serif");
    writer.Item(kDialogStaticCode, 1, SS_LEFT, 4, 6, 40, 10, "&Size:")
        .Item(kDialogEditCode, 100, WS_BORDER | WS_TABSTOP, 46, 4, 30, 12, "")
        .Item(kDialogButtonCode, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 90, 60, 50, 14, "OK");
    // DialogBytes adds WS_CHILD and WS_VISIBLE to each item's style, so the bytes agree only if
    // the writer does the same.
    const std::vector<BYTE> expected = DialogBytes(kDialogStyle, 10, 20, 150, 80, "Sizes", 8, "MS Sans Serif")
                                           .Item(kStaticCode, 1, SS_LEFT, 4, 6, 40, 10, "&Size:")
                                           .Item(kEditCode, 100, WS_BORDER | WS_TABSTOP, 46, 4, 30, 12, "")
                                           .Item(kButtonCode, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 90, 60, 50, 14, "OK")
                                           .Bytes();
    EXPECT_EQ(writer.Bytes(), expected);
    EXPECT_EQ(writer.Size(), expected.size());
}

// TRUE for WM_INITDIALOG leaves the choice of focus to the dialog, and FALSE for the rest asks for
// default handling. It doesn't end the dialog, so the test destroys the window.
BOOL KeepOpen(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(ControlsTest, ADialogFromTheBytesHasItsItemsIncludingNamedClasses) {
    DialogTemplateWriter writer(kDialogStyle, 0, 0, 120, 60, "Made");
    writer.Item(kDialogEditCode, 100, WS_BORDER, 4, 4, 60, 12, "typed")
        .Item("static", 101, SS_LEFT, 4, 20, 60, 10, "by name");
    const HWND dialog = CreateDialogIndirectParam(0x5151, writer.Bytes().data(), writer.Size(), 0, KeepOpen, 0);
    ASSERT_NE(dialog, 0);
    char text[32] = {};
    GetWindowText(dialog, text, sizeof text);
    EXPECT_STREQ(text, "Made");
    GetDlgItemText(dialog, 100, text, sizeof text);
    EXPECT_STREQ(text, "typed");
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ(text, "by name");
    char className[32] = {};
    GetClassName(GetDlgItem(dialog, 101), className, sizeof className);
    // Window class names ignore case, so the spelling the system reports is not tested.
    EXPECT_EQ(strcasecmp(className, "static"), 0) << className;
    EXPECT_TRUE(GetWindowLong(GetDlgItem(dialog, 100), GWL_STYLE) & WS_CHILD);
    DestroyWindow(dialog);
}

}  // namespace
}  // namespace ctltest
