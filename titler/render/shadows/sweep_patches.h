// The few mask pixels a solid shadow's union adds to copies the GDI drew
// itself: what is left of each union row once the drawn copies' runs are
// taken out, gathered into small rectangles and ORed into the mask.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "render/objects/mask_geometry.h"
#include "render/shadows/shadow_runs.h"

namespace render {

// Appends to `out` the pixels of runs [a, aEnd) that none of [b, bEnd),
// moved `shift` pixels right, covers. Both lists left to right, separate.
void AppendRunsLeftOver(const Run* a, const Run* aEnd, const Run* b, const Run* bEnd, int32_t shift,
                        std::vector<Run>& out);

// Rectangles of mask rows and columns that hold `runs` (ordered by row,
// each row left to right) between them, each starting on a whole byte.
// Runs on rows within one band of kPatchRows rows whose column ranges come
// within kPatchJoin pixels of each other share a rectangle.
constexpr int32_t kPatchRows = 64;
constexpr int32_t kPatchJoin = 64;
std::vector<MaskRect> PatchRects(const std::vector<MaskRun>& runs);

// Puts into the mask the union's runs (ordered by row, each row left to
// right) that fall in the rectangles of PatchRects(leftOver): the left-over
// runs, clipped to the mask's width × height, are those the mask may lack.
// Over `held`, where the mask holds only pixels of the union, the
// rectangles are copied in, elsewhere ORed. False, having changed nothing,
// when the bitmap holding them cannot be made.
bool PatchIntoMask(HDC maskDC, const std::vector<MaskRun>& unionRuns, const std::vector<MaskRun>& leftOver,
                   const MaskRect& held, int32_t maskWidth, int32_t maskHeight);

}  // namespace render
