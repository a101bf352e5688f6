// Reading the editor's settings file.
#include "editor_settings.h"

#include <cstdlib>
#include <fstream>

#include "host/dispatch.h"

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string ReadEditorSetting(const std::string& name) {
    std::ifstream file(PreferencesFolder() + "/settings");
    for (std::string line; std::getline(file, line);) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (Trimmed(line.substr(0, equals)) == name) return Trimmed(line.substr(equals + 1));
    }
    return "";
}

const char* DesktopLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return nullptr;
}
