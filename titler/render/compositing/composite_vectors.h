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
