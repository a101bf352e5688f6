// What the host shell installs to hear about the plug-in's windows and
// requests. Without a shell every hook keeps the host's own default.
#pragma once

#include <cstdint>

#include "platform/types.h"

class HostShellHooks {
public:
    virtual ~HostShellHooks() = default;
    virtual void CaptionsChanged() {}
    virtual void StatusChanged(int /*field*/) {}
    virtual void FileChanged(int16_t /*item*/) {}
    // The gesture's result goes back to the plug-in; 0 by default.
    virtual int32_t HandGesture(int16_t /*item*/, HWND /*window*/) { return 0; }
    // A message for the plug-in's XMESSAGE: code, then nine further words.
    virtual void PluginMessagePosted(HWND /*window*/, int32_t /*code*/, const int16_t* /*words*/) {}
    virtual void WindowShown(HWND /*window*/) {}
    // Whether the window may close: 1 yes (the default), 0 no.
    virtual uint8_t CloseRequested(HWND /*window*/) { return 1; }
    virtual void CloseDone(HWND /*window*/) {}
    virtual void ActivateRequested(HWND /*window*/) {}
    virtual void WindowActivating(HWND /*window*/) {}
};

// The hooks in force (never null: a default set when none is installed).
HostShellHooks& ShellHooks();
// Installs hooks (null restores the defaults); the caller keeps them alive.
void InstallShellHooks(HostShellHooks* hooks);
