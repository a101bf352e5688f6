// The soft-shadow sample count of a row.
#include "render/coverage_counts.h"

#include <array>

#include "render/composite_vectors.h"
#include "render/coverage_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

namespace {

// Sample cells reach 4 output pixels left and right of the centre cell,
// which itself lies 4 to the right of the pixel: cells x .. x + 8.
constexpr int kSampleReach = 8;
// Mask rows of the samples below the output row's first mask row, dy = −4..4
// around the centre row 16.
constexpr int kRowFar0 = 0;
constexpr int kRowNear0 = 8;
constexpr int kRowDiagonal0 = 12;
constexpr int kRowCentre = 16;
constexpr int kRowDiagonal1 = 20;
constexpr int kRowNear1 = 24;
constexpr int kRowFar1 = 32;

// Top-left pixels of the two cells of a mask byte (bits 7 and 3), as the
// bytes of a little-endian 16-bit value: cell 2k in the low byte.
constexpr std::array<uint16_t, 256> MakeCellSamples() {
    std::array<uint16_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[v] = static_cast<uint16_t>(((v >> 7) & 1) | (((v >> 3) & 1) << 8));
    return table;
}
constexpr std::array<uint16_t, 256> kCellSamples = MakeCellSamples();

// out[c] = sample of cell c in row a (+ in row b), for c in [0, cells).
void SampleRow(const uint8_t* a, const uint8_t* b, int cells, uint8_t* out, VectorPath path) {
    const int bytes = cells / 2;
    int i = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (path == VectorPath::Avx2) i = avx2::SampleCells(a, b, bytes, out);
#else
    (void)path;
#endif
#if defined(__SSE2__)
    // 16 mask bytes at a time: bit 7 and bit 3 of each byte moved to bit 0
    // (a 16-bit shift leaves them at bit 0 of their own byte), summed over
    // the two rows, then interleaved into cell order.
    const __m128i one = _mm_set1_epi8(1);
    auto samples = [&](const uint8_t* row, int at, int shift) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        return _mm_and_si128(_mm_srl_epi16(v, _mm_cvtsi32_si128(shift)), one);
    };
    for (; i + 16 <= bytes; i += 16) {
        __m128i left = samples(a, i, 7);
        __m128i right = samples(a, i, 3);
        if (b != nullptr) {
            left = _mm_add_epi8(left, samples(b, i, 7));
            right = _mm_add_epi8(right, samples(b, i, 3));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(left, right));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(left, right));
    }
#endif
    for (; i < bytes; ++i) {
        uint16_t pair = kCellSamples[a[i]];
        if (b != nullptr) pair = static_cast<uint16_t>(pair + kCellSamples[b[i]]);
        std::memcpy(out + 2 * i, &pair, 2);
    }
}

}  // namespace

SoftCoverage::SoftCoverage(int width)
    : width_(width),
      cells_((width + kSampleReach + 1) & ~1),   // even, at least width + 8
      farRows_(cells_),
      nearRows_(cells_),
      diagonalRows_(cells_),
      centreRow_(cells_),
      counts_(((width + kGroupPixels - 1) / kGroupPixels) * kGroupPixels) {}

void SoftCoverage::PrepareRow(const uint8_t* mask, int32_t rowBytes) {
    auto row = [&](int offset) { return mask + static_cast<int64_t>(offset) * rowBytes; };
    // Cells are numbered from mask column 0: pixel x's centre cell is x + 4.
    const int cells = cells_;
    const VectorPath path = CurrentVectorPath();
    SampleRow(row(kRowFar0), row(kRowFar1), cells, farRows_.data(), path);
    SampleRow(row(kRowNear0), row(kRowNear1), cells, nearRows_.data(), path);
    SampleRow(row(kRowDiagonal0), row(kRowDiagonal1), cells, diagonalRows_.data(), path);
    SampleRow(row(kRowCentre), nullptr, cells, centreRow_.data(), path);
    const uint8_t* f = farRows_.data();
    const uint8_t* n = nearRows_.data();
    const uint8_t* d = diagonalRows_.data();
    const uint8_t* c = centreRow_.data();
    uint8_t* out = counts_.data();
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (path == VectorPath::Avx2) x = avx2::SumSoftSamples(f, n, d, c, width_, out);
#endif
#if defined(__SSE2__)
    // 16 pixels at a time; the sample rows are padded for the reads past the end.
    auto at = [](const uint8_t* row, int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)); };
    for (; x + 16 <= width_; x += 16) {
        __m128i sum = _mm_add_epi8(at(f, x + 4), at(n, x + 2));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(n, x + 4), at(n, x + 6)));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(d, x + 3), at(d, x + 5)));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(c, x), at(c, x + 2)));
        sum = _mm_add_epi8(sum, _mm_add_epi8(at(c, x + 4), at(c, x + 6)));
        sum = _mm_add_epi8(sum, at(c, x + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), sum);
    }
#endif
    for (; x < width_; ++x) {
        out[x] = static_cast<uint8_t>(f[x + 4] + n[x + 2] + n[x + 4] + n[x + 6] + d[x + 3] + d[x + 5] + c[x] +
                                      c[x + 2] + c[x + 4] + c[x + 6] + c[x + 8]);
    }
    for (int x = width_; x < static_cast<int>(counts_.size()); ++x) out[x] = 0;
}

}  // namespace render
