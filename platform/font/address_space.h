// Whether the process may still map a given amount: for the libraries that
// map a file or load a configuration whole and cannot report, or recover
// from, running out part way (fontconfig) or report it as any other failure
// to open a file (FreeType).
#pragma once

#include <sys/mman.h>

#include <cstdint>

namespace vt::font {

// The limit a process runs under counts mappings, not touched pages: the
// probe is reserved without touching it, then given back.
inline bool HasAddressSpaceFor(std::uintmax_t bytes) {
    void* probe = mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) return false;
    munmap(probe, static_cast<size_t>(bytes));
    return true;
}

}  // namespace vt::font
