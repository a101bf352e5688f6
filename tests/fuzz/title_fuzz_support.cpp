// The fuzz case: the reader must refuse a file or hand back a title whose
// records tile the block; XGETINFO and XGETVIDEO must agree with the reader
// and never touch memory outside what they were given.
#include "title_fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/record_check.h"
#include "document/title_file.h"
#include "document/title_format.h"
#include "host/files.h"
#include "host/frames.h"
#include "host/memory.h"
#include "plugin/import_exports.h"
#include "plugin/import_video.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "title fuzz case: %s\n", what);
    std::abort();
}

constexpr int16_t kFrameWidth = 24;
constexpr int16_t kFrameHeight = 18;

const std::string& CasePath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder != nullptr ? folder : "/tmp") + "/vt-title-fuzz-" +
               std::to_string(getpid()) + ".vnt";
    }();
    return path;
}

FrameId Frame() {
    static FrameId frame = [] {
        FrameId id = 0;
        const RECT bounds{0, 0, kFrameWidth, kFrameHeight};
        if (NewFrame(&id, &bounds) != 0) Fault("no frame");
        return id;
    }();
    return frame;
}

bool WriteCase(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(CasePath().c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// The reader's verdict: whether it accepted the file.
bool ReadAndCheck(FileRef ref) {
    const int16_t number = OpenFile(ref, kOpenForReading);
    if (number < 0) Fault("the case file does not open");
    Handle title = nullptr;
    const int16_t result = title::ReadTitleFile(number, &title);
    CloseFile(ref);
    if (result != 0) {
        if (title != nullptr) Fault("a refused title was handed back");
        return false;
    }
    if (title::CheckTitle(*title, GetBlockSize(title)) != title::TitleCheck::kGood) Fault("an accepted title does not tile");
    if (title::ReadShort(*title + title::kHdrReservedWord) != 0) Fault("the reserved word was not cleared");
    DisposeBlock(title);
    return true;
}

// Renderers that touch the first and last byte of each record they are
// handed, so a record reaching past the block shows under AddressSanitizer.
void LookAtRecord(const RenderContext& context) {
    const uint8_t* record = context.object;
    const int32_t length = title::ReadLong(record + title::kObjLength);
    if (length < title::kCommonSize) Fault("a renderer got a record shorter than the common part");
    volatile uint8_t last = record[length - 1];
    (void)last;
}

const ObjectRenderers kLookers{
    LookAtRecord, LookAtRecord, LookAtRecord,
    [](const RenderContext& context, int16_t) -> int16_t {
        LookAtRecord(context);
        return 0;
    },
};

}  // namespace

void FuzzTitleBytes(const uint8_t* data, size_t size, FuzzDrawing drawing) {
    // The in-memory check alone, on the raw bytes.
    (void)title::CheckTitle(data, static_cast<int32_t>(size > INT32_MAX ? INT32_MAX : size));
    if (!WriteCase(data, size)) return;
    const FileRef ref = NewFileRef(CasePath().c_str());
    if (ref == 0) Fault("no file reference");
    const FrameId frame = Frame();   // made once, before the blocks are counted
    const int32_t blocks = LiveBlockCount();
    const bool accepted = ReadAndCheck(ref);

    uint8_t info[22] = {};
    const int16_t infoResult = XGETINFO(ref, info);
    // XGETINFO reads only the header: it answers for every file that starts
    // with a title tag, and so for every title the reader accepts.
    const bool titleHeader = size >= static_cast<size_t>(title::kHeaderSize) &&
                             title::ReadLong(data + title::kHdrTag) == title::kTitleTag;
    if ((infoResult == kInfoDone) != titleHeader) Fault("XGETINFO disagrees with the header");
    if (accepted && infoResult != kInfoDone) Fault("XGETINFO refuses a title the reader accepts");

    // Output sizes from the first byte, so the mapping is fuzzed too.
    const int16_t scale = size > 0 ? static_cast<int16_t>(1 + data[0] % 3) : 1;
    const RECT output{0, 0, static_cast<int16_t>(kFrameWidth / scale), static_cast<int16_t>(kFrameHeight / scale)};
    const int16_t videoResult = drawing == FuzzDrawing::kRenderers
                                    ? XGETVIDEO(0, ref, frame, &output, 0, 0)
                                    : ImportVideo(ref, frame, &output, kLookers);
    if ((videoResult == kVideoDone) != accepted) Fault("XGETVIDEO disagrees with the reader");
    if (LiveBlockCount() != blocks) Fault("a block was left behind");
    ReleaseFileRef(ref);
    unlink(CasePath().c_str());
}
