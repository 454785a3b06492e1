#pragma once

#include <sys/types.h>

// Children that must not outlive the game when it dies of a signal (a crash,
// an abort, its terminal hanging up). exit() and unwinding end them through
// ChildProcess itself; a dying process runs neither.
namespace rt::desktop::fatal_signals {

// Ends pid with the game from now on; the first call installs the handlers.
void watch(pid_t pid);
// Before pid is reaped, so the handler never signals a process that took the pid over.
void forget(pid_t pid);

}  // namespace rt::desktop::fatal_signals
