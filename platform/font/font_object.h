// Private to the platform layer: the GDI object behind an HFONT, and how the
// text calls find the realised font selected into a DC.
#pragma once

#include <memory>

#include "font/realised_font.h"
#include "gdi/dc_internal.h"

namespace vt::font {

// A logical font; realised on first use and shared through the cache of
// realised fonts.
struct FontObject final : gdi::GdiObject {
    explicit FontObject(const LOGFONT& lf) : gdi::GdiObject(gdi::ObjectKind::Font), logFont(lf) {}
    int Describe(int size, void* out) const override;
    RealisedFont* Realised();

    LOGFONT logFont;

private:
    std::shared_ptr<RealisedFont> realised_;
    bool tried_ = false;
};

// The realised font selected into the DC (the system font when the DC has
// none selected), or nullptr when the DC is unknown or the font has no face.
RealisedFont* SelectedFont(HDC dc);

}  // namespace vt::font
