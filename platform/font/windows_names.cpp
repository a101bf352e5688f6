// Windows family names mapped to installed families: the metric-compatible
// Liberation faces for the core Windows fonts and the IPA faces for the
// Japanese ones (both fixed-pitch "MS" faces and their proportional "P" forms;
// the Japanese spellings of the names are in CP932, as a Japanese system
// stores them).
#include "font/windows_names.h"

#include <array>

namespace vt::font {

namespace {

constexpr std::array kAliases = {
    WindowsFamilyAlias{"Arial", "Liberation Sans", Offered::Yes},
    WindowsFamilyAlias{"Helvetica", "Liberation Sans", Offered::No},
    WindowsFamilyAlias{"Helv", "Liberation Sans", Offered::No},
    WindowsFamilyAlias{"MS Sans Serif", "Liberation Sans", Offered::No},
    WindowsFamilyAlias{"System", "Liberation Sans", Offered::No},
    WindowsFamilyAlias{"Times New Roman", "Liberation Serif", Offered::Yes},
    WindowsFamilyAlias{"Times", "Liberation Serif", Offered::No},
    WindowsFamilyAlias{"Tms Rmn", "Liberation Serif", Offered::No},
    WindowsFamilyAlias{"MS Serif", "Liberation Serif", Offered::No},
    WindowsFamilyAlias{"Courier New", "Liberation Mono", Offered::Yes},
    WindowsFamilyAlias{"Courier", "Liberation Mono", Offered::No},
    WindowsFamilyAlias{"MS Gothic", "IPAGothic", Offered::Yes},
    WindowsFamilyAlias{"\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", "IPAGothic", Offered::No},
    WindowsFamilyAlias{"MS PGothic", "IPAPGothic", Offered::Yes},
    WindowsFamilyAlias{"MS UI Gothic", "IPAPGothic", Offered::Yes},
    WindowsFamilyAlias{"MS Mincho", "IPAMincho", Offered::Yes},
    WindowsFamilyAlias{"MS PMincho", "IPAPMincho", Offered::Yes},
    WindowsFamilyAlias{"\x82\x6C\x82\x72 \x96\xBE\x92\xA9", "IPAMincho", Offered::No},
};

}  // namespace

std::span<const WindowsFamilyAlias> WindowsFamilyAliases() { return kAliases; }

}  // namespace vt::font
