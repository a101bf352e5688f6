// The GDI's choice between its AVX2 and baseline routines.
#include "gdi/cpu_routines.h"

namespace gdi {
namespace {

bool ProcessorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool avx2RoutinesOn = ProcessorHasAvx2();

}  // namespace

bool Avx2RoutinesOn() { return avx2RoutinesOn; }

void SetAvx2Routines(bool on) { avx2RoutinesOn = on && ProcessorHasAvx2(); }

}  // namespace gdi
