// Left-over runs of a union and their patches in the mask.
//
// A solid shadow's union is mostly the two end copies, which the GDI draws
// straight into the mask; the copies between them add only thin slivers
// where the figure's edge turns along the sweep. Those slivers are ORed in
// through a bitmap of just their rectangles, so the union's bulk is never
// written twice.
#include "render/shadows/sweep_patches.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "render/masks/scratch_band.h"

namespace render {
namespace {

// Rectangles and, for each run, the one it lies in.
struct Patches {
    std::vector<MaskRect> rects;
    std::vector<uint32_t> rectOfRun;
};

struct SlabRun {
    int32_t x0, x1;
    uint32_t index;   // in the runs
};

// The runs of one band of rows, [begin, end) of `runs`, by column ranges.
void GatherSlab(const std::vector<MaskRun>& runs, size_t begin, size_t end, std::vector<SlabRun>& scratch,
                Patches& out) {
    scratch.clear();
    for (size_t k = begin; k < end; ++k)
        scratch.push_back(SlabRun{runs[k].run.x0 & ~7, runs[k].run.x1, static_cast<uint32_t>(k)});
    std::sort(scratch.begin(), scratch.end(), [](const SlabRun& a, const SlabRun& b) { return a.x0 < b.x0; });
    size_t k = 0;
    while (k < scratch.size()) {
        MaskRect rect{scratch[k].x0, runs[scratch[k].index].y, scratch[k].x1, runs[scratch[k].index].y + 1};
        const auto id = static_cast<uint32_t>(out.rects.size());
        for (; k < scratch.size() && scratch[k].x0 <= rect.right + kPatchJoin; ++k) {
            const int32_t y = runs[scratch[k].index].y;
            rect.right = std::max(rect.right, scratch[k].x1);
            rect.top = std::min(rect.top, y);
            rect.bottom = std::max(rect.bottom, y + 1);
            out.rectOfRun[scratch[k].index] = id;
        }
        out.rects.push_back(rect);
    }
}

int32_t FloorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

Patches GatherPatches(const std::vector<MaskRun>& runs) {
    Patches out;
    out.rectOfRun.assign(runs.size(), 0);
    std::vector<SlabRun> scratch;
    size_t begin = 0;
    while (begin < runs.size()) {
        const int32_t slab = FloorDiv(runs[begin].y, kPatchRows);
        size_t end = begin;
        while (end < runs.size() && FloorDiv(runs[end].y, kPatchRows) == slab) ++end;
        GatherSlab(runs, begin, end, scratch, out);
        begin = end;
    }
    return out;
}

int32_t StrideOf(int32_t width) { return ((width + 15) / 16) * 2; }

// One rectangle round every run, when the stacked rectangles would take
// more bitmap than it.
void JoinWhenLarger(const std::vector<MaskRun>& runs, Patches& patches) {
    int32_t width = 0, height = 0;
    MaskRect all = patches.rects.front();
    for (const MaskRect& r : patches.rects) {
        width = std::max(width, r.right - r.left);
        height += r.bottom - r.top;
        all = MaskRect{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                       std::max(all.bottom, r.bottom)};
    }
    const int64_t stacked = int64_t{StrideOf(width)} * height;
    const int64_t joined = int64_t{StrideOf(all.right - all.left)} * (all.bottom - all.top);
    if (stacked <= joined) return;
    patches.rects.assign(1, all);
    patches.rectOfRun.assign(runs.size(), 0);
}


}  // namespace

void AppendRunsLeftOver(const Run* a, const Run* aEnd, const Run* b, const Run* bEnd, int32_t shift,
                        std::vector<Run>& out) {
    for (; a != aEnd; ++a) {
        int32_t from = a->x0;
        // Skip the runs of b that end before this one starts.
        while (b != bEnd && b->x1 + shift <= from) ++b;
        const Run* cover = b;
        while (from < a->x1 && cover != bEnd && cover->x0 + shift < a->x1) {
            if (cover->x0 + shift > from) out.push_back(Run{from, cover->x0 + shift});
            from = std::max(from, cover->x1 + shift);
            ++cover;
        }
        if (from < a->x1) out.push_back(Run{from, a->x1});
    }
}

std::vector<MaskRect> PatchRects(const std::vector<MaskRun>& runs) {
    if (runs.empty()) return {};
    Patches patches = GatherPatches(runs);
    JoinWhenLarger(runs, patches);
    return patches.rects;
}

namespace {

// The union's runs row by row: row y's are [Begin(y), End(y)).
class RunsByRow {
public:
    explicit RunsByRow(const std::vector<MaskRun>& runs) : runs_(runs) {
        if (runs.empty()) return;
        top_ = runs.front().y;
        start_.assign(static_cast<size_t>(runs.back().y - top_) + 2, 0);
        size_t k = 0;
        for (int32_t y = top_; y <= runs.back().y + 1; ++y) {
            while (k < runs.size() && runs[k].y < y) ++k;
            start_[y - top_] = static_cast<uint32_t>(k);
        }
    }
    const MaskRun* Begin(int32_t y) const { return At(y); }
    const MaskRun* End(int32_t y) const { return At(y + 1); }

private:
    const MaskRun* At(int32_t y) const {
        if (start_.empty()) return nullptr;
        const int32_t i = std::clamp<int32_t>(y - top_, 0, static_cast<int32_t>(start_.size()) - 1);
        return runs_.data() + start_[i];
    }
    const std::vector<MaskRun>& runs_;
    int32_t top_ = 0;
    std::vector<uint32_t> start_;
};

bool Inside(const MaskRect& r, const MaskRect& outer) {
    return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
}

}  // namespace

bool PatchIntoMask(HDC maskDC, const std::vector<MaskRun>& unionRuns, const std::vector<MaskRun>& leftOver,
                   const MaskRect& held, int32_t maskWidth, int32_t maskHeight) {
    std::vector<MaskRun> clipped;
    clipped.reserve(leftOver.size());
    for (const MaskRun& r : leftOver) {
        const int32_t x0 = std::max(r.run.x0, 0), x1 = std::min(r.run.x1, maskWidth);
        if (r.y >= 0 && r.y < maskHeight && x0 < x1) clipped.push_back(MaskRun{r.y, Run{x0, x1}});
    }
    if (clipped.empty()) return true;
    Patches patches = GatherPatches(clipped);
    JoinWhenLarger(clipped, patches);

    // The rectangles stacked from the top of one bitmap, each at column 0,
    // holding the union's pixels that fall in them.
    int32_t width = 0, height = 0;
    std::vector<int32_t> rowOf;
    for (const MaskRect& r : patches.rects) {
        width = std::max(width, r.right - r.left);
        rowOf.push_back(height);
        height += r.bottom - r.top;
    }
    const int32_t stride = StrideOf(width);
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * height, 0);
    const RunsByRow byRow(unionRuns);
    for (size_t id = 0; id < patches.rects.size(); ++id) {
        const MaskRect& r = patches.rects[id];
        for (int32_t y = r.top; y < r.bottom; ++y) {
            uint8_t* row = bits.data() + static_cast<size_t>(rowOf[id] + y - r.top) * stride;
            for (const MaskRun* u = byRow.Begin(y); u != byRow.End(y); ++u)
                SetRowPixels(row, std::max(u->run.x0, r.left) - r.left, std::min(u->run.x1, r.right) - r.left);
        }
    }
    const ScratchBand stack(maskDC, width, height, bits.data());
    if (!stack.Ready()) return false;
    // Each rectangle starts on a whole byte of the mask, as at column 0 of
    // the stack, so its rows go in without shifting. Where the mask holds
    // nothing but union pixels, copying the union's gives the same bits as
    // ORing them, and copies whole bytes at a time.
    for (size_t id = 0; id < patches.rects.size(); ++id) {
        const MaskRect& r = patches.rects[id];
        BitBlt(maskDC, r.left, r.top, r.right - r.left, r.bottom - r.top, stack.dc(), 0, rowOf[id],
               Inside(r, held) ? SRCCOPY : SRCPAINT);
    }
    return true;
}

}  // namespace render
