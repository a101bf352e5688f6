// vantello-info: prints what the title plug-in's XGETINFO reports for a title
// file, as one JSON object; with --resources, lists a module's resources.
#include <cstdio>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "host/files.h"
#include "host/frames.h"
#include "import_module.h"
#include "resource_listing.h"
#include "title_diagnosis.h"

namespace {

// Reports on one title as JSON, or hands a module file to the resource listing. DescribeTitle
// loads the plug-in module, makes a file reference, calls getInfo and prints its results through
// Report. Only then does it test whether the title can really be drawn, so the object appears on
// standard output even when the exit status is 1. The reason for a failure goes to standard error.
constexpr const char* kUsage =
    "usage: vantello-info TITLE\n"
    "       vantello-info --resources FILE\n"
    "\n"
    "Prints, as one JSON object, what the title plug-in's XGETINFO reports for TITLE:\n"
    "  result               XGETINFO's result (0: a title)\n"
    "  frame                the title's frame: left, top, right, bottom\n"
    "  info_long_8          the clip information's long at offset 8\n"
    "  info_short_12        its short at offset 12\n"
    "  info_short_14        its short at offset 14\n"
    "  file_byte_322        byte 322 of the host's file record\n"
    "  file_byte_325        byte 325 of the host's file record\n"
    "  file_byte_331_bit_0  bit 0 of byte 331 of the host's file record\n"
    "With --resources, lists the resources of a module or resource file.\n"
    "The object is printed whatever XGETINFO answers. Exit status 0 for a title;\n"
    "1 with a one-line message when TITLE cannot be read or is not a title that\n"
    "XGETVIDEO can draw; 2 for wrong arguments.\n";

constexpr int kExitNotATitle = 1;
constexpr int kExitUsage = 2;

// Low byte first, then read as signed: the bytes FE FF give 65534, which becomes -2.
int16_t Short(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
// Each byte is made unsigned before shifting, because a top byte of 80 or more shifted by 24 does
// not fit a signed int.
int32_t Long(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// XGETINFO checks only the header; a title is usable when XGETVIDEO, which
// reads and checks the whole file, can draw it (into a one-pixel frame).
bool DrawsAsTitle(const ImportModule& module, FileRef ref) {
    const RECT onePixel{0, 0, 1, 1};
    FrameId frame = 0;
    if (NewFrame(&frame, &onePixel) != 0) return false;
    // The result is kept in a variable so that the frame is disposed of whether or not the drawing
    // worked.
    const bool drawn = module.getVideo(0, ref, frame, &onePixel, 0, 0) == 0;
    DisposeFrame(frame);
    return drawn;
}

// Why a file is no usable title: what its bytes show, else (XGETVIDEO
// failed all the same) the memory it ran out of.
std::string UnusableReason(const char* path) {
    // kGivenSize matches the test in DrawsAsTitle, which supplies its own frame size instead of
    // using the title's.
    const std::string fault = DiagnoseTitleFile(path, FrameUse::kGivenSize);
    return fault.empty() ? "XGETVIDEO could not draw it: not enough memory" : fault;
}

// The ordered JSON type keeps the keys in the order they are added here. The callers' buffers must
// reach at least offset 15 in info and byte 331 in fileRecord.
nlohmann::ordered_json Report(int16_t result, const uint8_t* info, const uint8_t* fileRecord) {
    nlohmann::ordered_json json;
    json["result"] = result;
    json["frame"] = {{"left", Short(info)}, {"top", Short(info + 2)},
                     {"right", Short(info + 4)}, {"bottom", Short(info + 6)}};
    json["info_long_8"] = Long(info + 8);
    json["info_short_12"] = Short(info + 12);
    json["info_short_14"] = Short(info + 14);
    json["file_byte_322"] = fileRecord[322];
    json["file_byte_325"] = fileRecord[325];
    // Keeps the lowest bit alone: a byte of 83 hexadecimal is reported as 1, one of 82 as 0.
    json["file_byte_331_bit_0"] = fileRecord[331] & 1;
    return json;
}

int DescribeTitle(const char* path) {
    ImportModule module;
    std::string error;
    if (!LoadImportModule(&module, &error)) {
        std::fprintf(stderr, "vantello-info: %s\n", error.c_str());
        return kExitNotATitle;
    }
    const FileRef ref = NewFileRef(path);
    // A reference of 0 means none was made, so it is not looked up; both failures end in the same
    // message.
    uint8_t* fileRecord = ref != 0 ? GetFileInfo(ref) : nullptr;
    if (fileRecord == nullptr) {
        std::fprintf(stderr, "vantello-info: %s: cannot be named as a file\n", path);
        return kExitNotATitle;
    }
    // Zeroed first, so that fields getInfo leaves unfilled are printed as 0 and not as stray
    // memory.
    uint8_t info[kClipInfoSize] = {};
    const int16_t result = module.getInfo(ref, info);
    std::printf("%s\n", Report(result, info, fileRecord).dump().c_str());
    // A non-zero result already settles the matter, and the trial drawing is skipped.
    const bool usable = result == 0 && DrawsAsTitle(module, ref);
    if (!usable) std::fprintf(stderr, "vantello-info: %s: %s\n", path, UnusableReason(path).c_str());
    // The reference has to last until here, as the trial drawing above uses it.
    ReleaseFileRef(ref);
    return usable ? 0 : kExitNotATitle;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--resources") == 0)
        return ListModuleResources(argv[2], stdout);
    // A leading dash is taken for an option, so "--resources" without a file ends here with status
    // 2. A title whose name starts with a dash can be given as "./-name".
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("vantello-info: want one TITLE (see --help)\n", stderr);
        return kExitUsage;
    }
    return DescribeTitle(argv[1]);
}
