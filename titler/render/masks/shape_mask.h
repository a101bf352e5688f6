// Stage 2, masks (masks/): takes a figure in mask coordinates (4 × the
// output) and gives a 1-bit mask bitmap and the bits buffer the coverage
// counts read, plus the cells the figure surely covers whole.
// Drawing one shape, line or polygon white on black into the mask bitmap
// with the GDI, and refreshing the bits buffer the compositors read.
#pragma once

#include <cstdint>

#include "host/memory.h"
#include "platform/types.h"
#include "render/objects/mask_geometry.h"

// The mask bitmap and its bits buffer, as every drawing call receives them.
struct MaskSurfaceRef {
    Handle bits;              // bits buffer; null: no refresh
    int32_t rowBytes;
    const RECT* maskRect;
    HDC dc;
    HBITMAP bitmap;
    // The bitmap's own bits when the composites read them in place; then a
    // refresh has nothing to copy. Null: refreshes copy into the buffer.
    const uint8_t* inPlace = nullptr;
};

// type: 3 line (shape = start point as left/top, end point as right/bottom),
// 4 to 9 rectangles, rounded rectangles and ovals. clear: cleared to 0 first,
// or null. corner: before the × 4. Pen sizes in mask pixels. Refreshes the
// first rows of the bits buffer: down to clear's bottom, or without one the
// larger of the shape's top and bottom.
void DrawShapeMask(int16_t type, const render::MaskRect& shape, const render::MaskRect* clear,
                   const MaskSurfaceRef& mask, POINT corner, int32_t penWidth, int32_t penHeight);
// type 11 filled with Polygon, type 10 stroked with Polyline. Refreshes down
// to clear's bottom, or without one the mask rectangle's bottom.
void DrawPolygonMask(int16_t type, const render::MaskPoint* points, int32_t count, const render::MaskRect* clear,
                     const MaskSurfaceRef& mask, int32_t penWidth, int32_t penHeight);
// Fills r with the black brush.
void ClearMask(HDC dc, const render::MaskRect& r);
// Copies the first `rows` rows of the mask bitmap into the bits buffer
// (never more than the bitmap holds); nothing when the mask is read in place.
void RefreshMaskBits(const MaskSurfaceRef& mask, int32_t rows);

// Copies chosen rows of the mask bitmap into the same rows of the bits
// buffer, through a scratch bitmap of the mask's width (BitBlt, then
// GetBitmapBits), so a refresh costs the rows it needs rather than every row
// from the top.
class MaskRowReader {
public:
    MaskRowReader(const MaskSurfaceRef& mask, int32_t bandRows);
    ~MaskRowReader();
    MaskRowReader(const MaskRowReader&) = delete;
    MaskRowReader& operator=(const MaskRowReader&) = delete;

    bool Ready() const { return bitmap_ != 0; }
    // Rows [top, bottom), clipped to the bitmap.
    void Read(int32_t top, int32_t bottom);

private:
    MaskSurfaceRef mask_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t bandRows_ = 0;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ oldBitmap_ = 0;
};
