// Walks over the object records of a title block with a small callback: every
// record, or only the selected ones, in record (drawing) order.
#pragma once

#include <cstdint>
#include <type_traits>

#include "host/memory.h"

namespace title {

// What a walk callback tells the walk.
constexpr int16_t kWalkStop = 0;       // stop the walk
constexpr int16_t kWalkNext = 1;       // go on with the next record
constexpr int16_t kWalkSkipNext = 2;   // pass over the next record, go on after it
constexpr int16_t kWalkRepeat = 3;     // any other value: call again for the same record

// Called with the record's address, its index and the caller's context.
using WalkCallback = int16_t (*)(uint8_t* object, int16_t index, void* context);

enum class WalkScope : uint8_t { kAllObjects, kSelectedObjects };

// Walks the records of `title` with the block locked (its previous state is
// put back afterwards, so walks may nest). The callback may change records
// in place and may shrink the block, never grow it. The walk stops at a
// record whose length is below the common part or runs past the block.
void WalkTitle(Handle title, WalkScope scope, WalkCallback callback, void* context);

inline void ForEachObjectIn(Handle title, WalkCallback callback, void* context) {
    WalkTitle(title, WalkScope::kAllObjects, callback, context);
}
inline void ForEachSelectedIn(Handle title, WalkCallback callback, void* context) {
    WalkTitle(title, WalkScope::kSelectedObjects, callback, context);
}

// The same with any callable taking (uint8_t* object, int16_t index) and
// returning the walk result.
template <typename Visit>
void WalkTitleWith(Handle title, WalkScope scope, Visit&& visit) {
    WalkTitle(
        title, scope,
        [](uint8_t* object, int16_t index, void* context) -> int16_t {
            return (*static_cast<std::remove_reference_t<Visit>*>(context))(object, index);
        },
        &visit);
}

}  // namespace title
