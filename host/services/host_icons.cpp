// DrawHostIcon and GetHostIconSize: the icon pictures, painted once and
// kept, put on a DC through a 32-bit bitmap so soft edges blend with what
// is already there.
#include "host/icons.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/gdi.h"
#include "services/host_icon_art.h"

namespace {

using hosticons::Argb;
using hosticons::Canvas;

std::optional<Canvas> PaintIcon(int16_t id) {
    if (auto art = hosticons::ToolIconArt(id)) return art;
    if (auto art = hosticons::ControlIconArt(id)) return art;
    return hosticons::ShadowPictureArt(id);
}

// Null for an unknown number; unknown numbers are remembered too.
const Canvas* IconPicture(int16_t id) {
    static std::map<int16_t, std::unique_ptr<Canvas>> pictures;
    auto it = pictures.find(id);
    if (it == pictures.end()) {
        std::optional<Canvas> art = PaintIcon(id);
        it = pictures.emplace(id, art ? std::make_unique<Canvas>(std::move(*art)) : nullptr).first;
    }
    return it->second.get();
}

// out = icon × a + under × (1 − a), per channel, rounded.
uint8_t Blend(uint32_t icon, uint32_t under, uint32_t alpha) {
    return static_cast<uint8_t>((icon * alpha + under * (255 - alpha) + 127) / 255);
}

// Blends the picture into 32-bit bitmap bytes (B, G, R, 0 per pixel).
void BlendInto(const Canvas& picture, std::vector<uint8_t>& bytes) {
    for (int i = 0; i < picture.Width() * picture.Height(); ++i) {
        const Argb p = picture.Pixels()[static_cast<size_t>(i)];
        const uint32_t alpha = p >> 24;
        uint8_t* px = &bytes[static_cast<size_t>(i) * 4];
        px[0] = Blend(p & 0xFF, px[0], alpha);
        px[1] = Blend((p >> 8) & 0xFF, px[1], alpha);
        px[2] = Blend((p >> 16) & 0xFF, px[2], alpha);
    }
}

}  // namespace

BOOL GetHostIconSize(int16_t id, SIZE* size) {
    const Canvas* picture = IconPicture(id);
    if (size != nullptr) {
        size->cx = static_cast<int16_t>(picture ? picture->Width() : 0);
        size->cy = static_cast<int16_t>(picture ? picture->Height() : 0);
    }
    return picture != nullptr;
}

BOOL DrawHostIcon(HDC dc, int16_t id, int16_t x, int16_t y, IconBackground background) {
    const Canvas* picture = IconPicture(id);
    if (picture == nullptr || dc == 0) return FALSE;
    const int w = picture->Width(), h = picture->Height();
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateBitmap(w, h, 1, 32, nullptr);
    if (memory == 0 || bitmap == 0) {
        if (memory) DeleteDC(memory);
        if (bitmap) DeleteObject(bitmap);
        return FALSE;
    }
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    if (background == IconBackground::Kept) {
        BitBlt(memory, 0, 0, w, h, dc, x, y, SRCCOPY);
    } else {
        PatBlt(memory, 0, 0, w, h, WHITENESS);
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
    BlendInto(*picture, bytes);
    SetBitmapBits(bitmap, static_cast<DWORD>(bytes.size()), bytes.data());
    BitBlt(dc, x, y, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return TRUE;
}
