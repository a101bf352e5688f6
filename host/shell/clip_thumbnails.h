// Small pictures of clips for the clip bin: a still's pixels or a title
// rendered through XGETVIDEO, scaled to the thumbnail size.
#pragma once

#include <cstdint>
#include <vector>

#include "host/items.h"
#include "plugin_module.h"

constexpr int kThumbnailWidth = 48;
constexpr int kThumbnailHeight = 36;

// kThumbnailWidth × kThumbnailHeight colours 0x00BBGGRR, rows top down;
// empty when the clip has no picture.
std::vector<uint32_t> MakeClipThumbnail(ItemId clip, const PluginModule& plugin);

// Renders a title file through XGETVIDEO into width × height pixels 0xAARRGGBB, rows top down;
// false when the plug-in cannot draw it.
bool RenderTitleFrame(const PluginModule& plugin, FileRef file, int width, int height, std::vector<uint32_t>* pixels);
