// vantello-thumbnail: the file manager's picture of a title file, drawn by
// the title plug-in's XGETVIDEO at the title's proportions, its longer side
// the size asked for, written as a PNG (transparent where the title is).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame_output.h"
#include "host_handles.h"
#include "host/file_errors.h"
#include "host/files.h"
#include "host/frames.h"
#include "host/memory.h"
#include "host/output_file.h"
#include "import_module.h"
#include "thumbnail_options.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Thumbnails are kept in a cache: small files matter more than the moment saved.
constexpr int kThumbnailPngLevel = 6;

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantello-thumbnail: %s\n", message.c_str());
    return kExitFailed;
}

int16_t Short(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// The title's width and height scaled so the longer one is `size` (each at least 1).
void FitInto(int size, int width, int height, int* outWidth, int* outHeight) {
    if (width >= height) {
        *outWidth = size;
        *outHeight = std::max(1, static_cast<int>((static_cast<int64_t>(height) * size + width / 2) / width));
    } else {
        *outHeight = size;
        *outWidth = std::max(1, static_cast<int>((static_cast<int64_t>(width) * size + height / 2) / height));
    }
}

// The PNG through an OutputFile: a regular file is replaced only once it is
// whole (a full disk keeps the thumbnail there was), a device is written and
// stays one, a read-only file is refused. 0 or a host file error.
int16_t WriteOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
    OutputFile output;
    if (const int16_t error = output.Open(path)) return error;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(output.Descriptor(), bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? FileErrorOfErrno(errno) : kIoError;
        done += static_cast<size_t>(put);
    }
    return output.Commit();
}

int Thumbnail(const ThumbnailOptions& options) {
    ImportModule module;
    std::string error;
    if (!LoadImportModule(&module, &error)) return Fail(error);
    TitleFile title(options.input);
    if (title.ref == 0 || GetFileInfo(title.ref) == nullptr) return Fail(options.input + ": cannot be named as a file");
    uint8_t info[kClipInfoSize] = {};
    if (module.getInfo(title.ref, info) != 0) return Fail(options.input + ": not a readable title file");
    const int titleWidth = Short(info + 4) - Short(info);
    const int titleHeight = Short(info + 6) - Short(info + 2);
    if (titleWidth <= 0 || titleHeight <= 0) return Fail(options.input + ": its frame is empty");
    int width = 0, height = 0;
    FitInto(options.size, titleWidth, titleHeight, &width, &height);
    const RECT output{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    HostFrame frame(output);
    if (frame.id == 0) return Fail("no memory for a frame of " + std::to_string(width) + "x" + std::to_string(height));
    Handle record = GetFrameBuffer(frame.id);
    FillBytes(*record + kFramePixelsOffset, GetBlockSize(record) - kFramePixelsOffset, 0);
    if (module.getVideo(0, title.ref, frame.id, &output, 0, 0) != 0)
        return Fail(options.input + ": XGETVIDEO could not draw it");
    const AlphaUse alpha = FrameCarriesAlpha(frame.id) ? AlphaUse::kStraightAlpha : AlphaUse::kOpaque;
    FramePixels pixels;
    CopyFramePixels(*record, &pixels);
    std::vector<uint8_t> png;
    if (!EncodePng(pixels, alpha, kThumbnailPngLevel, &png, &error)) return Fail(error);
    if (const int16_t failed = WriteOutput(options.output, png))
        return Fail("cannot write " + options.output + ": " + FileErrorReason(failed, FileAction::kWriting));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kThumbnailUsage, stdout);
        return 0;
    }
    std::string error;
    const std::optional<ThumbnailOptions> options = ParseThumbnailOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "vantello-thumbnail: %s\n%s", error.c_str(), kThumbnailUsage);
        return kExitUsage;
    }
    return Thumbnail(*options);
}
