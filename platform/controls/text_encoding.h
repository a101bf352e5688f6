// Private to the controls part: clipboard text between this system's form
// (Windows-1252, lines ended by CR LF) and the desktop's (UTF-8, LF).
#pragma once

#include <string>

namespace controls {

// Characters Windows-1252 cannot hold become '?'; CR LF becomes LF.
std::string DesktopTextFromAnsi(const std::string& ansi);
std::string AnsiTextFromDesktop(const std::string& utf8);

}  // namespace controls
