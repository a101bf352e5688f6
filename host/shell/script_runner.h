// The editor's scripts: one command a line, carried out in order.
//
//   new | open PATH | save | saveas PATH | close | command N
//   press X Y [mods] | drag X Y [mods] | release X Y [mods] | move X Y [mods]
//   click X Y [mods] | dblclick X Y [mods] | key NAME [mods] | type TEXT
//   wait MS | screenshot PATH | dump-status | dump-windows | dump-cursor
//   dump-beeps | dump-clipboard | clipboard TEXT | dump-menu N|file|edit|window
//   # comment
//
// Mouse positions are client coordinates of the active Title window. Input
// goes through the display's event queue, so modal loops (dialogs, message
// boxes, tracking) take it as they would take a person's; readouts, waits
// and screenshots sit in that queue too, so they may stand inside a drag.
// The input lines and readouts right after a command that may open a modal
// loop (command, save, saveas, close) are queued before the command runs.
// A line that cannot be carried out prints "FILE:LINE: reason" and the
// script goes on.
#pragma once

#include <cstdio>
#include <string>

class EditorShell;

class ScriptRunner {
public:
    ScriptRunner(EditorShell& shell, std::FILE* out, std::FILE* errors) : shell_(shell), out_(out), errors_(errors) {}
    // Runs the script; returns the number of lines that failed.
    int Run(const std::string& text, const std::string& name);

private:
    EditorShell& shell_;
    std::FILE* out_;
    std::FILE* errors_;
};
