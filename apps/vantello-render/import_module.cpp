// Module loading through the dynamic loader. The platform kernel's
// LoadLibrary and GetProcAddress will take its place in LoadSymbols.
#include "import_module.h"

#include <dlfcn.h>

#include <filesystem>

namespace {

constexpr const char* kModuleName = "r-azod.vlx";

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : self.parent_path();
}

// Opens the module and finds the two entry points; the module stays loaded
// for the life of the process.
bool LoadSymbols(const std::string& path, ImportModule* module, std::string* error) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        *error = "cannot load " + path + (reason != nullptr ? std::string(": ") + reason : "");
        return false;
    }
    module->getInfo = reinterpret_cast<GetInfoEntry>(dlsym(handle, "XGETINFO"));
    module->getVideo = reinterpret_cast<GetVideoEntry>(dlsym(handle, "XGETVIDEO"));
    if (module->getInfo == nullptr || module->getVideo == nullptr) {
        *error = path + " has no XGETINFO or XGETVIDEO";
        return false;
    }
    return true;
}

}  // namespace

bool LoadImportModule(ImportModule* module, std::string* error) {
    return LoadSymbols((ExecutableFolder() / kModuleName).string(), module, error);
}
