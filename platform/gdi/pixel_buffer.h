// Private to the platform layer: the bytes behind a surface, and a small
// store of all-zero buffers given back by 1-bit surfaces, so that a bitmap
// made again at the same size (a mask every frame) is not zeroed afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace gdi {

// size() bytes in use of an allocation of Capacity() bytes.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(PixelBuffer&& other) noexcept { *this = std::move(other); }
    PixelBuffer& operator=(PixelBuffer&& other) noexcept {
        bytes_ = std::move(other.bytes_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        return *this;
    }
    // A fresh buffer of `bytes` zero bytes.
    static PixelBuffer Zeroed(size_t bytes);

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    size_t Capacity() const { return capacity_; }

private:
    friend class ZeroedBufferStore;
    struct FreeBytes {
        void operator()(uint8_t* bytes) const;
    };
    std::unique_ptr<uint8_t[], FreeBytes> bytes_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

// Buffers whose every byte of capacity is 0, kept for reuse.
class ZeroedBufferStore {
public:
    // Buffers smaller than this cost less to make than to keep.
    static constexpr size_t kSmallestKept = 64 * 1024;
    static constexpr size_t kMostKept = 4;
    static constexpr size_t kMostBytesKept = size_t{64} << 20;

    // An all-zero buffer of `bytes`: a kept one that fits without wasting
    // more than its own size again, else a fresh one.
    static PixelBuffer Take(size_t bytes);
    // Keeps a buffer the caller has made all 0 again (every byte of its
    // capacity), or frees it when the store is full or it is small.
    static void GiveBack(PixelBuffer buffer);
    // Frees every kept buffer.
    static void Release();
    static size_t KeptCount();
};

}  // namespace gdi
