// Changed-file marks and command-help requests, kept for the shell.
#include "host/host_notices.h"

#include <map>
#include <mutex>

namespace {

// Keeps two kinds of notes under one mutex: a changed flag for each file reference, which stays
// until it is set again, and a queue of help commands, which is emptied when it is taken. A file
// never marked counts as unchanged.
struct NoticeState {
    std::mutex mutex;
    std::map<FileRef, bool> changed;
    std::vector<int32_t> helpRequests;
};

NoticeState& State() {
    static NoticeState* state = new NoticeState;   // outlives every static destructor
    return *state;
}

}  // namespace

void MarkFileChanged(FileRef ref, int16_t changed) {
    std::lock_guard lock(State().mutex);
    State().changed[ref] = changed != 0;
}

bool IsFileMarkedChanged(FileRef ref) {
    std::lock_guard lock(State().mutex);
    auto it = State().changed.find(ref);
    return it != State().changed.end() && it->second;
}

void ShowCommandHelp(Handle helpTable, int32_t command) {
    if (helpTable == nullptr) return;
    std::lock_guard lock(State().mutex);
    State().helpRequests.push_back(command);
}

std::vector<int32_t> TakeCommandHelpRequests() {
    std::lock_guard lock(State().mutex);
    std::vector<int32_t> taken;
    // The swap leaves the queue empty, so each request is handed over once, in the order it came.
    taken.swap(State().helpRequests);
    return taken;
}
