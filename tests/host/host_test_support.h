// Test support for the host services: a scratch folder, and picture and
// title fixture files written into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosttest {

// A fresh folder under the build tree, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes bytes to a file; false on failure.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A width × height picture whose pixel (x, y) has the colour colorAt(x, y)
// (0x00RRGGBB), written as PNG or as JPEG (quality 100, no subsampling).
using ColorAt = uint32_t (*)(int x, int y);
bool WritePng(const std::string& path, int width, int height, ColorAt colorAt);
bool WriteJpeg(const std::string& path, int width, int height, ColorAt colorAt);
// A file starting with the title tag.
bool WriteTitleStub(const std::string& path);

}  // namespace hosttest

namespace hosttest {

// Compiles resource source text, writes it into `folder` and opens it as the
// current resource file; -1 on failure. Close it with CloseResFile.
int16_t OpenCompiledResources(const std::string& folder, const std::string& source);

}  // namespace hosttest
