// What the editor's scripts read out: the status line, the active Title
// window's children and areas, the host cursor, the beeps, the clipboard
// and the installed menus, each written to a stream in a fixed line form
// (see the README's script table).
#pragma once

#include <cstdio>
#include <string>

#include "platform/types.h"

class EditorShell;

void DumpStatus(std::FILE* out);
// The children of `title` (id, class, visible, rectangle in its client
// coordinates), then its document area and scroll positions.
void DumpWindows(HWND title, std::FILE* out);
void DumpCursor(std::FILE* out);
// Beeps since `beepsAtStart` (the count when the script started).
void DumpBeeps(int beepsAtStart, std::FILE* out);
void DumpClipboard(std::FILE* out);
// Each Title window, in the order opened: its caption, its file (or
// "untitled") and whether it is changed; then the clip bin's clips by name.
void DumpTitles(const EditorShell& shell, std::FILE* out);
// `which`: a plug-in menu number (900, 930, ...) or file, edit or window.
// The states are brought up to date first (XMESSAGE 12). False with the
// reason when no such menu is installed.
bool DumpMenu(EditorShell& shell, const std::string& which, std::FILE* out, std::string* why);
