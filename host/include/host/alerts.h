// HostAlert: the host's message boxes, by alert number.
//   (0, 0, 1007, 9, 1013, error)   the file could not be opened; the error
//                                   byte is explained
//   (0, 0, list, n, 0, 0)           string n of the string list `list` of the
//                                   current resource file (19000 for the
//                                   plug-in), shown as it stands
// `flags` gives the form: its low four bits the buttons (kAlertOk, OK and
// Cancel, Yes and No, Yes, No and Cancel), kAlertSecondDefault makes the
// second button the default (RETURN's). The keyboard answers as on any
// message box: RETURN the default, ESCAPE Cancel (or OK alone), Y and N.
// Returns the button chosen (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7), 0 when no
// box could be shown.
#pragma once

#include <cstdint>
#include <string>

constexpr int16_t kAlertOk = 0;
constexpr int16_t kAlertOkCancel = 1;
constexpr int16_t kAlertYesNo = 2;
constexpr int16_t kAlertYesNoCancel = 3;
constexpr int16_t kAlertFormMask = 0x000F;
constexpr int16_t kAlertSecondDefault = 0x0010;

constexpr int16_t kFileAlertList = 1007;
constexpr int16_t kFileAlertEntry = 9;
constexpr int16_t kFileErrorList = 1013;

// Details of the file alert besides the file errors of files.h: why a file
// that was read is still no title the editor can open.
constexpr int16_t kNotATitleError = -80;        // its first bytes are not a title's
constexpr int16_t kUnknownVersionError = -81;   // a title format version not read
constexpr int16_t kDamagedTitleError = -82;     // sizes or records that do not hold together
constexpr int16_t kFrameTooLargeError = -83;    // a frame no host frame can be: negative, or too wide

// The text of the last alert shown (for the shell's own messages).
const std::string& LastHostAlertText();

int32_t HostAlert(int16_t owner, int16_t flags, int16_t list, int16_t entry, int16_t detailList, int16_t error);
// The text HostAlert shows for the same arguments.
std::string BuildAlertText(int16_t list, int16_t entry, int16_t detailList, int16_t error);
