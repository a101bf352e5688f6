// Starting fontconfig by hand (create, parse, build, make current), each
// step checked, after making sure the address space it needs is there.
#include "font/font_config.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include "font/address_space.h"

// FcConfigSetCurrent takes a reference of its own from 2.14 on (before,
// it took over the caller's), which the release below relies on.
static_assert(FC_VERSION >= 21400, "fontconfig 2.14 or later");

namespace vt::font {

namespace {

// Loading the configuration files and reading valid caches takes well under
// 1 MB; this leaves room for allocator growth on top.
constexpr std::uintmax_t kStartHeadroomBytes = 4u << 20;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

struct StrListDeleter {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};
using StrListPtr = std::unique_ptr<FcStrList, StrListDeleter>;

void RequireAddressSpaceFor(std::uintmax_t bytes) {
    if (!HasAddressSpaceFor(bytes)) throw std::bad_alloc();
}

// The largest file under the configuration's font folders: building the
// font list maps each font file whose folder has no valid cache whole, one
// at a time, and a file it cannot map is left out of the cache it writes.
std::uintmax_t LargestFontFileBytes(FcConfig* config) {
    std::uintmax_t largest = 0;
    StrListPtr dirs(FcConfigGetFontDirs(config));
    if (!dirs) throw std::bad_alloc();
    while (FcChar8* dir = FcStrListNext(dirs.get())) {
        std::error_code error;
        std::filesystem::recursive_directory_iterator it(
            reinterpret_cast<const char*>(dir),
            std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code sizeError;
            if (!it->is_regular_file(sizeError)) continue;
            const std::uintmax_t size = it->file_size(sizeError);
            if (!sizeError && size > largest) largest = size;
        }
    }
    return largest;
}

// A configuration with its fonts, made current; throws std::bad_alloc
// without changing anything when a step fails, or finds no fonts in font
// folders that hold files (which is what running out part way looks like).
// A machine with no font files at all starts with an empty font list.
FcConfig* StartConfig() {
    RequireAddressSpaceFor(kStartHeadroomBytes);
    ConfigPtr config(FcConfigCreate());
    if (!config || !FcConfigParseAndLoad(config.get(), nullptr, FcTrue)) throw std::bad_alloc();
    const std::uintmax_t largestFontFile = LargestFontFileBytes(config.get());
    RequireAddressSpaceFor(kStartHeadroomBytes + largestFontFile);
    if (!FcConfigBuildFonts(config.get())) throw std::bad_alloc();
    const FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetSystem);
    const bool noFonts = !fonts || fonts->nfont == 0;
    if (noFonts && largestFontFile > 0) throw std::bad_alloc();
    // Current as well, so nothing that asks fontconfig for its own
    // configuration loads a second one unchecked. Being current holds a
    // reference of its own, which FcFini releases at exit; ours goes now.
    if (!FcConfigSetCurrent(config.get())) throw std::bad_alloc();
    FcConfig* current = config.get();
    config.reset();
    return current;
}

}  // namespace

FcConfig* FontConfig() {
    // Started once even when two threads ask first at the same time.
    static std::mutex starting;
    const std::lock_guard<std::mutex> hold(starting);
    static FcConfig* started = nullptr;
    if (started) return started;
    started = StartConfig();
    // fontconfig keeps its start-up allocations until FcFini; release them
    // at exit so leak checkers see a clean process. No pattern of ours
    // outlives a call.
    std::atexit(FcFini);
    return started;
}

}  // namespace vt::font
