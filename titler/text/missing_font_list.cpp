// Building the list of missing faces.
#include "text/missing_font_list.h"

#include <cstring>

namespace text {
namespace {

// Text that does not fit is cut, with one byte kept for the terminator.
void AppendText(MissingFontList* list, const char* text) {
    const size_t used = std::strlen(list->text);
    const size_t room = sizeof(list->text) - 1 - used;
    const size_t length = strnlen(text, room);
    std::memcpy(list->text + used, text, length);
    list->text[used + length] = '\0';
}

} // namespace

void AddMissingFace(MissingFontList* list, const char* face, const char* separator,
                    const char* overflow) {
    // Read before the flag is set, so the first face gets no separator.
    const bool hadMissing = list->anyMissing;
    list->anyMissing = true;
    const size_t needed =
        std::strlen(face) + std::strlen(list->text) + (hadMissing ? std::strlen(separator) : 0);
    // With a 10-character overflow text the sum must stay below 240: 230 characters, a 2-character
    // separator and a face of 7 make 239 and fit, while a face of 8 does not.
    if (static_cast<int>(needed) < kMissingListLimit - static_cast<int>(std::strlen(overflow))) {
        if (hadMissing)
            AppendText(list, separator);
        AppendText(list, face);
    } else if (!list->moreAdded) {
        list->moreAdded = true;
        AppendText(list, overflow);
    }
}

} // namespace text
