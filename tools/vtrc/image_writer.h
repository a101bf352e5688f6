// Lays compiled resources out as a resource image (kernel/resource_image.h).
#pragma once

#include <cstdint>
#include <vector>

#include "source_compiler.h"

namespace vtrc {

std::vector<uint8_t> BuildImage(const CompiledResources& compiled);

}  // namespace vtrc

namespace vtrc {

// Compiles one source straight to an image (for tests and small tools).
bool CompileToImage(const std::string& source, const std::string& file, std::vector<uint8_t>* image,
                    SourceError* error);

}  // namespace vtrc
