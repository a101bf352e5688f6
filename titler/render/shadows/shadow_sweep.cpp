// Solid shadow copies as the union of one figure's runs.
//
// Each copy draws the same white figure shifted, so after them all a mask
// pixel is 1 exactly where some copy covers it. The figure is drawn once, at
// a place of its own in a scratch bitmap, its rows are read as runs, and each
// mask row is painted with the union of the runs that the copies put on it.
// Copies one mask pixel apart along x on the same row widen a run by one
// pixel each, so a row of copies is one run widened by its x range.
#include "render/shadows/shadow_sweep.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi.h"
#include "render/render_shortcuts.h"
#include "render/masks/scratch_band.h"
#include "render/shadows/copies_in_turn.h"
#include "render/shadows/shadow_runs.h"
#include "render/shadows/sweep_patches.h"

namespace render {
namespace {

// Copies and their scratch figure stay this far inside the 16-bit range the
// GDI keeps coordinates in.
constexpr int32_t kCoordinateLimit = 16000;
// Scratch pixels round the figure's box: an inside-frame pen wider than the
// box reaches outside it by less than its width. A figure that still touches
// the scratch's edge is not swept.
constexpr int32_t kScratchMargin = 8;
// The largest scratch bitmap the copies are drawn from when the figure is
// too large for one of its own: about a 4K mask with a long shadow's spread.
constexpr int64_t kLargestEndCopyScratchBytes = int64_t{64} << 20;

bool Within(const MaskRect& r) {
    return std::abs(r.left) <= kCoordinateLimit && std::abs(r.right) <= kCoordinateLimit &&
           std::abs(r.top) <= kCoordinateLimit && std::abs(r.bottom) <= kCoordinateLimit;
}

// Groups the copies into rows of neighbouring x offsets, ordered by top.
bool GroupCopies(const std::vector<MaskRect>& copies, MaskPoint scratchOrigin, std::vector<CopyRow>& rows) {
    const MaskRect& first = copies.front();
    for (const MaskRect& c : copies) {
        const int32_t x = scratchOrigin.x + (c.left - first.left), y = scratchOrigin.y + (c.top - first.top);
        if (!rows.empty() && rows.back().top == y && x >= rows.back().left - 1 && x <= rows.back().right) {
            rows.back().left = std::min(rows.back().left, x);
            rows.back().right = std::max(rows.back().right, x + 1);
        } else {
            rows.push_back(CopyRow{y, x, x + 1});
        }
    }
    // The copies step one way along each axis: the tops run one way too.
    if (rows.front().top > rows.back().top) std::reverse(rows.begin(), rows.end());
    for (size_t k = 1; k < rows.size(); ++k)
        if (rows[k].top < rows[k - 1].top) return false;
    return true;
}

// The union of the copies over a band of mask rows and columns, built as
// bits in the GetBitmapBits layout and put into the mask in one BitBlt.
class UnionBand {
public:
    UnionBand(MaskRect band) : band_(band) {
        stride_ = ((band.right - band.left + 15) / 16) * 2;
        bits_.assign(static_cast<size_t>(stride_) * (band.bottom - band.top), 0);
    }
    // Sets mask pixels [r.x0, r.x1) of mask row y, clipped to the band.
    void Set(int32_t y, Run r) {
        const int32_t x0 = std::max(r.x0, band_.left) - band_.left, x1 = std::min(r.x1, band_.right) - band_.left;
        SetRowPixels(bits_.data() + static_cast<size_t>(y - band_.top) * stride_, x0, x1);
    }
    // ORs the band into the mask at its place; copies it over pixels known
    // to be 0 (inside `cleared`), which gives the same bits.
    bool PaintInto(HDC maskDC, const MaskRect& cleared) const {
        const int32_t width = band_.right - band_.left, height = band_.bottom - band_.top;
        if (width <= 0 || height <= 0) return true;
        // The bits' stride is that of a monochrome bitmap of the band's width.
        ScratchBand scratch(maskDC, width, height, bits_.data());
        if (!scratch.Ready()) return false;
        const bool overCleared = band_.left >= cleared.left && band_.top >= cleared.top &&
                                 band_.right <= cleared.right && band_.bottom <= cleared.bottom;
        BitBlt(maskDC, band_.left, band_.top, width, height, scratch.dc(), 0, 0, overCleared ? SRCCOPY : SRCPAINT);
        return true;
    }

private:
    MaskRect band_;
    int32_t stride_;
    std::vector<uint8_t> bits_;
};

bool PaintCopies(const FigureRuns& figure, int32_t figureWidth, const std::vector<CopyRow>& rows,
                 const MaskRect& cleared, HDC maskDC, int32_t maskWidth, int32_t maskHeight) {
    const int32_t top = std::max(rows.front().top, 0);
    const int32_t bottom = std::min(rows.back().top + figure.Height(), maskHeight);
    int32_t left = rows.front().left, right = rows.front().right;
    for (const CopyRow& row : rows) {
        left = std::min(left, row.left);
        right = std::max(right, row.right);
    }
    // The band starts on a whole byte of the mask, so its rows are put in
    // without shifting.
    const int32_t bandLeft = std::max(left, 0) & ~7, bandRight = std::min(right - 1 + figureWidth, maskWidth);
    // Copies wholly off the mask leave it as cleared.
    if (bandLeft >= bandRight || top >= bottom) return true;
    UnionBand band(MaskRect{bandLeft, top, bandRight, bottom});
    std::vector<MaskRun> runs;
    UnionOfCopies(figure, rows, top, bottom, UnionMethod::Periods, runs);
    for (const MaskRun& r : runs) band.Set(r.y, r.run);
    return band.PaintInto(maskDC, cleared);
}

// The first copy's box with `margin` pixels round it, widened to whole
// bytes of the mask.
MaskRect FigureWindow(const MaskRect& first, int32_t margin) {
    const int32_t left = std::min(first.left, first.right) - margin, top = std::min(first.top, first.bottom) - margin;
    const int32_t right = std::max(first.left, first.right) + margin;
    const int32_t bottom = std::max(first.top, first.bottom) + margin;
    return MaskRect{left & ~7, top, (right + 7) & ~7, bottom};
}

// The window is cleared before the first copy and lies wholly in the mask:
// once that copy is drawn it holds the figure and nothing else.
bool WindowIsClear(const MaskRect& window, const MaskRect& clear, const BITMAP& info) {
    return window.left >= std::max(clear.left, 0) && window.top >= std::max(clear.top, 0) &&
           window.right <= std::min<int32_t>(clear.right, info.bmWidth) &&
           window.bottom <= std::min<int32_t>(clear.bottom, info.bmHeight);
}

// Appends to `out` the pixels of u that a, moved `shift` right, leaves.
void AppendLeftOf(Run u, Run a, int32_t shift, std::vector<Run>& out) {
    const Run moved{a.x0 + shift, a.x1 + shift};
    if (moved.x1 <= u.x0 || moved.x0 >= u.x1) {
        out.push_back(u);
        return;
    }
    if (u.x0 < moved.x0) out.push_back(Run{u.x0, moved.x0});
    if (moved.x1 < u.x1) out.push_back(Run{moved.x1, u.x1});
}

// The union runs that neither end copy covers: figure row r lies on mask
// row window.top + r for the first copy, moved by `last` for the last one.
std::vector<MaskRun> LeftOverRuns(const std::vector<MaskRun>& unionRuns, const FigureRuns& figure,
                                  const MaskRect& window, MaskPoint last) {
    std::vector<MaskRun> out;
    std::vector<Run> row, lessFirst, lessBoth;
    const auto figureRow = [&](int32_t r, const Run*& begin, const Run*& end) {
        const bool inside = r >= 0 && r < figure.Height();
        begin = inside ? figure.RowBegin(r) : nullptr;
        end = inside ? figure.RowEnd(r) : nullptr;
    };
    size_t k = 0;
    while (k < unionRuns.size()) {
        const int32_t y = unionRuns[k].y;
        row.clear();
        for (; k < unionRuns.size() && unionRuns[k].y == y; ++k) row.push_back(unionRuns[k].run);
        const Run *b0, *b0End, *b1, *b1End;
        figureRow(y - window.top, b0, b0End);
        figureRow(y - window.top - last.y, b1, b1End);
        lessFirst.clear();
        if (row.size() == 1 && b0End - b0 == 1) {
            // The usual row of a filled figure: one run each.
            AppendLeftOf(row.front(), *b0, window.left, lessFirst);
        } else {
            AppendRunsLeftOver(row.data(), row.data() + row.size(), b0, b0End, window.left, lessFirst);
        }
        if (lessFirst.empty()) continue;
        lessBoth.clear();
        AppendRunsLeftOver(lessFirst.data(), lessFirst.data() + lessFirst.size(), b1, b1End, window.left + last.x,
                           lessBoth);
        for (const Run& r : lessBoth) out.push_back(MaskRun{y, r});
    }
    return out;
}

class CopyDrawer {
public:
    CopyDrawer(int16_t type, const MaskSurfaceRef& mask, POINT corner, int32_t penWidth, int32_t penHeight)
        : type_(type), surface_{nullptr, 0, nullptr, mask.dc, mask.bitmap}, corner_(corner), penWidth_(penWidth),
          penHeight_(penHeight) {}
    void Draw(const MaskRect& copy) const {
        DrawShapeMask(type_, copy, nullptr, surface_, corner_, penWidth_, penHeight_);
    }
    void DrawEach(const std::vector<MaskRect>& copies, size_t begin, size_t end) const {
        DrawCopiesInTurn(type_, copies, begin, end, nullptr, surface_, corner_, penWidth_, penHeight_);
    }

private:
    int16_t type_;
    MaskSurfaceRef surface_;   // no bits buffer: drawn without refreshing
    POINT corner_;
    int32_t penWidth_, penHeight_;
};

// The first copy drawn into the cleared mask is the figure read back; the
// last copy is drawn too, and the left-over runs of the union ORed in.
Swept SweepInMask(const std::vector<MaskRect>& copies, const std::vector<CopyRow>& rows, const MaskRect& clear,
                  const MaskSurfaceRef& mask, const BITMAP& info, const MaskRect& window, const CopyDrawer& drawer) {
    ClearMask(mask.dc, clear);
    drawer.Draw(copies.front());
    const uint8_t* bits = GetBitmapBitsAddress(mask.bitmap);
    const int32_t width = window.right - window.left, height = window.bottom - window.top;
    FigureRuns figure;
    if (bits != nullptr) {
        figure.Read(bits + static_cast<size_t>(window.top) * info.bmWidthBytes + window.left / 8, info.bmWidthBytes,
                    width / 8, height);
    }
    // The copies after the first, drawn in turn, finish the literal drawing.
    if (bits == nullptr || !figure.ClearOfEdge(width)) {
        drawer.DrawEach(copies, 1, copies.size());
        return Swept::OneByOne;
    }
    drawer.Draw(copies.back());
    std::vector<MaskRun> unionRuns;
    UnionOfCopies(figure, rows, 0, info.bmHeight, UnionMethod::Periods, unionRuns);
    const MaskPoint last{copies.back().left - copies.front().left, copies.back().top - copies.front().top};
    if (!PatchIntoMask(mask.dc, unionRuns, LeftOverRuns(unionRuns, figure, window, last), clear, info.bmWidth,
                       info.bmHeight)) {
        drawer.DrawEach(copies, 1, copies.size() - 1);
        return Swept::OneByOne;
    }
    return Swept::InMask;
}

// Whether v lies in the 16-bit range the GDI cuts coordinates to.
bool Fits16(int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

// The copies drawn as translations of one copy placed at the corner of
// their offsets (the greatest left and top among them; one end of the line
// when its copies step right and down or left and up). That copy is drawn
// once into a scratch bitmap from (0, 0) to the mask's far corner plus the
// copies' spread: every pixel that a copy moves into the mask comes from
// there, and where the scratch cuts the figure, the cut lands outside the
// mask in every copy. Each copy draws the same pixels moved only while no
// coordinate of any copy, or of the one placed, passes the 16-bit limits
// with the pen's reach.
Swept SweepFromCornerCopy(int16_t type, const std::vector<MaskRect>& copies, const MaskRect& clear,
                       const MaskSurfaceRef& mask, const BITMAP& info, POINT corner, int32_t penWidth,
                       int32_t penHeight, const CopyDrawer& drawer) {
    const int32_t margin = std::max({penWidth, penHeight, 0}) + kScratchMargin;
    const auto fits = [&](const MaskRect& c) {
        const int32_t l = std::min(c.left, c.right), t = std::min(c.top, c.bottom);
        const int32_t r = std::max(c.left, c.right), b = std::max(c.top, c.bottom);
        return Fits16(int64_t{l} - margin) && Fits16(int64_t{t} - margin) && Fits16(int64_t{r} + margin) &&
               Fits16(int64_t{b} + margin);
    };
    const MaskRect& first = copies.front();
    int32_t leftMost = first.left, topMost = first.top, rightMost = first.left, bottomMost = first.top;
    for (const MaskRect& c : copies) {
        if (!fits(c)) return Swept::No;
        leftMost = std::min(leftMost, c.left);
        topMost = std::min(topMost, c.top);
        rightMost = std::max(rightMost, c.left);
        bottomMost = std::max(bottomMost, c.top);
    }
    const MaskRect placed = Offset(first, MaskPoint{rightMost - first.left, bottomMost - first.top});
    if (!fits(placed)) return Swept::No;
    const int32_t width = info.bmWidth + (rightMost - leftMost), height = info.bmHeight + (bottomMost - topMost);
    if (width > INT16_MAX || height > INT16_MAX ||
        static_cast<int64_t>(width) * height / 8 > kLargestEndCopyScratchBytes)
        return Swept::No;
    std::vector<CopyRow> rows;
    if (!GroupCopies(copies, MaskPoint{first.left - placed.left, first.top - placed.top}, rows)) return Swept::No;

    ScratchBand scratch(mask.dc, width, height);
    if (!scratch.Ready()) return Swept::No;
    const MaskSurfaceRef scratchSurface{nullptr, 0, nullptr, scratch.dc(), scratch.bitmap()};
    DrawShapeMask(type, placed, nullptr, scratchSurface, corner, penWidth, penHeight);
    BITMAP scratchInfo{};
    const uint8_t* bits = GetBitmapBitsAddress(scratch.bitmap());
    if (bits == nullptr || GetObject(scratch.bitmap(), sizeof scratchInfo, &scratchInfo) == 0) return Swept::No;
    FigureRuns figure;
    figure.Read(bits, scratchInfo.bmWidthBytes, height);
    ClearMask(mask.dc, clear);
    if (!PaintCopies(figure, width, rows, clear, mask.dc, info.bmWidth, info.bmHeight)) {
        drawer.DrawEach(copies, 0, copies.size());
        return Swept::OneByOne;
    }
    return Swept::FromCornerCopy;
}

}  // namespace

Swept SweepCopies(int16_t type, const std::vector<MaskRect>& copies, const MaskRect& clear,
                  const MaskSurfaceRef& mask, POINT corner, int32_t penWidth, int32_t penHeight, SweepSite site) {
    if (copies.empty() || CurrentRenderShortcuts() == RenderShortcuts::Skipped) return Swept::No;
    BITMAP info{};
    if (GetObject(mask.bitmap, sizeof info, &info) == 0) return Swept::No;
    const CopyDrawer drawer(type, mask, corner, penWidth, penHeight);
    if (!std::all_of(copies.begin(), copies.end(), Within))
        return SweepFromCornerCopy(type, copies, clear, mask, info, corner, penWidth, penHeight, drawer);
    const MaskRect& first = copies.front();
    const int32_t left = std::min(first.left, first.right), top = std::min(first.top, first.bottom);
    const int32_t margin = std::max({penWidth, penHeight, 0}) + kScratchMargin;
    const int32_t width = std::abs(first.right - first.left) + 2 * margin;
    const int32_t height = std::abs(first.bottom - first.top) + 2 * margin;
    // A scratch larger than the mask itself would cost more than it saves.
    const int64_t scratchBytes = static_cast<int64_t>(width) * height / 8;
    if (width > kCoordinateLimit || height > kCoordinateLimit ||
        scratchBytes > static_cast<int64_t>(info.bmWidthBytes) * info.bmHeight)
        return SweepFromCornerCopy(type, copies, clear, mask, info, corner, penWidth, penHeight, drawer);

    const MaskRect window = FigureWindow(first, margin);
    if (site == SweepSite::InMask && WindowIsClear(window, clear, info)) {
        std::vector<CopyRow> rows;
        if (!GroupCopies(copies, MaskPoint{window.left, window.top}, rows)) return Swept::No;
        return SweepInMask(copies, rows, clear, mask, info, window, drawer);
    }

    ScratchBand scratch(mask.dc, width, height);
    if (!scratch.Ready()) return Swept::No;
    const MaskSurfaceRef scratchSurface{nullptr, 0, nullptr, scratch.dc(), scratch.bitmap()};
    const MaskRect placed{first.left - left + margin, first.top - top + margin, first.right - left + margin,
                          first.bottom - top + margin};
    DrawShapeMask(type, placed, nullptr, scratchSurface, corner, penWidth, penHeight);
    BITMAP scratchInfo{};
    const uint8_t* bits = GetBitmapBitsAddress(scratch.bitmap());
    if (bits == nullptr || GetObject(scratch.bitmap(), sizeof scratchInfo, &scratchInfo) == 0) return Swept::No;
    FigureRuns figure;
    figure.Read(bits, scratchInfo.bmWidthBytes, height);
    if (!figure.ClearOfEdge(width)) return Swept::No;

    std::vector<CopyRow> rows;
    if (!GroupCopies(copies, MaskPoint{left - margin, top - margin}, rows)) return Swept::No;
    ClearMask(mask.dc, clear);
    // A band bitmap that cannot be made leaves the copies to be drawn one by
    // one over the cleared mask, as they would have been.
    if (!PaintCopies(figure, width, rows, clear, mask.dc, info.bmWidth, info.bmHeight)) {
        drawer.DrawEach(copies, 0, copies.size());
        return Swept::OneByOne;
    }
    return Swept::ThroughScratch;
}

}  // namespace render
