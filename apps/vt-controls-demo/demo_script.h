// The scripted session of the controls demonstration: the input that opens
// the menu, the dialog, the message box and the font dialog, with a
// screenshot of each.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"

namespace controlsdemo {

// Menu commands of the demonstration's window.
constexpr unsigned kCommandDialog = 101;
constexpr unsigned kCommandMessage = 102;
constexpr unsigned kCommandExit = 103;
constexpr unsigned kCommandFont = 920;
constexpr unsigned kCommandSmooth = 906;
constexpr unsigned kCommandRemoveClip = 918;
constexpr unsigned kCommandPlain = 940;
constexpr unsigned kCommandBold = 941;

std::vector<InputEvent> DemoScript(const std::string& outputDir);

}  // namespace controlsdemo
