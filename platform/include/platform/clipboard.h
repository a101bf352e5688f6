// The clipboard of the platform layer: one owner at a time, data in global
// memory handles by format, registered formats, and plain text exchanged
// with the desktop's clipboard (SDL's, or the headless display's own), in
// the system code page here and UTF-8 there.
#pragma once

#include <string>

#include "platform/user.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;

// ---- Global memory (the handles clipboard data travels in) ----
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalFree(HGLOBAL memory);   // 0 on success
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
DWORD GlobalSize(HGLOBAL memory);

// ---- The clipboard ----
// Fails while another window has it open.
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard();
// Frees all data and makes the opener the owner.
BOOL EmptyClipboard();
// The clipboard takes the handle; a null handle is refused here (no
// delayed rendering). Returns the handle, 0 when the clipboard is not open.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The handle stays the clipboard's; 0 when the format is absent or the
// clipboard is not open. Desktop text shows up as CF_TEXT.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// Formats from 0xC000 up, the same number for the same name (case ignored).
UINT RegisterClipboardFormat(const char* name);
int GetClipboardFormatName(UINT format, char* out, int size);
HWND GetClipboardOwner();
int CountClipboardFormats();
// The formats on the clipboard in ascending order: the one after `format`,
// the first for 0; 0 after the last.
UINT EnumClipboardFormats(UINT format);

// ---- The desktop's side ----
// Puts text on the desktop's clipboard as another program would; the
// clipboard shows it as CF_TEXT from then on.
void SetDesktopClipboardText(const std::string& utf8);
// What the desktop's clipboard holds ("" for no text).
std::string GetDesktopClipboardText();
