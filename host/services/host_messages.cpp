// SendHostMessage and GetHostHandler: the host's handler answers the
// new-file, menu-set and save-as messages; records for a window go through
// the shell to that window's XMESSAGE.
#include "host/plugin_messages.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "host/shell_hooks.h"

namespace {

// The host's own handler: a value no window handle takes.
constexpr HostHandler kHostHandler = 0x00010000;
// One below kHostHandler, so a target can match the host test or the window range in
// SendHostMessage, but not both.
constexpr HostArg kLargestWindow = 0xFFFF;

// The mutex guards the fields after it and is not recursive, so a function must not hold it while
// calling another that takes it.
struct MessageState {
    std::mutex mutex;
    std::vector<RegisteredMenuSet> menuSets;
    std::set<FileRef> untitled;
    int lastUntitled = 0;
};

MessageState& State() {
    static MessageState* state = new MessageState;   // outlives every static destructor
    return *state;
}

// Untitled files live in a folder of this process under the temporary
// folder, named "Untitled 1", "Untitled 2"... until saved under a name.
std::filesystem::path UntitledFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) folder = "/tmp";
    return folder / ("vantello-untitled-" + std::to_string(getpid()));
}

// Removes the folder when the process ends, whoever made untitled files in it.
struct UntitledFolderAtExit {
    ~UntitledFolderAtExit() {
        std::error_code ignored;
        std::filesystem::remove_all(UntitledFolder(), ignored);
    }
};

// Picks a name without creating the file. The counter is raised under the lock, so two threads get
// different numbers; it starts at 0, which makes the first name "Untitled 1".
std::string NextUntitledPath() {
    std::error_code error;
    const std::filesystem::path folder = UntitledFolder();
    // Built on the first call, so a process that makes no untitled file never registers the
    // removal.
    static const UntitledFolderAtExit removedAtExit;
    std::filesystem::create_directories(folder, error);
    MessageState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return (folder / ("Untitled " + std::to_string(++state.lastUntitled))).string();
}

// On failure the message gets a zero ref and the result is 1. The lock is taken only after
// NextUntitledPath has returned, since that function takes the same mutex.
int32_t NewUntitledFile(NewFileMessage* message) {
    const FileRef ref = NewFileRef(NextUntitledPath().c_str());
    message->fileRef = ref;
    if (ref == 0) return 1;
    MessageState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.untitled.insert(ref);
    return 0;
}

// Serves both finding and registering. An entry is known by its handler and list together, so one
// handler can have a set for each of its lists. Finding writes null when nothing matches;
// registering an existing pair again replaces its set instead of adding a second entry.
int32_t MenuSets(MenuSetMessage* message) {
    MessageState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    auto same = [message](const RegisteredMenuSet& entry) {
        return entry.handler == message->handler && entry.list == message->list;
    };
    auto it = std::find_if(state.menuSets.begin(), state.menuSets.end(), same);
    if (message->code == kFindMenuSetMessage) {
        message->set = it == state.menuSets.end() ? nullptr : it->set;
        return 0;
    }
    if (it != state.menuSets.end()) it->set = message->set;
    else state.menuSets.push_back(RegisteredMenuSet{message->set, message->handler, message->list});
    return 0;
}

int32_t SaveAs(SaveAsMessage* message) {
    message->item = ShellHooks().SaveAsRequested(static_cast<int16_t>(message->item),
                                                 static_cast<HWND>(message->window));
    return 0;
}

// The code is read as the record's leading int32_t before its type is known, so every message
// struct must start with it. An unknown code gives 0, the same result as success.
int32_t HostMessage(void* record) {
    switch (*static_cast<const int32_t*>(record)) {
        case kNewFileMessage: return NewUntitledFile(static_cast<NewFileMessage*>(record));
        case kRegisterMenuSetMessage:
        case kFindMenuSetMessage: return MenuSets(static_cast<MenuSetMessage*>(record));
        case kSaveAsMessage: return SaveAs(static_cast<SaveAsMessage*>(record));
        default: return 0;
    }
}

}  // namespace

HostHandler GetHostHandler(uint32_t code) { return code == kHostSelector ? kHostHandler : 0; }

int32_t SendHostMessage(HostArg target, void* record) {
    if (record == nullptr) return 0;
    if (target == kHostHandler) return HostMessage(record);
    if (target > 0 && target <= kLargestWindow)
        return ShellHooks().DeliverPluginMessage(static_cast<HWND>(target), static_cast<PluginMessage*>(record));
    return 0;
}

// The counter is left alone, so the next untitled file makes the folder again and takes the
// following number.
void RemoveUntitledFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(UntitledFolder(), ignored);
}

bool IsUntitledFile(FileRef ref) {
    MessageState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.untitled.count(ref) != 0;
}

// Hands over the entries and leaves the list empty, so a registration is returned once and
// kFindMenuSetMessage no longer finds it afterwards.
std::vector<RegisteredMenuSet> TakeRegisteredMenuSets() {
    MessageState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return std::exchange(state.menuSets, {});
}
