// Private to the host: the colour picker's dialog template.
#pragma once

#include <cstdint>
#include <vector>

namespace colorpicker {

// DIALOG bytes of the picker: prompt, field, strip, samples, the red, green
// and blue fields, swatches, OK and Cancel (ids of host/color_picker.h).
std::vector<uint8_t> PickerTemplate();

}  // namespace colorpicker
