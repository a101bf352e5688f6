// Surface bytes: fresh zeroed allocations and the store of zeroed buffers
// that 1-bit surfaces give back.
#include "gdi/pixel_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace gdi {
namespace {

struct Store {
    std::mutex mutex;
    std::vector<PixelBuffer> kept;
    size_t keptBytes = 0;
};

Store& TheStore() {
    static Store* store = new Store;   // never destroyed: surfaces may outlive statics
    return *store;
}

}  // namespace

void PixelBuffer::FreeBytes::operator()(uint8_t* bytes) const { std::free(bytes); }

PixelBuffer PixelBuffer::Zeroed(size_t bytes) {
    // calloc: large blocks come from the system already zero, and pages
    // never touched are never faulted in.
    PixelBuffer buffer;
    buffer.bytes_.reset(static_cast<uint8_t*>(std::calloc(std::max<size_t>(bytes, 1), 1)));
    if (!buffer.bytes_) throw std::bad_alloc();
    buffer.size_ = bytes;
    buffer.capacity_ = bytes;
    return buffer;
}

PixelBuffer ZeroedBufferStore::Take(size_t bytes) {
    if (bytes >= kSmallestKept) {
        Store& store = TheStore();
        const std::lock_guard<std::mutex> lock(store.mutex);
        auto best = store.kept.end();
        for (auto it = store.kept.begin(); it != store.kept.end(); ++it) {
            const size_t capacity = it->Capacity();
            if (capacity < bytes || capacity - bytes > bytes) continue;
            if (best == store.kept.end() || capacity < best->Capacity()) best = it;
        }
        if (best != store.kept.end()) {
            PixelBuffer buffer = std::move(*best);
            store.kept.erase(best);
            store.keptBytes -= buffer.Capacity();
            buffer.size_ = bytes;
            return buffer;
        }
    }
    return PixelBuffer::Zeroed(bytes);
}

void ZeroedBufferStore::GiveBack(PixelBuffer buffer) {
    if (!buffer.bytes_ || buffer.Capacity() < kSmallestKept) return;
    Store& store = TheStore();
    const std::lock_guard<std::mutex> lock(store.mutex);
    if (store.kept.size() >= kMostKept || store.keptBytes + buffer.Capacity() > kMostBytesKept) {
        // The oldest kept buffer makes room for the newest.
        if (store.kept.empty()) return;
        store.keptBytes -= store.kept.front().Capacity();
        store.kept.erase(store.kept.begin());
        if (store.keptBytes + buffer.Capacity() > kMostBytesKept) return;
    }
    store.keptBytes += buffer.Capacity();
    store.kept.push_back(std::move(buffer));
}

void ZeroedBufferStore::Release() {
    Store& store = TheStore();
    const std::lock_guard<std::mutex> lock(store.mutex);
    store.kept.clear();
    store.keptBytes = 0;
}

size_t ZeroedBufferStore::KeptCount() {
    Store& store = TheStore();
    const std::lock_guard<std::mutex> lock(store.mutex);
    return store.kept.size();
}

}  // namespace gdi
