// Host window services: a record attached to each of the plug-in's windows,
// and the calls through which the plug-in tells the host what its windows
// do (passed on to the shell's hooks, host/shell_hooks.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "host/memory.h"
#include "platform/types.h"

// The window's record becomes `record` (replacing any other); the host
// does not own it.
void SetWindowData(HWND window, Handle record);
Handle GetWindowData(HWND window);   // 0 when none
void RemoveWindowData(HWND window);
// The record of the window or, failing that, of its nearest ancestor that
// has one: controls inside a plug-in window find their window's record.
Handle GetChildWindowData(HWND window);

// The window's frame beyond its client area: low word the width, high word
// the height.
int32_t GetNonClientSize(HWND window);

// Queues a message for the window's XMESSAGE: the code and up to nine
// further words (missing ones are 0). The shell takes them.
constexpr int kPostedMessageWords = 9;
struct PostedPluginMessage {
    HWND window = 0;
    int32_t code = 0;
    int16_t words[kPostedMessageWords] = {};
};
void PostPluginMessage(HWND window, int32_t code, std::initializer_list<int16_t> words = {});
std::vector<PostedPluginMessage> TakePostedPluginMessages();

void HostWindowShown(HWND window);
// 1 when the window may close (the shell's answer), else 0.
uint8_t HostCloseWindow(HWND window);
void HostCloseDone(HWND window);
// Restores the window if minimised, brings it to the top, and tells the shell.
void HostActivateWindow(HWND window);
void HostWindowActivating(HWND window);
// Offered every message before the window handles it: non-zero when the host
// handled it, with the window procedure's result in *result. This host keeps
// no accelerators of its own, so it handles none.
int32_t HostPreTranslate(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
