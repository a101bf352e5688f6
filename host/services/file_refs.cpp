// File references: one per path, counted, each with its host file record.
#include <array>
#include <filesystem>
#include <map>
#include <mutex>

#include "host/files.h"
#include "services/file_table.h"

namespace {

// Gives each distinct path one small number and counts its holders. NewFileRef normalises the path
// and either adds a holder to the existing entry or makes a new one, and ReleaseFileRef drops the
// entry with its last holder, after its open files have been abandoned. One mutex guards the
// table.
struct FileEntry {
    std::string path;
    int32_t retains = 1;
    std::array<uint8_t, kHostFileRecordSize> record{};
};

struct RefTable {
    std::mutex mutex;
    std::map<FileRef, FileEntry> entries;
    FileRef lastIssued = 0;
};

RefTable& Table() {
    static RefTable* table = new RefTable;   // outlives every static destructor
    return *table;
}

// Two spellings of a path name one file: "a/../b" and "./b" are the same.
std::string NormalPath(const char* path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return {};
    // This works on the text alone and follows no symbolic links, so a link and its target get two
    // references.
    return absolute.lexically_normal().string();
}

// Searches onward from the last number issued and wraps from INT16_MAX to 1, so a released number
// is not reused at once. 0 means none is free.
FileRef NextFreeRef(const RefTable& table) {
    FileRef candidate = table.lastIssued;
    for (int tries = 0; tries < INT16_MAX; ++tries) {
        candidate = static_cast<FileRef>(candidate >= INT16_MAX ? 1 : candidate + 1);
        if (table.entries.count(candidate) == 0) return candidate;
    }
    return 0;
}

}  // namespace

namespace host_files {

std::optional<std::string> PathOf(FileRef ref) {
    RefTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.entries.find(ref);
    if (found == table.entries.end()) return std::nullopt;
    return found->second.path;
}

}  // namespace host_files

uint8_t* GetFileInfo(FileRef ref) {
    RefTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.entries.find(ref);
    // Map entries do not move when others come or go, so the pointer holds until this reference is
    // erased.
    return found != table.entries.end() ? found->second.record.data() : nullptr;
}

FileRef NewFileRef(const char* path) {
    if (path == nullptr || *path == '\0') return 0;
    std::string normal = NormalPath(path);
    if (normal.empty()) return 0;
    RefTable& table = Table();
    std::lock_guard lock(table.mutex);
    for (auto& [ref, entry] : table.entries) {
        if (entry.path == normal) {
            ++entry.retains;
            return ref;
        }
    }
    const FileRef ref = NextFreeRef(table);
    if (ref == 0) return 0;
    // The new entry starts with one retain, which belongs to the caller.
    table.entries[ref].path = std::move(normal);
    table.lastIssued = ref;
    return ref;
}

void RetainFileRef(FileRef ref) {
    RefTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.entries.find(ref);
    if (found != table.entries.end()) ++found->second.retains;
}

void ReleaseFileRef(FileRef ref) {
    {
        RefTable& table = Table();
        std::lock_guard lock(table.mutex);
        const auto found = table.entries.find(ref);
        if (found == table.entries.end() || --found->second.retains > 0) return;
    }
    // Called without the table's lock. The entry stays in place meanwhile, so its number cannot be
    // issued again while files are still being closed under it.
    host_files::AbandonOpenFiles(ref);
    RefTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.entries.find(ref);
    // Checked again because NewFileRef may have revived the entry while the lock was free.
    if (found != table.entries.end() && found->second.retains <= 0) table.entries.erase(found);
}

const char* GetFileRefPath(FileRef ref) {
    RefTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.entries.find(ref);
    return found != table.entries.end() ? found->second.path.c_str() : nullptr;
}
