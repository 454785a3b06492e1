#include "platform/desktop/fatal_signals.h"

#include <signal.h>

#include <atomic>
#include <cstddef>
#include <iterator>
#include <mutex>

namespace rt::desktop::fatal_signals {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGHUP, SIGQUIT};

// A signal handler may touch only lock-free atomics: the pids sit in a fixed
// table. A game runs a chooser and a link opener or two at a time.
std::atomic<pid_t> children[32];
static_assert(std::atomic<pid_t>::is_always_lock_free);

struct sigaction previous[std::size(kSignals)];

void onFatalSignal(int signal, siginfo_t* info, void* context) {
    for (auto& child : children)
        if (pid_t pid = child.load(std::memory_order_relaxed); pid > 0) kill(pid, SIGKILL);
    // Then whatever would have happened without us: a handler installed
    // before (a sanitizer's report), else the default action.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] != signal) continue;
        const struct sigaction& was = previous[i];
        if ((was.sa_flags & SA_SIGINFO) && was.sa_sigaction) return was.sa_sigaction(signal, info, context);
        if (!(was.sa_flags & SA_SIGINFO) && was.sa_handler != SIG_DFL && was.sa_handler != SIG_IGN)
            return was.sa_handler(signal);
    }
    ::signal(signal, SIG_DFL);
    raise(signal);  // delivered once this handler returns
}

void install() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &previous[i]);
        // An ignored signal (a hang-up under nohup) does not end the game.
        if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, nullptr);
    }
}

}  // namespace

void watch(pid_t pid) {
    static std::once_flag installed;
    std::call_once(installed, install);
    for (auto& child : children) {
        pid_t empty = 0;
        if (child.compare_exchange_strong(empty, pid)) return;
    }
    // A full table leaves the rest to the ordinary endings.
}

void forget(pid_t pid) {
    for (auto& child : children) {
        pid_t held = pid;
        if (child.compare_exchange_strong(held, 0)) return;
    }
}

}  // namespace rt::desktop::fatal_signals
