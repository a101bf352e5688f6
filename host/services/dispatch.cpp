// HostDispatch: the commands the plug-in uses, and what the host keeps of
// them for the shell (captions, status fields, file-change notices).
#include "host/dispatch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <utility>

#include "host/color_picker.h"
#include "host/items.h"
#include "host/shell_hooks.h"
#include "services/preferences.h"

namespace {

// Takes the plug-in's calls, picks a service by selector and command, and turns the loose argument
// list into typed calls. HostDispatch sorts by selector, HostCommand by command; what neither
// recognises gets 0. Captions, status texts and file-change notices are kept in this one state
// under its mutex, and the shell hook is called after the lock is released, so a hook may read
// them back through the getters below. The other commands go on to the shell hooks, the colour
// picker, the items or the preferences and store nothing here.
struct DispatchState {
    std::mutex mutex;
    std::array<std::string, kStatusFieldCount> status;
    std::vector<std::string> captions;
    std::vector<int16_t> fileChanges;
};

DispatchState& State() {
    static DispatchState* state = new DispatchState;   // outlives every static destructor
    return *state;
}

// The n-th argument, 0 when the caller passed fewer.
HostArg Arg(std::initializer_list<HostArg> arguments, size_t n) {
    // Callers pass lists of differing length, so a short one must not be read past its end: with
    // two arguments, n = 2 gives 0.
    return n < arguments.size() ? arguments.begin()[n] : 0;
}

// Pointers travel as HostArg integers. A missing argument is 0 and so becomes a null pointer,
// which the code receiving it has to allow for.
template <typename T>
T* PointerArg(std::initializer_list<HostArg> arguments, size_t n) {
    return reinterpret_cast<T*>(Arg(arguments, n));
}

int32_t Preferences(int32_t command, std::initializer_list<HostArg> a) {
    const auto type = static_cast<uint32_t>(Arg(a, 0));
    const auto list = static_cast<int32_t>(Arg(a, 1));
    const auto size = static_cast<int32_t>(Arg(a, 3));
    if (command == kStorePreferences) return StorePreferenceRecord(type, list, PointerArg<const uint8_t>(a, 2), size);
    return FetchPreferenceRecord(type, list, PointerArg<uint8_t>(a, 2), size);
}

int32_t Captions(int32_t command, const char* caption) {
    if (caption == nullptr) return 0;
    {
        DispatchState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (command == kAnnounceCaption) {
            state.captions.emplace_back(caption);
        } else {
            // Compares the text, not the pointer, and removes one entry: a caption announced twice
            // stays listed until it is withdrawn twice. An unknown caption returns before the
            // shell is told, as nothing changed.
            auto it = std::find(state.captions.begin(), state.captions.end(), caption);
            if (it == state.captions.end()) return 0;
            state.captions.erase(it);
        }
    }
    ShellHooks().CaptionsChanged();
    return 0;
}

int32_t AcceptDrop(int16_t item) { return (GetItemKind(item) & kItemHasPicture) != 0 ? 1 : 0; }

int32_t NoteFileChange(int16_t item) {
    {
        DispatchState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.fileChanges.push_back(item);
    }
    ShellHooks().FileChanged(item);
    return 0;
}

int32_t SetStatus(std::initializer_list<HostArg> a) {
    const auto field = static_cast<int32_t>(Arg(a, 0));
    const char* text = PointerArg<const char>(a, 1);
    const auto length = static_cast<int32_t>(Arg(a, 2));
    // A null text passes only with length 0, which clears the field. Otherwise exactly `length`
    // bytes are taken, so the text needs no terminating zero: "Ready" with length 3 stores "Rea".
    if (field < 0 || field >= kStatusFieldCount || length < 0 || (length > 0 && text == nullptr)) return 0;
    {
        DispatchState& state = State();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.status[static_cast<size_t>(field)].assign(text ? text : "", static_cast<size_t>(length));
    }
    ShellHooks().StatusChanged(field);
    return 0;
}

// Argument positions depend on the command: a caption is argument 0, while the colour picker's
// start at 1 and the gesture takes arguments 1 and 6.
int32_t HostCommand(int32_t command, std::initializer_list<HostArg> a) {
    switch (command) {
        case kStorePreferences:
        case kFetchPreferences: return Preferences(command, a);
        case kAnnounceCaption:
        case kWithdrawCaption: return Captions(command, PointerArg<const char>(a, 0));
        case kAcceptDrop: return AcceptDrop(static_cast<int16_t>(Arg(a, 0)));
        case kChooseColorCommand:
            return HostChooseColor(PointerArg<const char>(a, 1), PointerArg<const void>(a, 2), PointerArg<int32_t>(a, 3));
        case kFileChanged: return NoteFileChange(static_cast<int16_t>(Arg(a, 0)));
        case kHandGesture:
            return ShellHooks().HandGesture(static_cast<int16_t>(Arg(a, 1)), static_cast<HWND>(Arg(a, 6)));
        case kInstallPluginMenu:
            ShellHooks().PluginMenuInstalled(static_cast<HMENU>(Arg(a, 0)), PointerArg<const char>(a, 1));
            return 0;
        case kRemovePluginMenu: ShellHooks().PluginMenuRemoved(); return 0;
        case kUndoSnapshotNotice:
        case kUndoSnapshotDone: return ShellHooks().HostRequest(kHostSelector, command, 0, 0);
        case kFileCommand:
            return ShellHooks().HostRequest(kHostSelector, command, static_cast<int32_t>(Arg(a, 1)),
                                            static_cast<int32_t>(Arg(a, 2)));
        default: return 0;
    }
}

}  // namespace

int32_t HostDispatch(uint32_t selector, int32_t command, std::initializer_list<HostArg> arguments) {
    if (selector == kHostSelector) return HostCommand(command, arguments);
    if (selector == kStatusSelector && command == kSetStatusField) return SetStatus(arguments);
    const bool projectCommand = selector == kProjectSelector && command == kProjectCommand;
    const bool compositionRequest = selector == kCompositionSelector && command >= kFirstCompositionRequest &&
                                    command <= kLastCompositionRequest;
    // Only the first two arguments go on, as 32-bit integers; a missing one goes as 0.
    if (projectCommand || compositionRequest)
        return ShellHooks().HostRequest(selector, command, static_cast<int32_t>(Arg(arguments, 0)),
                                        static_cast<int32_t>(Arg(arguments, 1)));
    return 0;
}

std::string GetStatusField(int field) {
    if (field < 0 || field >= kStatusFieldCount) return {};
    DispatchState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.status[static_cast<size_t>(field)];
}

std::vector<std::string> GetAnnouncedCaptions() {
    DispatchState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.captions;
}

std::vector<int16_t> TakeFileChangeNotices() {
    DispatchState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Hands the notices over and leaves an empty list in one step under the lock, so a notice is
    // delivered once and a later one waits for the next call.
    return std::exchange(state.fileChanges, {});
}

// Empties the stored state without calling the shell hooks, so a shell that shows these values has
// to refresh its display itself.
void ForgetShownState() {
    DispatchState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (std::string& field : state.status) field.clear();
    state.captions.clear();
    state.fileChanges.clear();
}
