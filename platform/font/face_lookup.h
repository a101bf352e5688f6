// Finding installed font files by family name through fontconfig, with the
// Windows family names a title may carry mapped to installed faces that a
// Windows user would accept in their place (metric-compatible where any is).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace vt::font {

enum class Slant { Upright, Italic };

struct FaceFile {
    std::string path;
    int index = 0;            // face index inside a collection file
    std::string family;       // the installed family fontconfig chose
    int weight = 400;         // Windows weight of the face itself (400, 700, ...)
    Slant slant = Slant::Upright;
    bool hasJapanese = false;  // covers the characters of the Shift-JIS set
};

// The installed family a Windows family name stands for ("Arial" →
// "Liberation Sans"), or the name itself when no mapping is known. A leading
// "@" (the vertical form of a face) is not part of the name here.
std::string InstalledFamilyFor(std::string_view windowsFamily);

// The installed face file that best matches the family at the weight and
// slant; a Shift-JIS request that lands on a face without Japanese
// characters falls back to a Japanese face, as the Windows font mapper
// prefers the character set over the name. Nothing when fontconfig finds no
// face at all.
std::optional<FaceFile> MatchFace(std::string_view windowsFamily, int weight, Slant slant,
                                  BYTE charset);

// Whether a family of this name (or of the installed family it maps to) is
// installed, without substitution.
bool IsFamilyInstalled(std::string_view windowsFamily);

struct FamilyEntry {
    std::string name;        // as a title names it: a Windows name or an installed family
    bool hasJapanese = false;
};

// Every family a user can choose: the Windows TrueType names whose
// stand-ins are installed, then the installed families in alphabetical order.
std::vector<FamilyEntry> ListFamilies();

}  // namespace vt::font
