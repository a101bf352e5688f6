// Private to the controls part: the font dialog's template (its controls in
// dialog units) and the sizes it offers.
#pragma once

#include <vector>

#include "controls/dialog_internal.h"

namespace controls {

constexpr int kFontDialogSampleFrame = 0x0431;
constexpr int kFontDialogFaceLabel = 0x0440;
constexpr int kFontDialogStyleLabel = 0x0441;
constexpr int kFontDialogSizeLabel = 0x0442;
inline const char* const kFontSampleClass = "#fontsample";

DialogTemplate FontDialogTemplate();
// The point sizes of the size list within [minimum, maximum] (0: no limit).
std::vector<int> OfferedSizes(int minimum, int maximum);

}  // namespace controls
