// The records the host and a plug-in exchange: the message record a
// plug-in's XMESSAGE takes, and the host messages a plug-in sends with
// SendHostMessage (to the host's handler, or through the host to another of
// its windows). These records never leave the process, so they are plain
// structs; a field named after an offset is the value the plug-in reads or
// writes "at offset n" of the record.
#pragma once

#include <cstdint>
#include <vector>

#include "host/dispatch.h"
#include "host/files.h"
#include "host/memory.h"
#include "platform/types.h"

// XMESSAGE's message record. Pointers are wider than the longs here, so a
// pointer the host passes "at offset 4" or "at offset 8" has a field of its
// own beside the long of that offset.
struct PluginMessage {
    int32_t code = 0;             // offset 0
    int32_t longAt4 = 0;          // a command, an item, a point (x low word, y high word)
    int32_t longAt8 = 0;          // an item, a drag reference, a window
    int32_t longAt12 = 0;
    uint8_t flagsAt16 = 0;        // drag flags: bit 0 set when the item can be dropped
    void* pointerAt4 = nullptr;   // a rectangle (34), the shared menu set's handle (145)
    void* pointerAt8 = nullptr;   // a title handle (19000)
};

// Codes of XMESSAGE the host sends.
constexpr int32_t kCloseRequestMessage = 2;
constexpr int32_t kRestoreMessage = 3;
constexpr int32_t kDragOverMessage = 6;
constexpr int32_t kDropMessage = 8;
constexpr int32_t kUpdateMenusMessage = 12;
constexpr int32_t kMenuCommandMessage = 13;
constexpr int32_t kWhichItemMessage = 16;
constexpr int32_t kItemChangedMessage = 26;
constexpr int32_t kPictureMessage = 34;
constexpr int32_t kIsYoursMessage = 38;
constexpr int32_t kDragRefOverMessage = 93;
constexpr int32_t kDragRefDropMessage = 94;
constexpr int32_t kSaveMessage = 101;
constexpr int32_t kForgetUndoMessage = 106;
constexpr int32_t kIsIdleMessage = 118;
constexpr int32_t kIdleTimeMessage = 127;
constexpr int32_t kFreeMenuSetMessage = 145;
constexpr int32_t kInstallMenusMessage = 184;
constexpr int32_t kTitleChangedMessage = 19000;

// ---- Host messages (SendHostMessage) ----
// The new-file message: the host makes an untitled file and writes its
// reference into fileRef.
constexpr int32_t kNewFileMessage = 78;
struct NewFileMessage {
    int32_t code = kNewFileMessage;
    int32_t flags = 0x00008000;
    FileRef fileRef = 0;          // out
    int16_t reserved = 0;
    uint32_t creator = FourCharCode("VnTo");
    uint32_t fileType = FourCharCode("Ttl1");
};

// Menu-set messages: 143 registers `set` under (handler, list); 144 asks
// for the set registered there and the host writes it into `set` (null
// when none).
constexpr int32_t kRegisterMenuSetMessage = 143;
constexpr int32_t kFindMenuSetMessage = 144;
struct MenuSetMessage {
    int32_t code = 0;
    Handle set = nullptr;
    uint32_t handler = 0;         // "TITL"
    int32_t list = 0;             // 19000
};

// The save-as message: the host asks the user for a file and writes the
// item to save into `item` (0 when there is none).
constexpr int32_t kSaveAsMessage = 156;
struct SaveAsMessage {
    int32_t code = kSaveAsMessage;
    int32_t item = 0;             // in: the title's item; out: the item to save
    int32_t window = 0;
};

using HostHandler = int32_t;
// The handler of a four-character code: the host's own for "HIDE", 0 for
// codes this host has no handler for ("PROJ", ...). Handlers are above
// 0xFFFF, so they are never taken for window handles.
HostHandler GetHostHandler(uint32_t code);
// Sends a record to a handler (the new-file, menu-set and save-as messages
// above), or, when `target` is a window, through the host to that window's
// XMESSAGE (the shell delivers it). The result is the handler's; 0 for an
// unknown target or code.
int32_t SendHostMessage(HostArg target, void* record);

// ---- What the host keeps of them for the shell ----
// Whether a file reference is one the new-file message made and that has
// not been saved under a name of its own.
bool IsUntitledFile(FileRef ref);
// Removes this process's folder of untitled files, with whatever untitled
// titles were left in it (they are given up with the shell that made them).
void RemoveUntitledFolder();
// The menu sets registered (143), forgotten: the shell hands each back to
// its plug-in with XMESSAGE 145 at exit.
struct RegisteredMenuSet {
    Handle set = nullptr;
    uint32_t handler = 0;
    int32_t list = 0;
};
std::vector<RegisteredMenuSet> TakeRegisteredMenuSets();
