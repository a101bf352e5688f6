// HostDispatch: the host's general service entry, a four-character selector
// and a command, then the command's arguments. Each argument, whatever its
// width where it is passed (a short, a long, a pointer), takes one HostArg
// slot; pointers are passed through HostPointerArg. Unknown selectors and
// commands answer 0 and do nothing.
//
//   "HIDE" 113  (type, list number, record*, size)   store preferences: 0 done
//   "HIDE" 114  (type, list number, record*, size)   fetch them: 0 when a record
//               of exactly `size` bytes was stored, else 1 and *record untouched
//   "HIDE" 10   (caption*)                            announce a window caption
//   "HIDE" 11   (caption*)                            withdraw it
//   "HIDE" 79   (item)                                1 when the item may be dropped
//   "HIDE" 159  (0, prompt*, stop*, colour*, 0, 0)    the colour picker (host/color_picker.h)
//   "HIDE" 81   (item, 0, 0, 0, 0, 1, 0)              the item's file changed
//   "HIDE" 87   (0, item, 0, 0, 0, 0, window, 0)      a gesture handed to the host
//   "HIDE" 148  (menu, title*, 0, 0)                  the plug-in's menu into the menu bar
//   "HIDE" 149  ()                                    and out of it
//   "HIDE" 105, 109 ()                                an undo snapshot is taken (notices)
//   "HIDE" 77   (0, file, window, 0)                  the file command
//   "PROJ" 14   (item, window, 0, 0)                  the project command
//   "COMP" 170, 171, 172 (item, 0, 0, 0)              composition requests
//   "STAT" 147  (field, text*, length, 0)             status field 0..2; length 0 empties
//   The commands 148 to 172 are the shell's to carry out (host/shell_hooks.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using HostArg = intptr_t;

inline HostArg HostPointerArg(const void* pointer) { return reinterpret_cast<HostArg>(pointer); }

constexpr uint32_t FourCharCode(const char (&code)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) | static_cast<uint8_t>(code[3]);
}

constexpr uint32_t kHostSelector = FourCharCode("HIDE");
constexpr uint32_t kStatusSelector = FourCharCode("STAT");
constexpr uint32_t kProjectSelector = FourCharCode("PROJ");
constexpr uint32_t kCompositionSelector = FourCharCode("COMP");

constexpr int32_t kAnnounceCaption = 10;
constexpr int32_t kWithdrawCaption = 11;
constexpr int32_t kAcceptDrop = 79;
constexpr int32_t kFileChanged = 81;
constexpr int32_t kHandGesture = 87;
constexpr int32_t kStorePreferences = 113;
constexpr int32_t kFetchPreferences = 114;
constexpr int32_t kSetStatusField = 147;
constexpr int32_t kInstallPluginMenu = 148;
constexpr int32_t kRemovePluginMenu = 149;
constexpr int32_t kUndoSnapshotNotice = 105;
constexpr int32_t kUndoSnapshotDone = 109;
constexpr int32_t kFileCommand = 77;
constexpr int32_t kProjectCommand = 14;
constexpr int32_t kFirstCompositionRequest = 170;
constexpr int32_t kLastCompositionRequest = 172;

constexpr int kStatusFieldCount = 3;

int32_t HostDispatch(uint32_t selector, int32_t command, std::initializer_list<HostArg> arguments = {});

// ---- What the shell shows, kept here ----
// A status field's text as last written (bytes as given, CR included).
std::string GetStatusField(int field);
// The announced captions, oldest first; a caption announced twice is listed twice.
std::vector<std::string> GetAnnouncedCaptions();
// The items whose file-changed notice (81) arrived, in order, and forgetting them.
std::vector<int16_t> TakeFileChangeNotices();
// Empties the status fields, the captions and the file-change notices, as
// a host starting afresh has them (they outlive the shell that showed them).
void ForgetShownState();

// The folder preferences are stored in: $XDG_CONFIG_HOME/vantello, or
// ~/.config/vantello.
std::string PreferencesFolder();
