// Font objects in the GDI's handle table: CreateFontIndirect, GetObject of a
// font (its LOGFONT) and the stock fonts.
#include <algorithm>
#include <cstring>

#include "font/font_object.h"
#include "gdi/no_memory_guard.h"

namespace vt::font {

namespace {

constexpr BYTE kVariablePitchSwiss = 0x22;   // VARIABLE_PITCH | FF_SWISS
constexpr BYTE kFixedPitchModern = 0x31;     // FIXED_PITCH | FF_MODERN

struct StockFontDescription {
    int index;
    int16_t height;
    int16_t width;
    int16_t weight;
    BYTE charset;
    BYTE pitchAndFamily;
    const char* face;
};

// The stock fonts of a 96-dpi display: the bold proportional "System" font,
// the fixed fonts and the ANSI variable font.
constexpr StockFontDescription kStockFonts[] = {
    {SYSTEM_FONT, 16, 7, FW_BOLD, ANSI_CHARSET, kVariablePitchSwiss, "System"},
    {SYSTEM_FIXED_FONT, 16, 8, FW_NORMAL, ANSI_CHARSET, kFixedPitchModern, "Courier"},
    {ANSI_FIXED_FONT, 12, 9, FW_NORMAL, ANSI_CHARSET, kFixedPitchModern, "Courier"},
    {ANSI_VAR_FONT, 12, 9, FW_NORMAL, ANSI_CHARSET, kVariablePitchSwiss, "Helv"},
    {OEM_FIXED_FONT, 12, 8, FW_NORMAL, OEM_CHARSET, kFixedPitchModern, "Terminal"},
    {DEVICE_DEFAULT_FONT, 16, 7, FW_BOLD, ANSI_CHARSET, kVariablePitchSwiss, "System"},
};

LOGFONT StockLogFont(const StockFontDescription& d) {
    LOGFONT lf{};
    lf.lfHeight = d.height;
    lf.lfWidth = d.width;
    lf.lfWeight = d.weight;
    lf.lfCharSet = d.charset;
    lf.lfPitchAndFamily = d.pitchAndFamily;
    std::strncpy(lf.lfFaceName, d.face, LF_FACESIZE - 1);
    return lf;
}

std::unique_ptr<gdi::GdiObject> MakeStockFont(int index) {
    for (const StockFontDescription& d : kStockFonts)
        if (d.index == index) return std::make_unique<FontObject>(StockLogFont(d));
    return nullptr;
}

// Registered when the platform library loads, before any DC asks for the
// system font.
const bool kStockFontsRegistered = [] {
    for (const StockFontDescription& d : kStockFonts) gdi::SetStockObjectFactory(d.index, MakeStockFont);
    return true;
}();

}  // namespace

int FontObject::Describe(int size, void* out) const {
    constexpr int kFull = static_cast<int>(sizeof(LOGFONT));
    if (!out) return kFull;
    int count = std::clamp(size, 0, kFull);
    std::memcpy(out, &logFont, static_cast<size_t>(count));
    return count;
}

RealisedFont* FontObject::Realised() {
    if (!tried_) {
        // Marked tried only once realising has answered: one that ran out
        // of memory is tried again by the next call, not left unusable.
        realised_ = RealiseCached(logFont);
        tried_ = true;
    }
    return realised_.get();
}

RealisedFont* SelectedFont(HDC dc) {
    gdi::DcState* state = gdi::GetDcState(dc);
    if (!state) return nullptr;
    (void)kStockFontsRegistered;
    HFONT handle = state->attributes.font ? state->attributes.font : GetStockObject(SYSTEM_FONT);
    auto* font = gdi::LookupAs<FontObject>(handle, gdi::ObjectKind::Font);
    return font ? font->Realised() : nullptr;
}

}  // namespace vt::font

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    return gdi::AnswerOrOnNoMemory<HFONT>(HFONT{0}, [&]() -> HFONT {
        if (!logFont) return 0;
        return gdi::AddObject(std::make_unique<vt::font::FontObject>(*logFont));
    });
}
