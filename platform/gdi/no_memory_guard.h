// Private to the platform layer: the guard every Windows-style GDI, font and
// USER call that allocates runs its body in, so that running out of memory
// (a span list, a region, a string or a vector that cannot grow) answers the
// call's documented failure value instead of throwing through the caller.
#pragma once

#include <new>
#include <stdexcept>

namespace gdi {

// How many guarded calls the thread is inside: a call made by another
// (DrawText drawing its lines with ExtTextOut) lets the failure reach the
// outer one, which then answers its own failure value, not a success built
// on a part that failed.
inline thread_local int guardedCallDepth = 0;

class GuardedCallScope {
public:
    GuardedCallScope() { ++guardedCallDepth; }
    ~GuardedCallScope() { --guardedCallDepth; }
    GuardedCallScope(const GuardedCallScope&) = delete;
    GuardedCallScope& operator=(const GuardedCallScope&) = delete;
};

// Around a caller's callback (EnumFontFamilies' FONTENUMPROC, a window or
// dialog procedure called by SendMessage, DispatchMessage or the dialog
// manager): the calls it makes answer for themselves, so no failure of
// theirs crosses it.
class OutsideGuardedCalls {
public:
    OutsideGuardedCalls() : saved_(guardedCallDepth) { guardedCallDepth = 0; }
    ~OutsideGuardedCalls() { guardedCallDepth = saved_; }
    OutsideGuardedCalls(const OutsideGuardedCalls&) = delete;
    OutsideGuardedCalls& operator=(const OutsideGuardedCalls&) = delete;

private:
    int saved_;
};

// body() as the call's answer, or `failure` when it ran out of memory.
template <typename Result, typename Body>
Result AnswerOrOnNoMemory(Result failure, Body&& body) {
    if (guardedCallDepth > 0) return body();
    const GuardedCallScope inside;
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
void StopOnNoMemory(Body&& body) {
    if (guardedCallDepth > 0) {
        body();
        return;
    }
    const GuardedCallScope inside;
    try {
        body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

// The body of a window procedure of the layer's own (DefWindowProc, the
// standard controls, the dialog class): the calls it makes answer for
// themselves, and memory running out in its own work answers onNoMemory()
// instead of throwing out through SendMessage or DispatchMessage.
template <typename Body, typename OnNoMemory>
auto AnswerOrOnNoMemoryInProcedure(Body&& body, OnNoMemory&& onNoMemory) -> decltype(body()) {
    const OutsideGuardedCalls outside;
    try {
        return body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return onNoMemory();
}

}  // namespace gdi
