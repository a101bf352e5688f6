// Private to the host services: which frames are window frames (targets
// bound to a window), forgotten when the frame is disposed of.
#pragma once

#include "host/frames.h"

void ForgetWindowFrame(FrameId frame);
