// The render target and record builder of the renderer tests.
#include "render_fixture_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "document/title_format.h"
#include "platform/gdi.h"

namespace render_test {

// Builds object records byte by byte and sets up the mask bitmap, bits buffer and frame that they
// are rendered into. A record starts as a zero-filled common block, so fields the chained setters
// leave alone read as zero, apart from the type, length, pen and paints written here. The render
// target hands out contexts full of pointers into itself and the record, so both must outlive the
// context.
RecordBuilder::RecordBuilder(int16_t type) : bytes_(title::kCommonSize) {
    title::WriteShort(bytes_.data() + title::kObjType, type);
    title::WriteLong(bytes_.data() + title::kObjLength, title::kCommonSize);
    Pen(1, 1);
    ObjectPaint(SolidPaint(0x00FFFFFF));
    ShadowPaint(SolidPaint(0x000000FF));
}

RecordBuilder& RecordBuilder::Bounds(RECT r) {
    title::WriteRect(bytes_.data() + title::kObjBounds, r);
    return *this;
}
RecordBuilder& RecordBuilder::Pen(int16_t width, int16_t height) {
    title::WriteShort(bytes_.data() + title::kObjPenWidth, width);
    title::WriteShort(bytes_.data() + title::kObjPenHeight, height);
    return *this;
}
RecordBuilder& RecordBuilder::Shadow(int16_t dx, int16_t dy, int16_t style) {
    title::WritePoint(bytes_.data() + title::kObjShadowOffset, POINT{dx, dy});
    title::WriteShort(bytes_.data() + title::kObjShadowStyle, style);
    return *this;
}
RecordBuilder& RecordBuilder::ObjectPaint(const Paint& p) {
    std::memcpy(bytes_.data() + title::kObjPaint, p.bytes, sizeof p.bytes);
    return *this;
}
RecordBuilder& RecordBuilder::ShadowPaint(const Paint& p) {
    std::memcpy(bytes_.data() + title::kObjShadowPaint, p.bytes, sizeof p.bytes);
    return *this;
}
RecordBuilder& RecordBuilder::Smooth() {
    bytes_[title::kObjFlags] |= title::kFlagSmooth;
    return *this;
}
RecordBuilder& RecordBuilder::Points(const std::vector<POINT>& points) {
    // Points go in from index 0, so a second call replaces the first call's points. The resize may
    // move the bytes: take data() afterwards.
    bytes_.resize(title::kCommonSize + 4 * points.size());
    // Starts inside out so that the first point sets all four sides: (3, 4) and (10, 2) give (3,
    // 2, 10, 4).
    RECT box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (size_t i = 0; i < points.size(); ++i) {
        title::WritePoint(bytes_.data() + title::kPolyPoints + 4 * i, points[i]);
        box = RECT{std::min(box.left, points[i].x), std::min(box.top, points[i].y), std::max(box.right, points[i].x),
                   std::max(box.bottom, points[i].y)};
    }
    title::WriteLong(bytes_.data() + title::kObjLength, static_cast<int32_t>(bytes_.size()));
    // With no points the box is still inside out, so the earlier bounds stay.
    if (!points.empty()) Bounds(box);
    return *this;
}

RenderTarget::RenderTarget(int width, int height, uint32_t fill) : RenderTarget(width, height, width, height, fill) {}

// The mask has 4 pixels per output pixel plus 64 to spare: width 48 gives 256. The 16-bit sides
// limit an output side to 8175.
RenderTarget::RenderTarget(int width, int height, int maskWidth, int maskHeight, uint32_t fill)
    : frame_(width, height, fill),
      maskRect_{0, 0, static_cast<int16_t>(4 * maskWidth + 64), static_cast<int16_t>(4 * maskHeight + 64)} {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(maskRect_.right, maskRect_.bottom, 1, 1, nullptr);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    BITMAP info{};
    GetObject(bitmap_, sizeof info, &info);
    // The row stride is taken from the bitmap, so the buffer has the same row layout.
    rowBytes_ = info.bmWidthBytes;
    bits_.assign(static_cast<size_t>(rowBytes_) * info.bmHeight, 0);
    // Contexts carry the address of this pointer; it is set after assign, which allocates the
    // buffer.
    bitsPointer_ = bits_.data();
}

RenderTarget::~RenderTarget() {
    // GDI wants the bitmap out of the DC before it is deleted.
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void RenderTarget::MapFrom(RECT title) {
    titleRect_ = title;
    outputRect_ = RECT{0, 0, static_cast<int16_t>(frame_.width()), static_cast<int16_t>(frame_.height())};
    mapped_ = true;
}

RenderContext RenderTarget::Context(const uint8_t* record) {
    RenderContext c{};
    c.object = record;
    c.frame = frame_.handle();
    c.titleRect = mapped_ ? &titleRect_ : nullptr;
    c.outputRect = mapped_ ? &outputRect_ : nullptr;
    c.maskBits = &bitsPointer_;
    c.maskRowBytes = rowBytes_;
    c.maskRect = &maskRect_;
    c.colorIndex = 0;
    c.backgroundColor = &background;
    c.draft = 0;
    c.maskDC = dc_;
    c.maskBitmap = bitmap_;
    return c;
}

bool RenderTarget::MaskBit(int x, int y) const {
    const uint8_t* bits = render::CurrentRenderShortcuts() == render::RenderShortcuts::Taken
                              ? GetBitmapBitsAddress(bitmap_)
                              : bits_.data();
    // The leftmost pixel is the high bit: x = 10 reads byte 1, shifted right by 5. Coordinates are
    // not range-checked.
    return (bits[static_cast<size_t>(y) * rowBytes_ + x / 8] >> (7 - x % 8)) & 1;
}

TestMask DrawnMask(int width, int height, const std::function<void(HDC)>& draw) {
    TestMask mask = TestMask::ForFrame(width, height);
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(mask.width(), mask.height(), 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    // Raw rows are copied, so the mask's stride must equal the bitmap's.
    GetBitmapBits(bitmap, mask.rowBytes() * mask.height(), mask.bits());
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return mask;
}

}  // namespace render_test
