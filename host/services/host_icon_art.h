// Private to the host: the pictures of the host icons, painted on demand.
// Each group returns nothing for a number it does not own.
#pragma once

#include <cstdint>
#include <optional>

#include "services/host_icon_canvas.h"

namespace hosticons {

// 86 the pen-width wedge, 87 to 94 the tool cells, 131 the paint exchange.
std::optional<Canvas> ToolIconArt(int16_t id);
// 132 to 138 the opacity header, scale and markers; 139 to 142 and 150 to
// 153 the tracking buttons.
std::optional<Canvas> ControlIconArt(int16_t id);
// 95 to 130: object pictures, their shadows (+ 6) and soft shadows (+ 12).
std::optional<Canvas> ShadowPictureArt(int16_t id);

}  // namespace hosticons
