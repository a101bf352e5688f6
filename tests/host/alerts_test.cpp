// Host alerts: the texts of the alert numbers the plug-in uses.
#include <gtest/gtest.h>

#include "host/alerts.h"
#include "host/files.h"
#include "host/memory.h"
#include "host/resource_files.h"
#include "host/strings.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

// Masking with 0xFF keeps the low byte of an error number. kFileNotFoundError is tried both masked
// and whole and must give the same explanation, so the upper byte may not change the text. 0x55
// must fall back to the general wording.
TEST(HostAlerts, FileAlertExplainsTheErrorByte) {
    struct Case { int16_t error; const char* says; };
    for (const Case c : {Case{static_cast<int16_t>(kFileNotFoundError & 0xFF), "not found"},
                         Case{kFileNotFoundError, "not found"},
                         Case{static_cast<int16_t>(kPermissionError & 0xFF), "Permission"},
                         Case{static_cast<int16_t>(kEndOfFileError & 0xFF), "damaged"},
                         Case{static_cast<int16_t>(kMemFullError & 0xFF), "memory"},
                         Case{static_cast<int16_t>(kNotATitleError & 0xFF), "not a title file"},
                         Case{static_cast<int16_t>(kUnknownVersionError & 0xFF), "format version"},
                         Case{static_cast<int16_t>(kDamagedTitleError & 0xFF), "damaged"},
                         Case{static_cast<int16_t>(kFrameTooLargeError & 0xFF), "4095 pixels"},
                         Case{static_cast<int16_t>(kNotAFileError & 0xFF), "a pipe or a device"},
                         Case{static_cast<int16_t>(kLinkLoopError & 0xFF), "loop"},
                         Case{static_cast<int16_t>(kBadNameError & 0xFF), "too long"},
                         Case{0x55, "unexpected"}}) {
        const std::string text = BuildAlertText(1007, 9, 1013, c.error);
        // rfind with position 0 matches only at the very start, so the main sentence has to come
        // first; the explanation may stand anywhere in the text.
        EXPECT_EQ(text.rfind("The file could not be opened.", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << "error " << c.error << ": " << text;
    }
    // With error 0 no explanation is added. The whole text is compared, so even a trailing space
    // would fail.
    EXPECT_EQ(BuildAlertText(1007, 9, 1013, 0), "The file could not be opened.");
}

TEST(HostAlerts, StringListAlertWithoutTheStringIsEmpty) {
    // No resource file holds list 5555: the alert text is empty, not garbage.
    EXPECT_EQ(BuildAlertText(5555, 1, 0, 0), "");
}

TEST(HostAlerts, StringListAlertShowsThePluginsString) {
    const int16_t previous = GetCurrentResFile();
    const int16_t plugin = OpenResFile(VT_MODULE_PATH);
    // The string is looked up while the plug-in's file is open, so the file must stay open until
    // the text is built. Closing it must make the previously current file current again.
    ASSERT_GT(plugin, 0);
    EXPECT_EQ(BuildAlertText(19000, 1, 0, 0), "Not enough memory to create Title document.");
    CloseResFile(plugin);
    EXPECT_EQ(GetCurrentResFile(), previous);
}

TEST(HostAlerts, AlertReturnsTheButtonChosen) {
    // The box takes the focus; Return chooses its default button.
    QueueKey(VK_RETURN);
    EXPECT_EQ(HostAlert(0, 0, 1007, 9, 1013, kFileNotFoundError), IDOK);
    ClearPendingInput();
}

TEST(HostAlerts, TheFormsAnswerTheButtonTheKeyboardChooses) {
    struct Case {
        int16_t flags;
        int key;
        int32_t answer;
    };
    const Case cases[] = {
        {kAlertOkCancel, VK_RETURN, IDOK},
        {kAlertOkCancel, VK_ESCAPE, IDCANCEL},   // a declined confirmation
        {kAlertOkCancel | kAlertSecondDefault, VK_RETURN, IDCANCEL},
        {kAlertYesNo, VK_RETURN, IDYES},
        {kAlertYesNo, 'N', IDNO},
        {kAlertYesNo | kAlertSecondDefault, VK_RETURN, IDNO},
        {kAlertYesNoCancel, 'Y', IDYES},
        {kAlertYesNoCancel, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases) {
        // The key is queued first because HostAlert does not return before a button is chosen.
        // kAlertSecondDefault moves Return to the second button: IDCANCEL with OK and Cancel, IDNO
        // with Yes and No.
        QueueKey(c.key);
        EXPECT_EQ(HostAlert(0, c.flags, 5555, 1, 0, 0), c.answer) << "flags " << c.flags << ", key " << c.key;
        // Drops whatever input the box left over, so that it cannot answer the next case.
        ClearPendingInput();
    }
}

}  // namespace
