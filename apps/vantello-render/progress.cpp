// Progress line of vantello-render (see progress.h).
#include "progress.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws a one-line progress report that overwrites itself with a carriage return. Show drops calls
// that come too soon after the last drawing, has Line build the text from the time since
// construction, and keeps the width drawn; the destructor uses that width to tell whether there is
// a line to end.
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);

// Rounds to whole seconds first, so 59.6 gives "1:00" and 3725 gives "1:02:05".
std::string Duration(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    char text[32];
    if (total >= 3600) std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

Progress::Progress(int total, bool shown, FILE* to) : total_(total), shown_(shown && total > 1), to_(to) {}

Progress::~Progress() {
    if (shown_ && lastWidth_ > 0) std::fputc('\n', to_);
}

std::string Progress::Line(int done, int total, double seconds) {
    // A rate of 0 makes the time left "--:--"; 30 of 250 frames in 2.5 s give 12.0 a second and
    // 220 / 12 s, "0:18".
    const double rate = seconds > 0 ? done / seconds : 0;
    char text[96];
    std::snprintf(text, sizeof text, "frame %d/%d  %.1f frames/s  ", done, total, rate);
    std::string line = text;
    if (done >= total) line += "done in " + Duration(seconds);
    else line += rate > 0 ? Duration((total - done) / rate) + " left" : std::string("--:-- left");
    return line;
}

void Progress::Show(int done) {
    if (!shown_) return;
    const Clock::time_point now = Clock::now();
    // The first call and the last frame pass whatever the interval, so a short render still shows
    // its "done in" text.
    if (done < total_ && lastWidth_ > 0 && now - lastShown_ < kRedrawInterval) return;
    lastShown_ = now;
    std::string line = Line(done, total_, std::chrono::duration<double>(now - start_).count());
    const size_t width = line.size();
    if (width < lastWidth_) line.append(lastWidth_ - width, ' ');   // wipe a longer line before
    lastWidth_ = width;
    std::fprintf(to_, "\r%s", line.c_str());
    std::fflush(to_);
}
