// Host alerts: the text of an alert number, shown with MessageBox.
#include "host/alerts.h"

#include <cstdio>

#include "host/files.h"
#include "host/globals.h"
#include "host/strings.h"
#include "platform/dialogs.h"

namespace {

// The error byte as the plug-in passes it: the low byte of a file error.
const char* FileErrorText(int16_t error) {
    // Both sides are narrowed to a signed byte, so a code matches whether it arrives sign-extended
    // or as a bare byte: 0xFFD5 and 0x00D5 both become -43. Two errors sharing a low byte could
    // not both have a case here, as duplicate labels do not compile.
    switch (static_cast<int8_t>(error)) {
        case static_cast<int8_t>(kFileNotFoundError): return "The file was not found.";
        case static_cast<int8_t>(kPermissionError):
        case static_cast<int8_t>(kWritePermissionError): return "Permission to read the file was denied.";
        case static_cast<int8_t>(kNotAFileError): return "It is a folder, a pipe or a device, not a file.";
        case static_cast<int8_t>(kLinkLoopError): return "Its symbolic links lead round in a loop.";
        case static_cast<int8_t>(kBadNameError): return "The name is too long for the file system.";
        case static_cast<int8_t>(kBadRefError): return "The file is not known to the editor.";
        case static_cast<int8_t>(kEndOfFileError): return "The file ends too early: it is damaged or not a title.";
        case static_cast<int8_t>(kFileBusyError): return "The file is in use.";
        case static_cast<int8_t>(kMemFullError): return "There is not enough memory.";
        case static_cast<int8_t>(kIoError): return "The disk could not be read.";
        case static_cast<int8_t>(kNotATitleError): return "It is not a title file.";
        case static_cast<int8_t>(kUnknownVersionError): return "It is a title of a format version the editor does not read.";
        case static_cast<int8_t>(kDamagedTitleError): return "Its sizes or records do not hold together: it is damaged.";
        case static_cast<int8_t>(kFrameTooLargeError):
            return "Its frame is of a negative size, or wider than the editor can show (4095 pixels at most).";
        // Null makes BuildAlertText use its general sentence; the number is still shown.
        default: return nullptr;
    }
}

std::string& LastAlertStore() {
    static std::string* text = new std::string;   // outlives every static destructor
    return *text;
}

// The message box style of an alert's form: its buttons, default and icon
// (a question for the forms that ask).
UINT AlertBoxStyle(int16_t flags) {
    UINT style = MB_OK | MB_ICONEXCLAMATION;
    switch (flags & kAlertFormMask) {
        case kAlertOkCancel: style = MB_OKCANCEL | MB_ICONQUESTION; break;
        case kAlertYesNo: style = MB_YESNO | MB_ICONQUESTION; break;
        case kAlertYesNoCancel: style = MB_YESNOCANCEL | MB_ICONQUESTION; break;
        default: break;
    }
    // The one-button form has no second button to make the default, so the flag is ignored there.
    if ((flags & kAlertSecondDefault) && (flags & kAlertFormMask) != kAlertOk) style |= MB_DEFBUTTON2;
    return style;
}

}  // namespace

// The reference is to the store itself: the next HostAlert changes what it reads, so copy the text
// to keep it. It is empty before the first alert.
const std::string& LastHostAlertText() { return LastAlertStore(); }

// Only the file alert is worded here; any other text depends on which resource file is current at
// the call.
std::string BuildAlertText(int16_t list, int16_t entry, int16_t detailList, int16_t error) {
    if (list == kFileAlertList && entry == kFileAlertEntry) {
        std::string text = "The file could not be opened.";
        // With another detail list, or error 0, the first sentence stands alone.
        if (detailList == kFileErrorList && error != 0) {
            const char* detail = FileErrorText(error);
            char code[48];
            // Prints the same signed byte that FileErrorText matches, so 213 shows as -43. The
            // longest result, " (error -128)", is 13 characters and fits easily.
            std::snprintf(code, sizeof code, " (error %d)", static_cast<int8_t>(error));
            text += " ";
            text += detail ? detail : "An unexpected error occurred.";
            text += code;
        }
        return text;
    }
    char buffer[256];
    GetIndexedString(buffer, list, entry);
    return buffer;
}

int32_t HostAlert(int16_t, int16_t flags, int16_t list, int16_t entry, int16_t detailList, int16_t error) {
    const std::string text = BuildAlertText(list, entry, detailList, error);
    // Stored before the box opens, because MessageBox returns only once the user has answered. The
    // box reads the local copy, so a nested alert that replaces the store leaves its text intact.
    LastAlertStore() = text;
    // The pressed button's id is returned unchanged.
    return MessageBox(GetHostFrameWindow(), text.c_str(), "Vantello", AlertBoxStyle(flags));
}
