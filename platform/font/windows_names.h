// The table of Windows family names and the installed families that stand in
// for them.
#pragma once

#include <span>
#include <string_view>

namespace vt::font {

struct WindowsFamilyAlias {
    std::string_view windowsName;
    std::string_view installedFamily;
};

// Ordered: the first entry whose installed family is present wins when
// several Windows names map to one family.
std::span<const WindowsFamilyAlias> WindowsFamilyAliases();

}  // namespace vt::font
