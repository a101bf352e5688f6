// vantello-render: renders a title file through the title plug-in's
// XGETVIDEO into host frames and writes them as PNG or raw pixels.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "encode_queue.h"
#include "frame_output.h"
#include "host_handles.h"
#include "host/file_errors.h"
#include "host/files.h"
#include "host/frames.h"
#include "host/memory.h"
#include "host/output_file.h"
#include "import_module.h"
#include "output_files.h"
#include "progress.h"
#include "render_options.h"
#include "title_diagnosis.h"

namespace {

// Draws a title once per requested frame into a single reused host frame and writes each result
// out. Render loads the module, checks the title with XGETINFO, settles the size, then repeats
// clear, draw, pick a stream and write. The title reference, host frame and output files are owned
// by local objects, so an early return through Fail releases them and drops uncommitted files.
// Named outputs appear only through the final Commit; standard output is written as it goes.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantello-render: %s\n", message.c_str());
    return kExitFailed;
}

// A file that passed the checks and still is not drawn: it changed since,
// or the drawing ran out of memory.
std::string WhyNotDrawn(const std::string& path, FrameUse frameUse) {
    const std::string fault = DiagnoseTitleFile(path, frameUse);
    return fault.empty() ? "XGETVIDEO could not draw it: not enough memory" : fault;
}

int16_t Short(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

void ClearPixels(FrameId frame) {
    Handle record = GetFrameBuffer(frame);
    // Leaves the header before the pixel offset alone, since it holds the bounds and row bytes
    // that the writers need.
    FillBytes(*record + kFramePixelsOffset, GetBlockSize(record) - kFramePixelsOffset, 0);
}

// A numbered PNG sequence keeps every file open until all are written (they
// appear together), a few descriptors each: the soft limit of open files
// (often 1,024) would end a sequence of a few hundred frames.
void AllowOpenFilesFor(bool numbered) {
    if (!numbered) return;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Whether each frame goes to a numbered file of its own: PNG frames, several,
// to a path that can have files beside it (a device, a FIFO or standard
// output by name gets them image after image, as "-" does).
bool NumberedFrames(const RenderOptions& options) {
    return options.format == OutputFormat::kPng && options.frames > 1 && options.output != "-" &&
           !IsWrittenDirectly(options.output);
}

// Where frame `index` (from 0) goes: standard output, or an output file.
FILE* StreamFor(const RenderOptions& options, bool numbered, int index, OutputFiles* files, std::string* error) {
    if (options.output == "-") return stdout;
    if (index == 0) return files->Open(numbered ? NumberedPath(options.output, 1) : options.output, error);
    if (!numbered) return nullptr;   // same stream as before
    return files->Open(NumberedPath(options.output, index + 1), error);
}

int Render(const RenderOptions& options) {
    ImportModule module;
    std::string error;
    if (!LoadImportModule(&module, &error)) return Fail(error);
    TitleFile title(options.title);
    if (title.ref == 0 || GetFileInfo(title.ref) == nullptr)
        return Fail(options.title + ": cannot be named as a file");
    // Everything the file's bytes can tell, the title's own frame included,
    // is checked before any frame is made.
    const FrameUse frameUse = options.width != 0 ? FrameUse::kGivenSize : FrameUse::kTitlesOwn;
    if (const std::string fault = DiagnoseTitleFile(options.title, frameUse); !fault.empty())
        return Fail(options.title + ": " + fault);
    uint8_t info[kClipInfoSize] = {};
    if (module.getInfo(title.ref, info) != 0)
        return Fail(options.title + ": XGETINFO could not read it");

    const int32_t width = options.width != 0 ? options.width : Short(info + 4) - Short(info);
    const int32_t height = options.height != 0 ? options.height : Short(info + 6) - Short(info + 2);
    if (width <= 0 || height <= 0 || width > kMaxOutputWidth || height > kMaxOutputHeight)
        return Fail(options.title + ": its frame of " + std::to_string(width) + " x " + std::to_string(height) +
                    " is beyond the limits of " + std::to_string(kMaxOutputWidth) + " x " +
                    std::to_string(kMaxOutputHeight) + " (give --size)");
    const RECT output{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    HostFrame frame(output);
    if (frame.id == 0)
        return Fail("not enough memory for a frame of " + std::to_string(width) + " x " + std::to_string(height));

    const bool numbered = NumberedFrames(options);
    AllowOpenFilesFor(numbered);
    OutputFiles files;
    FILE* stream = nullptr;
    Progress progress(options.frames, !options.quiet && isatty(STDERR_FILENO));
    // Frames are written in order: raw ones at once, PNG ones as their
    // encoding (several at a time, on other cores) is done.
    int written = 0;
    auto writeNext = [&](const uint8_t* bytes, size_t size) -> bool {
        if (FILE* next = StreamFor(options, numbered, written, &files, &error)) stream = next;
        else if (written == 0 || numbered)
            return false;
        if (!WriteWhole(stream, bytes, size)) {
            error = "cannot write " + options.output + ": " +
                    FileErrorReason(FileErrorOfErrno(errno), FileAction::kWriting);
            return false;
        }
        progress.Show(++written);
        return true;
    };
    EncodeQueue encoding(EncodeQueue::DefaultDepth(), options.pngLevel);
    auto writeOldestEncoded = [&]() -> bool {
        EncodedFrame encoded = encoding.PopOldest();
        if (!encoded.ok) {
            error = "cannot write " + options.output + ": " + encoded.error;
            return false;
        }
        return writeNext(encoded.bytes.data(), encoded.bytes.size());
    };
    for (int i = 0; i < options.frames; ++i) {
        ClearPixels(frame.id);
        if (module.getVideo(0, title.ref, frame.id, &output, 0, 0) != 0)
            return Fail(options.title + ": " + WhyNotDrawn(options.title, frameUse));
        FramePixels pixels;
        CopyFramePixels(*GetFrameBuffer(frame.id), &pixels);
        if (options.format == OutputFormat::kRaw) {
            if (!writeNext(pixels.bytes.data(), pixels.bytes.size())) return Fail(error);
            continue;
        }
        const AlphaUse alpha = FrameCarriesAlpha(frame.id) ? AlphaUse::kStraightAlpha : AlphaUse::kOpaque;
        if (encoding.Full() && !writeOldestEncoded()) return Fail(error);
        encoding.Push(std::move(pixels), alpha);
    }
    while (!encoding.Empty())
        if (!writeOldestEncoded()) return Fail(error);
    if (options.output == "-") {
        if (std::fflush(stdout) != 0) return Fail("cannot write to standard output");
        return 0;
    }
    return files.Commit(&error) ? 0 : Fail(error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kRenderUsage, stdout);
        return 0;
    }
    std::string error;
    const std::optional<RenderOptions> options = ParseRenderOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "vantello-render: %s (see --help)\n", error.c_str());
        return kExitUsage;
    }
    // What runs out of memory outside the drawing (the frame's copy, the
    // encoders' threads) ends the run with a message, not an abort.
    try {
        return Render(*options);
    } catch (const std::bad_alloc&) {
        return Fail("not enough memory to go on");
    } catch (const std::system_error& error) {
        return Fail(std::string("cannot go on: ") + error.what());
    }
}
