// The vector path in use, chosen once from the CPU's features.
#include "render/compositing/composite_vectors.h"

namespace render {
namespace {

bool CpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    // Fills in the CPU feature data that the next call reads, which matters if this runs before
    // constructors have.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

// The one shared setting: the first call picks the best path, and the returned reference lets
// SetVectorPath replace it for later readers.
VectorPath& PathInUse() {
    static VectorPath path = BestVectorPath();
    return path;
}

}  // namespace

bool VectorPathAvailable(VectorPath path) {
    static const bool avx2 = CpuHasAvx2();
    return path == VectorPath::Sse2 || avx2;
}

VectorPath BestVectorPath() {
    return VectorPathAvailable(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Sse2;
}

bool SetVectorPath(VectorPath path) {
    if (!VectorPathAvailable(path)) return false;
    PathInUse() = path;
    return true;
}

VectorPath CurrentVectorPath() { return PathInUse(); }

}  // namespace render
