// The process's one FreeType library instance.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vt::font {

// Initialised on first use; nullptr if FreeType cannot start, and
// std::bad_alloc when it had no memory to (the next call tries again).
FT_Library FreeTypeLibrary();

}  // namespace vt::font
