// Text objects into the mask and frame.
#include "render/render_context.h"

int16_t RenderText(const RenderContext&, int16_t) { return 0; }
