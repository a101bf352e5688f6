// Drawing a title for the frei0r source through the plug-in module.
#include "title_source.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "host/files.h"
#include "host/frames.h"
#include "host/memory.h"
#include "host_handles.h"
#include "import_module.h"

namespace {

// Turns a title file into the R G B A frame the host asks for and keeps it between calls. Render
// compares the file's present state and path with those of the last drawing and calls Draw only
// when they differ; otherwise it just copies the stored pixels. Draw gets the module, has it fill
// a host frame and converts that frame into pixels_. Loading and drawing happen under one
// process-wide lock, while the pixels belong to each instance.
constexpr uint8_t kOpaque = 255;
constexpr int kMaxFrameHeight = 32767;   // frame bounds are 16-bit

// The platform and the module are one per process and single-threaded: every
// instance draws under this lock.
std::mutex& DrawingLock() {
    static std::mutex lock;
    return lock;
}

// The folder this shared object was loaded from.
std::filesystem::path OwnFolder() {
    Dl_info info{};
    // Looking up this function's own address finds the shared object that holds it, not the host
    // program; without an answer the current folder serves.
    if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || info.dli_fname == nullptr) return ".";
    return std::filesystem::path(info.dli_fname).parent_path();
}

// The module, loaded on first use: installed beside the frei0r folder
// (lib/frei0r-1 and lib/vantello/plugins), or in the build's bin folder.
const ImportModule* Module(std::string* problem) {
    static ImportModule module;
    static std::string failure;
    // Runs once per process: a failed load is not tried again, and failure keeps the reason for
    // later callers.
    static const bool loaded = [] {
        const std::filesystem::path own = OwnFolder();
        return LoadImportModuleFrom({(own / ".." / "vantello" / "plugins").string(), (own / ".." / "bin").string(),
                                     own.string()},
                                    &module, &failure);
    }();
    if (!loaded) *problem = failure;
    return loaded ? &module : nullptr;
}

}  // namespace

TitleSource::FileState TitleSource::StateNow() const {
    FileState state;
    struct stat info {};
    // An empty path and a failing stat both give the default state, so a file that stays missing
    // does not count as changed.
    if (path_.empty() || ::stat(path_.c_str(), &info) != 0) return state;
    state.exists = true;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.size = info.st_size;
    // Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
    state.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return state;
}

bool TitleSource::Draw(std::string* problem) {
    // The failing returns below leave this transparent frame, because pixels_ is filled only after
    // a successful drawing.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    if (path_.empty()) {
        *problem = "no title file given (the parameter \"file\")";
        return false;
    }
    const ImportModule* module = Module(problem);
    if (module == nullptr) return false;
    TitleFile title(path_);
    if (title.ref == 0 || GetFileInfo(title.ref) == nullptr) {
        *problem = path_ + ": cannot be named as a file";
        return false;
    }
    // Must come before the casts to int16_t: a height of 40000 would turn into -25536 there.
    if (width_ > static_cast<unsigned>(kMaxFrameWidth) || height_ > static_cast<unsigned>(kMaxFrameHeight)) {
        *problem = "a frame of " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " is larger than titles are drawn (at most " + std::to_string(kMaxFrameWidth) + "x" +
                   std::to_string(kMaxFrameHeight) + ")";
        return false;
    }
    const RECT output{0, 0, static_cast<int16_t>(width_), static_cast<int16_t>(height_)};
    HostFrame frame(output);
    if (frame.id == 0) {
        *problem = "no memory for a frame of " + std::to_string(width_) + "x" + std::to_string(height_);
        return false;
    }
    Handle record = GetFrameBuffer(frame.id);
    // Clears the pixels only; the header before them has to survive, as FrameRowBytes reads it
    // below.
    FillBytes(*record + kFramePixelsOffset, GetBlockSize(record) - kFramePixelsOffset, 0);
    if (module->getVideo(0, title.ref, frame.id, &output, 0, 0) != 0) {
        *problem = path_ + ": not a title that can be drawn (missing, unreadable or damaged)";
        return false;
    }
    // The frame holds B G R A rows bottom-up; frei0r wants R G B A top-down,
    // opaque unless the title is transparent.
    const bool alpha = FrameCarriesAlpha(frame.id);
    const uint8_t* bytes = *record;
    const int32_t rowBytes = FrameRowBytes(bytes);
    for (unsigned y = 0; y < height_; ++y) {
        // With a height of 3, y = 0 reads stored row 2 and y = 2 reads row 0.
        const uint8_t* in = bytes + kFramePixelsOffset + static_cast<size_t>(height_ - 1 - y) * rowBytes;
        uint8_t* out = pixels_.data() + static_cast<size_t>(y) * width_ * 4;
        for (unsigned x = 0; x < width_; ++x, in += 4, out += 4) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            out[3] = alpha ? in[3] : kOpaque;
        }
    }
    return true;
}

void TitleSource::Render(uint8_t* out) {
    const size_t size = static_cast<size_t>(width_) * height_ * 4;
    const FileState now = StateNow();
    // The path is compared too, since two missing files have equal states.
    if (!drawn_ || now != drawnState_ || path_ != drawnPath_) {
        std::lock_guard lock(DrawingLock());
        pixels_.assign(size, 0);
        std::string problem;
        if (!Draw(&problem)) std::fprintf(stderr, "vantello frei0r source: %s\n", problem.c_str());
        drawn_ = true;
        // This state was read before drawing, so a file saved meanwhile differs at the next call
        // and is drawn again. A failure is recorded as well, which keeps its message from being
        // repeated for each frame.
        drawnState_ = now;
        drawnPath_ = path_;
    }
    std::memcpy(out, pixels_.data(), size);
}
