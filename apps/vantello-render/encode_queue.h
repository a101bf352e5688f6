// PNG frames encoded on several cores and handed back in the order they were
// rendered: the renderer pushes each frame's pixels and, once as many frames
// as there are workers are in flight, takes the oldest back to write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <future>
#include <string>
#include <vector>

#include "frame_output.h"

struct EncodedFrame {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;
};

class EncodeQueue {
public:
    // At most `depth` frames (at least 1) are encoded at once.
    EncodeQueue(size_t depth, int pngLevel);
    ~EncodeQueue();   // waits for the frames still in flight
    EncodeQueue(const EncodeQueue&) = delete;
    EncodeQueue& operator=(const EncodeQueue&) = delete;

    void Push(FramePixels pixels, AlphaUse alpha);
    bool Full() const { return inFlight_.size() >= depth_; }
    bool Empty() const { return inFlight_.empty(); }
    // The oldest frame pushed, once encoded.
    EncodedFrame PopOldest();

    // How many frames to encode at once on this machine.
    static size_t DefaultDepth();

private:
    size_t depth_;
    int level_;
    std::deque<std::future<EncodedFrame>> inFlight_;
};
