// Exports answer the host with a status, never an exception: a failed
// allocation deep inside a call (a container that cannot grow under a
// memory limit) becomes the export's own failure value.
#pragma once

#include <exception>

namespace title {

template <class Result, class Body>
Result WithoutExceptions(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception&) {
        return failure;
    }
}

}  // namespace title
