// The runs of a figure drawn once into a monochrome bitmap, and the union of
// a line of its copies on each mask row, as a solid shadow's copies cover it.
#pragma once

#include <cstdint>
#include <vector>

namespace render {

struct Run {
    int32_t x0, x1;   // [x0, x1)
};
inline bool operator==(const Run& a, const Run& b) { return a.x0 == b.x0 && a.x1 == b.x1; }

// Appends the runs of 1 bits of one bitmap row of `bytes` bytes (most
// significant bit leftmost), left to right.
void AppendRowRuns(const uint8_t* row, int32_t bytes, std::vector<Run>& out);

// A figure's rows as runs: row r holds [RowBegin(r), RowEnd(r)).
class FigureRuns {
public:
    // Rows of `rowBytes` bytes, `stride` bytes apart.
    void Read(const uint8_t* bits, int32_t stride, int32_t rowBytes, int32_t height);
    void Read(const uint8_t* bits, int32_t stride, int32_t height) { Read(bits, stride, stride, height); }
    int32_t Height() const { return static_cast<int32_t>(rowStart_.size()) - 1; }
    const Run* RowBegin(int32_t r) const { return runs_.data() + rowStart_[r]; }
    const Run* RowEnd(int32_t r) const { return runs_.data() + rowStart_[r + 1]; }
    // Nothing on the edge of a bitmap `width` pixels wide: the figure was
    // not cut by it.
    bool ClearOfEdge(int32_t width) const;

    // Rows [FirstRow(), LastRow()] hold every run; empty figure: first > last.
    int32_t FirstRow() const { return firstRow_; }
    int32_t LastRow() const { return lastRow_; }
    // Every row from the first to the last holds one or two runs: its
    // first and last run are all of it.
    bool TwoEndsPerRow() const { return twoEnds_; }
    Run FirstRun(int32_t r) const { return firstRun_[r]; }
    Run LastRun(int32_t r) const { return lastRun_[r]; }

private:
    std::vector<Run> runs_;
    std::vector<int32_t> rowStart_;
    std::vector<Run> firstRun_, lastRun_;
    int32_t firstRow_ = 0, lastRow_ = -1;
    bool twoEnds_ = false;
};

// Copies that share a row offset and whose x offsets fill [left, right):
// the figure's row 0 lands on mask row `top`, its column 0 on mask columns
// left to right - 1.
struct CopyRow {
    int32_t top;
    int32_t left;
    int32_t right;
};

struct MaskRun {
    int32_t y;
    Run run;
};
inline bool operator==(const MaskRun& a, const MaskRun& b) { return a.y == b.y && a.run == b.run; }

// How a mask row's union is found. Merge: every run of every copy, sorted
// and merged. Chains: from the first and last runs of the figure rows
// alone, in one pass over the copies, when each of the two families of
// runs forms a chain of overlapping runs (else as Merge). Periods: when the
// copy rows repeat a group of q rows J times, each time moved by the same
// step, the group's union (as Chains) is grown by unions with copies of
// itself moved by 1, 2, 4, ... steps, which costs about q + log2 J passes
// over the rows instead of q × J.
enum class UnionMethod : uint8_t { Periods, Chains, Merge };

// Appends the union of the copies on mask rows [top, bottom) to `out`, row
// by row, each row's runs left to right, separate and not touching. `rows`
// are ordered by top.
void UnionOfCopies(const FigureRuns& figure, const std::vector<CopyRow>& rows, int32_t top, int32_t bottom,
                   UnionMethod method, std::vector<MaskRun>& out);

// Sets pixels [x0, x1) of a row of 1-bit pixels, the first in each byte's
// top bit.
void SetRowPixels(uint8_t* row, int32_t x0, int32_t x1);

}  // namespace render
