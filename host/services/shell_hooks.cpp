// The shell's hooks in force, with the host's defaults when none are installed.
#include "host/shell_hooks.h"

#include <atomic>

namespace {

HostShellHooks& Defaults() {
    static HostShellHooks* defaults = new HostShellHooks;   // outlives every static destructor
    return *defaults;
}

std::atomic<HostShellHooks*> installed{nullptr};

}  // namespace

HostShellHooks& ShellHooks() {
    HostShellHooks* hooks = installed.load();
    return hooks ? *hooks : Defaults();
}

void InstallShellHooks(HostShellHooks* hooks) { installed.store(hooks); }
