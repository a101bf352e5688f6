// The process's one FreeType library instance.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vt::font {

// Initialised on first use; nullptr if FreeType cannot start.
FT_Library FreeTypeLibrary();

}  // namespace vt::font
