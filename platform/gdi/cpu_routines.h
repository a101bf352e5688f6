// Which of the GDI's routines built for AVX2 run: those of the processor
// in use, unless a test turns them off to run the baseline routines, which
// every processor would run otherwise.
#pragma once

namespace gdi {

// True when the processor has AVX2 and the routines are not turned off.
bool Avx2RoutinesOn();
// Tests: false runs the baseline routines on any processor; true goes back
// to the processor's.
void SetAvx2Routines(bool on);

}  // namespace gdi
