#include "platform/desktop/extensions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rt::desktop {
namespace {

TEST(DesktopExtensions, AdsAndRatingAreNotSupportedAndDoNothing) {
    UnsupportedAds ads;
    EXPECT_FALSE(ads.isSupported());
    ads.initialise("unit");
    ads.showBanner(BannerKind::Smart, HorizontalAlign::Centre, VerticalAlign::Bottom);
    ads.loadInterstitial("unit", true);
    EXPECT_FALSE(ads.isSupported());

    UnsupportedRating rating;
    EXPECT_FALSE(rating.isSupported());
    rating.create({"1", "t", "m", "ok", "later", "never"}, 1, 2, 3, 4);
    rating.launch();
    EXPECT_FALSE(rating.isSupported());
}

TEST(DesktopExtensions, TraceLinesGoOutAsTheyStandOnePerLine) {
    std::ostringstream out;
    StreamTrace trace(out);
    for (const char* line : {"Level 1 tracing...", "", "  f2  ", "Back key is pressed."}) trace.trace(line);
    EXPECT_EQ(out.str(), "Level 1 tracing...\n\n  f2  \nBack key is pressed.\n");
}

}  // namespace
}  // namespace rt::desktop
