// Stage 5, compositing (compositing/, entry points in render/composite.h):
// takes coverage counts and a paint and gives the frame's pixels blended
// over; the SSE2 and AVX2 row routines sit side by side and give the same
// bytes, and the pending background writes a row just before it is blended.
// Which vector instructions the compositors' row routines use: AVX2 where the
// CPU has it, SSE2 otherwise. Both give identical frames; tests and
// benchmarks switch between them to run both.
#pragma once

namespace render {

enum class VectorPath { Sse2, Avx2 };

bool VectorPathAvailable(VectorPath path);
// The widest path this CPU runs: the one in use until SetVectorPath.
VectorPath BestVectorPath();
// A path the CPU lacks is refused: the one in use stays, and false is returned.
bool SetVectorPath(VectorPath path);
VectorPath CurrentVectorPath();

}  // namespace render
