// A resource file made current for a scope, the previous one restored at
// its end. Private to the host services (templates and dialogs).
#pragma once

#include <cstdint>

#include "host/strings.h"

namespace hostui {

class ResFileScope {
public:
    explicit ResFileScope(int16_t resFile) : previous_(GetCurrentResFile()) { UseResFile(resFile); }
    ~ResFileScope() { UseResFile(previous_); }
    ResFileScope(const ResFileScope&) = delete;
    ResFileScope& operator=(const ResFileScope&) = delete;

private:
    int16_t previous_;
};

}  // namespace hostui
