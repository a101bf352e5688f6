// The list of missing faces shown when a title is opened: faces joined by
// a separator, cut short by an overflow text once it would grow too long.
#pragma once

namespace text {

constexpr int kMissingListSize = 256;
constexpr int kMissingListLimit = 250; // the list stays below this, overflow text included

struct MissingFontList {
    char text[kMissingListSize] = {};
    bool anyMissing = false;
    bool moreAdded = false;
};

// Adds one missing face to the list: behind the separator when the list
// already has one, or the overflow text once when the list would grow too long.
void AddMissingFace(MissingFontList* list, const char* face, const char* separator,
                    const char* overflow);

} // namespace text
