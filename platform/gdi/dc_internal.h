// Private to the platform layer: the GDI's object table, device-context state
// and drawing entry points shared with the font part (ExtTextOut draws glyphs
// through DrawMonoBits) and the window manager (window DCs are DCs on the
// screen surface with an origin and a visible region).
//
// Coordinates: "logical" are what the API receives; "device" = logical + the
// DC's origin, pixels of the surface. Clip regions given to SelectClipRgn are
// kept relative to the DC's origin, as Windows keeps them for window DCs.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "gdi/region_internal.h"
#include "gdi/surface.h"
#include "platform/gdi.h"

namespace gdi {

// ---- The handle table ----

enum class ObjectKind : uint8_t { Pen, Brush, Font, Bitmap, Region, Palette, Dc };

// Base of everything a GDI handle names. Parts of the layer add kinds of
// their own by deriving from it (the font part's realised fonts are
// ObjectKind::Font); the table owns the object and destroys it through the
// virtual destructor when DeleteObject or DeleteDC releases the handle.
class GdiObject {
public:
    explicit GdiObject(ObjectKind kind) : kind_(kind) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind Kind() const { return kind_; }
    // GetObject's answer: writes at most `size` bytes to out (when out is not
    // null) and returns the bytes written, or the full size when out is null.
    virtual int Describe(int size, void* out) const;

private:
    ObjectKind kind_;
};

// Adds an object to the table; 0 when the table is full.
HANDLE AddObject(std::unique_ptr<GdiObject> object);
GdiObject* LookupObject(HANDLE handle);
template <typename T>
T* LookupAs(HANDLE handle, ObjectKind kind) {
    GdiObject* object = LookupObject(handle);
    return (object && object->Kind() == kind) ? static_cast<T*>(object) : nullptr;
}
bool IsStockHandle(HANDLE handle);
// Removes and destroys the object (not for stock objects); false if absent.
bool RemoveObject(HANDLE handle);
// Lets another part supply a stock object (the fonts) the first time
// GetStockObject asks for its index.
using StockObjectFactory = std::unique_ptr<GdiObject> (*)(int index);
void SetStockObjectFactory(int index, StockObjectFactory factory);
// The 1 × 1 monochrome bitmap every new memory DC starts with.
HBITMAP DefaultBitmap();

// ---- Objects of the GDI itself ----

struct PenObject final : GdiObject {
    PenObject() : GdiObject(ObjectKind::Pen) {}
    int Describe(int size, void* out) const override;
    int style = PS_SOLID;
    int width = 1;   // as given: 0 draws 1 pixel wide
    COLORREF color = 0;
};

struct BrushObject final : GdiObject {
    BrushObject() : GdiObject(ObjectKind::Brush) {}
    int Describe(int size, void* out) const override;
    UINT style = BS_SOLID;
    COLORREF color = 0;
    // BS_PATTERN: 8 rows of the 8 × 8 monochrome pattern, most significant
    // bit leftmost; 0 bits draw in the text colour, 1 bits in the background.
    uint8_t pattern[8] = {};
};

struct BitmapObject final : GdiObject {
    BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
    int Describe(int size, void* out) const override;
    std::unique_ptr<Surface> surface;
    HDC selectedInto = 0;   // a bitmap is selected into at most one DC
};

struct RegionObject final : GdiObject {
    RegionObject() : GdiObject(ObjectKind::Region) {}
    Region region;
};

// ---- Device contexts ----

// What SaveDC saves and RestoreDC restores.
struct DcAttributes {
    HBITMAP bitmap = 0;   // memory DCs only
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    POINT brushOrigin{0, 0};
    POINT position{0, 0};
    std::optional<Region> clip;   // relative to the DC origin; none = unclipped
};

enum class DcKind : uint8_t { Memory, Surface };

struct DcState final : GdiObject {
    DcState() : GdiObject(ObjectKind::Dc) {}
    DcKind kind = DcKind::Memory;
    DcAttributes attributes;
    std::vector<DcAttributes> saved;
    Surface* surface = nullptr;     // the selected bitmap's, or the screen's
    POINT origin{0, 0};             // device position of logical (0, 0)
    std::optional<Region> visible;  // surface DCs: the visible region, in device pixels

    // Device pixels drawing may touch: surface bounds ∩ visible ∩ clip.
    const Region& EffectiveClip();
    void InvalidateClip() { clipValid_ = false; }

private:
    Region effectiveClip_;
    bool clipValid_ = false;
};

DcState* GetDcState(HDC dc);

// A DC drawing on a surface the caller owns (the screen), at `origin`,
// clipped to `visible` (device pixels). The window manager makes one per
// GetDC/BeginPaint and changes its region as windows move.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& visible);
void SetSurfaceDcVisibleRegion(HDC dc, POINT origin, const Region& visible);

// The screen: one 32-bit surface, 1024 × 768 until the display sets it.
Surface& ScreenSurface();
// False when there was no memory for a screen of that size (the screen is
// then of the default size, if there was memory for that).
bool SetScreenSize(int width, int height);

// ---- Drawing through a DC ----

// Spans of device pixels [x0, x1) on row y; Normalize sorts and merges them
// so that each pixel is covered once (raster operations apply once). A span
// is a surface's pixel run, so spans that need no clipping go to it as they
// are.
using Span = PixelRun;
class SpanSet {
public:
    void Add(int y, int x0, int x1) {
        if (x1 > x0) spans_.push_back({y, x0, x1});
    }
    void AddRect(int left, int top, int right, int bottom);
    // Room for `count` spans in all; growing at least twofold, so that
    // figures reserving their rows one after another into one set stay linear.
    void Reserve(size_t count) {
        if (count > spans_.capacity()) spans_.reserve(std::max(count, 2 * spans_.capacity()));
    }
    void Normalize();
    void Offset(int dx, int dy);
    const std::vector<Span>& Spans() const { return spans_; }
    bool Empty() const { return spans_.empty(); }
    // Whether every span lies inside [left, right) × [top, bottom), known
    // without a pass over them when the set is as its last Normalize left
    // it (moved since or not); false when not known.
    bool KnownWithin(int left, int top, int right, int bottom) const;

private:
    void SortAndJoin();
    std::vector<Span> spans_;
    // The columns [boundsLeft_, boundsRight_) every span of the set lies
    // in, as Normalize found them when it left boundsCount_ spans: only
    // Add changes the count without a new Normalize, and Offset moves the
    // bounds along with the spans.
    size_t boundsCount_ = 0;
    int boundsLeft_ = 0, boundsRight_ = 0;
};

// The raster-op terms for a solid colour or a brush in the DC's surface
// format under the DC's ROP2.
RopPaint PenPaint(DcState& dc, COLORREF color);
RopPaint BrushPaint(DcState& dc, const BrushObject& brush);
RopPaint BrushPaintWithRop2(DcState& dc, const BrushObject& brush, int rop2);
// The realised pattern of a brush (for BitBlt/PatBlt), in the surface format.
PixelPattern RealiseBrush(DcState& dc, const BrushObject& brush);

// Fills device-coordinate spans (normalised) through the DC's clip.
void FillSpans(DcState& dc, const SpanSet& spans, const RopPaint& paint);
// Fills a device rectangle through the clip.
void FillDeviceRect(DcState& dc, int left, int top, int right, int bottom, const RopPaint& paint);

// How DrawMonoBits treats the 0 bits of a glyph bitmap.
enum class GlyphBackground : uint8_t { Transparent, Opaque };
// Draws a 1-bit bitmap (rows of `stride` bytes, most significant bit
// leftmost, 1 = ink) with its top-left at logical (x, y): 1 bits in the DC's
// text colour, 0 bits in its background colour when opaque, all through the
// clip. Text ignores the ROP2, as in Windows.
void DrawMonoBits(HDC dc, int x, int y, const uint8_t* bits, int stride, int width, int height,
                  GlyphBackground background);
// Fills a logical rectangle with a colour through the clip (ETO_OPAQUE).
void FillRectWithColor(HDC dc, const RECT& rect, COLORREF color);

}  // namespace gdi
