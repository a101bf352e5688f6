// Paint fields of example records. The NTSC-safe limiter is not part of the
// document layer, so each safe colour is stored as the colour itself.
#include "example_paint.h"

#include "document/title_format.h"

namespace titlegen {

namespace {

void WriteStop(uint8_t* stop, const Stop& value) {
    title::WriteLong(stop + title::kStopColor, value.color);
    title::WriteLong(stop + title::kStopSafeColor, value.color);
    title::WriteShort(stop + title::kStopTransparency, value.transparency);
}

void WritePaint(uint8_t* paint, const Paint& value) {
    WriteStop(paint + title::kPaintStart, value.start);
    WriteStop(paint + title::kPaintEnd, value.end);
    title::WriteShort(paint + title::kPaintKind, value.kind);
}

}  // namespace

void SetObjectPaint(Handle record, const Paint& paint) { WritePaint(*record + title::kObjPaint, paint); }
void SetShadowPaint(Handle record, const Paint& paint) { WritePaint(*record + title::kObjShadowPaint, paint); }

void SetPen(Handle record, int16_t width, int16_t height) {
    title::WriteShort(*record + title::kObjPenWidth, width);
    title::WriteShort(*record + title::kObjPenHeight, height);
}

void SetShadow(Handle record, int16_t dx, int16_t dy, int16_t style) {
    title::WritePoint(*record + title::kObjShadowOffset, POINT{dx, dy});
    title::WriteShort(*record + title::kObjShadowStyle, style);
}

}  // namespace titlegen
