// What the host shell installs to hear about the plug-in's windows and
// requests. Without a shell every hook keeps the host's own default.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct PluginMessage;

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
    // A message record sent through the host to one of the plug-in's windows
    // (SendHostMessage): the shell passes it to the window's XMESSAGE.
    virtual int32_t DeliverPluginMessage(HWND /*window*/, PluginMessage* /*message*/) { return 0; }
    // Save-as (host message 156): the item the title is to be saved as, after
    // asking the user; 0 when there is none (cancelled).
    virtual int16_t SaveAsRequested(int16_t /*item*/, HWND /*window*/) { return 0; }
    // The plug-in's menu into the menu bar (HostDispatch 148) and out (149).
    virtual void PluginMenuInstalled(HMENU /*menu*/, const char* /*title*/) {}
    virtual void PluginMenuRemoved() {}
    // PrepareWindowMenu: the Window menu is about to be shown.
    virtual void WindowMenuPrepared(HMENU /*menu*/) {}
    // Notices and requests of HostDispatch the shell may act on: the undo
    // snapshot notices ("HIDE" 105, 109), the file command ("HIDE" 77), the
    // project and composition requests ("PROJ" 14, "COMP" 170-172).
    virtual int32_t HostRequest(uint32_t /*selector*/, int32_t /*command*/, int32_t /*first*/,
                                int32_t /*second*/) { return 0; }
};

// The hooks in force (never null: a default set when none is installed).
HostShellHooks& ShellHooks();
// Installs hooks (null restores the defaults); the caller keeps them alive.
void InstallShellHooks(HostShellHooks* hooks);
