// The PNG encoding queue of vantello-render (see encode_queue.h).
#include "encode_queue.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// More workers than this gain little: writing and rendering stay on one thread.
constexpr size_t kMaxWorkers = 8;

}  // namespace

EncodeQueue::EncodeQueue(size_t depth, int pngLevel) : depth_(std::max<size_t>(depth, 1)), level_(pngLevel) {}

EncodeQueue::~EncodeQueue() {
    for (auto& frame : inFlight_)
        if (frame.valid()) frame.wait();
}

void EncodeQueue::Push(FramePixels pixels, AlphaUse alpha) {
    const int level = level_;
    auto encode = [pixels = std::move(pixels), alpha, level] {
        EncodedFrame encoded;
        encoded.ok = EncodePng(pixels, alpha, level, &encoded.bytes, &encoded.error);
        return encoded;
    };
    try {
        inFlight_.push_back(std::async(std::launch::async, encode));
    } catch (const std::system_error&) {
        // No thread to be had (a process limit, or no address space for its
        // stack): the frame is encoded on this thread when it is taken.
        inFlight_.push_back(std::async(std::launch::deferred, std::move(encode)));
    }
}

EncodedFrame EncodeQueue::PopOldest() {
    EncodedFrame frame = inFlight_.front().get();
    inFlight_.pop_front();
    return frame;
}

size_t EncodeQueue::DefaultDepth() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores == 0 ? 1 : cores, 1, kMaxWorkers);
}
