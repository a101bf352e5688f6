// The shell's menu commands and the frame window's menu bar.
#pragma once

#include <cstdint>

#include "platform/menus.h"

// File menu. The plug-in knows Save As (541) and carries it out itself.
constexpr UINT kNewTitleCommand = 520;
constexpr UINT kOpenCommand = 521;
constexpr UINT kCloseCommand = 522;
constexpr UINT kSaveCommand = 523;
constexpr UINT kSaveAsCommand = 541;
constexpr UINT kImportClipCommand = 524;
constexpr UINT kExportFrameCommand = 525;
constexpr UINT kExitCommand = 526;
// Edit menu: the host's command numbers, carried out by the Title window.
constexpr UINT kUndoCommand = 508;
constexpr UINT kCutCommand = 509;
constexpr UINT kCopyCommand = 510;
constexpr UINT kPasteCommand = 511;
constexpr UINT kClearCommand = 512;
constexpr UINT kDuplicateCommand = 513;
constexpr UINT kSelectAllCommand = 514;
// Window menu: Options (retitled by the plug-in), the clip bin, then one
// item per open Title window.
constexpr UINT kOptionsCommand = 579;
constexpr UINT kClipBinCommand = 590;
constexpr UINT kFirstWindowCommand = 600;
constexpr UINT kLastWindowCommand = 699;

// Positions of the menu bar's popups; the plug-in's menu goes in before
// Window while a Title window is active.
constexpr int kFileMenuPosition = 0;
constexpr int kEditMenuPosition = 1;
constexpr int kPluginMenuPosition = 2;

// Builds the bar with File, Edit and Window; 0 on failure.
HMENU BuildFrameMenuBar();
// The Window popup of the bar (its last popup).
HMENU WindowMenuOf(HMENU bar);
// A keyboard shortcut of a command (Ctrl+key), 0 when the key has none.
UINT ShortcutCommand(int virtualKey, bool ctrl, bool shift);
