// The system code page: Windows-1252 on a single-byte system, Shift-JIS
// (code page 932) on a double-byte one. Typed text, the clipboard's "TEXT"
// and GetSystemMetrics (SM_DBCSENABLED) follow it; the desktop's text is
// UTF-8 and is converted at the edge (iconv).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

enum class CodePage : uint16_t { Western = 1252, ShiftJis = 932 };

void SetSystemCodePage(CodePage page);
CodePage GetSystemCodePage();
// Whether the system is double-byte (Shift-JIS).
bool IsDoubleByteSystem();

// The characters of UTF-8 text, one string each; a byte that starts no
// complete sequence is a character of its own.
std::vector<std::string> SplitUtf8(std::string_view utf8);
// The bytes of UTF-8 text in the page; characters the page cannot hold are
// left out and counted in *refused when given.
std::vector<uint8_t> EncodeInCodePage(std::string_view utf8, CodePage page, int* refused = nullptr);
// UTF-8 of text in the page; bytes that form no character are left out.
std::string DecodeFromCodePage(const uint8_t* bytes, size_t count, CodePage page);
// Whether the byte is the first of a two-byte character in the system code
// page (never on a single-byte system).
BOOL IsDBCSLeadByte(BYTE byte);
