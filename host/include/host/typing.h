// The host's double-byte mode and text typed on the desktop (UTF-8)
// delivered to a window as WM_CHAR bytes of the system code page: one byte
// per character for the Windows-1252 page, the lead and trail bytes of a
// two-byte character for Shift-JIS (CP932). The Shift-JIS page is the
// double-byte mode: GetSystemMetrics (SM_DBCSENABLED) answers 1 and the
// host's double-byte word (offset 6130 of the global record) is 1 while it
// is in use.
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

// Whether the editor runs in the double-byte mode: asked for (--dbcs), or
// the preference says so ("1", "yes", "on"; "0", "no", "off" say not), or,
// with no preference, the desktop's locale is Japanese (LC_ALL, LC_CTYPE or
// LANG, the first one set, starting with "ja").
bool DoubleByteModeWanted(bool askedFor, const char* locale, const std::string& preference);
