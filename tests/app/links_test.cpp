// The store links' addresses.
#include <gtest/gtest.h>

#include "app/build_settings.h"
#include "app/links.h"
#include "tests/harness/test_platform.h"

namespace {

TEST(StoreLinks, AreSecureDetailsPagesOnTheStoreHostOneAppEach) {
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(links::storeAddress(k), std::string("https://") + settings::kStoreHost +
                                              "/store/apps/details?id=" + settings::kStoreAppIds[k - 1])
            << k;
        for (int other = 1; other < k; ++other) EXPECT_NE(links::storeAddress(k), links::storeAddress(other));
    }
}

TEST(StoreLinks, OpeningHandsTheAddressToThePlatform) {
    harness::TestPlatform platform;
    links::openStoreLink(3);
    links::openWebSite();
    links::openStoreLink(1);
    EXPECT_EQ(platform.links,
              (std::vector<std::string>{links::storeAddress(3), links::webSiteAddress(), links::storeAddress(1)}));
}

}  // namespace
