// A title file as a video source: the frames a frei0r host asks for, drawn
// by the title plug-in module's XGETVIDEO (never a second renderer) at the
// host's frame size, RGBA8888 rows top to bottom. The title is drawn once
// and again only when its file changes (it does not move in time); a file
// that is missing or no title gives transparent frames and one message on
// standard error for as long as it stays so.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class TitleSource {
public:
    TitleSource(unsigned width, unsigned height) : width_(width), height_(height) {}
    void SetFile(const std::string& path) { path_ = path; }
    const std::string& File() const { return path_; }
    // Writes width × height pixels to `out` (4 bytes each, R G B A).
    void Render(uint8_t* out);

private:
    // What tells one version of the file from another.
    struct FileState {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const FileState&) const = default;
    };
    FileState StateNow() const;
    // Draws the title into pixels_; false with the reason when it cannot.
    bool Draw(std::string* problem);

    unsigned width_;
    unsigned height_;
    std::string path_;
    std::string drawnPath_;
    FileState drawnState_;
    bool drawn_ = false;
    std::vector<uint8_t> pixels_;
};
