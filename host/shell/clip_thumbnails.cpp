// Clip pictures: stills sampled from their decoded pixels, titles drawn by
// the plug-in into a host frame.
#include "clip_thumbnails.h"

#include <cstring>

#include "host/frames.h"
#include "host/memory.h"

namespace {

// Makes a fixed-size picture of a clip. MakeClipThumbnail takes the item's own pixels if it has
// them, otherwise has RenderTitleFrame let the plug-in draw the title file into a temporary frame.
// Either way it holds top-down 0xAARRGGBB pixels, which it samples down and lays over a
// checkerboard so that transparency shows.
constexpr uint32_t kCheckerLight = 0x00FFFFFF;
constexpr uint32_t kCheckerDark = 0x00CCCCCC;

// Squares are 6 pixels wide: (6, 0) is dark, (6, 6) light again. Both colours are greys, so their
// byte order does not matter.
uint32_t Checker(int x, int y) { return ((x / 6 + y / 6) & 1) ? kCheckerDark : kCheckerLight; }

// Straight alpha 0xAARRGGBB over the checkerboard, as 0x00BBGGRR.
uint32_t OverChecker(uint32_t argb, int x, int y) {
    const uint32_t alpha = argb >> 24;
    const uint32_t under = Checker(x, y);
    uint32_t out = 0;
    for (int channel = 0; channel < 3; ++channel) {
        // Red is read from bits 16 to 23 and written to bits 0 to 7, which swaps red and blue for
        // the platform's colour order.
        const uint32_t top = (argb >> (8 * (2 - channel))) & 0xFF;   // red, green, blue
        const uint32_t bottom = (under >> (8 * channel)) & 0xFF;
        // Red 255 at alpha 128 over 204 gives (32640 + 25908 + 127) / 255 = 230.
        out |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << (8 * channel);
    }
    return out;
}

}  // namespace

// On false the caller's pixels are left untouched. A frame that was made is disposed of whether or
// not the plug-in drew it.
bool RenderTitleFrame(const PluginModule& plugin, FileRef file, int width, int height, std::vector<uint32_t>* pixels) {
    if (plugin.xGetVideo == nullptr || width <= 0 || height <= 0 || width > kMaxFrameWidth) return false;
    const RECT bounds{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    FrameId frame = 0;
    if (NewFrame(&frame, &bounds) != 0) return false;
    const bool drawn = plugin.xGetVideo(0, file, frame, &bounds, 0, 0) == 0;
    if (drawn) {
        const uint8_t* record = *GetFrameBuffer(frame);
        int16_t rowBytes;
        std::memcpy(&rowBytes, record + kFrameRowBytesOffset, sizeof rowBytes);
        // The stored value carries other bits beside the row length; they must go before it is
        // used as a stride.
        rowBytes &= kFrameRowBytesMask;
        const bool alpha = FrameCarriesAlpha(frame);
        pixels->assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        for (int y = 0; y < height; ++y) {
            // Frame rows are stored bottom up, so output row 0 reads stored row height - 1.
            const uint8_t* row = record + kFramePixelsOffset + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(rowBytes);
            for (int x = 0; x < width; ++x) {
                uint32_t value;
                std::memcpy(&value, row + 4 * x, sizeof value);
                // A frame without alpha is made opaque here, or OverChecker would take its top
                // byte as transparency.
                if (!alpha) value |= 0xFF000000u;
                (*pixels)[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = value;
            }
        }
    }
    DisposeFrame(frame);
    return drawn;
}

std::vector<uint32_t> MakeClipThumbnail(ItemId clip, const PluginModule& plugin) {
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
    ItemPicture picture;
    if (GetItemPicture(clip, &picture) && picture.width > 0 && picture.height > 0) {
        width = picture.width;
        height = picture.height;
        argb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        // The source must be packed, width * 4 bytes per row without padding, as it is copied in
        // one piece.
        std::memcpy(argb.data(), picture.pixels, argb.size() * 4);   // B, G, R, A bytes: 0xAARRGGBB
    } else if ((GetItemKind(clip) & kItemIsTitle) != 0 &&
               RenderTitleFrame(plugin, GetItemFile(clip), kThumbnailWidth, kThumbnailHeight, &argb)) {
        width = kThumbnailWidth;
        height = kThumbnailHeight;
    } else {
        return {};
    }
    std::vector<uint32_t> thumbnail(kThumbnailWidth * kThumbnailHeight);
    for (int y = 0; y < kThumbnailHeight; ++y) {
        for (int x = 0; x < kThumbnailWidth; ++x) {
            // Takes the nearest source pixel: at width 480, column 1 reads 10 and column 47 reads
            // 470, always below the width. The axes scale separately, so proportions are not kept.
            const int sx = x * width / kThumbnailWidth;
            const int sy = y * height / kThumbnailHeight;
            thumbnail[static_cast<size_t>(y * kThumbnailWidth + x)] =
                OverChecker(argb[static_cast<size_t>(sy) * static_cast<size_t>(width) + static_cast<size_t>(sx)], x, y);
        }
    }
    return thumbnail;
}
