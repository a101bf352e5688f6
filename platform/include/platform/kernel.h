// KERNEL of the platform layer: time, and modules with their resources.
//
// A module is a shared object (a ".vlx" plug-in) whose resources sit in its
// ".vtres" section as a resource image, or a bare resource image file. Its
// resources are read from the file without running any of its code, so a
// module loaded as a data file (LOAD_LIBRARY_AS_DATAFILE) runs nothing.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Milliseconds since the platform started (wraps after 49 days, as there).
DWORD GetTickCount();

// ---- Modules ----
using FARPROC = void (*)();

constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
// LoadLibrary results below 32 are errors, as in Windows.
constexpr HINSTANCE kModuleFileNotFound = 2;
constexpr HINSTANCE kModuleBadFormat = 11;
constexpr HINSTANCE HINSTANCE_ERROR = 32;

// Loads a module (dlopen), or finds it already loaded and counts one more use.
// A bare file name is looked for beside the program, then in the current
// folder, ignoring case ("R-AZOD.VLX").
HINSTANCE LoadLibrary(const char* path);
// With LOAD_LIBRARY_AS_DATAFILE only the resources are read; `file` is unused.
HINSTANCE LoadLibraryEx(const char* path, HANDLE file, DWORD flags);
// Drops one use; the last unloads the module and forgets its resources.
BOOL FreeLibrary(HINSTANCE module);
// An export by name; null for an unknown name or a data-file module.
FARPROC GetProcAddress(HINSTANCE module, const char* name);
// A loaded module by the name its resources give ("R-AZOD"), or by its file
// name without the extension; case is ignored. 0 when none is loaded.
HINSTANCE GetModuleHandle(const char* moduleName);
// Copies the module's file path; returns its length, 0 for an unknown module.
int GetModuleFileName(HINSTANCE module, char* buffer, int size);
// Copies the module's name as its resources give it ("R-AZOD"); returns its
// length, 0 when the module is unknown or its resources name none.
int GetModuleName(HINSTANCE module, char* buffer, int size);
// The description text of the module's resources ("" when it has none).
const char* GetModuleDescription(HINSTANCE module);

// ---- Resources ----
// Types are numbers (MAKEINTRESOURCE, or text "#123") or type names
// ("XREF", "STR#"); the standard numeric types stand for their names.
// Resources are numbered (MAKEINTRESOURCE, or text "#123") or named (up to
// 31 characters, "TITL"; case is ignored).
inline const char* const RT_CURSOR = MAKEINTRESOURCE(1);
inline const char* const RT_BITMAP = MAKEINTRESOURCE(2);
inline const char* const RT_ICON = MAKEINTRESOURCE(3);
inline const char* const RT_MENU = MAKEINTRESOURCE(4);
inline const char* const RT_DIALOG = MAKEINTRESOURCE(5);
inline const char* const RT_STRING = MAKEINTRESOURCE(6);
inline const char* const RT_ACCELERATOR = MAKEINTRESOURCE(9);
inline const char* const RT_RCDATA = MAKEINTRESOURCE(10);

HRSRC FindResource(HINSTANCE module, const char* name, const char* type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
// The resource's bytes, valid until the module is freed.
void* LockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
// Copies string resource `id` (at most size - 1 characters and a zero);
// returns the number of characters copied, 0 when there is no such string.
int LoadString(HINSTANCE module, UINT id, char* buffer, int size);

// Enumeration in directory order (by type name, then id, the named ones
// after the numbered). A callback returns FALSE to stop. Numbered resources
// are passed as MAKEINTRESOURCE(id), named ones as their name (upper case,
// valid during the call). The context is a
// pointer (an LPARAM of 32 bits cannot carry one here).
using ENUMRESTYPEPROC = BOOL (*)(HINSTANCE module, const char* type, void* context);
using ENUMRESNAMEPROC = BOOL (*)(HINSTANCE module, const char* type, const char* name, void* context);
BOOL EnumResourceTypes(HINSTANCE module, ENUMRESTYPEPROC callback, void* context);
BOOL EnumResourceNames(HINSTANCE module, const char* type, ENUMRESNAMEPROC callback, void* context);
