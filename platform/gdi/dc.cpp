// Device contexts: memory DCs and DCs on a surface (the screen), selection of
// objects, SaveDC/RestoreDC, drawing modes and device capabilities.
#include <algorithm>

#include "gdi/dc_internal.h"
#include "gdi/no_memory_guard.h"

namespace gdi {
namespace {

// Keeps the state behind each device context: the surface it draws on, its selected objects and
// its drawing modes. New states go into the handle table, which owns them, and their handles into
// a list that IsSelectedInAnyDc walks. The API calls look the state up from the handle and answer
// a failure value when it names no DC. Whatever changes the surface, origin, visible region or
// clip must call InvalidateClip, since EffectiveClip otherwise goes on answering its cached
// region.
constexpr int kLogicalPixelsPerInch = 96;
constexpr int kDefaultScreenWidth = 1024;
constexpr int kDefaultScreenHeight = 768;

std::vector<HDC>& LiveDcs() {
    static std::vector<HDC> dcs;
    return dcs;
}

// The default screen is made on the first call, whichever function asks first.
std::unique_ptr<Surface>& ScreenStorage() {
    static std::unique_ptr<Surface> screen =
        CreateColorSurface(kDefaultScreenWidth, kDefaultScreenHeight);
    return screen;
}

void InitDefaults(DcAttributes& attributes) {
    attributes.pen = GetStockObject(BLACK_PEN);
    attributes.brush = GetStockObject(WHITE_BRUSH);
    attributes.font = GetStockObject(SYSTEM_FONT);
}

// The table takes ownership here and answers 0 when full; such a handle is not listed.
HDC Register(std::unique_ptr<DcState> state) {
    const HDC handle = AddObject(std::move(state));
    if (handle) LiveDcs().push_back(handle);
    return handle;
}

// Makes `bitmap` the memory DC's bitmap; false when it is in another DC.
bool AttachBitmap(HDC handle, DcState& dc, HBITMAP bitmap) {
    auto* object = LookupAs<BitmapObject>(bitmap, ObjectKind::Bitmap);
    if (!object) return false;
    // Both checks come before any change, so a refusal leaves the DC as it was. Selecting the
    // bitmap this DC already holds passes.
    if (object->selectedInto && object->selectedInto != handle) return false;
    if (auto* old = LookupAs<BitmapObject>(dc.attributes.bitmap, ObjectKind::Bitmap);
        old && old != object)
        old->selectedInto = 0;
    // The shared default bitmap may sit in any number of DCs.
    if (bitmap != DefaultBitmap()) object->selectedInto = handle;
    dc.attributes.bitmap = bitmap;
    // The DC only borrows the surface; the bitmap object owns it.
    dc.surface = object->surface.get();
    dc.InvalidateClip();
    return true;
}

}  // namespace

const Region& DcState::EffectiveClip() {
    if (!clipValid_) {
        // A DC without a surface gets an empty rectangle, so nothing is drawn through it.
        effectiveClip_.SetRect(0, 0, surface ? surface->Width() : 0, surface ? surface->Height() : 0);
        if (visible) effectiveClip_.Intersect(*visible);
        if (attributes.clip) {
            // The clip is kept relative to the origin while the other regions are in device
            // pixels, so a copy is moved: with origin x 100, a clip over columns 0 to 10 covers
            // 100 to 110. The stored clip stays unmoved for the next origin.
            Region clip = *attributes.clip;
            clip.Offset(origin.x, origin.y);
            effectiveClip_.Intersect(clip);
        }
        clipValid_ = true;
    }
    return effectiveClip_;
}

DcState* GetDcState(HDC dc) { return LookupAs<DcState>(dc, ObjectKind::Dc); }

bool IsSelectedInAnyDc(HGDIOBJ object) {
    for (HDC handle : LiveDcs()) {
        DcState* dc = GetDcState(handle);
        if (!dc) continue;
        const DcAttributes& a = dc->attributes;
        if (a.pen == object || a.brush == object || a.font == object || a.bitmap == object)
            return true;
    }
    return false;
}

// The DC keeps the pointer but not the surface itself, so the surface must outlive its use here.
// The visible region is copied, and the first EffectiveClip builds the clip from it.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& visible) {
    if (!surface) return 0;
    auto state = std::make_unique<DcState>();
    state->kind = DcKind::Surface;
    state->surface = surface;
    state->origin = origin;
    state->visible = visible;
    InitDefaults(state->attributes);
    return Register(std::move(state));
}

// Memory DCs are left alone. A clip region selected earlier moves along with the new origin, being
// stored relative to it.
void SetSurfaceDcVisibleRegion(HDC handle, POINT origin, const Region& visible) {
    DcState* dc = GetDcState(handle);
    if (!dc || dc->kind != DcKind::Surface) return;
    dc->origin = origin;
    dc->visible = visible;
    dc->InvalidateClip();
}

Surface& ScreenSurface() { return *ScreenStorage(); }

bool SetScreenSize(int width, int height) {
    // Without memory for the new size the screen keeps its old one. The old
    // one goes first, so the new one needs no room beside it.
    std::unique_ptr<Surface>& screen = ScreenStorage();
    // The same size keeps the screen's pixels; a new size starts from a zeroed surface, which is
    // black.
    if (screen && screen->Width() == width && screen->Height() == height) return true;
    screen.reset();
    screen = CreateColorSurface(width, height);
    if (screen) return true;
    screen = CreateColorSurface(kDefaultScreenWidth, kDefaultScreenHeight);
    return false;
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC reference) {
    return gdi::AnswerOrOnNoMemory<HDC>(HDC{0}, [&]() -> HDC {
        // A reference of 0 is accepted, and any other must name a DC. Nothing else is taken from
        // it: the new DC starts on the default bitmap until another is selected.
        if (reference && !GetDcState(reference)) return 0;
        auto state = std::make_unique<DcState>();
        state->kind = DcKind::Memory;
        InitDefaults(state->attributes);
        // Taken before the move, which empties `state`; the object itself stays at the same
        // address in the table.
        DcState* raw = state.get();
        const HDC handle = Register(std::move(state));
        if (handle) AttachBitmap(handle, *raw, DefaultBitmap());
        return handle;
    });
}

BOOL DeleteDC(HDC handle) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc) return FALSE;
        // Frees the bitmap for selection into another DC; the bitmap itself lives on.
        if (auto* bitmap = LookupAs<BitmapObject>(dc->attributes.bitmap, ObjectKind::Bitmap);
            bitmap && bitmap->selectedInto == handle)
            bitmap->selectedInto = 0;
        auto& live = LiveDcs();
        live.erase(std::remove(live.begin(), live.end(), handle), live.end());
        // This destroys the state, so `dc` must not be used after it.
        RemoveObject(handle);
        return TRUE;
    });
}

int SaveDC(HDC handle) {
    return gdi::AnswerOrOnNoMemory<int>(0, [&]() -> int {
        DcState* dc = GetDcState(handle);
        if (!dc) return 0;
        dc->saved.push_back(dc->attributes);
        // The answer is the level RestoreDC takes: 1 for the first save, 2 for the next. That
        // leaves 0 free to mean failure.
        return static_cast<int>(dc->saved.size());
    });
}

BOOL RestoreDC(HDC handle, int saved) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        DcState* dc = GetDcState(handle);
        if (!dc) return FALSE;
        const int depth = static_cast<int>(dc->saved.size());
        // Negative values count back from the newest save: with 3 saved, -1 is level 3 and -3 is
        // level 1, while -4 gives 0 and is refused, as is a plain 0.
        const int level = saved < 0 ? depth + 1 + saved : saved;   // -1: the last SaveDC
        if (level < 1 || level > depth) return FALSE;
        // Copied out first, because the resize destroys this entry along with all saved after it.
        // Restoring level 1 of 3 leaves nothing saved.
        DcAttributes restored = dc->saved[static_cast<size_t>(level - 1)];
        dc->saved.resize(static_cast<size_t>(level - 1));
        const HBITMAP bitmap = restored.bitmap;
        dc->attributes = std::move(restored);
        if (dc->kind == DcKind::Memory) {
            dc->attributes.bitmap = 0;
            // The saved bitmap may have been deleted or selected into another DC since the save;
            // the default bitmap then takes its place.
            if (!AttachBitmap(handle, *dc, bitmap)) AttachBitmap(handle, *dc, DefaultBitmap());
        }
        // The restored clip may differfrom the one in the cache. Origin and visible region are not
        // among the saved attributes, so they stay as they are now.
        dc->InvalidateClip();
        return TRUE;
    });
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    return gdi::AnswerOrOnNoMemory<HGDIOBJ>(HGDIOBJ{0}, [&]() -> HGDIOBJ {
        DcState* dc = GetDcState(handle);
        GdiObject* found = LookupObject(object);
        if (!dc || !found) return 0;
        DcAttributes& a = dc->attributes;
        HGDIOBJ previous = 0;
        // The object's kind picks the attribute to replace, and the caller gets the former handle
        // to select back later. Kinds without a case, such as palettes, answer 0.
        switch (found->Kind()) {
        case ObjectKind::Pen: previous = a.pen; a.pen = object; break;
        case ObjectKind::Brush: previous = a.brush; a.brush = object; break;
        case ObjectKind::Font: previous = a.font; a.font = object; break;
        case ObjectKind::Bitmap:
            if (dc->kind != DcKind::Memory) return 0;
            // Read before AttachBitmap overwrites it.
            previous = a.bitmap;
            if (!AttachBitmap(handle, *dc, object)) return 0;
            break;
        case ObjectKind::Region:
            // Selecting a region sets the clip region; the answer is its kind.
            return static_cast<HGDIOBJ>(SelectClipRgn(handle, object));
        default: return 0;
        }
        return previous;
    });
}

int GetDeviceCaps(HDC handle, int index) {
    DcState* dc = GetDcState(handle);
    if (!dc) return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return kLogicalPixelsPerInch;
    case PLANES: return 1;
    // A memory DC describes the device it is compatible with, the screen,
    // whatever bitmap is selected into it.
    case BITSPIXEL: return 32;
    case HORZRES: return ScreenSurface().Width();
    case VERTRES: return ScreenSurface().Height();
    default: return 0;
    }
}

namespace {
// The member pointer names the attribute, so one body serves the setters below. They check or mask
// the value beforehand, and a refused mode never reaches the DC.
template <typename T>
T Exchange(HDC handle, T DcAttributes::*field, T value, T failure) {
    DcState* dc = GetDcState(handle);
    if (!dc) return failure;
    T previous = dc->attributes.*field;
    dc->attributes.*field = value;
    return previous;
}
template <typename T>
T Read(HDC handle, T DcAttributes::*field, T failure) {
    DcState* dc = GetDcState(handle);
    return dc ? dc->attributes.*field : failure;
}
// Lies above the 24 bits the colour setters keep, so it cannot be mistaken for a colour they
// stored.
constexpr COLORREF kInvalidColor = 0x80000000u;
}  // namespace

int SetROP2(HDC dc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return Exchange(dc, &DcAttributes::rop2, mode, 0);
}
int GetROP2(HDC dc) { return Read(dc, &DcAttributes::rop2, 0); }
COLORREF SetBkColor(HDC dc, COLORREF color) {
    return Exchange(dc, &DcAttributes::backgroundColor, color & 0x00FFFFFFu, kInvalidColor);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcAttributes::backgroundColor, kInvalidColor); }
COLORREF SetTextColor(HDC dc, COLORREF color) {
    return Exchange(dc, &DcAttributes::textColor, color & 0x00FFFFFFu, kInvalidColor);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcAttributes::textColor, kInvalidColor); }
int SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Exchange(dc, &DcAttributes::backgroundMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcAttributes::backgroundMode, 0); }
int SetPolyFillMode(HDC dc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return Exchange(dc, &DcAttributes::polyFillMode, mode, 0);
}
int GetPolyFillMode(HDC dc) { return Read(dc, &DcAttributes::polyFillMode, 0); }

DWORD SetBrushOrg(HDC handle, int x, int y) {
    DcState* dc = GetDcState(handle);
    if (!dc) return 0;
    const POINT previous = dc->attributes.brushOrigin;
    // Cut to signed 16 bits so that both halves fit the packed answer: an x of 65535 is stored as
    // -1.
    dc->attributes.brushOrigin = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    // x goes in the low word and y in the high one: a previous origin of (-1, 2) answers
    // 0x0002FFFF. An origin of (0, 0) gives the same 0 as a failure.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

DWORD GetBrushOrg(HDC handle) {
    DcState* dc = GetDcState(handle);
    if (!dc) return 0;
    const POINT o = dc->attributes.brushOrigin;
    // Each half must be read back as a signed 16-bit value: an x of -8 arrives as 0xFFF8.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(o.x), static_cast<WORD>(o.y)));
}
