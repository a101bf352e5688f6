// XGETINFO: the clip information of a title file, from its 40-byte header.
// Only the tag is checked here; XGETVIDEO reads and checks the whole title.
#include <cstring>

#include "document/title_format.h"
#include "host/files.h"
#include "host/memory.h"
#include "plugin/clip_info.h"
#include "plugin/import_exports.h"

namespace {

void ClearClipInfo(uint8_t* info) {
    title::WriteRect(info + clip_info::kFrame, RECT{0, 0, 0, 0});
    title::WriteLong(info + clip_info::kColorsLong, 0);
    title::WriteShort(info + clip_info::kDepthShort, 0);
}

// Reads the 40-byte header from the start of the file; false when the read
// fails or the file does not start with the title tag.
bool ReadHeader(int16_t fileNumber, uint8_t* header) {
    if (SetFilePosition(fileNumber, kFromStart, 0) != 0) return false;
    int32_t count = title::kHeaderSize;
    if (ReadFile(fileNumber, &count, header) != 0) return false;
    return title::ReadLong(header + title::kHdrTag) == title::kTitleTag;
}

}  // namespace

VT_EXPORT int16_t XGETINFO(int16_t fileRef, uint8_t* clipInfo) {
    uint8_t* hostRecord = GetFileInfo(fileRef);
    if (hostRecord == nullptr || clipInfo == nullptr) return kInfoFailed;
    ClearClipInfo(clipInfo);
    const int16_t number = OpenFile(fileRef, kOpenForReading);
    if (number < 0) return kInfoFailed;

    uint8_t header[title::kHeaderSize];
    int16_t result = kInfoFailed;
    if (ReadHeader(number, header)) {
        std::memcpy(clipInfo + clip_info::kFrame, header + title::kHdrFrame, 8);
        title::WriteShort(clipInfo + clip_info::kDepthShort, clip_info::kReadDepth);
        title::WriteLong(clipInfo + clip_info::kColorsLong, clip_info::kReadColors);
        const uint8_t reserved = header[title::kHdrReservedByte];
        hostRecord[clip_info::kHostWrittenByPlugin] = reserved == 0 ? 1 : 0;
        hostRecord[clip_info::kHostReservedCopy] = reserved;
        hostRecord[clip_info::kHostFlags] &= static_cast<uint8_t>(~clip_info::kHostFlagBit);
        result = kInfoDone;
    }
    CloseFile(fileRef);
    title::WriteShort(clipInfo + clip_info::kFlagShort, clip_info::kFlag);
    std::memcpy(hostRecord + clip_info::kHostCopy, clipInfo, clip_info::kSize);
    return result;
}
