// A mask bitmap in a memory DC, its bits buffer and a frame, set up as an
// import call sets them up, and object records to render into them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "frame_support.h"
#include "render/render_context.h"
#include "render/render_shortcuts.h"

namespace render_test {

// An 80-byte object record (plus polygon points).
class RecordBuilder {
public:
    explicit RecordBuilder(int16_t type);
    RecordBuilder& Bounds(RECT r);
    RecordBuilder& Pen(int16_t width, int16_t height);
    RecordBuilder& Shadow(int16_t dx, int16_t dy, int16_t style);
    RecordBuilder& ObjectPaint(const Paint& p);
    RecordBuilder& ShadowPaint(const Paint& p);
    RecordBuilder& Smooth();
    // Appends the points and sets the bounds to enclose them.
    RecordBuilder& Points(const std::vector<POINT>& points);
    const uint8_t* data() const { return bytes_.data(); }

private:
    std::vector<uint8_t> bytes_;
};

class RenderTarget {
public:
    // An output frame of W × H filled with `fill`; mapping from `title` to
    // the frame when title is given.
    RenderTarget(int width, int height, uint32_t fill = 0xFF000000);
    // A frame of W × H with a mask made for a smaller output of maskW × maskH.
    RenderTarget(int width, int height, int maskWidth, int maskHeight, uint32_t fill);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void MapFrom(RECT title);
    RenderContext Context(const uint8_t* record);
    TestFrame& frame() { return frame_; }
    // The mask as the composites read it: the bitmap's own bits while the
    // renderers read them in place, else the bits buffer.
    bool MaskBit(int x, int y) const;
    int MaskWidth() const { return maskRect_.right; }
    int MaskHeight() const { return maskRect_.bottom; }
    int32_t background = 0;

private:
    TestFrame frame_;
    RECT maskRect_;
    RECT titleRect_{};
    RECT outputRect_{};
    bool mapped_ = false;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ oldBitmap_ = 0;
    int32_t rowBytes_ = 0;
    std::vector<uint8_t> bits_;
    uint8_t* bitsPointer_ = nullptr;
};

using Renderer = void (*)(const RenderContext&);

// The renderers' shortcuts set for one scope, then taken again.
class ShortcutsScope {
public:
    explicit ShortcutsScope(render::RenderShortcuts shortcuts) { render::SetRenderShortcuts(shortcuts); }
    ~ShortcutsScope() { render::SetRenderShortcuts(render::RenderShortcuts::Taken); }
    ShortcutsScope(const ShortcutsScope&) = delete;
    ShortcutsScope& operator=(const ShortcutsScope&) = delete;
};
constexpr render::RenderShortcuts kBothShortcutModes[] = {render::RenderShortcuts::Taken,
                                                          render::RenderShortcuts::Skipped};

// A mask of a W × H frame's size holding exactly what `draw` puts into a
// fresh bitmap of that size.
TestMask DrawnMask(int width, int height, const std::function<void(HDC)>& draw);

}  // namespace render_test
