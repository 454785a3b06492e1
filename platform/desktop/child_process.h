#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rt::desktop {

// A program started with an argument vector (never through a shell). A thread
// of its own waits for it to end and reads what it writes, so the window keeps
// drawing meanwhile and the loop can be woken the moment it ends. It inherits
// no descriptor but its standard streams, and it is ended with the game,
// whether the game unwinds or leaves through exit() (as Xlib makes it when the
// X server goes away).
class ChildProcess {
public:
    enum class Output { Inherit, Capture, Discard };

    // args[0] is the program: a bare name is looked up on PATH. ended, when
    // given, is called on the waiting thread once the child has ended. Throws
    // std::system_error when it cannot be started.
    ChildProcess(const std::vector<std::string>& args, Output output, std::function<void()> ended = {});
    // Ends the child if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // True once it has ended and all it wrote has been read.
    bool poll();
    bool finished() const { return finished_; }
    // The exit code, or -1 when a signal ended it.
    int exitCode() const { return exitCode_; }
    // The signal that ended it, 0 when it exited.
    int signal() const { return signal_; }
    // What it wrote to standard output (with Output::Capture).
    const std::string& output() const { return output_; }

    // Ends it with SIGTERM, or SIGKILL when it is still there a second later.
    void terminate();

    struct Watch;  // what the waiting thread shares with this object and with the game's exit

private:
    std::shared_ptr<Watch> watch_;
    std::thread waiter_;
    bool finished_ = false;
    int exitCode_ = -1;
    int signal_ = 0;
    std::string output_;
};

}  // namespace rt::desktop
