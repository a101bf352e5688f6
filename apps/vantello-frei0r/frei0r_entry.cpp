// vantello.so: the frei0r source plug-in. One parameter, "file", the title's
// path; the frame size is the host's. Each f0r_update gives the title drawn
// by the title plug-in module (title_source.h).
// frei0r.h declares the entry points without C linkage of its own.
extern "C" {
#include <frei0r.h>
}

#include <cstdio>
#include <new>
#include <string>

#include "title_source.h"

#define VT_FREI0R_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kFileParameter = 0;
constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;

// The string f0r_get_param_value hands out, kept with the instance.
struct Instance {
    Instance(unsigned width, unsigned height) : source(width, height) {}
    TitleSource source;
    std::string fileValue;
};

}  // namespace

VT_FREI0R_EXPORT int f0r_init() { return 1; }
VT_FREI0R_EXPORT void f0r_deinit() {}

VT_FREI0R_EXPORT void f0r_get_plugin_info(f0r_plugin_info_t* info) {
    info->name = "vantello";
    info->author = "Vantello";
    info->plugin_type = F0R_PLUGIN_TYPE_SOURCE;
    info->color_model = F0R_COLOR_MODEL_RGBA8888;
    info->frei0r_version = FREI0R_MAJOR_VERSION;
    info->major_version = kMajorVersion;
    info->minor_version = kMinorVersion;
    info->num_params = 1;
    info->explanation = "A Vantello title file (*.vnt) as a source, with its transparency";
}

VT_FREI0R_EXPORT void f0r_get_param_info(f0r_param_info_t* info, int index) {
    if (index != kFileParameter) return;
    info->name = "file";
    info->type = F0R_PARAM_STRING;
    info->explanation = "The title file's path";
}

VT_FREI0R_EXPORT f0r_instance_t f0r_construct(unsigned int width, unsigned int height) {
    if (width == 0 || height == 0) return nullptr;
    return new (std::nothrow) Instance(width, height);
}

VT_FREI0R_EXPORT void f0r_destruct(f0r_instance_t instance) { delete static_cast<Instance*>(instance); }

VT_FREI0R_EXPORT void f0r_set_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
    if (instance == nullptr || param == nullptr || index != kFileParameter) return;
    const char* value = *static_cast<f0r_param_string*>(param);
    static_cast<Instance*>(instance)->source.SetFile(value ? value : "");
}

VT_FREI0R_EXPORT void f0r_get_param_value(f0r_instance_t instance, f0r_param_t param, int index) {
    if (instance == nullptr || param == nullptr || index != kFileParameter) return;
    auto* self = static_cast<Instance*>(instance);
    self->fileValue = self->source.File();
    *static_cast<f0r_param_string*>(param) = const_cast<char*>(self->fileValue.c_str());
}

VT_FREI0R_EXPORT void f0r_update(f0r_instance_t instance, double, const uint32_t*, uint32_t* outframe) {
    if (instance == nullptr || outframe == nullptr) return;
    // Nothing may unwind into the host: without memory for the frame the
    // host's frame is left as it is.
    try {
        static_cast<Instance*>(instance)->source.Render(reinterpret_cast<uint8_t*>(outframe));
    } catch (const std::bad_alloc&) {
        std::fputs("vantello frei0r source: no memory for the frame\n", stderr);
    }
}
