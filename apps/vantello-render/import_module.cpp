// Module loading through the platform kernel, as the host loads plug-ins.
#include "import_module.h"

#include <filesystem>

#include "platform/kernel.h"

namespace {

// Finds the plug-in next to the running program, loads it and looks up its two entry points by
// name. A caller may use the pointers only after LoadImportModule has returned true.
constexpr const char* kModuleName = "r-azod.vlx";

std::filesystem::path ExecutableFolder() {
    // The error_code overload keeps a failed link lookup from throwing; the current folder is used
    // instead.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : self.parent_path();
}

}  // namespace

bool LoadImportModule(ImportModule* module, std::string* error) {
    const std::string path = (ExecutableFolder() / kModuleName).string();
    // The module stays loaded for the life of the process.
    const HINSTANCE instance = LoadLibrary(path.c_str());
    if (instance < HINSTANCE_ERROR) {
        *error = "cannot load " + path + (instance == kModuleFileNotFound ? ": no such file" : "");
        return false;
    }
    module->getInfo = reinterpret_cast<GetInfoEntry>(GetProcAddress(instance, "XGETINFO"));
    module->getVideo = reinterpret_cast<GetVideoEntry>(GetProcAddress(instance, "XGETVIDEO"));
    // Both are required, since callers call them without a null check.
    if (module->getInfo == nullptr || module->getVideo == nullptr) {
        *error = path + " has no XGETINFO or XGETVIDEO";
        return false;
    }
    return true;
}
