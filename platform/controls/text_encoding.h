// Private to the controls part: clipboard text between this system's form
// (the system code page, Windows-1252 or Shift-JIS; lines ended by CR LF) and the desktop's (UTF-8, LF).
#pragma once

#include <string>

namespace controls {

// Characters the code page cannot hold become '?'; CR LF becomes LF.
std::string DesktopTextFromAnsi(const std::string& ansi);
std::string AnsiTextFromDesktop(const std::string& utf8);

}  // namespace controls
