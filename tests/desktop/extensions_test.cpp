/*
 * Checks that StreamTrace writes each traced line unchanged, spaces included, and ends it with one
 * newline, so an empty line still shows.
 */
#include "platform/desktop/extensions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rt::desktop {
namespace {

TEST(DesktopExtensions, TraceLinesGoOutAsTheyStandOnePerLine) {
    std::ostringstream out;
    StreamTrace trace(out);
    for (const char* line : {"Level 1 tracing...", "", "  f2  ", "Back key is pressed."}) trace.trace(line);
    EXPECT_EQ(out.str(), "Level 1 tracing...\n\n  f2  \nBack key is pressed.\n");
}

}  // namespace
}  // namespace rt::desktop
