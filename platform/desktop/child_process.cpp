#include "platform/desktop/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

extern char** environ;

namespace rt::desktop {

namespace {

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

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, Output output) {
    if (args.empty()) throw std::system_error(EINVAL, std::generic_category(), "no program to start");
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    SpawnSetup setup;
    // The child starts with default signal handling, whatever SDL installed here.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD}) sigaddset(&defaults, s);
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

    int rc = posix_spawnp(&pid_, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
    if (pipeFds[1] >= 0) close(pipeFds[1]);
    if (rc != 0) {
        if (pipeFds[0] >= 0) close(pipeFds[0]);
        throw std::system_error(rc, std::generic_category(), "cannot start " + args[0]);
    }
    outFd_ = pipeFds[0];
    if (outFd_ >= 0) fcntl(outFd_, F_SETFL, fcntl(outFd_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    poll();
    if (outFd_ >= 0) close(outFd_);
}

void ChildProcess::drain() {
    if (outFd_ < 0) return;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(outFd_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, std::size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0) {  // end of output: nothing more will come
                close(outFd_);
                outFd_ = -1;
            }
            return;
        }
    }
}

bool ChildProcess::poll() {
    if (finished_) return true;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) {
        drain();  // keeps a chatty child from blocking on a full pipe
        return false;
    }
    if (r == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished_ = true;
    drain();  // it has ended: all it wrote is in the pipe now
    return true;
}

void ChildProcess::terminate() {
    if (finished_) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // A program deaf to SIGTERM (a hung file chooser) must not keep the game from ending.
    constexpr int kGraceMs = 1000, kStepMs = 10;
    pid_t r = 0;
    for (int waited = 0; (r = waitpid(pid_, &status, WNOHANG)) == 0 && waited < kGraceMs; waited += kStepMs)
        usleep(kStepMs * 1000);
    if (r == 0) kill(pid_, SIGKILL);
    while (r == 0 || (r < 0 && errno == EINTR)) r = waitpid(pid_, &status, 0);
    finished_ = true;
    exitCode_ = -1;
    drain();
}

}  // namespace rt::desktop
