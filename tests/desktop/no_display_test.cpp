/*
 * Feeds noDisplayMessage pairs of DISPLAY and WAYLAND_DISPLAY values as plain strings, null for
 * unset, and checks the wording it returns for each pair.
 */
#include <gtest/gtest.h>

#include "platform/desktop/window.h"

namespace rt::desktop {
namespace {

TEST(NoDisplay, TheMessageNamesTheCauseOnOneLine) {
    struct Case {
        const char* display;
        const char* wayland;
        // Fragments that must occur somewhere in the message, in whatever order.
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {nullptr, nullptr, {"no display (DISPLAY is not set)"}},
        {"", "", {"no display (DISPLAY is not set)"}},
        {":99", nullptr, {"no display (DISPLAY=:99 names no X server"}},
        {":99", "wayland-7", {"DISPLAY=:99 names no X server", "WAYLAND_DISPLAY=wayland-7 names no Wayland"}},
        {nullptr, "wayland-7", {"DISPLAY is not set", "WAYLAND_DISPLAY=wayland-7 names no Wayland"}},
    };
    for (const auto& c : cases) {
        std::string message = noDisplayMessage(c.display, c.wayland);
        // With start position 0, rfind can match at the very beginning alone, so this is a prefix
        // test.
        EXPECT_EQ(message.rfind("cannot open a window: ", 0), 0u) << message;
        for (const auto& part : c.says) EXPECT_NE(message.find(part), std::string::npos) << part << " not in: " << message;
        // An empty value counts as unset, like null: the second case passes "" and the message
        // must then not mention WAYLAND at all.
        const bool waylandSet = c.wayland && *c.wayland;
        EXPECT_EQ(message.find("WAYLAND") != std::string::npos, waylandSet) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace rt::desktop
