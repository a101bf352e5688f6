// The GDI handle table: 16-bit handles naming pens, brushes, bitmaps,
// regions, fonts and DCs, and the stock objects that live for ever.
#include <array>

#include "gdi/dc_internal.h"

namespace gdi {
namespace {

// Indices run from 0 to SYSTEM_FIXED_FONT inclusive, hence the extra one.
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;
// One slot for each 16-bit value, so a handle can index slots_ without a range check.
constexpr size_t kTableSize = 0x10000;
constexpr HANDLE kFirstHandle = 0x0010;

// Owns each object through slots_, indexed by its handle, while stock_ maps stock indices to
// handles in that same table. Brushes, pens and the default bitmap are made in the constructor;
// other stock objects wait for a factory and are made by the first Stock call.
class ObjectTable {
public:
    ObjectTable() { CreateStockObjects(); }

    HANDLE Add(std::unique_ptr<GdiObject> object) {
        // Hand out handles round-robin so a stale handle stays invalid as
        // long as possible before its slot is reused.
        for (size_t tries = 0; tries < kTableSize; ++tries) {
            const HANDLE handle = next_;
            // The sum is taken in size_t so that 0xFFFF + 1 gives 0x10000, fails the test and
            // wraps to 0x0010. Handles below that are never issued, which leaves 0 free to mean
            // failure.
            next_ = static_cast<HANDLE>(static_cast<size_t>(next_) + 1 < kTableSize ? next_ + 1 : kFirstHandle);
            if (handle >= kFirstHandle && !slots_[handle]) {
                slots_[handle] = std::move(object);
                return handle;
            }
        }
        return 0;
    }

    GdiObject* Lookup(HANDLE handle) { return slots_[handle].get(); }

    bool Remove(HANDLE handle) {
        if (!slots_[handle] || IsStock(handle)) return false;
        // Destroys the object, so pointers obtained earlier from Lookup dangle from here on.
        slots_[handle].reset();
        return true;
    }

    bool IsStock(HANDLE handle) const {
        if (handle == defaultBitmap_) return true;
        for (HANDLE stock : stock_)
            if (stock && stock == handle) return true;
        return false;
    }

    HANDLE Stock(int index) {
        if (index < 0 || index >= kStockCount) return 0;
        // A factory that yields nothing leaves the entry 0 and is tried again on the next call.
        // Once an entry is set its factory is no longer consulted, so SetFactory must come before
        // the first request.
        if (!stock_[index] && factories_[index]) {
            if (auto object = factories_[index](index)) stock_[index] = Add(std::move(object));
        }
        return stock_[index];
    }

    void SetFactory(int index, StockObjectFactory factory) {
        if (index >= 0 && index < kStockCount) factories_[index] = factory;
    }

    HBITMAP DefaultBitmap() const { return defaultBitmap_; }

private:
    void AddStockBrush(int index, UINT style, COLORREF color) {
        auto brush = std::make_unique<BrushObject>();
        brush->style = style;
        brush->color = color;
        stock_[index] = Add(std::move(brush));
    }
    void AddStockPen(int index, int style, COLORREF color) {
        auto pen = std::make_unique<PenObject>();
        pen->style = style;
        pen->width = 0;
        pen->color = color;
        stock_[index] = Add(std::move(pen));
    }
    // Runs while the static in Table() is still being initialised, so it must use Add directly:
    // going through AddObject would re-enter that initialisation.
    void CreateStockObjects() {
        AddStockBrush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
        AddStockBrush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
        AddStockBrush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
        AddStockBrush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
        AddStockBrush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
        AddStockBrush(NULL_BRUSH, BS_NULL, 0);
        AddStockPen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
        AddStockPen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
        AddStockPen(NULL_PEN, PS_NULL, 0);
        auto bitmap = std::make_unique<BitmapObject>();
        bitmap->surface = CreateMonoSurface(1, 1);
        // This bitmap has no stock index, which is why IsStock compares it separately.
        defaultBitmap_ = Add(std::move(bitmap));
    }

    std::array<std::unique_ptr<GdiObject>, kTableSize> slots_{};
    std::array<HANDLE, kStockCount> stock_{};
    std::array<StockObjectFactory, kStockCount> factories_{};
    HBITMAP defaultBitmap_ = 0;
    HANDLE next_ = kFirstHandle;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

int GdiObject::Describe(int, void*) const { return 0; }

HANDLE AddObject(std::unique_ptr<GdiObject> object) {
    // A null object is turned away here, as Add would return a handle whose slot is still empty.
    return object ? Table().Add(std::move(object)) : 0;
}
GdiObject* LookupObject(HANDLE handle) { return handle ? Table().Lookup(handle) : nullptr; }
bool IsStockHandle(HANDLE handle) { return Table().IsStock(handle); }
// Does not check whether the object is selected; DeleteObject does that before calling.
bool RemoveObject(HANDLE handle) { return Table().Remove(handle); }
void SetStockObjectFactory(int index, StockObjectFactory factory) {
    Table().SetFactory(index, factory);
}
HBITMAP DefaultBitmap() { return Table().DefaultBitmap(); }

}  // namespace gdi

HGDIOBJ GetStockObject(int index) { return gdi::Table().Stock(index); }
