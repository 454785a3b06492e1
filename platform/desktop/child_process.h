#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace rt::desktop {

// A program started with an argument vector (never through a shell), watched
// without blocking so the window keeps drawing while it runs.
class ChildProcess {
public:
    enum class Output { Inherit, Capture, Discard };

    // args[0] is the program: a bare name is looked up on PATH. Throws
    // std::system_error when it cannot be started.
    ChildProcess(const std::vector<std::string>& args, Output output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads what it has written and reaps it once it has ended; true then.
    bool poll();
    bool finished() const { return finished_; }
    // The exit code, or -1 when a signal ended it.
    int exitCode() const { return exitCode_; }
    // What it wrote to standard output (with Output::Capture).
    const std::string& output() const { return output_; }

    // Ends it with SIGTERM, or SIGKILL when it is still there a second later, and reaps it.
    void terminate();

private:
    void drain();

    pid_t pid_ = -1;
    int outFd_ = -1;
    bool finished_ = false;
    int exitCode_ = -1;
    std::string output_;
};

}  // namespace rt::desktop
