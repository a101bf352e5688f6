// Private to the platform layer: the guard every Windows-style GDI and font
// call that allocates runs its body in, so that running out of memory (a
// span list, a region or a vector that cannot grow) answers the call's
// documented failure value instead of throwing through the caller.
#pragma once

#include <new>
#include <stdexcept>
#include <type_traits>

namespace gdi {

// body() as the call's answer, or `failure` when it ran out of memory.
template <typename Result, typename Body>
Result AnswerOrOnNoMemory(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    } catch (const std::length_error&) {   // a container asked to grow past its limit
        return failure;
    }
}

// The same for a call that answers nothing: it stops where memory ran out.
template <typename Body>
void StopOnNoMemory(Body&& body) noexcept {
    try {
        body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

}  // namespace gdi
