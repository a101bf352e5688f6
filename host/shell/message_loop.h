// The editor's message handling: the shell's keyboard shortcuts taken
// before a message is dispatched, and the loops that run messages.
#pragma once

#include "editor_shell.h"
#include "platform/user.h"

// Carries out a shortcut (Ctrl+S ...) or translates and dispatches.
void DispatchEditorMessage(EditorShell& shell, MSG& message);
// Runs until the editor quits (WM_QUIT).
void RunMessageLoop(EditorShell& shell);
// Handles every message and input waiting, until the input queued from a
// script is used up and nothing else is waiting; the active Title window
// gets its idle messages on the way, as in RunMessageLoop. A WM_QUIT met on the way
// is kept when the editor asked to exit, else dropped (the end of queued
// input posts one). Returns false once the editor asked to exit.
bool RunUntilIdle(EditorShell& shell);
