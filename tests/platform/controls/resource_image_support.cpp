// Test support: compiling resources and loading them as a data module.
#include "resource_image_support.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "image_writer.h"
#include "platform/kernel.h"

namespace ctltest {

// Reads a resource source, compiles it in memory, writes the image to disk and loads that file as
// data. The caller releases the module with FreeCompiledResources.
HINSTANCE LoadCompiledResources(const std::string& sourcePath, const std::string& imagePath, std::string* error) {
    std::ifstream in(sourcePath, std::ios::binary);
    const std::string source(std::istreambuf_iterator<char>(in), {});
    std::vector<uint8_t> image;
    vtrc::SourceError failure;
    // A file that cannot be opened also leaves the string empty, so both cases give the same
    // error.
    if (source.empty() || !vtrc::CompileToImage(source, sourcePath, &image, &failure)) {
        *error = source.empty() ? "cannot read " + sourcePath : failure.Describe();
        return 0;
    }
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadLibraryEx opens it.
    std::ofstream(imagePath, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                      static_cast<std::streamsize>(image.size()));
    const HINSTANCE module = LoadLibraryEx(imagePath.c_str(), 0, LOAD_LIBRARY_AS_DATAFILE);
    // Values below HINSTANCE_ERROR are error codes, not modules.
    if (module < HINSTANCE_ERROR) {
        *error = "the image did not load";
        return 0;
    }
    return module;
}

void FreeCompiledResources(HINSTANCE module) { FreeLibrary(module); }

}  // namespace ctltest
