// Modules: loading with dlopen (or as data only), exports and module names.
#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "gdi/no_memory_guard.h"
#include "kernel/module_table.h"

namespace kernel {

namespace {

// Handles start above the error values and stay 16 bits wide.
constexpr HINSTANCE kFirstModuleHandle = 0x100;

// Keeps each loaded module under its 16-bit handle. The map's nodes don't move when others are
// added or erased, so a LoadedModule pointer stays good until its own entry is erased.
struct ModuleTable {
    std::mutex mutex;
    std::map<HINSTANCE, LoadedModule> modules;
    // Starts one below the first handle, so the first search yields 0x100.
    HINSTANCE lastIssued = kFirstModuleHandle - 1;
};

ModuleTable& Table() {
    static ModuleTable* table = new ModuleTable;   // outlives every static destructor
    return *table;
}

// Searches upward from the last handle issued, so one just freed isn't reused until the numbers
// come round: after 0x100 is loaded and freed, the next module gets 0x101. Past 0xFFFF it goes
// back to 0x100. Returns 0 when every handle is taken. The caller holds the lock.
HINSTANCE NextFreeHandle(const ModuleTable& table) {
    HINSTANCE candidate = table.lastIssued;
    for (int tries = 0; tries < 0x10000; ++tries) {
        candidate = static_cast<HINSTANCE>(candidate >= 0xFFFF ? kFirstModuleHandle : candidate + 1);
        if (table.modules.count(candidate) == 0) return candidate;
    }
    return 0;
}

enum class LoadKind { kRunnable, kDataOnly };

// Returns an empty path when the link can't be read, which makes ResolveModulePath go straight to
// the current folder.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// A file of that name in the folder, with the name's case ignored, as module
// names are written in any case ("R-AZOD.VLX" for r-azod.vlx).
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    // An exact match wins over names that differ only in case and saves reading the folder.
    if (std::filesystem::is_regular_file(folder / name, error)) return folder / name;
    // With the error code passed, a folder that can't be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (::strcasecmp(entry.path().filename().c_str(), name.c_str()) == 0) return entry.path();
    }
    return {};
}

// A path with a folder is taken as it is; a bare file name is looked for
// beside the program first, then in the current folder.
std::filesystem::path ResolveModulePath(const char* path) {
    if (std::strchr(path, '/') != nullptr) return path;
    const std::filesystem::path folder = ExecutableFolder();
    if (!folder.empty()) {
        std::filesystem::path found = FindIgnoringCase(folder, path);
        if (!found.empty()) return found;
    }
    std::filesystem::path found = FindIgnoringCase(".", path);
    // Handing back the bare name lets Load fail on it and report file not found.
    return found.empty() ? std::filesystem::path(path) : found;
}

HINSTANCE Load(const char* path, LoadKind kind) {
    if (path == nullptr || *path == '\0') return kModuleFileNotFound;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(ResolveModulePath(path), error);
    if (error || !std::filesystem::is_regular_file(real, error)) return kModuleFileNotFound;
    ModuleTable& table = Table();
    {
        std::lock_guard lock(table.mutex);
        for (auto& [handle, module] : table.modules) {
            const bool sameKind = (module.library != nullptr) == (kind == LoadKind::kRunnable);
            if (module.path == real.string() && sameKind) {
                ++module.uses;
                return handle;
            }
        }
    }
    // Reading and dlopen run without the lock: a module's constructors may
    // look up resources.
    LoadedModule module;
    module.path = real.string();
    const ReadResult read = ReadModuleResources(module.path, &module.resources);
    if (read == ReadResult::kFileNotFound) return kModuleFileNotFound;
    if (read == ReadResult::kBadFormat) return kModuleBadFormat;
    if (kind == LoadKind::kDataOnly && read == ReadResult::kNoResources) return kModuleBadFormat;
    if (kind == LoadKind::kRunnable) {
        module.library = ::dlopen(module.path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module.library == nullptr) return kModuleBadFormat;
    }
    std::lock_guard lock(table.mutex);
    const HINSTANCE handle = NextFreeHandle(table);
    if (handle == 0) {
        if (module.library != nullptr) ::dlclose(module.library);
        return kModuleBadFormat;
    }
    module.uses = 1;
    void* const library = module.library;
    try {
        table.modules.emplace(handle, std::move(module));
    } catch (...) {   // no memory to list it: the library is let go, not kept loaded unlisted
        if (library != nullptr) ::dlclose(library);
        throw;
    }
    table.lastIssued = handle;
    return handle;
}

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

std::mutex& ModuleLock() { return Table().mutex; }

// Takes no lock itself: callers already hold it, and std::mutex can't be locked twice by one
// thread.
LoadedModule* FindModule(HINSTANCE module) {
    ModuleTable& table = Table();
    const auto found = table.modules.find(module);
    return found != table.modules.end() ? &found->second : nullptr;
}

}  // namespace kernel

// Out of memory reading the module's image: 0, as when the system had no memory to load it.
HINSTANCE LoadLibrary(const char* path) {
    return gdi::AnswerOrOnNoMemory<HINSTANCE>(0, [&] { return kernel::Load(path, kernel::LoadKind::kRunnable); });
}

HINSTANCE LoadLibraryEx(const char* path, HANDLE, DWORD flags) {
    const kernel::LoadKind kind =
        (flags & LOAD_LIBRARY_AS_DATAFILE) != 0 ? kernel::LoadKind::kDataOnly : kernel::LoadKind::kRunnable;
    return gdi::AnswerOrOnNoMemory<HINSTANCE>(0, [&] { return kernel::Load(path, kind); });
}

BOOL FreeLibrary(HINSTANCE module) {
    void* library = nullptr;
    {
        kernel::ModuleTable& table = kernel::Table();
        std::lock_guard lock(table.mutex);
        const auto found = table.modules.find(module);
        if (found == table.modules.end()) return FALSE;
        // After two loads, the first call leaves one use and returns here; the second goes on to
        // unload.
        if (--found->second.uses > 0) return TRUE;
        // Saved before the erase destroys the entry, for the dlclose below.
        library = found->second.library;
        kernel::ForgetResourcesOf(module);
        table.modules.erase(found);
    }
    // Outside the lock: the module's destructors may call back into us.
    if (library != nullptr) ::dlclose(library);
    return TRUE;
}

// Returns null for an unknown handle, a data-only module or a name that isn't exported.
FARPROC GetProcAddress(HINSTANCE module, const char* name) {
    if (name == nullptr) return nullptr;
    std::lock_guard lock(kernel::ModuleLock());
    const kernel::LoadedModule* loaded = kernel::FindModule(module);
    if (loaded == nullptr || loaded->library == nullptr) return nullptr;
    void* symbol = ::dlsym(loaded->library, name);
    FARPROC procedure;
    static_assert(sizeof procedure == sizeof symbol);
    // Copies the bits because standard C++ doesn't guarantee a cast from an object pointer to a
    // function pointer.
    std::memcpy(&procedure, &symbol, sizeof procedure);
    return procedure;
}

// Matches the name from the module's resources or the file name without its extension, so "R-AZOD"
// finds r-azod.vlx. Adds no use, so the result must not be paired with a FreeLibrary. If several
// match, the lowest handle wins.
HINSTANCE GetModuleHandle(const char* moduleName) {
    if (moduleName == nullptr) return 0;
    kernel::ModuleTable& table = kernel::Table();
    std::lock_guard lock(table.mutex);
    for (const auto& [handle, module] : table.modules) {
        const std::string& own = module.resources.moduleName;
        if ((!own.empty() && ::strcasecmp(own.c_str(), moduleName) == 0) ||
            ::strcasecmp(kernel::StemOf(module.path).c_str(), moduleName) == 0)
            return handle;
    }
    return 0;
}

namespace {

// Copies a text that fits, cut to size - 1 characters and terminated.
int CopyCut(const std::string& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // One byte is kept for the terminator: "kernel" with size 5 becomes "kern" and returns 4.
    const int length = static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(size - 1)));
    std::memcpy(buffer, text.data(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

}  // namespace

int GetModuleFileName(HINSTANCE module, char* buffer, int size) {
    std::lock_guard lock(kernel::ModuleLock());
    const kernel::LoadedModule* loaded = kernel::FindModule(module);
    return loaded != nullptr ? CopyCut(loaded->path, buffer, size) : 0;
}

int GetModuleName(HINSTANCE module, char* buffer, int size) {
    std::lock_guard lock(kernel::ModuleLock());
    const kernel::LoadedModule* loaded = kernel::FindModule(module);
    return loaded != nullptr ? CopyCut(loaded->resources.moduleName, buffer, size) : 0;
}

// The text belongs to the table entry, so the pointer holds only until the module's last
// FreeLibrary. An unknown handle gives an empty text, not null.
const char* GetModuleDescription(HINSTANCE module) {
    std::lock_guard lock(kernel::ModuleLock());
    const kernel::LoadedModule* loaded = kernel::FindModule(module);
    return loaded != nullptr ? loaded->resources.description.c_str() : "";
}
