// Surface: the storage shared by the 1-bit and 32-bit pixel surfaces.
#include "gdi/surface.h"

namespace gdi {

int SurfaceStride(int width, int bitsPerPixel) {
    const int bytes = (width * bitsPerPixel + 7) / 8;
    return (bytes + 1) & ~1;   // rows are word aligned, as GetObject reports them
}

Surface::Surface(int width, int height, int bitsPerPixel, int stride)
    : width_(width),
      height_(height),
      bitsPerPixel_(bitsPerPixel),
      stride_(stride),
      bits_(static_cast<size_t>(stride) * static_cast<size_t>(height), 0) {}

}  // namespace gdi
