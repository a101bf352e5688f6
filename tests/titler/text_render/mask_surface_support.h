// A mask and frame set up as an import call makes them, for drawing real
// text in the tests.
#pragma once

#include "host/frames.h"
#include "host/memory.h"
#include "platform/types.h"
#include "render/render_context.h"

#include <cstdint>
#include <vector>

namespace text_render_test {

class MaskSurface {
  public:
    // A mask for width × height output pixels; the frame is that size too,
    // or frameWidth × frameHeight when given (a host frame larger than the
    // output area the mask was made for).
    MaskSurface(int16_t width, int16_t height, int16_t frameWidth = 0, int16_t frameHeight = 0);
    ~MaskSurface();
    MaskSurface(const MaskSurface&) = delete;
    MaskSurface& operator=(const MaskSurface&) = delete;

    // The context of one object, unmapped (null title and output rectangles).
    RenderContext Context(const uint8_t* record) const;
    // Mask bit (x, y) of the bits buffer: 1 where a glyph covers it.
    bool Covered(int x, int y) const;
    // Bounding box of the covered bits buffer pixels; empty when none.
    RECT CoveredBox() const;
    void ClearBits();
    std::vector<uint8_t> Bits() const;
    std::vector<uint8_t> FramePixels() const;
    RECT frameRect() const;
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    const RECT& maskRect() const { return maskRect_; }
    Handle bits() const { return bits_; }
    int32_t rowBytes() const { return rowBytes_; }

  private:
    RECT maskRect_{};
    FrameId frame_ = 0;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
    Handle bits_ = nullptr;
    int32_t rowBytes_ = 0;
    int32_t background_ = 0;
};

} // namespace text_render_test
