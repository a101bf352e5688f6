// Export Frame: the active title rendered by the plug-in (XGETVIDEO) at a
// chosen size and written as a PNG through an OutputFile (aside and renamed
// over a regular file, directly to a device, through a link).
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/file_errors.h"
#include "host/output_file.h"
#include "platform/dialogs.h"

#include "clip_thumbnails.h"
#include "editor_shell.h"

namespace {

constexpr int kRgbaChannels = 4;

// Straight-alpha RGBA rows from 0xAARRGGBB pixels.
bool WritePng(int fd, int width, int height, const std::vector<uint32_t>& pixels) {
    // The stream gets a duplicate descriptor, so the fclose at the end closes only that copy and
    // the caller's descriptor stays open for the Commit that follows in ExportFrame.
    const int copy = ::dup(fd);
    FILE* out = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
    if (out == nullptr) {
        if (copy >= 0) ::close(copy);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    std::vector<png_byte> row(static_cast<size_t>(width) * kRgbaChannels);
    // libpng reports an error by jumping back here with a nonzero value, which skips the block
    // with `written` still false and goes on to the cleanup. The row buffer is built before this
    // point, so a jump passes over no constructor or destructor of it.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                png_byte* rgba = &row[static_cast<size_t>(x) * kRgbaChannels];
                // Each cast keeps the low eight bits: 0x80FF4000 becomes the bytes FF, 40, 00, 80.
                rgba[0] = static_cast<png_byte>(p >> 16);
                rgba[1] = static_cast<png_byte>(p >> 8);
                rgba[2] = static_cast<png_byte>(p);
                rgba[3] = static_cast<png_byte>(p >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Closing flushes the buffered bytes, so a full disk may show only here. The fclose stands
    // first in the condition so that the stream is closed even when the drawing failed.
    return std::fclose(out) == 0 && written;
}

}  // namespace

bool EditorShell::ExportFrame(HWND title, const std::string& path, int width, int height, std::string* error) {
    const FileRef file = FileOf(title);
    if (title == 0 || file == 0) {
        *error = "no Title window is open";
        return false;
    }
    if (plugin_.xGetInfo == nullptr || plugin_.xGetVideo == nullptr) {
        *error = "the plug-in cannot render titles";
        return false;
    }
    uint8_t info[kClipInfoRecordSize] = {};
    if (plugin_.xGetInfo(file, info) != 0) {
        *error = "the title's file cannot be read (save it first)";
        return false;
    }
    // Joins two bytes, low one first, into a signed value: 0x80, 0x02 gives 640, and 0xFF, 0xFF
    // gives -1.
    auto shortAt = [&info](int offset) { return static_cast<int16_t>(info[offset] | (info[offset + 1] << 8)); };
    // A width or height of zero or less is taken from the title's own frame, each by itself: with
    // a frame of 0, 0, 640, 480, a request of 320 by 0 renders 320 by 480.
    if (width <= 0) width = shortAt(4) - shortAt(0);
    if (height <= 0) height = shortAt(6) - shortAt(2);
    std::vector<uint32_t> pixels;
    // Rendering comes before the output is opened, so a title that cannot be drawn leaves the
    // target path untouched.
    if (!RenderTitleFrame(plugin_, file, width, height, &pixels)) {
        *error = "the title cannot be drawn at " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // A failed export leaves no half file.
    OutputFile output;
    // A FIFO nobody reads fails at once: the editor must not wait for a reader.
    int16_t result = output.Open(path, FifoReader::kRequired);
    // Cleared so that a value found after WritePng does not stem from an earlier call; a failure
    // that sets no errno is reported as kIoError.
    errno = 0;
    if (result == 0 && !WritePng(output.Descriptor(), width, height, pixels))
        result = errno != 0 ? FileErrorOfErrno(errno) : kIoError;
    if (result == 0) result = output.Commit();
    if (result != 0) {
        *error = "cannot write " + path + ": " + FileErrorReason(result, FileAction::kWriting);
        return false;
    }
    return true;
}

void EditorShell::TellExportFailed(const std::string& problem) {
    lastProblem_ = problem;
    // The problem comes without a closing full stop, since one is added here.
    lastAlert_ = "The frame could not be exported: " + problem + ".";
    MessageBox(frame_, lastAlert_.c_str(), "Export Frame", MB_OK | MB_ICONEXCLAMATION);
}
