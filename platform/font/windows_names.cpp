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
    WindowsFamilyAlias{"Arial", "Liberation Sans"},
    WindowsFamilyAlias{"Helvetica", "Liberation Sans"},
    WindowsFamilyAlias{"Helv", "Liberation Sans"},
    WindowsFamilyAlias{"MS Sans Serif", "Liberation Sans"},
    WindowsFamilyAlias{"System", "Liberation Sans"},
    WindowsFamilyAlias{"Times New Roman", "Liberation Serif"},
    WindowsFamilyAlias{"Times", "Liberation Serif"},
    WindowsFamilyAlias{"Tms Rmn", "Liberation Serif"},
    WindowsFamilyAlias{"MS Serif", "Liberation Serif"},
    WindowsFamilyAlias{"Courier New", "Liberation Mono"},
    WindowsFamilyAlias{"Courier", "Liberation Mono"},
    WindowsFamilyAlias{"MS Gothic", "IPAGothic"},
    WindowsFamilyAlias{"\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E", "IPAGothic"},
    WindowsFamilyAlias{"MS PGothic", "IPAPGothic"},
    WindowsFamilyAlias{"MS UI Gothic", "IPAPGothic"},
    WindowsFamilyAlias{"MS Mincho", "IPAMincho"},
    WindowsFamilyAlias{"MS PMincho", "IPAPMincho"},
    WindowsFamilyAlias{"\x82\x6C\x82\x72 \x96\xBE\x92\xA9", "IPAMincho"},
};

}  // namespace

std::span<const WindowsFamilyAlias> WindowsFamilyAliases() { return kAliases; }

}  // namespace vt::font
