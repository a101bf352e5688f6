// Plug-in discovery: module files of the plug-in folder and their
// registration resources, read as data (LOAD_LIBRARY_AS_DATAFILE).
#include "plugin_registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/kernel.h"

namespace {

// Finds plug-in modules and collects what each one registers. DiscoverPlugins takes the paths from
// FindPluginModules and calls ReadPluginRegistration for each, which opens a DataModule and reads
// its resources through ResourceReaders. ReadFileTypes comes first: it can reject the module, and
// it stores the handler that ReadName looks for. ReadName and ReadStringList only add optional
// fields. A reader points into the module's memory, so it must not outlive its DataModule.
constexpr int kRegistrationId = 1000;

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // The link names the running executable whatever the current folder is. If it cannot be read,
    // the current folder stands in.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : self.parent_path();
}

// Reads a resource's fields in order; any read past the end marks it bad.
class ResourceReader {
public:
    ResourceReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    // Little-endian: the bytes 34 12 give 0x1234. A failed read gives 0, so callers can read all
    // their fields and test Good() once at the end.
    uint16_t Word() {
        if (!Have(2)) return 0;
        const uint16_t v = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    // A four-character code, stored as a little-endian long.
    uint32_t Code() {
        if (!Have(4)) return 0;
        uint32_t v = 0;
        // The last byte goes in first and ends up highest: 31 6C 74 54 gives 0x54746C31, which is
        // "Ttl1" from the high byte down.
        for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at_ + static_cast<size_t>(i)];
        at_ += 4;
        return v;
    }
    std::string Text() {
        // The terminator is searched for within the resource only, so building the string below
        // cannot run past its end. Text does not look at earlier failures, so its result counts
        // only while Good() holds.
        const void* end = at_ < size_ ? std::memchr(bytes_ + at_, 0, size_ - at_) : nullptr;
        if (end == nullptr) {
            bad_ = true;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_ + at_));
        at_ += text.size() + 1;
        return text;
    }
    bool Good() const { return !bad_; }

private:
    bool Have(size_t n) {
        // The mark stays set: after one failed read the later Word and Code calls return 0 and do
        // not move, even if their bytes would fit.
        if (at_ + n > size_) bad_ = true;
        return !bad_;
    }
    const uint8_t* bytes_;
    size_t size_;
    size_t at_ = 0;
    bool bad_ = false;
};

// A module opened as a data file, freed at the end of the scope.
class DataModule {
public:
    explicit DataModule(const std::string& path)
        : module_(LoadLibraryEx(path.c_str(), 0, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~DataModule() {
        if (Loaded()) FreeLibrary(module_);
    }
    // A copy would free the same handle twice.
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;
    // LoadLibraryEx returns an error code below HINSTANCE_ERROR when it fails, and such a value
    // must not reach FreeLibrary.
    bool Loaded() const { return module_ >= HINSTANCE_ERROR; }
    std::optional<ResourceReader> Resource(const char* type) const {
        HRSRC found = FindResource(module_, MAKEINTRESOURCE(kRegistrationId), type);
        if (found == 0) return std::nullopt;
        const void* bytes = LockResource(LoadResource(module_, found));
        if (bytes == nullptr) return std::nullopt;
        return ResourceReader(static_cast<const uint8_t*>(bytes), SizeofResource(module_, found));
    }

private:
    HINSTANCE module_;
};

bool ReadFileTypes(const DataModule& module, PluginRegistration* out, std::string* error) {
    std::optional<ResourceReader> xref = module.Resource("XREF");
    std::optional<ResourceReader> xrff = module.Resource("XRFF");
    if (!xref || !xrff) {
        *error = "no XREF or XRFF 1000 resource";
        return false;
    }
    // Read only to step over it, as are the other Word calls whose result is dropped.
    xref->Word();
    const uint16_t entries = xref->Word();
    out->fileType = xref->Code();
    out->handler = xref->Code();
    xrff->Word();
    const uint32_t filterType = xrff->Code();
    out->filterText = xrff->Text();
    out->pattern = xrff->Text();
    // One test covers all the reads above. Both resources must name the same file type, and XREF
    // must count at least one entry; only its first is used.
    if (!xref->Good() || !xrff->Good() || entries == 0 || filterType != out->fileType) {
        *error = "damaged XREF or XRFF 1000 resource";
        return false;
    }
    return true;
}

// The name: OVRD's entry for the handler, else TEXT 1000.
void ReadName(const DataModule& module, PluginRegistration* out) {
    if (std::optional<ResourceReader> ovrd = module.Resource("OVRD")) {
        ovrd->Word();
        const uint16_t entries = ovrd->Word();
        // Entries vary in length, so each is read whole to reach the next. The first one for the
        // handler wins, and a count larger than the data ends the loop through Good().
        for (uint16_t i = 0; i < entries && ovrd->Good(); ++i) {
            const uint32_t handler = ovrd->Code();
            ovrd->Word();
            std::string name = ovrd->Text();
            if (ovrd->Good() && handler == out->handler) {
                out->name = std::move(name);
                return;
            }
        }
    }
    // Reached when OVRD is absent, damaged or has no entry for the handler. If TEXT does not help
    // either, the name stays empty.
    if (std::optional<ResourceReader> text = module.Resource("TEXT")) {
        text->Word();
        std::string name = text->Text();
        if (text->Good()) out->name = std::move(name);
    }
}

void ReadStringList(const DataModule& module, PluginRegistration* out) {
    if (std::optional<ResourceReader> lists = module.Resource("STR#")) {
        lists->Word();
        const uint16_t entries = lists->Word();
        const uint16_t list = lists->Word();
        // Otherwise stringList keeps its 0.
        if (lists->Good() && entries > 0) out->stringList = list;
    }
}

}  // namespace

std::string PluginFolder() {
    // A variable that is set but empty counts as not set.
    if (const char* chosen = std::getenv(kPluginFolderVariable); chosen != nullptr && *chosen != '\0') return chosen;
    const std::filesystem::path program = ProgramFolder();
    const std::filesystem::path installed = program / ".." / "lib" / "vantello" / "plugins";
    std::error_code error;
    // Normalizing removes the step up by text alone: /opt/v/bin/../lib/vantello/plugins becomes
    // /opt/v/lib/vantello/plugins.
    if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
    return program.string();
}

std::vector<std::string> FindPluginModules(const std::string& folder) {
    std::vector<std::string> modules;
    std::error_code error;
    // With the error argument an unreadable folder yields an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The extension is compared exactly, so a file ending in .VLX is passed over.
        if (entry.path().extension() == kPluginExtension && entry.is_regular_file(error))
            modules.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting makes the order of discovery repeatable.
    std::sort(modules.begin(), modules.end());
    return modules;
}

std::optional<PluginRegistration> ReadPluginRegistration(const std::string& path, std::string* error) {
    DataModule module(path);
    if (!module.Loaded()) {
        *error = "cannot be read as a module";
        return std::nullopt;
    }
    PluginRegistration registration;
    registration.path = path;
    if (!ReadFileTypes(module, &registration, error)) return std::nullopt;
    ReadName(module, &registration);
    ReadStringList(module, &registration);
    return registration;
}

std::vector<PluginRegistration> DiscoverPlugins(const std::string& folder, std::vector<std::string>* skipped) {
    std::vector<PluginRegistration> found;
    for (const std::string& path : FindPluginModules(folder)) {
        std::string error;
        if (std::optional<PluginRegistration> registration = ReadPluginRegistration(path, &error)) {
            found.push_back(std::move(*registration));
        } else if (skipped != nullptr) {
            // A module that cannot be read does not stop the search.
            skipped->push_back(path + ": " + error);
        }
    }
    return found;
}
