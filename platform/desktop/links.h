#pragma once

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/child_process.h"
#include "platform/services.h"

namespace rt::desktop {

// Opens addresses with the desktop's opener (xdg-open), the address as one
// argument; the opener is reaped without blocking. SDL_OpenURL is not used:
// it reports success even when nothing can open the address.
class DesktopLinks : public LinkOpener {
public:
    // wake is called from another thread when an opener has ended.
    explicit DesktopLinks(std::string program = "xdg-open", std::ostream& errors = std::cerr,
                          std::function<void()> wake = {});

    void open(const std::string& address) override;

    // Reaps openers that have ended and reports those that failed.
    void poll();
    // Whether an opener is still running.
    bool busy() const { return !running_.empty(); }

private:
    struct Opening {
        std::string address;
        std::unique_ptr<ChildProcess> process;
    };

    std::string program_;
    std::ostream& errors_;
    std::function<void()> wake_;
    std::vector<Opening> running_;
};

}  // namespace rt::desktop
