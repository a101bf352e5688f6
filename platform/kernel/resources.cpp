// Resource lookup in loaded modules: FindResource and friends, LoadString
// and enumeration.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gdi/no_memory_guard.h"
#include "kernel/module_table.h"
#include "kernel/resource_image.h"

namespace kernel {

namespace {

// Names of the standard numeric types, as resource images store them.
struct StandardType {
    WORD number;
    const char* name;
};
constexpr StandardType kStandardTypes[] = {
    {1, "CURSOR"}, {2, "BITMAP"}, {3, "ICON"}, {4, "MENU"}, {5, "DIALOG"}, {6, "STRING"},
    {7, "FONTDIR"}, {8, "FONT"}, {9, "ACCELERATOR"}, {10, "RCDATA"}, {12, "GROUP_CURSOR"}, {14, "GROUP_ICON"},
};

// A found resource: which module, which directory entry.
struct ResourceRef {
    HINSTANCE module;
    size_t entry;
    bool operator<(const ResourceRef& o) const { return module != o.module ? module < o.module : entry < o.entry; }
};

// HRSRC values are indices + 1 into this table; a freed module's slots are
// cleared and reused for later finds.
struct HandleTable {
    // refs is indexed by handle - 1, handles is its reverse and free lists the cleared slots. The
    // three change together in HandleFor and ForgetResourcesOf: a live ref has one handle, and a
    // handle in free has no entry in handles.
    std::vector<ResourceRef> refs;
    std::map<ResourceRef, HRSRC> handles;
    std::vector<HRSRC> free;
};

HandleTable& Handles() {
    static HandleTable* table = new HandleTable;   // outlives every static destructor
    return *table;
}

constexpr HINSTANCE kNoModule = 0;

// The type name a type argument stands for; empty when it names nothing.
std::string TypeName(const char* type) {
    if (type == nullptr) return {};
    // The argument is a number carried in the pointer itself, so it must not be read as text. 10
    // gives "RCDATA", 11 gives "#11".
    if (IS_INTRESOURCE(type)) {
        const auto number = static_cast<WORD>(reinterpret_cast<uintptr_t>(type));
        for (const StandardType& standard : kStandardTypes)
            if (standard.number == number) return standard.name;
        return "#" + std::to_string(number);
    }
    return type;
}

// What a name argument stands for: a number (MAKEINTRESOURCE or "#123") or
// a name, compared without regard to case as Windows does.
struct ResourceKey {
    int32_t id = -1;     // -1: none (a name, or nothing)
    std::string name;    // upper case
    bool Valid() const { return id >= 0 || !name.empty(); }
    bool Matches(const ResourceEntry& entry) const {
        // A named entry carries id 0, so the entry.name.empty() test keeps number 0 from matching
        // it.
        return name.empty() ? entry.name.empty() && entry.id == id : entry.name == name;
    }
};

ResourceKey KeyOf(const char* name) {
    ResourceKey key;
    if (name == nullptr) return key;
    if (IS_INTRESOURCE(name)) {
        key.id = static_cast<int32_t>(reinterpret_cast<uintptr_t>(name));
        return key;
    }
    if (name[0] == '#') {
        char* end = nullptr;
        const long id = std::strtol(name + 1, &end, 10);
        // "#123" gives id 123. "#", "#12x" and "#70000" leave the key invalid, and they are not
        // tried as names either.
        if (name[1] != '\0' && *end == '\0' && id >= 0 && id <= 0xFFFF) key.id = static_cast<int32_t>(id);
        return key;
    }
    const size_t length = std::strlen(name);
    // ParseResourceImage refuses longer names, so no entry could match one.
    if (length == 0 || length > resource_image::kMaxResourceName) return key;
    for (size_t i = 0; i < length; ++i) key.name += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    return key;
}

// Gives the same handle for the same ref until ForgetResourcesOf drops it. New refs take a cleared
// slot before the table grows; the first one stored gets index 0 and handle 1, which leaves 0 to
// mean failure.
HRSRC HandleFor(const ResourceRef& ref) {
    HandleTable& table = Handles();
    const auto found = table.handles.find(ref);
    if (found != table.handles.end()) return found->second;
    HRSRC handle;
    if (!table.free.empty()) {
        handle = table.free.back();
        table.free.pop_back();
        table.refs[handle - 1] = ref;
    } else {
        // The largest handle given out is 0xFFFF; once that many slots are live, a find of a
        // further resource answers 0.
        if (table.refs.size() >= 0xFFFF) return 0;
        table.refs.push_back(ref);
        handle = static_cast<HRSRC>(table.refs.size());
    }
    table.handles.emplace(ref, handle);
    return handle;
}

// The entry behind a handle, with its module; null for a stale handle.
const ResourceEntry* EntryOf(HRSRC handle, LoadedModule** module) {
    // A handle passes three tests: in range, slot not cleared, module still loaded with such an
    // entry. The result points into the module's own entries, so callers hold ModuleLock while
    // they use it.
    HandleTable& table = Handles();
    if (handle == 0 || handle > table.refs.size()) return nullptr;
    const ResourceRef& ref = table.refs[handle - 1];
    if (ref.module == kNoModule) return nullptr;
    LoadedModule* loaded = FindModule(ref.module);
    if (loaded == nullptr || ref.entry >= loaded->resources.entries.size()) return nullptr;
    if (module != nullptr) *module = loaded;
    return &loaded->resources.entries[ref.entry];
}

// Scans from the front; the strict directory order means at most one entry can match.
const ResourceEntry* Find(LoadedModule& module, const std::string& type, const ResourceKey& key, size_t* index) {
    const std::vector<ResourceEntry>& entries = module.resources.entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].type == type && key.Matches(entries[i])) {
            *index = i;
            return &entries[i];
        }
    }
    return nullptr;
}

}  // namespace

// Makes a module's handles stale, so EntryOf refuses them, and offers their slots for reuse. It
// takes no lock itself, though it changes the table that the functions below use under ModuleLock.
void ForgetResourcesOf(HINSTANCE module) {
    HandleTable& table = Handles();
    for (auto it = table.handles.begin(); it != table.handles.end();) {
        if (it->first.module != module) {
            ++it;
            continue;
        }
        table.refs[it->second - 1] = ResourceRef{kNoModule, 0};
        table.free.push_back(it->second);
        it = table.handles.erase(it);
    }
}

}  // namespace kernel

// Turns the arguments into a type name and key before taking the lock, then searches and records
// the hit. The handle stands for the module and entry index rather than an address, so later calls
// check it afresh.
HRSRC FindResource(HINSTANCE module, const char* name, const char* type) {
    return gdi::AnswerOrOnNoMemory<HRSRC>(0, [&]() -> HRSRC {
        const std::string typeName = kernel::TypeName(type);
        const kernel::ResourceKey key = kernel::KeyOf(name);
        if (typeName.empty() || !key.Valid()) return 0;
        std::lock_guard lock(kernel::ModuleLock());
        kernel::LoadedModule* loaded = kernel::FindModule(module);
        if (loaded == nullptr) return 0;
        size_t index = 0;
        if (kernel::Find(*loaded, typeName, key, &index) == nullptr) return 0;
        return kernel::HandleFor(kernel::ResourceRef{module, index});
    });
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
    std::lock_guard lock(kernel::ModuleLock());
    kernel::LoadedModule* loaded = nullptr;
    // The handle must belong to the module passed in; comparing the records FindModule returns
    // refuses one found elsewhere.
    if (kernel::EntryOf(resource, &loaded) == nullptr || loaded != kernel::FindModule(module)) return 0;
    // The image stays in memory with its module, so the resource's handle
    // can stand for its loaded bytes.
    return resource;
}

// The pointer goes straight into the module's image, so it is good only while that module stays
// loaded.
void* LockResource(HGLOBAL resource) {
    std::lock_guard lock(kernel::ModuleLock());
    kernel::LoadedModule* loaded = nullptr;
    const kernel::ResourceEntry* entry = kernel::EntryOf(resource, &loaded);
    if (entry == nullptr) return nullptr;
    return loaded->resources.bytes.data() + entry->offset;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }   // FALSE: freed (nothing to do)

DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
    std::lock_guard lock(kernel::ModuleLock());
    kernel::LoadedModule* loaded = nullptr;
    const kernel::ResourceEntry* entry = kernel::EntryOf(resource, &loaded);
    if (entry == nullptr || loaded != kernel::FindModule(module)) return 0;
    return entry->size;
}

int LoadString(HINSTANCE module, UINT id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    std::lock_guard lock(kernel::ModuleLock());
    kernel::LoadedModule* loaded = kernel::FindModule(module);
    if (loaded == nullptr) return 0;
    size_t index = 0;
    kernel::ResourceKey key;
    key.id = id;
    const kernel::ResourceEntry* entry = kernel::Find(*loaded, "STRING", key, &index);
    if (entry == nullptr) return 0;
    // One byte is kept for the terminator: with size 10 and a 25-byte string, 9 bytes are copied,
    // buffer[9] is the terminator and 9 is returned.
    const int length = static_cast<int>(std::min<uint32_t>(entry->size, static_cast<uint32_t>(size - 1)));
    std::memcpy(buffer, loaded->resources.bytes.data() + entry->offset, static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

BOOL EnumResourceTypes(HINSTANCE module, ENUMRESTYPEPROC callback, void* context) {
    if (callback == nullptr) return FALSE;
    std::vector<std::string> types;
    {
        std::lock_guard lock(kernel::ModuleLock());
        const kernel::LoadedModule* loaded = kernel::FindModule(module);
        if (loaded == nullptr) return FALSE;
        // Entries are sorted by type, so comparing with the last name kept is enough to list each
        // type once.
        for (const kernel::ResourceEntry& entry : loaded->resources.entries)
            if (types.empty() || types.back() != entry.type) types.push_back(entry.type);
    }
    // The callbacks run without the lock, so they may look resources up.
    for (const std::string& type : types)
        if (!callback(module, type.c_str(), context)) break;
    // A callback that stops the walk still gives TRUE; FALSE means a missing callback or an
    // unknown module.
    return TRUE;
}

BOOL EnumResourceNames(HINSTANCE module, const char* type, ENUMRESNAMEPROC callback, void* context) {
    if (callback == nullptr) return FALSE;
    const std::string typeName = kernel::TypeName(type);
    // Numbered resources come as MAKEINTRESOURCE(id), named ones as their name.
    std::vector<kernel::ResourceEntry> found;
    {
        // Whole entries are copied under the lock, so the name pointers handed out below stay good
        // even if a callback unloads the module.
        std::lock_guard lock(kernel::ModuleLock());
        const kernel::LoadedModule* loaded = kernel::FindModule(module);
        if (loaded == nullptr) return FALSE;
        for (const kernel::ResourceEntry& entry : loaded->resources.entries)
            if (entry.type == typeName) found.push_back(entry);
    }
    for (const kernel::ResourceEntry& entry : found) {
        // The text of a name belongs to this function's copy and dies with it, so a callback that
        // keeps a name has to copy it.
        const char* name = entry.name.empty() ? MAKEINTRESOURCE(static_cast<WORD>(entry.id)) : entry.name.c_str();
        if (!callback(module, typeName.c_str(), name, context)) break;
    }
    return TRUE;
}
