// One fuzz case over the title reader and the import entry points: the bytes
// become a title file, which is read, checked, reported and drawn.
#pragma once

#include <cstddef>
#include <cstdint>

enum class FuzzDrawing {
    kRenderers,   // XGETVIDEO with the title renderers
    kWalkOnly,    // the same import with renderers that only look at each record
};

// Aborts when a title the reader accepted breaks the document's invariants,
// or the entry points disagree with the reader; every other outcome (a
// refusal included) is a pass.
void FuzzTitleBytes(const uint8_t* data, size_t size, FuzzDrawing drawing = FuzzDrawing::kRenderers);
