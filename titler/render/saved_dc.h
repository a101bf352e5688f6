// SaveDC on entry, RestoreDC on every way out: a drawing's clip, pen, brush
// and raster operation come back as they were whatever path it leaves by.
#pragma once

#include "platform/gdi.h"

namespace title {

class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(dc_, saved_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

}  // namespace title
