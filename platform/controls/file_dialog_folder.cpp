// Folder listings, type filters and typed names of the file dialogs.
#include "controls/file_dialog_folder.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace controls {

namespace fs = std::filesystem;

std::vector<FileType> ParseFileFilter(const char* filter) {
    std::vector<FileType> types;
    if (filter == nullptr) return types;
    // Pairs of strings, each ended by a zero, the whole by an empty string.
    while (*filter != '\0') {
        FileType type;
        type.text = filter;
        filter += type.text.size() + 1;
        const std::string patterns = filter;
        filter += patterns.size() + 1;
        size_t start = 0;
        while (start <= patterns.size()) {
            const size_t end = std::min(patterns.find(';', start), patterns.size());
            if (end > start) type.patterns.push_back(patterns.substr(start, end - start));
            start = end + 1;
        }
        types.push_back(std::move(type));
        if (patterns.empty()) break;   // a text without its patterns ends the list
    }
    return types;
}

bool MatchesAnyPattern(const std::string& name, const std::vector<std::string>& patterns) {
    if (patterns.empty()) return true;
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        // "*.*" means every file, as it does in the dialogs of old, dotted or not.
        if (pattern == "*.*") return true;
        return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
    });
}

FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns) {
    FolderListing listing;
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) return listing;
    listing.readable = true;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kindError;
        if (it->is_directory(kindError)) listing.folders.push_back(name);
        else if (MatchesAnyPattern(name, patterns)) listing.files.push_back(name);
    }
    std::sort(listing.files.begin(), listing.files.end());
    std::sort(listing.folders.begin(), listing.folders.end());
    if (fs::path(folder).lexically_normal() != fs::path(folder).root_path()) listing.folders.insert(listing.folders.begin(), "..");
    return listing;
}

std::string ParentFolder(const std::string& folder) {
    const fs::path path = fs::path(folder).lexically_normal();
    if (path == path.root_path()) return path.string();
    fs::path parent = path.has_filename() ? path.parent_path() : path.parent_path().parent_path();
    return parent.empty() ? path.root_path().string() : parent.string();
}

std::string InFolder(const std::string& folder, const std::string& name) {
    const fs::path joined = (fs::path(folder) / name).lexically_normal();
    std::string text = joined.string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

TypedName ReadTypedName(const std::string& typed, const std::string& folder, const char* defaultExtension) {
    TypedName result;
    if (typed.empty()) return result;
    const std::string whole = typed[0] == '/' ? fs::path(typed).lexically_normal().string() : InFolder(folder, typed);
    std::error_code error;
    if (fs::is_directory(whole, error)) {
        result.kind = TypedName::Kind::kFolder;
        result.path = whole;
        return result;
    }
    const fs::path asTyped(typed);
    const std::string name = asTyped.filename().string();
    if (name.find_first_of("*?") != std::string::npos) {
        result.kind = TypedName::Kind::kPattern;
        result.pattern = name;
        const std::string typedFolder = asTyped.parent_path().string();
        result.path = typedFolder.empty() ? folder
                      : typedFolder[0] == '/' ? fs::path(typedFolder).lexically_normal().string()
                                              : InFolder(folder, typedFolder);
        return result;
    }
    result.kind = TypedName::Kind::kFile;
    result.path = whole;
    if (defaultExtension != nullptr && *defaultExtension != '\0' && !fs::path(name).has_extension())
        result.path += std::string(".") + defaultExtension;
    return result;
}

}  // namespace controls
