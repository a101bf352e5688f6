// The editor's own settings, one "name = value" a line in the file
// "settings" of the preferences folder ($XDG_CONFIG_HOME/vantello); "#"
// starts a comment. Known names: double-byte (yes or no).
#pragma once

#include <string>

// The value of the setting, "" when the file or the name is missing.
std::string ReadEditorSetting(const std::string& name);
// The desktop's locale name: LC_ALL, LC_CTYPE or LANG, the first one set.
const char* DesktopLocale();
