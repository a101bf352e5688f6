// Polygons, smoothed or not, into the mask and frame.
#include "render/render_context.h"

void RenderPolygon(const RenderContext&) {}
