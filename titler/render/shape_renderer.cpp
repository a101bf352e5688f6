// Rectangles, rounded rectangles, ovals and lines into the mask and frame.
#include "render/render_context.h"

void RenderShape(const RenderContext&) {}
void RenderLine(const RenderContext&) {}
