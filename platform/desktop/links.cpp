/*
 * Starts one child process per address and keeps it in running_ until poll finds it ended. open
 * does not wait, so a failed launch is printed at once, while an opener that starts and then fails
 * is reported by a later poll.
 */
#include "platform/desktop/links.h"

#include <system_error>

namespace rt::desktop {

DesktopLinks::DesktopLinks(std::string program, std::ostream& errors, std::function<void()> wake)
    : program_(std::move(program)), errors_(errors), wake_(std::move(wake)) {}

void DesktopLinks::open(const std::string& address) {
    try {
        // What the opener prints would mix with the trace lines on standard output.
        running_.push_back({address, std::make_unique<ChildProcess>(std::vector<std::string>{program_, address},
                                                                    ChildProcess::Output::Discard, wake_)});
    } catch (const std::system_error& e) {
        errors_ << "Cannot open " << address << ": " << e.what() << " (is " << program_ << " installed?)"
                << std::endl;
    }
}

void DesktopLinks::poll() {
    for (auto it = running_.begin(); it != running_.end();) {
        if (!it->process->poll()) {
            ++it;
            continue;
        }
        // The signal is tested first, so a killed opener is reported once and its exit code is not
        // consulted.
        if (int sig = it->process->signal(); sig != 0)
            errors_ << program_ << " was killed by signal " << sig << " while opening " << it->address << std::endl;
        else if (int code = it->process->exitCode(); code != 0)
            errors_ << program_ << " could not open " << it->address << " (exit code " << code << ")" << std::endl;
        // erase returns the following entry, which is why this path has no ++it.
        it = running_.erase(it);
    }
}

}  // namespace rt::desktop
