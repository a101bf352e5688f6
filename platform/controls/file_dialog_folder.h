// Private to the controls part: what the file dialogs show of a folder and
// how a typed name is read, apart from the dialog itself.
#pragma once

#include <string>
#include <vector>

namespace controls {

// The types of an OPENFILENAME filter ("text\0patterns\0...\0").
struct FileType {
    std::string text;
    std::vector<std::string> patterns;   // from "*.png;*.jpg"
};
std::vector<FileType> ParseFileFilter(const char* filter);

// Whether a file name matches one of the patterns (* and ?, letters in either case).
bool MatchesAnyPattern(const std::string& name, const std::vector<std::string>& patterns);

// The folder's entries as the lists show them, each sorted: files matching
// the patterns, and the subfolders (".." first unless it is the root).
// Names starting with "." are left out.
struct FolderListing {
    bool readable = false;
    std::vector<std::string> files;
    std::vector<std::string> folders;
};
FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns);

// What a name typed in the dialog means, read against the folder shown.
struct TypedName {
    enum class Kind { kNothing, kFolder, kPattern, kFile } kind = Kind::kNothing;
    std::string path;   // kFolder, kFile: the whole path, "." and ".." resolved
    std::string pattern;   // kPattern: the name part, with the folder (if any) in path
};
TypedName ReadTypedName(const std::string& typed, const std::string& folder, const char* defaultExtension);

// A folder's parent, and a name inside a folder.
std::string ParentFolder(const std::string& folder);
std::string InFolder(const std::string& folder, const std::string& name);

}  // namespace controls
