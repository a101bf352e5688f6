// The document areas the plug-in's windows report.
#include "host/window_areas.h"

#include <map>

#include "platform/user.h"

namespace {

struct Reported {
    RECT area;
};

std::map<HWND, Reported>& Areas() {
    static std::map<HWND, Reported> areas;
    return areas;
}

}  // namespace

void ReportDocumentArea(HWND window, const RECT& area) { Areas()[window] = Reported{area}; }

std::optional<RECT> GetDocumentArea(HWND window) {
    auto it = Areas().find(window);
    if (it == Areas().end()) return std::nullopt;
    // Handles are used again after a window goes.
    if (!IsWindow(window)) {
        Areas().erase(it);
        return std::nullopt;
    }
    return it->second.area;
}
