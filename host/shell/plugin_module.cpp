// Loading a plug-in module and finding its exports by name.
#include "plugin_module.h"

#include "host/window_frames.h"
#include "platform/kernel.h"

namespace {

constexpr int16_t kWepFreeLibrary = 0;   // WEP's exit code when the library is freed

template <typename Entry>
Entry Export(HINSTANCE instance, const char* name) {
    // A name the module does not export gives null. The cast checks nothing, so the entry type
    // must match the export's real signature.
    return reinterpret_cast<Entry>(GetProcAddress(instance, name));
}

}  // namespace

PluginModule::~PluginModule() { Unload(); }

bool PluginModule::Load(const PluginRegistration& registration, std::string* error) {
    // The old module goes first, so after a failed load none is loaded.
    Unload();
    const HINSTANCE instance = LoadLibrary(registration.path.c_str());
    if (instance < HINSTANCE_ERROR) {
        *error = registration.path + ": cannot be loaded";
        return false;
    }
    xNew = Export<XNewEntry>(instance, "XNEW");
    xDispose = Export<XDisposeEntry>(instance, "XDISPOSE");
    xMessage = Export<XMessageEntry>(instance, "XMESSAGE");
    wep = Export<WepEntry>(instance, "WEP");
    xGetInfo = Export<XGetInfoEntry>(instance, "XGETINFO");
    xGetVideo = Export<XGetVideoEntry>(instance, "XGETVIDEO");
    // Only these three are required; the others may stay null and are tested before use, as in
    // ExportFrame and Unload.
    if (xNew == nullptr || xDispose == nullptr || xMessage == nullptr) {
        *error = registration.path + ": has no XNEW, XDISPOSE or XMESSAGE";
        FreeLibrary(instance);
        xNew = nullptr;
        xDispose = nullptr;
        xMessage = nullptr;
        return false;
    }
    // Set only once the required exports are found, so Loaded() stays false after a failure.
    registration_ = registration;
    instance_ = instance;
    // Title clips are drawn (as backgrounds, in the bin) by the plug-in's own renderer.
    RegisterTitleVideoProc(xGetVideo);
    return true;
}

void PluginModule::Unload() {
    // Makes a repeated call do nothing, so the destructor can follow an explicit Unload without a
    // second WEP.
    if (instance_ == 0) return;
    // The renderer is withdrawn and WEP called while the module's code is still loaded; after
    // FreeLibrary those pointers would lead nowhere.
    RegisterTitleVideoProc(nullptr);
    if (wep != nullptr) wep(kWepFreeLibrary);
    FreeLibrary(instance_);
    instance_ = 0;
    xNew = nullptr;
    xDispose = nullptr;
    xMessage = nullptr;
    wep = nullptr;
    xGetInfo = nullptr;
    xGetVideo = nullptr;
}
