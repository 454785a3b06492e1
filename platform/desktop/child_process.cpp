#include "platform/desktop/child_process.h"

#include "platform/desktop/fatal_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>

extern char** environ;

namespace rt::desktop {

using Clock = std::chrono::steady_clock;

// The child's pid stays valid while `ended` is false: only the waiting thread
// reaps it, and it does so holding the mutex, so a signal sent under the
// mutex can never reach another process that took the pid over.
struct ChildProcess::Watch {
    std::mutex mutex;
    std::condition_variable changed;
    pid_t pid = -1;
    bool ended = false;
    int status = 0;
    std::string output;

    void send(int signal) {
        std::lock_guard lock(mutex);
        if (!ended) kill(pid, signal);
    }
    bool waitUntil(Clock::time_point deadline) {
        std::unique_lock lock(mutex);
        return changed.wait_until(lock, deadline, [this] { return ended; });
    }
    void waitEnded() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return ended; });
    }
};

namespace {

// Children still running, so that they can be ended when the game exits
// without unwinding (Xlib's exit() when the X server goes away, a plain exit()).
struct Running {
    std::mutex mutex;
    std::set<std::shared_ptr<ChildProcess::Watch>> watches;

    static Running& all() {
        static Running running;
        return running;
    }
    void add(const std::shared_ptr<ChildProcess::Watch>& watch) {
        static std::once_flag atExit;
        // Registered after `running` exists, so it runs before `running` is destroyed.
        std::call_once(atExit, [] { std::atexit(endAll); });
        std::lock_guard lock(mutex);
        watches.insert(watch);
    }
    void remove(const std::shared_ptr<ChildProcess::Watch>& watch) {
        std::lock_guard lock(mutex);
        watches.erase(watch);
    }

    static void endAll() {
        std::set<std::shared_ptr<ChildProcess::Watch>> left;
        {
            std::lock_guard lock(all().mutex);
            left = all().watches;
        }
        for (const auto& watch : left) watch->send(SIGTERM);
        const auto grace = Clock::now() + std::chrono::seconds(1);
        for (const auto& watch : left)
            if (!watch->waitUntil(grace)) watch->send(SIGKILL);
        // The waiting threads still run during exit() and reap them.
        const auto reaped = Clock::now() + std::chrono::seconds(1);
        for (const auto& watch : left) watch->waitUntil(reaped);
    }
};

// Frees the spawn attributes however spawning ends.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

// Appends what the pipe holds now; false once it is closed for good.
bool readAvailable(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) into.append(buffer, std::size_t(n));
        else if (n < 0 && errno == EINTR) continue;
        else return n < 0 && errno == EAGAIN;
    }
}

bool hasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

// Without a pidfd (kernels before 5.3) the waiting thread looks this often.
constexpr int kLookMs = 20;

void waitFor(std::shared_ptr<ChildProcess::Watch> watch, int outFd, int pidFd, std::function<void()> ended) {
    std::string output;
    pollfd fds[2] = {{pidFd, POLLIN, 0}, {outFd, POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, pidFd >= 0 ? -1 : kLookMs);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;  // cannot watch: wait for the end below
        if (fds[1].fd >= 0 && fds[1].revents != 0 && !readAvailable(fds[1].fd, output)) fds[1].fd = -1;
        if (pidFd >= 0 ? (fds[0].revents & POLLIN) != 0 : hasEnded(watch->pid)) break;
    }
    // It has ended: what it wrote is in the pipe now (a grandchild holding the pipe open is not waited for).
    if (outFd >= 0) {
        readAvailable(outFd, output);
        close(outFd);
    }
    if (pidFd >= 0) close(pidFd);
    {
        std::lock_guard lock(watch->mutex);
        fatal_signals::forget(watch->pid);
        int status = 0;
        pid_t r;
        while ((r = waitpid(watch->pid, &status, 0)) < 0 && errno == EINTR) {
        }
        watch->status = r == watch->pid ? status : 0;
        watch->output = std::move(output);
        watch->ended = true;
    }
    watch->changed.notify_all();
    if (ended) ended();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, Output output, std::function<void()> ended)
    : watch_(std::make_shared<Watch>()) {
    if (args.empty()) throw std::system_error(EINVAL, std::generic_category(), "no program to start");
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    SpawnSetup setup;
    // The child starts with default signal handling, whatever SDL installed here.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGXFSZ}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    int pipeFds[2] = {-1, -1};
    if (output == Output::Capture) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        posix_spawn_file_actions_adddup2(&setup.actions, pipeFds[1], STDOUT_FILENO);
    } else if (output == Output::Discard) {
        posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // Libraries open descriptors without close-on-exec (the music file, the
    // audio server's socket): none of them is the child's business.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    if (rc != 0) {
        if (pipeFds[0] >= 0) close(pipeFds[0]);
        throw std::system_error(rc, std::generic_category(), "cannot start " + args[0]);
    }
    watch_->pid = pid;
    int outFd = pipeFds[0];
    if (outFd >= 0) fcntl(outFd, F_SETFL, fcntl(outFd, F_GETFL) | O_NONBLOCK);
    // Through syscall(): glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
    int pidFd = int(syscall(SYS_pidfd_open, pid, 0));
    Running::all().add(watch_);
    fatal_signals::watch(pid);
    waiter_ = std::thread(waitFor, watch_, outFd, pidFd, std::move(ended));
}

ChildProcess::~ChildProcess() {
    terminate();
}

bool ChildProcess::poll() {
    if (finished_) return true;
    {
        std::lock_guard lock(watch_->mutex);
        if (!watch_->ended) return false;
        const int status = watch_->status;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        output_ = std::move(watch_->output);
    }
    waiter_.join();
    Running::all().remove(watch_);
    finished_ = true;
    return true;
}

void ChildProcess::terminate() {
    if (finished_) return;
    watch_->send(SIGTERM);
    // A program deaf to SIGTERM (a hung file chooser) must not keep the game from ending.
    if (!watch_->waitUntil(Clock::now() + std::chrono::seconds(1))) {
        watch_->send(SIGKILL);
        watch_->waitEnded();
    }
    poll();
}

}  // namespace rt::desktop
