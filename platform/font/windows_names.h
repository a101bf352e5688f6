// The table of Windows family names and the installed families that stand in
// for them.
#pragma once

#include <span>
#include <string_view>

namespace vt::font {

// Whether a name is offered among the families a user can choose: the
// TrueType faces of Windows are; the names of its old raster and screen
// fonts only resolve when a title or a stock font asks for them.
enum class Offered { Yes, No };

struct WindowsFamilyAlias {
    std::string_view windowsName;
    std::string_view installedFamily;
    Offered offered;
};

// Ordered: the first entry whose installed family is present wins when
// several Windows names map to one family.
std::span<const WindowsFamilyAlias> WindowsFamilyAliases();

}  // namespace vt::font
