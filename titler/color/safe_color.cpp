// SafeColor: YIQ limits worked in gamma-encoded space, in double precision;
// every real-to-integer conversion truncates toward zero.
#include "color/safe_color.h"

#include <cmath>

namespace title {

namespace {

// The exponent EncodeChannel applies; DecodeChannel applies its inverse, 2.2.
constexpr double kDecodeGamma = 0.45454545454545453;        // 1 / 2.2
constexpr double kByteScale = 0.00392156862745098;          // 1 / 255
constexpr double kEncodeGamma = 2.2;
constexpr double kFixedScale = 8192.0;
constexpr double kInverseFixedScale = 0.0001220703125;      // 1 / 8192
// Kept squared so that the quick test can compare squared chroma without a root.
constexpr int32_t kChromaBound = 19608141;                  // (20/37 × 8192)² truncated
constexpr int32_t kLuminanceChromaBound = 9077;             // 41/37 × 8192 truncated
constexpr double kChromaLimit = 0.5405405405405406;         // 20/37
constexpr double kLuminanceChromaLimit = 1.1081081081081081; // 41/37

struct Encoded {
    double red, green, blue;
};

// Equals (value / 255)^(1/2.2), so 0 gives 0 and 255 gives about 1.
double EncodeChannel(int value) {
    return std::pow(static_cast<double>(value), kDecodeGamma) * std::pow(kByteScale, kDecodeGamma);
}

double Luminance(const Encoded& c) { return 0.1144 * c.blue + 0.2989 * c.red + 0.5866 * c.green; }

// A channel pulled a rounding error below zero decodes to 0: the power of a
// negative base is no number, and converting that to an integer is undefined.
uint8_t DecodeChannel(double luminance, double factor, double encoded) {
    // Factor 1 keeps the channel and factor 0 gives the luminance, a grey.
    const double pulled = luminance + factor * (encoded - luminance);
    if (!(pulled > 0.0)) return 0;
    return static_cast<uint8_t>(static_cast<int>(255.0 * std::pow(pulled, kEncodeGamma)));
}

}  // namespace

uint8_t SafeColor(int32_t* colour) {
    const auto bits = static_cast<uint32_t>(*colour);
    const int red = static_cast<int>(bits & 0xFF);
    const int green = static_cast<int>((bits >> 8) & 0xFF);
    const int blue = static_cast<int>((bits >> 16) & 0xFF);
    const Encoded c{EncodeChannel(red), EncodeChannel(green), EncodeChannel(blue)};

    // Full red, 0x000000FF, gives y 2448, i 4881 and q 1730. Its squared chroma, 26817061, exceeds
    // 19608141, so it is limited.
    const auto y = static_cast<int16_t>(static_cast<int>(kFixedScale * Luminance(c)));
    const auto i = static_cast<int16_t>(static_cast<int>(kFixedScale * (0.5959 * c.red - 0.3218 * c.blue - 0.2741 * c.green)));
    const auto q = static_cast<int16_t>(static_cast<int>(kFixedScale * (0.3113 * c.blue + 0.2113 * c.red - 0.5227 * c.green)));
    const int32_t chroma2 = q * q + i * i;
    const int32_t headroom = kLuminanceChromaBound - y;
    const int32_t headroom2 = headroom * headroom;
    // y reaches 8191 at most, so headroom stays positive and squaring keeps the order. Zero chroma
    // always passes here, so the divisions below never divide by zero.
    if (chroma2 <= kChromaBound && chroma2 <= headroom2) return 1;

    const double ys = y * kInverseFixedScale;
    const double chroma = std::hypot(i / kFixedScale, q / kFixedScale);
    const double k1 = kChromaLimit / chroma;
    const double k2 = (kLuminanceChromaLimit - ys) / chroma;
    // The smaller factor meets both limits. For full red k1 is about 0.855 and k2 about 1.28;
    // pulling by 0.855 turns 255, 0, 0 into 201, 0, 0.
    const double k = k2 < k1 ? k2 : k1;
    const double yd = Luminance(c);
    const uint8_t newRed = DecodeChannel(yd, k, c.red);
    const uint8_t newGreen = DecodeChannel(yd, k, c.green);
    const uint8_t newBlue = DecodeChannel(yd, k, c.blue);
    // Truncation can lead back to the same bytes; the colour then counts as unchanged and its top
    // byte is kept.
    if (newRed == red && newGreen == green && newBlue == blue) return 1;
    *colour = static_cast<int32_t>(newRed | (newGreen << 8) | (newBlue << 16));
    return 0;
}

// The parameter is a copy, so the caller's colour survives.
int32_t SafeFormOf(int32_t colour) {
    SafeColor(&colour);
    return colour;
}

}  // namespace title
