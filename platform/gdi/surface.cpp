// Surface: the storage shared by the 1-bit and 32-bit pixel surfaces.
#include "gdi/surface.h"

#include <utility>

namespace gdi {

int SurfaceStride(int width, int bitsPerPixel) {
    const int bytes = (width * bitsPerPixel + 7) / 8;
    return (bytes + 1) & ~1;   // rows are word aligned, as GetObject reports them
}

Surface::Surface(int width, int height, int bitsPerPixel, int stride, PixelBuffer bits)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), stride_(stride), bits_(std::move(bits)) {}

}  // namespace gdi
