// Text typed on the desktop (UTF-8) delivered to a window as WM_CHAR bytes
// of the code page of the text being typed: one byte per character for the
// Windows-1252 page, the lead and trail bytes of a two-byte character for
// Shift-JIS (CP932), which also sets the host's double-byte input flag
// (offset 6130 of the global record) for as long as that page is in use.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

enum class TypingCodePage : uint8_t { Western, ShiftJis };

void SetTypingCodePage(TypingCodePage page);
TypingCodePage GetTypingCodePage();

// The bytes the text becomes in the page; characters it cannot hold are
// left out (and counted in *dropped when given).
std::vector<uint8_t> EncodeTypedText(const std::string& utf8, TypingCodePage page, int* dropped = nullptr);
// Posts a WM_CHAR for each byte of the text in the current page; returns the
// number of characters left out.
int PostTypedText(HWND window, const std::string& utf8);
