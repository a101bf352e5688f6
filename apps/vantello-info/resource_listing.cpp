// The resource listing of vantello-info: every resource of a module file.
#include "resource_listing.h"

#include <string>
#include <vector>

#include "platform/kernel.h"

namespace {

// A resource by type and id, or by name when it has one.
struct Entry {
    std::string type;
    // Counts only while name is empty; named entries carry 0 here.
    WORD id;
    std::string name;
};

BOOL CollectName(HINSTANCE, const char* type, const char* name, void* context) {
    auto* entries = static_cast<std::vector<Entry>*>(context);
    // The name argument may be a small integer id stored in the pointer itself, which must not be
    // read as text.
    if (IS_INTRESOURCE(name)) entries->push_back(Entry{type, static_cast<WORD>(reinterpret_cast<uintptr_t>(name)), {}});
    else entries->push_back(Entry{type, 0, name});
    // TRUE asks for the next resource; FALSE would end the listing early.
    return TRUE;
}

BOOL CollectType(HINSTANCE module, const char* type, void* context) {
    // Passes the same vector on, so the entries of one type end up next to each other.
    EnumResourceNames(module, type, CollectName, context);
    return TRUE;
}

void PrintEntry(HINSTANCE module, const Entry& entry, FILE* out) {
    const HRSRC found = FindResource(module, entry.name.empty() ? MAKEINTRESOURCE(entry.id) : entry.name.c_str(),
                                     entry.type.c_str());
    const DWORD size = SizeofResource(module, found);
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    // The quotes tell a resource named "12" from one with the id 12.
    const std::string id = entry.name.empty() ? std::to_string(entry.id) : "\"" + entry.name + "\"";
    std::fprintf(out, "%-8s %5s %6u:", entry.type.c_str(), id.c_str(), static_cast<unsigned>(size));
    // When the data cannot be locked, the line still shows type, id and size, without bytes.
    for (DWORD i = 0; bytes != nullptr && i < size; ++i) std::fprintf(out, " %02X", bytes[i]);
    std::fputc('\n', out);
}

}  // namespace

int ListModuleResources(const char* path, FILE* out) {
    const HINSTANCE module = LoadLibraryEx(path, 0, LOAD_LIBRARY_AS_DATAFILE);
    // Values below HINSTANCE_ERROR are error codes, not modules.
    if (module < HINSTANCE_ERROR) {
        std::fprintf(stderr, "vantello-info: %s: %s\n", path,
                     module == kModuleFileNotFound ? "no such file" : "not a module with resources");
        return 1;
    }
    std::vector<Entry> entries;
    // Gathered before printing because the heading states the number of resources.
    EnumResourceTypes(module, CollectType, &entries);
    char name[64] = "";
    GetModuleName(module, name, sizeof name);
    std::fprintf(out, "module \"%s\", description \"%s\", %zu resources\n", name, GetModuleDescription(module),
                 entries.size());
    for (const Entry& entry : entries) PrintEntry(module, entry, out);
    // PrintEntry looks each resource up in the module again, so it is freed only after the loop.
    FreeLibrary(module);
    return 0;
}
