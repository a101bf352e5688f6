// Module loading through the platform kernel, as the host loads plug-ins.
#include "import_module.h"

#include <cstdlib>
#include <filesystem>

#include "platform/kernel.h"

namespace {

// Finds the plug-in module on disk, loads it and looks up its two entry points by name.
// LoadImportModule supplies the folders that suit a program, and LoadImportModuleFrom does the
// search for any list of folders.
constexpr const char* kModuleName = "r-azod.vlx";

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link is no error to the caller: the current folder is used instead.
    return error ? std::filesystem::path(".") : self.parent_path();
}

}  // namespace

bool LoadImportModuleFrom(const std::vector<std::string>& folders, ImportModule* module, std::string* error) {
    std::vector<std::filesystem::path> candidates;
    // A variable set to nothing counts as unset. Its folder is only the first candidate, so the
    // others are still tried when it lacks the module.
    if (const char* chosen = std::getenv("VANTELLO_PLUGIN_DIR"); chosen != nullptr && *chosen != '\0')
        candidates.emplace_back(chosen);
    for (const std::string& folder : folders) candidates.emplace_back(folder);
    std::error_code ignored;
    // If no folder holds the module, this first choice is the path that the error message names.
    std::filesystem::path path = candidates.empty() ? kModuleName : candidates.front() / kModuleName;
    for (const std::filesystem::path& folder : candidates) {
        if (std::filesystem::is_regular_file(folder / kModuleName, ignored)) {
            // Tidies the text of the path: "/usr/bin/../lib/vantello/plugins" becomes
            // "/usr/lib/vantello/plugins".
            path = (folder / kModuleName).lexically_normal();
            break;
        }
    }
    // The module stays loaded for the life of the process.
    const HINSTANCE instance = LoadLibrary(path.c_str());
    if (instance < HINSTANCE_ERROR) {
        *error = "cannot load " + path.string() + (instance == kModuleFileNotFound ? ": no such file" : "");
        return false;
    }
    // The cast checks nothing, so both function types must match what the module exports.
    module->getInfo = reinterpret_cast<GetInfoEntry>(GetProcAddress(instance, "XGETINFO"));
    module->getVideo = reinterpret_cast<GetVideoEntry>(GetProcAddress(instance, "XGETVIDEO"));
    if (module->getInfo == nullptr || module->getVideo == nullptr) {
        *error = path.string() + " has no XGETINFO or XGETVIDEO";
        return false;
    }
    return true;
}

bool LoadImportModule(ImportModule* module, std::string* error) {
    const std::filesystem::path program = ExecutableFolder();
    return LoadImportModuleFrom({(program / ".." / "lib" / "vantello" / "plugins").string(), program.string()}, module,
                                error);
}
