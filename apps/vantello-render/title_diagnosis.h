// Why a file is not a title the plug-in can draw, in one line for the
// command-line tools: not found, not a title (its first bytes), an unknown
// version, shorter than its stated size, record N at offset X and its fault,
// a frame beyond the limits. The file's bytes are checked as the plug-in's
// reader checks them.
#pragma once

#include <string>

#include "host/frames.h"
#include "plugin/import_mask.h"

// The largest output (and default title frame) XGETVIDEO can draw: host
// frame rows hold 14 bits of row bytes, the 4 × mask's sides are shorts.
constexpr int kMaxOutputWidth = kMaxFrameWidth < kMaxImportSide ? kMaxFrameWidth : kMaxImportSide;
constexpr int kMaxOutputHeight = kMaxImportSide;

enum class FrameUse : uint8_t { kTitlesOwn, kGivenSize };

// Empty when the file reads as a drawable title; else the reason. With
// FrameUse::kTitlesOwn the title's frame must be within the output limits.
std::string DiagnoseTitleFile(const std::string& path, FrameUse frame);
