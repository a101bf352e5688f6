// Figure runs and their union over a line of copies.
//
// A copy row puts figure row r on mask row top + r, widened by its x range:
// [x0 + left, x1 + right - 1). On one mask row the copies' runs of one
// family (each figure row's first run, or each one's last) that meet their
// neighbours in copy order form one run from the least start to the
// greatest end, so a row's union costs one pass over the copies instead of
// a sort.
#include "render/shadows/shadow_runs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "render/compositing/composite_vectors.h"
#include "render/shadows/sweep_union_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {
namespace {

constexpr int32_t kCacheLine = 64;
constexpr int32_t kRowsAhead = 4;

// Up to 8 bytes as one word, the first byte in the top bits; missing bytes 0.
uint64_t LoadBigEndian(const uint8_t* p, int32_t n) {
    uint64_t word = 0;
    for (int32_t i = 0; i < n; ++i) word |= uint64_t{p[i]} << (56 - 8 * i);
    return word;
}

uint64_t LoadRaw(const uint8_t* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

uint64_t LoadWord(const uint8_t* p, int32_t n) {
    if (n < 8) return LoadBigEndian(p, n);
    uint64_t word = LoadRaw(p);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// The first byte of row[from, bytes) other than `same`, or bytes.
int32_t FirstByteUnlike(const uint8_t* row, int32_t from, int32_t bytes, uint8_t same) {
    int32_t i = from;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi8(static_cast<char>(same));
    for (; i + 16 <= bytes; i += 16) {
        const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const auto unlike = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(got, want))) ^ 0xFFFFu;
        if (unlike != 0) return i + std::countr_zero(unlike);
    }
#endif
    const uint64_t same64 = 0x0101010101010101ull * same;
    for (; i + 8 <= bytes; i += 8) {
        const uint64_t unlike = LoadRaw(row + i) ^ same64;
        // The lowest differing byte in memory order.
        if (unlike != 0) {
            const int32_t bit = std::endian::native == std::endian::little ? std::countr_zero(unlike)
                                                                            : std::countl_zero(unlike);
            return i + bit / 8;
        }
    }
    while (i < bytes && row[i] == same) ++i;
    return i;
}

Run Widened(Run r, const CopyRow& c) { return Run{r.x0 + c.left, r.x1 + c.right - 1}; }

// Runs that overlap or touch make one run.
bool Meet(Run a, Run b) { return a.x0 <= b.x1 && b.x0 <= a.x1; }

Run Joined(Run a, Run b) { return Run{std::min(a.x0, b.x0), std::max(a.x1, b.x1)}; }

// Rows of runs, each row's left to right, separate and not touching; row i
// lies on mask row top + i.
class RunRows {
public:
    explicit RunRows(int32_t top) : top_(top) {}
    int32_t Top() const { return top_; }
    int32_t Height() const { return static_cast<int32_t>(rowStart_.size()) - 1; }
    size_t RunCount() const { return runs_.size(); }
    const Run* RowBegin(int32_t i) const { return runs_.data() + rowStart_[i]; }
    const Run* RowEnd(int32_t i) const { return runs_.data() + rowStart_[i + 1]; }
    // Empties the rows, keeping their memory, for `rows` rows of about
    // `runs` runs from mask row top on.
    void Restart(int32_t top, int32_t rows, size_t runs) {
        top_ = top;
        runs_.clear();
        runs_.reserve(runs);
        rowStart_.assign(1, 0);
        rowStart_.reserve(static_cast<size_t>(rows) + 1);
    }
    // Runs are added to the row being built; EndRow starts the next one.
    std::vector<Run>& Runs() { return runs_; }
    void EndRow() { rowStart_.push_back(static_cast<int32_t>(runs_.size())); }

private:
    int32_t top_;
    std::vector<Run> runs_;
    std::vector<int32_t> rowStart_{0};
};

// The copy rows [lo, hi) whose figure rows on mask row y hold runs.
struct Window {
    size_t lo = 0, hi = 0;
};

void MergeRow(const FigureRuns& figure, std::span<const CopyRow> rows, Window w, int32_t y,
              std::vector<Run>& intervals, std::vector<Run>& out) {
    intervals.clear();
    for (size_t k = w.lo; k < w.hi; ++k) {
        const int32_t r = y - rows[k].top;
        for (const Run* run = figure.RowBegin(r); run != figure.RowEnd(r); ++run)
            intervals.push_back(Widened(*run, rows[k]));
    }
    if (intervals.empty()) return;
    std::sort(intervals.begin(), intervals.end(), [](const Run& a, const Run& b) { return a.x0 < b.x0; });
    Run current = intervals.front();
    for (const Run& r : intervals) {
        if (r.x0 <= current.x1) {
            current.x1 = std::max(current.x1, r.x1);
        } else {
            out.push_back(current);
            current = r;
        }
    }
    out.push_back(current);
}

// The row's union from the two families of end runs; false, having added
// nothing, when either family breaks its chain. Needs a non-empty window
// over rows of one or two runs each.
bool ChainRow(const FigureRuns& figure, std::span<const CopyRow> rows, Window w, int32_t y, std::vector<Run>& out) {
    const CopyRow& c0 = rows[w.lo];
    Run first = Widened(figure.FirstRun(y - c0.top), c0), last = Widened(figure.LastRun(y - c0.top), c0);
    Run prevFirst = first, prevLast = last;
    bool chained = true;
    for (size_t k = w.lo + 1; k < w.hi; ++k) {
        const CopyRow& c = rows[k];
        const Run f = Widened(figure.FirstRun(y - c.top), c), l = Widened(figure.LastRun(y - c.top), c);
        chained &= Meet(f, prevFirst) & Meet(l, prevLast);
        first = Joined(first, f);
        last = Joined(last, l);
        prevFirst = f;
        prevLast = l;
    }
    if (!chained) return false;
    if (Meet(first, last)) {
        out.push_back(Joined(first, last));
    } else {
        // Each row's first run starts no later than its last: so does the union's.
        out.push_back(first);
        out.push_back(last);
    }
    return true;
}

#if defined(__x86_64__) || defined(__i386__)
// The union rows from the two families of end runs as lanes (see
// sweep_union_avx2.h), gathered copy row by copy row: each adds a slice of
// the figure's end runs to a slice of the mask rows, checked against the
// copy row before it where both reach (the copy rows reaching a mask row
// are consecutive, as their tops only grow). Rows whose runs break their
// chain are marked, to be merged run by run as ChainRow leaves them.
class LaneUnion {
public:
    using EndLanes = avx2::EndLanes;
    // Lanes of rows no copy reaches; offsets added to them stay far past
    // every coordinate.
    static constexpr int32_t kNone = 1 << 29;

    LaneUnion(const FigureRuns& figure, int32_t top, int32_t bottom)
        : first_(figure.FirstRow()), last_(figure.LastRow()), top_(top) {
        ends_.resize(static_cast<size_t>(last_ - first_ + 1));
        for (int32_t r = first_; r <= last_; ++r) {
            const Run f = figure.FirstRun(r), l = figure.LastRun(r);
            ends_[r - first_] = EndLanes{{f.x0, -f.x1, l.x0, -l.x1}};
        }
        acc_.assign(static_cast<size_t>(bottom - top), EndLanes{{kNone, kNone, kNone, kNone}});
        broken_.assign(acc_.size(), 0);
    }

    // Joins the copy rows, each checked against the one before.
    void Join(std::span<const CopyRow> rows) {
        for (size_t k = 0; k < rows.size(); ++k) JoinRow(rows[k], k == 0 ? nullptr : &rows[k - 1], acc_, broken_);
    }

    // The rows where copy row `c` breaks the chain with `before`, joined
    // into nothing kept.
    std::vector<int32_t> BreaksBetween(const CopyRow& before, const CopyRow& c) const {
        std::vector<EndLanes> scratch(acc_.size(), EndLanes{{kNone, kNone, kNone, kNone}});
        std::vector<int32_t> breaks(acc_.size(), 0);
        JoinRow(c, &before, scratch, breaks);
        return breaks;
    }

    // Joins a copy of the union moved by `groups` steps (dx, dy >= 0); its
    // chain meets the union's own where `boundary` (moved by groups - 1
    // steps) says, unless the two overlap.
    void JoinMoved(int32_t dx, int32_t dy, int32_t groups, const std::vector<int32_t>* boundary) {
        const auto n = static_cast<int32_t>(acc_.size());
        const int32_t rowsDown = groups * dy;
        const int32_t seamDown = (groups - 1) * dy;
        std::vector<EndLanes> joined = acc_;
        if (rowsDown < n) {
            const EndLanes add{{groups * dx, -groups * dx, groups * dx, -groups * dx}};
            avx2::JoinMovedLanes(joined.data() + rowsDown, acc_.data() + rowsDown, acc_.data(), add, n - rowsDown);
        }
        for (int32_t i = n - 1; i >= rowsDown; --i) broken_[i] |= broken_[i - rowsDown];
        if (boundary != nullptr)
            for (int32_t i = seamDown; i < n; ++i) broken_[i] |= (*boundary)[i - seamDown];
        acc_ = std::move(joined);
    }

    // The union's runs; chains broken on a row are merged from every copy
    // row of `all` that reaches it.
    RunRows Runs(const FigureRuns& figure, std::span<const CopyRow> all) const {
        const auto n = static_cast<int32_t>(acc_.size());
        RunRows out(top_);
        out.Restart(top_, n, acc_.size());
        std::vector<Run> intervals;
        Window w;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t y = top_ + i;
            const EndLanes& u = acc_[i];
            if (broken_[i] != 0) {
                while (w.hi < all.size() && all[w.hi].top <= y - first_) ++w.hi;
                while (w.lo < w.hi && all[w.lo].top < y - last_) ++w.lo;
                MergeRow(figure, all, w, y, intervals, out.Runs());
            } else if (u.lane[0] < kNone / 2) {
                const Run f{u.lane[0], -u.lane[1]}, l{u.lane[2], -u.lane[3]};
                if (Meet(f, l)) {
                    out.Runs().push_back(Joined(f, l));
                } else {
                    // Each row's first run starts no later than its last: so does the union's.
                    out.Runs().push_back(f);
                    out.Runs().push_back(l);
                }
            }
            out.EndRow();
        }
        return out;
    }

private:
    static EndLanes LanesOf(const CopyRow& c) { return EndLanes{{c.left, -(c.right - 1), c.left, -(c.right - 1)}}; }

    void JoinRow(const CopyRow& c, const CopyRow* before, std::vector<EndLanes>& acc,
                 std::vector<int32_t>& broken) const {
        const int32_t from = c.top + first_, to = c.top + last_ + 1;
        // Mask rows [from, shared) are reached by the copy row before too.
        const int32_t shared = before == nullptr ? from : std::min(to, before->top + last_ + 1);
        const EndLanes* beforeEnds = before == nullptr ? nullptr : ends_.data() + (from - before->top - first_);
        avx2::JoinCopyRowEnds(acc.data() + (from - top_), broken.data() + (from - top_), ends_.data(), LanesOf(c),
                              beforeEnds, before == nullptr ? EndLanes{} : LanesOf(*before), shared - from, to - from);
    }

    int32_t first_, last_, top_;
    std::vector<EndLanes> ends_;
    std::vector<EndLanes> acc_;
    std::vector<int32_t> broken_;
};

// The union of `groups` copies of the first `period` copy rows, each moved
// one step from the one before, as Repeated grows it, in lanes.
RunRows RepeatedLanes(const FigureRuns& figure, const std::vector<CopyRow>& rows, size_t period) {
    const int32_t top = rows.front().top + figure.FirstRow(), bottom = rows.back().top + figure.LastRow() + 1;
    LaneUnion u(figure, top, bottom);
    const std::span<const CopyRow> all(rows);
    u.Join(all.first(period));
    const int32_t dx = rows[period].left - rows[0].left, dy = rows[period].top - rows[0].top;
    const auto groups = static_cast<int32_t>(rows.size() / period);
    // Where the first group's last copy row and the second's first break
    // their chain; every seam between groups is this one moved.
    const std::vector<int32_t> seam = u.BreaksBetween(rows[period - 1], rows[period]);
    int32_t have = 1;
    while (2 * have <= groups) {
        u.JoinMoved(dx, dy, have, &seam);
        have *= 2;
    }
    // The rest overlaps the groups there: its seams are among theirs.
    if (have < groups) u.JoinMoved(dx, dy, groups - have, nullptr);
    return u.Runs(figure, all);
}

RunRows VectorChainUnion(const FigureRuns& figure, std::span<const CopyRow> rows, int32_t top, int32_t bottom) {
    LaneUnion u(figure, top, bottom);
    u.Join(rows);
    return u.Runs(figure, rows);
}
#endif

// The union of the copy rows on every mask row they reach.
RunRows CopyUnion(const FigureRuns& figure, std::span<const CopyRow> rows, UnionMethod method) {
    const int32_t top = rows.front().top + figure.FirstRow(), bottom = rows.back().top + figure.LastRow() + 1;
    const bool chains = method != UnionMethod::Merge && figure.TwoEndsPerRow();
#if defined(__x86_64__) || defined(__i386__)
    if (chains && CurrentVectorPath() == VectorPath::Avx2) return VectorChainUnion(figure, rows, top, bottom);
#endif
    RunRows out(top);
    std::vector<Run> intervals;
    Window w;
    for (int32_t y = top; y < bottom; ++y) {
        // Copy row k holds runs on y when y - LastRow <= top_k <= y - FirstRow.
        while (w.hi < rows.size() && rows[w.hi].top <= y - figure.FirstRow()) ++w.hi;
        while (w.lo < w.hi && rows[w.lo].top < y - figure.LastRow()) ++w.lo;
        if (w.lo < w.hi && (!chains || !ChainRow(figure, rows, w, y, out.Runs())))
            MergeRow(figure, rows, w, y, intervals, out.Runs());
        out.EndRow();
    }
    return out;
}

// Two rows' runs as one row, left to right, runs that meet joined.
void AppendMerged(const Run* a, const Run* aEnd, const Run* b, const Run* bEnd, int32_t shift, std::vector<Run>& out) {
    bool any = false;
    Run current{0, 0};
    while (a != aEnd || b != bEnd) {
        Run next;
        if (b == bEnd || (a != aEnd && a->x0 <= b->x0 + shift)) {
            next = *a++;
        } else {
            next = Run{b->x0 + shift, b->x1 + shift};
            ++b;
        }
        if (any && next.x0 <= current.x1) {
            current.x1 = std::max(current.x1, next.x1);
            continue;
        }
        if (any) out.push_back(current);
        current = next;
        any = true;
    }
    if (any) out.push_back(current);
}

// u joined with a copy of itself moved dx right and dy >= 0 down, into out.
void WithMoved(const RunRows& u, int32_t dx, int32_t dy, RunRows& out) {
    const int32_t h = u.Height();
    out.Restart(u.Top(), h + dy, 2 * u.RunCount());
    std::vector<Run>& runs = out.Runs();
    for (int32_t i = 0; i < h + dy; ++i) {
        const bool own = i < h, moved = i >= dy;
        const Run* a = own ? u.RowBegin(i) : nullptr;
        const Run* aEnd = own ? u.RowEnd(i) : nullptr;
        const Run* b = moved ? u.RowBegin(i - dy) : nullptr;
        const Run* bEnd = moved ? u.RowEnd(i - dy) : nullptr;
        if (aEnd - a == 1 && bEnd - b == 1) {
            // The usual row of a filled figure: one run each.
            const Run m{b->x0 + dx, b->x1 + dx};
            if (Meet(*a, m)) {
                runs.push_back(Joined(*a, m));
            } else {
                runs.push_back(a->x0 < m.x0 ? *a : m);
                runs.push_back(a->x0 < m.x0 ? m : *a);
            }
        } else {
            AppendMerged(a, aEnd, b, bEnd, dx, runs);
        }
        out.EndRow();
    }
}

// The smallest q that divides the rows into groups of q, each the one
// before moved by the same step; the row count when there is none.
size_t PeriodOf(const std::vector<CopyRow>& rows) {
    const size_t count = rows.size();
    for (size_t q = 1; q <= count / 2; ++q) {
        if (count % q != 0) continue;
        const CopyRow step{rows[q].top - rows[0].top, rows[q].left - rows[0].left, rows[q].right - rows[0].right};
        // A group moved, not widened: its x ranges keep their widths.
        bool repeats = step.left == step.right;
        for (size_t k = q; k < count && repeats; ++k) {
            repeats = rows[k].top - rows[k - q].top == step.top && rows[k].left - rows[k - q].left == step.left &&
                      rows[k].right - rows[k - q].right == step.right;
        }
        if (repeats) return q;
    }
    return count;
}

// The union of `groups` copies of u, each moved one step from the one before.
RunRows Repeated(RunRows u, int32_t dx, int32_t dy, size_t groups) {
    // u holds `have` groups; doubling reaches the largest power of 2 up to
    // groups, and one more union with a copy moved by the rest covers the
    // others, overlapping those already there.
    RunRows next(u.Top());
    size_t have = 1;
    while (2 * have <= groups) {
        WithMoved(u, static_cast<int32_t>(have) * dx, static_cast<int32_t>(have) * dy, next);
        std::swap(u, next);
        have *= 2;
    }
    if (have < groups) {
        const auto rest = static_cast<int32_t>(groups - have);
        WithMoved(u, rest * dx, rest * dy, next);
        std::swap(u, next);
    }
    return u;
}

}  // namespace

void AppendRowRuns(const uint8_t* row, int32_t bytes, std::vector<Run>& out) {
    bool inRun = false;
    int32_t start = 0;
    int32_t i = 0;
    while (i < bytes) {
        // Bytes that only go on with the present run or gap need no look at
        // their bits: find the first that differs, 16 at a time.
        i = FirstByteUnlike(row, i, bytes, inRun ? 0xFF : 0x00);
        if (i >= bytes) break;
        const int32_t n = std::min(8, bytes - i);
        const uint64_t word = LoadWord(row + i, n);
        const int32_t valid = 8 * n;
        int32_t bit = 0;
        while (bit < valid) {
            // The first pixel from `bit` on that ends or starts a run.
            const uint64_t change = (inRun ? ~word : word) & (~uint64_t{0} >> bit);
            if (change == 0) break;
            const int32_t at = std::countl_zero(change);
            if (at >= valid) break;
            const int32_t x = 8 * i + at;
            if (inRun) {
                out.push_back(Run{start, x});
            } else {
                start = x;
            }
            inRun = !inRun;
            bit = at;
        }
        i += n;
    }
    if (inRun) out.push_back(Run{start, 8 * bytes});
}

void FigureRuns::Read(const uint8_t* bits, int32_t stride, int32_t rowBytes, int32_t height) {
    runs_.clear();
    // Most figure rows hold one or two runs.
    runs_.reserve(2 * static_cast<size_t>(height));
    rowStart_.assign(1, 0);
    rowStart_.reserve(static_cast<size_t>(height) + 1);
    for (int32_t y = 0; y < height; ++y) {
        // Rows a stride apart are each a stream of their own to the
        // hardware's prefetcher: ask for the lines of a row ahead in time.
        if (y + kRowsAhead < height) {
            const uint8_t* ahead = bits + static_cast<size_t>(y + kRowsAhead) * stride;
            for (int32_t at = 0; at < rowBytes; at += kCacheLine) __builtin_prefetch(ahead + at);
        }
        AppendRowRuns(bits + static_cast<size_t>(y) * stride, rowBytes, runs_);
        rowStart_.push_back(static_cast<int32_t>(runs_.size()));
    }
    firstRun_.assign(static_cast<size_t>(height), Run{0, 0});
    lastRun_.assign(static_cast<size_t>(height), Run{0, 0});
    firstRow_ = 0;
    lastRow_ = -1;
    for (int32_t r = 0; r < height; ++r) {
        if (RowBegin(r) == RowEnd(r)) continue;
        if (lastRow_ < firstRow_) firstRow_ = r;
        lastRow_ = r;
        firstRun_[r] = *RowBegin(r);
        lastRun_[r] = *(RowEnd(r) - 1);
    }
    twoEnds_ = true;
    for (int32_t r = firstRow_; r <= lastRow_; ++r) {
        const auto count = RowEnd(r) - RowBegin(r);
        twoEnds_ = twoEnds_ && count >= 1 && count <= 2;
    }
}

bool FigureRuns::ClearOfEdge(int32_t width) const {
    const int32_t h = Height();
    if (h < 2 || RowBegin(0) != RowEnd(0) || RowBegin(h - 1) != RowEnd(h - 1)) return false;
    return std::all_of(runs_.begin(), runs_.end(), [&](const Run& r) { return r.x0 > 0 && r.x1 < width; });
}

namespace {

// The rows of u on mask rows [top, bottom) as mask runs.
void AppendRows(const RunRows& u, int32_t top, int32_t bottom, std::vector<MaskRun>& out) {
    const int32_t first = std::max(top - u.Top(), 0), last = std::min(bottom - u.Top(), u.Height());
    out.reserve(out.size() + u.RunCount());
    for (int32_t i = first; i < last; ++i)
        for (const Run* r = u.RowBegin(i); r != u.RowEnd(i); ++r) out.push_back(MaskRun{u.Top() + i, *r});
}

}  // namespace

void UnionOfCopies(const FigureRuns& figure, const std::vector<CopyRow>& rows, int32_t top, int32_t bottom,
                   UnionMethod method, std::vector<MaskRun>& out) {
    if (rows.empty() || figure.FirstRow() > figure.LastRow()) return;
    const size_t period = method == UnionMethod::Periods ? PeriodOf(rows) : rows.size();
#if defined(__x86_64__) || defined(__i386__)
    // Lanes are moved down only: groups that step up are left to Repeated.
    if (period < rows.size() && figure.TwoEndsPerRow() && CurrentVectorPath() == VectorPath::Avx2 &&
        rows[period].top >= rows[0].top) {
        AppendRows(RepeatedLanes(figure, rows, period), top, bottom, out);
        return;
    }
#endif
    RunRows u = CopyUnion(figure, std::span<const CopyRow>(rows).first(period), method);
    if (period < rows.size()) {
        u = Repeated(std::move(u), rows[period].left - rows[0].left, rows[period].top - rows[0].top,
                     rows.size() / period);
    }
    AppendRows(u, top, bottom, out);
}

void SetRowPixels(uint8_t* row, int32_t x0, int32_t x1) {
    if (x1 <= x0) return;
    const int32_t first = x0 / 8, last = (x1 - 1) / 8;
    const auto head = static_cast<uint8_t>(0xFF >> (x0 % 8));
    const auto tail = static_cast<uint8_t>(0xFF << (7 - (x1 - 1) % 8));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::memset(row + first + 1, 0xFF, static_cast<size_t>(last - first - 1));
    row[last] |= tail;
}

}  // namespace render
