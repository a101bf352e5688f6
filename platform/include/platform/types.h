// Basic types of the platform API: 16-bit handles, rectangles, points and the
// integer widths of a 16-bit Windows program (int and UINT are 16 bits there).
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = uint16_t;
using BOOL = int;
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using COLORREF = uint32_t;   // 0x00BBGGRR
using ATOM = uint16_t;

// Handles are small integers looked up in tables, 16 bits wide as in
// Windows 3.1, so records that store a handle in a short hold it as written.
using HANDLE = uint16_t;
using HWND = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HBITMAP = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HRGN = HANDLE;
using HPALETTE = HANDLE;
using HMENU = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HCURSOR = HANDLE;
using HICON = HANDLE;
using HGLOBAL = HANDLE;
using HRSRC = HANDLE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
static_assert(sizeof(RECT) == 8);

struct POINT {
    int16_t x;
    int16_t y;
};
static_assert(sizeof(POINT) == 4);

struct SIZE {
    int16_t cx;
    int16_t cy;
};

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// A resource name or type that is a number rather than text, as Windows
// spells it (resource lookup, cursors, icons).
inline const char* MAKEINTRESOURCE(WORD id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(const char* name) {
    return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}
