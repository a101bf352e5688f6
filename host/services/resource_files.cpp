// The chain of resource files and lookups through it.
#include <algorithm>
#include <mutex>
#include <vector>

#include "host/resource_files.h"
#include "host/strings.h"
#include "platform/kernel.h"

namespace {

enum class Ownership { kBorrowed, kOwned };

// `number` is what callers hold; `ownership` decides whether closing the entry also frees the
// module.
struct ResFile {
    int16_t number;
    HINSTANCE module;
    Ownership ownership;
};

// `current` is either the number of an entry in `files` or kNoResFile, and every change to the
// list has to keep it so. The mutex guards all the other fields.
struct Chain {
    std::mutex mutex;
    std::vector<ResFile> files;   // oldest first
    int16_t current = kNoResFile;
    int16_t lastIssued = kNoResFile;
};

Chain& TheChain() {
    static Chain* chain = new Chain;   // outlives every static destructor
    return *chain;
}

// Appends the module as the newest file and makes it current. Numbers continue from the last one
// issued, so a closed file's number isn't reused until the count wraps from 32767 to 1; after a
// wrap, numbers still open are skipped.
int16_t Add(HINSTANCE module, Ownership ownership) {
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    int16_t number = chain.lastIssued;
    do {
        number = static_cast<int16_t>(number >= INT16_MAX ? 1 : number + 1);
    } while (std::any_of(chain.files.begin(), chain.files.end(), [&](const ResFile& f) { return f.number == number; }));
    chain.files.push_back(ResFile{number, module, ownership});
    chain.lastIssued = number;
    chain.current = number;
    return number;
}

// The modules to search, the current file's first, then older ones.
std::vector<HINSTANCE> SearchOrder() {
    // Returns a copy, so the lock is not held during the resource calls that follow.
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    std::vector<HINSTANCE> order;
    // Searching from the newest end skips files opened after the current one: with files 1, 2, 3
    // and 2 current, the order is 2, 1. With no current file the result is empty and lookups find
    // nothing.
    auto current = std::find_if(chain.files.rbegin(), chain.files.rend(),
                                [&](const ResFile& f) { return f.number == chain.current; });
    for (auto it = current; it != chain.files.rend(); ++it) order.push_back(it->module);
    return order;
}

}  // namespace

int16_t OpenModuleResFile(HINSTANCE module) {
    // The path itself is not used, so a short buffer will do; the call only tests that the handle
    // names a loaded module.
    char path[8];
    if (module < HINSTANCE_ERROR || GetModuleFileName(module, path, sizeof path) == 0) return -1;
    return Add(module, Ownership::kBorrowed);
}

int16_t OpenResFile(const char* path) {
    // Loaded as data, so the library's code is not run. The chain owns this reference until
    // CloseResFile.
    const HINSTANCE module = LoadLibraryEx(path, 0, LOAD_LIBRARY_AS_DATAFILE);
    if (module < HINSTANCE_ERROR) return -1;
    return Add(module, Ownership::kOwned);
}

void CloseResFile(int16_t resFile) {
    HINSTANCE release = 0;
    {
        Chain& chain = TheChain();
        std::lock_guard lock(chain.mutex);
        const auto found = std::find_if(chain.files.begin(), chain.files.end(),
                                        [&](const ResFile& f) { return f.number == resFile; });
        if (found == chain.files.end()) return;
        if (found->ownership == Ownership::kOwned) release = found->module;
        // The next older file takes over: closing 3 of 1, 2, 3 makes 2 current. Closing the oldest
        // while it is current leaves none, even if newer files are open. This must come before
        // erase, which invalidates `found`.
        if (chain.current == resFile) chain.current = found == chain.files.begin() ? kNoResFile : (found - 1)->number;
        chain.files.erase(found);
    }
    // Done after the block ends, so the chain's mutex is not held while the library unloads.
    if (release != 0) FreeLibrary(release);
}

HINSTANCE GetResFileModule(int16_t resFile) {
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    for (const ResFile& f : chain.files)
        if (f.number == resFile) return f.module;
    return 0;
}

std::vector<int16_t> ListResFiles() {
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    std::vector<int16_t> numbers;
    for (auto it = chain.files.rbegin(); it != chain.files.rend(); ++it) numbers.push_back(it->number);
    return numbers;
}

int16_t GetCurrentResFile() {
    std::lock_guard lock(TheChain().mutex);
    return TheChain().current;
}

void UseResFile(int16_t resFile) {
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    // An unknown file leaves the current one, as a bad number must not cut
    // the plug-in off from every resource.
    if (std::any_of(chain.files.begin(), chain.files.end(), [&](const ResFile& f) { return f.number == resFile; }))
        chain.current = resFile;
}

// The bytes belong to the module, so they must not be freed and stay valid only while it is
// loaded. A module without the resource passes the search on to the next older one.
const uint8_t* FindResourceBytes(const char* type, int32_t id, int32_t* size) {
    if (size != nullptr) *size = 0;
    // Resource ids are 16 bits wide; without this check the cast below would turn 0x10001 into 1
    // and find another resource.
    if (id < 0 || id > 0xFFFF) return nullptr;
    for (const HINSTANCE module : SearchOrder()) {
        const HRSRC found = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), type);
        if (found == 0) continue;
        const void* bytes = LockResource(LoadResource(module, found));
        if (bytes == nullptr) continue;
        if (size != nullptr) *size = static_cast<int32_t>(SizeofResource(module, found));
        return static_cast<const uint8_t*>(bytes);
    }
    return nullptr;
}

// Copies the bytes into a new block that the caller disposes of, so it stays usable after the file
// is closed. Null means either that the resource wasn't found or that no block could be made.
Handle GetResourceBlock(const char* type, int32_t id) {
    int32_t size = 0;
    const uint8_t* bytes = FindResourceBytes(type, id, &size);
    if (bytes == nullptr) return nullptr;
    Handle block = NewBlock(size);
    if (block != nullptr) CopyBytes(bytes, *block, size);
    return block;
}
