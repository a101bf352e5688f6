// GetHostFont: the host UI font, made at the UI text height of the host's
// global record and made again when that height changes.
#include <cstdlib>
#include <iterator>
#include <cstring>

#include "host/drawing.h"
#include "host/globals.h"
#include "platform/font.h"
#include "platform/gdi.h"

namespace {

// The UI face, and a face to fall back on for a text height the first one
// cannot give: a scalable face's rounded ascent and descent skip some
// heights (Liberation Sans, behind "MS Sans Serif", has no 13).
constexpr const char* kUiFaces[] = {"MS Sans Serif", "DejaVu Sans"};
// How far from the wanted height a requested cell height may have to be:
// a face's rounding can put its text height a pixel or two off.
constexpr int kHeightSearch = 3;

struct UiFont {
    HFONT font = 0;
    int16_t height = 0;
};

HFONT MakeFont(const char* face, int cellHeight) {
    LOGFONT description{};
    description.lfHeight = static_cast<int16_t>(cellHeight);   // positive: the cell height
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = ANSI_CHARSET;
    std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&description);
}

int TextHeightOf(HFONT font) {
    const HDC dc = CreateCompatibleDC(0);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return metrics.tmHeight;
}

// The font whose tmHeight is `wanted`, or the nearest the faces have.
HFONT FontOfTextHeight(int wanted) {
    HFONT best = 0;
    int bestError = 0;
    for (int attempt = 0; attempt < static_cast<int>(std::size(kUiFaces)) * (2 * kHeightSearch + 1); ++attempt) {
        const int step = attempt % (2 * kHeightSearch + 1);
        const char* face = kUiFaces[attempt / (2 * kHeightSearch + 1)];
        const int request = wanted + (step % 2 ? (step + 1) / 2 : -(step / 2));
        if (request <= 0) continue;
        const HFONT font = MakeFont(face, request);
        if (font == 0) continue;
        const int error = std::abs(TextHeightOf(font) - wanted);
        if (best == 0 || error < bestError) {
            if (best != 0) DeleteObject(best);
            best = font;
            bestError = error;
        } else {
            DeleteObject(font);
        }
        if (bestError == 0) break;
    }
    return best;
}

}  // namespace

HFONT GetHostFont(int16_t) {
    static UiFont current;
    const int16_t stored = GlobalsShortAt(GetHostGlobals(), kGlobalsTextHeightOffset);
    if (current.font != 0 && current.height == stored) return current.font;
    const HFONT made = FontOfTextHeight(stored > 0 ? stored : kDefaultTextHeight);
    if (made == 0) return current.font;
    // The font of the old height is kept: a DC may still have it selected.
    current = {made, stored};
    return made;
}
