#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace rt::desktop {

struct Options {
    std::filesystem::path assets;  // the asset folder (library/, art/, music/)
    std::string title = "Cake Decorating";
    std::filesystem::path icon;  // a PNG for the window's icon; none when empty
};

// Loads the library (a broken asset: prints the AssetError message to stderr, returns 1),
// opens the resizable window (no display: a clear message on stderr, returns 1)
// with its icon, F11 and Alt+Enter switching it to full screen and back,
// makes the Runtime with the desktop services, calls start(runtime) to put the
// game on the stage, then runs the event loop until the application quits
// (RuntimeApp::quit, window closed, SIGTERM/SIGINT, Back not cancelled). Returns 0 then.
// With CAKE_REPORT_REDRAWS set, prints "redraws: N" on standard output at the end.
int run(const Options& options, const std::function<void(Runtime&)>& start);

}  // namespace rt::desktop
