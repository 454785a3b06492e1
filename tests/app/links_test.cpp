// The links handed to the platform.
#include <gtest/gtest.h>

#include "app/links.h"
#include "tests/harness/test_platform.h"

namespace {

// Links are opened in the order 3, site, 1 and compared as a whole list, so a lost, repeated or
// reordered one fails.
TEST(StoreLinks, OpeningHandsTheAddressToThePlatform) {
    harness::TestPlatform platform;
    links::openStoreLink(3);
    links::openWebSite();
    links::openStoreLink(1);
    EXPECT_EQ(platform.links,
              (std::vector<std::string>{links::storeAddress(3), links::webSiteAddress(), links::storeAddress(1)}));
}

}  // namespace
