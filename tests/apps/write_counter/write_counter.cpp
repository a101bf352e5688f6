// A preloaded library for the tests of long outputs: counts the write calls a
// program makes to one descriptor (VT_WRITE_COUNT_FD, default 1) and the
// bytes they carry, and at exit writes "calls bytes" to VT_WRITE_COUNT_FILE.
// Only calls through the write function are seen, so a program that writes
// through stdio buffers (whose calls stay inside the C library) counts 0.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> calls{0};
std::atomic<long> bytes{0};

int CountedDescriptor() {
    static const int fd = [] {
        const char* text = std::getenv("VT_WRITE_COUNT_FD");
        return text != nullptr ? std::atoi(text) : 1;
    }();
    return fd;
}

__attribute__((destructor)) void ReportCounts() {
    const char* path = std::getenv("VT_WRITE_COUNT_FILE");
    if (path == nullptr) return;
    if (FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "%ld %ld\n", calls.load(), bytes.load());
        std::fclose(out);
    }
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t size) {
    using WriteFunction = ssize_t (*)(int, const void*, size_t);
    static const auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    if (fd == CountedDescriptor()) {
        ++calls;
        bytes += static_cast<long>(size);
    }
    return real(fd, buffer, size);
}
