// The FreeType library instance, made once and kept for the process: faces
// outlive any one caller through the realised-font cache.
#include "font/ft_library.h"

#include <new>

namespace vt::font {

FT_Library FreeTypeLibrary() {
    static FT_Library library = nullptr;
    if (library) return library;
    FT_Library made = nullptr;
    const FT_Error error = FT_Init_FreeType(&made);
    if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();   // a later call tries again
    if (error == 0) library = made;
    return library;
}

}  // namespace vt::font
