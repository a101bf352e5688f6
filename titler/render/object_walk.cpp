// The object walk by record type.
#include "render/object_walk.h"

#include "document/title_format.h"

// Steps through the records that lie end to end after the title's header and calls the renderer
// for each type. The walk takes its renderers as a table, and TitleRenderers supplies the standard
// one, a single static object shared by its callers.
const ObjectRenderers& TitleRenderers() {
    static const ObjectRenderers renderers{RenderShape, RenderLine, RenderPolygon, RenderText};
    return renderers;
}

void RenderTitleObjects(const uint8_t* title, int32_t titleSize, RenderContext context,
                        const ObjectRenderers& renderers) {
    const int16_t count = title::ReadShort(title + title::kHdrObjectCount);
    int32_t offset = title::kHeaderSize;
    for (int16_t i = 0; i < count; ++i) {
        // The common part must fit before the length field inside it may be read.
        if (titleSize - offset < title::kCommonSize) return;
        const uint8_t* record = title + offset;
        const int32_t length = title::ReadLong(record + title::kObjLength);
        // The lower limit also keeps the walk moving: a length of zero would visit the same record
        // again.
        if (length < title::kCommonSize || length > titleSize - offset) return;
        // The context was passed by value, so the caller's object pointer stays as it was.
        context.object = record;
        const int16_t type = title::ReadShort(record + title::kObjType);
        if (title::IsBoundsShapeType(type)) {
            renderers.shape(context);
        } else if (type == title::kTypeLine) {
            renderers.line(context);
        } else if (title::IsPolygonType(type)) {
            renderers.polygon(context);
        } else if (type == title::kTypeText) {
            renderers.text(context, kTextModeDraw);
        }
        offset += length;
    }
}
