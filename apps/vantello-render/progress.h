// The progress line of a long render on standard error: frames done, frames a
// second and the time left, redrawn in place; shown only on a terminal.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class Progress {
public:
    // Shown when `shown` (standard error is a terminal and --quiet was not given).
    Progress(int total, bool shown, FILE* to = stderr);
    ~Progress();   // ends the line
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // `done` frames are written. The line is redrawn at most a few times a
    // second, and always for the last frame.
    void Show(int done);

    // The line for `done` of `total` frames after `seconds`, for instance
    // "frame 30/250  12.0 frames/s  0:18 left".
    static std::string Line(int done, int total, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    int total_;
    bool shown_;
    FILE* to_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_{};
    size_t lastWidth_ = 0;
};
