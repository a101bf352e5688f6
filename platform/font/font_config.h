// fontconfig's configuration for the font layer, started so that a start
// which ran out of memory is seen and tried again, not kept half-loaded.
#pragma once

#include <fontconfig/fontconfig.h>

namespace vt::font {

// The configuration every lookup uses, loaded and with its fonts built on
// the first call. Throws std::bad_alloc when the process has too little
// address space left to load it whole (fontconfig neither reports nor
// survives running out part way: it drops configuration files silently and
// later crashes matching against what it kept, and it writes font caches
// listing the faces it had no memory to read); the next call tries again.
FcConfig* FontConfig();

}  // namespace vt::font
