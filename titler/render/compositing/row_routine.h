// Private to the compositors: the row routine that blends one output row of
// coverage counts into the frame, 8 pixels at a time, skipping groups with
// no coverage.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "render/coverage/coverage_counts.h"
#include "render/coverage/coverage_tables.h"
#include "render/compositing/row_blend.h"
#include "render/compositing/row_runs.h"

namespace render {

// One table for the whole row (uniform paints, vertical gradients).
struct UniformWeights {
    static constexpr bool kUniform = true;
    const BlendTable* table;
    const LaneTable* lanes;
    BlendEntry At(int n, int) const { return (*table)[n]; }
    void Fill(const uint8_t* counts, int, LaneEntry* out) const {
        for (int p = 0; p < kGroupPixels; ++p) out[p] = (*lanes)[counts[p]];
    }
};

// Corner gradients: entry n of pixel x is left[n] + x × step[n], the value
// reached by adding the step after every pixel of the row.
struct InterpolatedWeights {
    static constexpr bool kUniform = false;
    const FixedTable* left;
    const FixedTable* step;
    BlendEntry At(int n, int x) const {
        const FixedEntry& l = (*left)[n];
        const FixedEntry& s = (*step)[n];
        return EntryFromFixed(FixedEntry{l.w0 + x * s.w0, l.wr + x * s.wr, l.wg + x * s.wg, l.wb + x * s.wb});
    }
    void Fill(const uint8_t* counts, int first, LaneEntry* out) const {
        for (int p = 0; p < kGroupPixels; ++p) {
#if defined(__SSE2__)
            // One 16-byte store per entry: the blend's 16-byte loads then
            // take it straight from the store instead of waiting on pieces.
            const BlendEntry e = counts[p] == 0 ? BlendEntry{256, 0, 0, 0} : At(counts[p], first + p);
            const auto w0 = static_cast<short>(e.w0);
            _mm_store_si128(reinterpret_cast<__m128i*>(out + p),
                            _mm_setr_epi16(w0, w0, w0, w0, static_cast<short>(e.wb), static_cast<short>(e.wg),
                                           static_cast<short>(e.wr), 0));
#else
            out[p] = counts[p] == 0 ? kIdentityLanes : ToLanes(At(counts[p], first + p));
#endif
        }
    }
};

// Blends a whole group of a corner gradient by its counts.
template <AlphaRule rule>
inline void BlendInterpolated(uint8_t* target, const InterpolatedWeights& weights, const uint8_t* counts, int first,
                              VectorPath path) {
#if defined(__x86_64__) || defined(__i386__)
    if (path == VectorPath::Avx2) {
        avx2::BlendInterpolatedGroup(target, kGroupPixels, counts, first, weights.left->data(), weights.step->data(),
                                     kAlphaFlip<rule>);
        return;
    }
#else
    (void)path;
#endif
    alignas(16) LaneEntry entries[kGroupPixels];
    weights.Fill(counts, first, entries);
    BlendGroup<rule>(target, entries);
}

// Full runs of corner gradients need the SSE2 ramp cursor; uniform ones
// are always taken as runs.
template <class Weights>
constexpr bool BlendsFullRuns() {
#if defined(__SSE2__)
    return true;
#else
    return Weights::kUniform;
#endif
}

// Where an output row still holds nothing but the background word: outside
// its pixels [changedBegin, changedEnd), when `known`.
struct RowBackground {
    bool known = false;
    uint32_t pixel = 0;
    int changedBegin = 0, changedEnd = 0;
};

// The word a background pixel blends to under `entry`, by the run routine
// itself.
template <AlphaRule rule>
uint32_t BlendedBackground(uint32_t pixel, const LaneEntry& entry, VectorPath path) {
    uint8_t group[4 * kGroupPixels];
    for (int p = 0; p < kGroupPixels; ++p) std::memcpy(group + 4 * p, &pixel, 4);
    BlendRunWithEntry<rule>(group, 1, entry, path);
    uint32_t word;
    std::memcpy(&word, group, 4);
    return word;
}

// A run of full groups from pixel `first` under one translucent entry. Where
// the row still holds only the background every pixel blends to the same
// word, which is stored there instead.
template <AlphaRule rule>
void BlendUniformRun(uint8_t* target, int first, int groups, const LaneEntry& entry, const RowBackground& background,
                     VectorPath path) {
    // Groups [0, before) end at or before the changed pixels, [after, groups)
    // start at or after them (shifts: floor and ceiling of negatives too).
    static_assert(kGroupPixels == 8, "the shifts divide by the group's pixels");
    int before = 0, after = groups;
    if (background.known) {
        before = groups;
        if (background.changedBegin < background.changedEnd) {
            before = std::clamp((background.changedBegin - first) >> 3, 0, groups);
            after = std::clamp((background.changedEnd - first + kGroupPixels - 1) >> 3, before, groups);
        }
    }
    if (before == 0 && after == groups) {
        BlendRunWithEntry<rule>(target, groups, entry, path);
        return;
    }
    const uint32_t blended = BlendedBackground<rule>(background.pixel, entry, path);
    if (before > 0) StoreRun(target, before, blended, path);
    if (after > before) BlendRunWithEntry<rule>(target + 32 * static_cast<int64_t>(before), after - before, entry, path);
    if (groups > after) StoreRun(target + 32 * static_cast<int64_t>(after), groups - after, blended, path);
}

// Asks for the frame bytes the next row will blend at the same place: a
// shape's edge lies at about the same place row after row, and the sparse
// edge groups are not fetched ahead by the hardware. Never faults, even past
// the frame.
inline void PrefetchNextRow(const uint8_t* target, int64_t nextRow) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(target) + nextRow), 1);
}

// dst: the row's first pixel in the frame; nextRow: the bytes from it to the
// next row's first pixel; background: where the row holds only the background
// word. Mask bits past the row's end may be counted but are never applied.
template <AlphaRule rule, class Coverage, class Weights>
void CompositeRow(uint8_t* dst, int width, int64_t nextRow, const Coverage& coverage, const Weights& weights,
                  const RowBackground& background) {
    uint8_t counts[kGroupPixels];
    const int groups = (width + kGroupPixels - 1) / kGroupPixels;
#if defined(__SSE2__)
    [[maybe_unused]] auto fullRamp = [&] {
        if constexpr (Weights::kUniform) {
            return 0;
        } else {
            return FullRampCursor((*weights.left)[Coverage::kFullCount], (*weights.step)[Coverage::kFullCount]);
        }
    }();
    // An opaque paint's w0 is 0 at every pixel: the ramp is stored.
    [[maybe_unused]] RampUse rampUse = RampUse::Blend;
    if constexpr (!Weights::kUniform) {
        const FixedEntry& left = (*weights.left)[Coverage::kFullCount];
        const FixedEntry& step = (*weights.step)[Coverage::kFullCount];
        if (left.w0 == 0 && step.w0 == 0) rampUse = RampUse::Store;
    }
#endif
    const VectorPath path = CurrentVectorPath();
    // The full entry of a uniform row, read once: the frame stores below
    // could alias the table, so the compiler cannot keep it itself.
    const BlendEntry uniformFull = weights.At(Coverage::kFullCount, 0);
    const LaneEntry* uniformFullLanes = nullptr;
    if constexpr (Weights::kUniform) uniformFullLanes = &(*weights.lanes)[Coverage::kFullCount];
    // A covered group is most often followed by another: the search for the
    // next covered one starts only after an empty group.
    GroupCoverage state = GroupCoverage::Empty;
    for (int group = coverage.NextCovered(0, groups); group < groups;
         group = state == GroupCoverage::Empty ? coverage.NextCovered(group + 1, groups) : group + 1) {
        state = coverage.Group(group, counts);
        if (state == GroupCoverage::Empty) continue;
        const int first = group * kGroupPixels;
        const int pixels = std::min(kGroupPixels, width - first);
        uint8_t* target = dst + static_cast<int64_t>(first) * 4;
        PrefetchNextRow(target, nextRow);
        if (state == GroupCoverage::Full) {
            // Whole full groups come in runs (the inside of a shape): the
            // run is found at once and blended by the run routines.
            const int wholeGroups = (width - first) / kGroupPixels;
            if (wholeGroups > 0 && BlendsFullRuns<Weights>()) {
                const int run = coverage.FullRun(group, group + wholeGroups);
                if constexpr (Weights::kUniform) {
                    if (uniformFull.w0 == 0) {
                        StoreRun(target, run, OpaquePixel<rule>(uniformFull), path);
                    } else {
                        BlendUniformRun<rule>(target, first, run, *uniformFullLanes, background, path);
                    }
                } else {
#if defined(__SSE2__)
                    RampRun<rule>(target, first, run, fullRamp, rampUse, path);
#endif
                }
                group += run - 1;
                continue;
            }
            if constexpr (Weights::kUniform) {
                if (uniformFull.w0 == 0) {
                    const uint32_t value = OpaquePixel<rule>(uniformFull);
                    for (int p = 0; p < pixels; ++p) std::memcpy(target + 4 * p, &value, 4);
                    continue;
                }
            }
            std::memset(counts, Coverage::kFullCount, sizeof counts);
        }
        if (pixels == kGroupPixels) {
            if constexpr (Weights::kUniform) {
                // Entries straight from the table, with no copy.
                const LaneTable& lanes = *weights.lanes;
                if constexpr (kAvx2RowsBuilt) {
                    if (path == VectorPath::Avx2) {
                        avx2::BlendTableGroup(target, kGroupPixels, counts, lanes.data(), kAlphaFlip<rule>);
                        continue;
                    }
                }
                BlendGroupBy<rule>(target, [&](int p) -> const LaneEntry& { return lanes[counts[p]]; });
            } else {
                BlendInterpolated<rule>(target, weights, counts, first, path);
            }
            continue;
        }
        // The row's last, partial group: nothing past its end is read or
        // written.
        if constexpr (kAvx2RowsBuilt) {
            if (path == VectorPath::Avx2) {
                if constexpr (Weights::kUniform) {
                    avx2::BlendTableGroup(target, pixels, counts, weights.lanes->data(), kAlphaFlip<rule>);
                } else {
                    avx2::BlendInterpolatedGroup(target, pixels, counts, first, weights.left->data(),
                                                 weights.step->data(), kAlphaFlip<rule>);
                }
                continue;
            }
        }
        for (int p = 0; p < pixels; ++p) {
            const int n = counts[p];
            if (n != 0) BlendPixel<rule>(target + 4 * p, weights.At(n, first + p));
        }
    }
}

}  // namespace render
