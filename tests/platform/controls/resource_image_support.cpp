// Test support: compiling resources and loading them as a data module.
#include "resource_image_support.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "image_writer.h"
#include "platform/kernel.h"

namespace ctltest {

HINSTANCE LoadCompiledResources(const std::string& sourcePath, const std::string& imagePath, std::string* error) {
    std::ifstream in(sourcePath, std::ios::binary);
    const std::string source(std::istreambuf_iterator<char>(in), {});
    std::vector<uint8_t> image;
    vtrc::SourceError failure;
    if (source.empty() || !vtrc::CompileToImage(source, sourcePath, &image, &failure)) {
        *error = source.empty() ? "cannot read " + sourcePath : failure.Describe();
        return 0;
    }
    // Tests run in parallel processes that make the same image: each writes
    // its own file and renames it into place, so none reads a half-written one.
    const std::string written = imagePath + "." + std::to_string(::getpid());
    std::ofstream(written, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                   static_cast<std::streamsize>(image.size()));
    if (std::rename(written.c_str(), imagePath.c_str()) != 0) {
        std::remove(written.c_str());
        *error = "cannot write " + imagePath;
        return 0;
    }
    const HINSTANCE module = LoadLibraryEx(imagePath.c_str(), 0, LOAD_LIBRARY_AS_DATAFILE);
    if (module < HINSTANCE_ERROR) {
        *error = "the image did not load";
        return 0;
    }
    return module;
}

void FreeCompiledResources(HINSTANCE module) { FreeLibrary(module); }

}  // namespace ctltest
