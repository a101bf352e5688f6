// The colour picker's model: conversions between 0x00BBGGRR colours and
// hue, saturation and value, and the basic swatch colours.
#include <algorithm>
#include <array>
#include <cmath>

#include "host/color_picker.h"

namespace {

// Converts colours between packed red, green and blue and hue in degrees with saturation and value
// from 0 to 1, and supplies the fixed swatch colours by index. The conversions keep no state.
// Going to a packed colour rounds each channel to a byte, so a round trip can shift hue and
// saturation slightly, and greys lose their hue altogether.
constexpr std::array<COLORREF, kPickerSwatchCount> kSwatches = {
    RGB(0, 0, 0),       RGB(64, 64, 64),   RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(128, 0, 0),    RGB(255, 0, 0),     RGB(255, 128, 0),
    RGB(255, 255, 0),   RGB(0, 128, 0),    RGB(0, 255, 0),     RGB(0, 255, 255),
    RGB(0, 0, 255),     RGB(0, 0, 128),    RGB(128, 0, 255),   RGB(255, 0, 255),
};

// Clamped before scaling, then rounded to nearest: 0.5 gives 127.5, which becomes 128.
uint8_t Channel(double unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0)); }

}  // namespace

HsvColor HsvFromColor(COLORREF color) {
    const double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
    HsvColor hsv;
    hsv.value = high;
    // The test avoids dividing by zero for black.
    hsv.saturation = high > 0 ? span / high : 0;
    if (span > 0) {
        // The sextant of the strongest channel, then the offset within it.
        double h = high == r ? (g - b) / span : high == g ? 2 + (b - r) / span : 4 + (r - g) / span;
        h *= 60;
        // Negative when red is strongest and blue exceeds green: RGB(255, 0, 128) gives about −30,
        // stored as about 330.
        hsv.hue = h < 0 ? h + 360 : h;
    }
    return hsv;
}

COLORREF ColorFromHsv(const HsvColor& hsv) {
    const double v = std::clamp(hsv.value, 0.0, 1.0), s = std::clamp(hsv.saturation, 0.0, 1.0);
    double h = std::fmod(hsv.hue, 360.0);
    if (h < 0) h += 360;
    const double sextant = h / 60;
    // Adding 360 to a tiny negative hue can round to exactly 360, which is sextant 6; the
    // remainder brings it back to 0.
    const int i = static_cast<int>(sextant) % 6;
    const double f = sextant - static_cast<int>(sextant);
    // p is the weakest channel, q falls across the sextant and t rises. Hue 30 at full saturation
    // and value has f = 0.5, so t = 0.5 and the colour is RGB(255, 128, 0).
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
    }
    return RGB(Channel(r), Channel(g), Channel(b));
}

COLORREF PickerSwatchColor(int index) {
    return index >= 0 && index < kPickerSwatchCount ? kSwatches[static_cast<size_t>(index)] : RGB(0, 0, 0);
}
