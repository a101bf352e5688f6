// Private to the coverage counts and tables: the search for covered and
// uncovered groups and the soft-shadow count's two passes over a row, 32
// bytes at a time, and the gradient steps' divisions,
// four at a time, with AVX2, giving the values of the SSE2 loops in
// coverage_counts.cpp and coverage_tables.cpp. Each returns how far it got;
// the caller finishes the rest. Only called when CurrentVectorPath() is
// VectorPath::Avx2.
#pragma once

#include <cstdint>

#include "render/coverage/coverage_sample_blocks.h"
#include "render/coverage/coverage_tables.h"

namespace render::avx2 {

// out[c] = sample of cell c in row a (+ in row b) for the cells of the first
// bytes of the rows, a multiple of 32 of them; returns that number of bytes.
int SampleCells(const uint8_t* a, const uint8_t* b, int bytes, uint8_t* out);

// The soft counts of the first pixels of a row, a multiple of 32 of them,
// from the four sample rows (padded as SoftCoverage pads them); returns that
// number of pixels.
int SumSoftSamples(const uint8_t* far, const uint8_t* near, const uint8_t* diagonal, const uint8_t* centre, int width,
                   uint8_t* out);

// The sample blocks of a mask row as MaskRowBlocks judges them (the words
// cleared by the caller); returns how many were judged.
int MaskRowBlocks(const uint8_t* row, int blocks, uint64_t* full, uint64_t* any);

// Cell rows: the four mask rows of an output row from `mask` on, 4 bytes per
// group of 8 output pixels. From `group` on, before `end`: the first group
// with a covered mask pixel, or the first one not wholly covered; end when
// there is none. Whole blocks of 8 groups are tested at a time.
int FirstCoveredGroup(const uint8_t* mask, int32_t rowBytes, int group, int end);
int FirstPartialGroup(const uint8_t* mask, int32_t rowBytes, int group, int end);

// step[n] = (to[n] − from[n]) ÷ steps truncated, through double divisions,
// for n < count; returns count.
int FixedQuotients(const FixedEntry* from, const FixedEntry* to, int count, double steps, FixedEntry* step);

}  // namespace render::avx2
