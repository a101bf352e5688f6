// Font families of the system: the default face for new preferences, and
// the list of faces a title names that are not installed.
#pragma once

#include "platform/types.h"
#include "text/missing_font_list.h"

#include <cstdint>

namespace text {

constexpr int16_t kPluginStringList = 19000;
constexpr int16_t kDefaultFaceString = 35;   // "Arial"
constexpr int16_t kFaceSeparatorString = 26; // ", "
constexpr int16_t kFaceOverflowString = 27;  // ", and more"
constexpr int16_t kMissingFontsTemplate = 19012;

// Fills `face` (room for 64 bytes) and `charSet`. `screenDC` serves the
// enumeration for system fonts of other character sets; with 0 the system
// font's face is taken and `charSet` is left as it was.
void FindDefaultFace(HDC screenDC, char* face, uint8_t* charSet);
// The same with the screen's DC.
void FindDefaultFace(char* face, uint8_t* charSet);

// Whether a family of that name is installed.
bool FontFamilyExists(HDC dc, const char* face);

// Walks the title's text objects (types 1 and 2) in order and lists the
// faces that are not installed, once per object that names one.
MissingFontList CollectMissingFonts(HDC screenDC, const uint8_t* title);
// The same with the screen's DC (nothing is listed when it cannot be had).
MissingFontList CollectMissingFonts(const uint8_t* title);

} // namespace text
