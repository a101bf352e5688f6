// The Title Window Options command: the display options dialog, then the
// title's frame resized, after asking, when objects would fall outside it.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "window/title_window_record.h"

namespace title {

// String list entries of the command's alerts.
constexpr int16_t kNoMemoryForTitleString = 1;
constexpr int16_t kObjectsOutsideString = 3;

enum class OutsideObjects : uint8_t { kRemove = 0, kTestOnly = 1 };

void OptionsCommand(HWND window, TitleWindowRecord& record);
// Gives the title the frame `frame`: asks first when objects lie outside
// it; deletes them only once the preview frame and mask buffer are known
// to fit the new size, so a failure changes nothing.
void ResizeTitleFrame(HWND window, TitleWindowRecord& record, const RECT& frame);
// Test only: 1 when some object (animated text aside) misses `rect`.
// Otherwise removes those objects and answers 0.
uint8_t RemoveObjectsOutside(TitleWindowRecord& record, const RECT& rect, OutsideObjects mode);

}  // namespace title
