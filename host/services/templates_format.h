// Reading layout templates (host/templates.h gives the format) into items.
// Private to the host services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hostui {

struct LayoutItem {
    std::string text;
    std::string className;
    int16_t id = 0;
    uint32_t style = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint32_t flags = 0;
};

struct LayoutTemplate {
    std::string caption;
    uint32_t style = 0;
    std::vector<LayoutItem> items;
};

// The template in `bytes`; nothing when the header or an item is cut short
// (the list itself ends exactly at the end of the bytes).
std::optional<LayoutTemplate> ReadLayoutTemplate(const uint8_t* bytes, size_t size);

}  // namespace hostui
