// The FreeType library instance, made once and kept for the process: faces
// outlive any one caller through the realised-font cache.
#include "font/ft_library.h"

namespace vt::font {

FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

}  // namespace vt::font
