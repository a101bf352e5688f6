// A message template's text as a string, its block released at once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "host/strings.h"

namespace title {

// GetTextResource's text; nullopt when there is no such template or no memory.
std::optional<std::string> TextResourceString(int16_t id, std::initializer_list<TextArgument> arguments);

}  // namespace title
