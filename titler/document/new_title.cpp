// The new, empty title. NewClearBlock leaves every field not set here 0.
#include "document/new_title.h"

#include "document/title_format.h"

namespace title {

Handle NewTitle(const NewTitleSettings& settings) {
    Handle title = NewClearBlock(kHeaderSize);
    if (title == nullptr) return nullptr;
    uint8_t* header = *title;
    WriteLong(header + kHdrTag, kTitleTag);
    // With no records the header is the whole block. CheckTitle compares this field with the real
    // size, so code that adds or removes records has to keep it in step.
    WriteLong(header + kHdrTotalSize, kHeaderSize);
    WriteShort(header + kHdrObjectCount, 0);
    // The frame starts at the origin, so its right and bottom edges equal the width and height.
    WriteRect(header + kHdrFrame, RECT{0, 0, settings.width, settings.height});
    WriteLong(header + kHdrBackground, settings.background);
    WriteLong(header + kHdrSafeBackground, settings.safeBackground);
    header[kHdrTransparent] = settings.transparent;
    header[kHdrShowSafeTitles] = settings.showSafeTitles;
    header[kHdrSafeColors] = settings.safeColors;
    WriteShort(header + kHdrReservedWord, 0);
    WriteShort(header + kHdrVersion, kFormatVersion);
    return title;
}

}  // namespace title
