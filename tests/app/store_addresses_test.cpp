// The addresses the links open, for the settings this test is built with
// (tests/app/CMakeLists.txt).
#include <gtest/gtest.h>

#include "app/links.h"

namespace {

// Stores are numbered from 1, so store 1 is compared with expected[0] and store 4 with
// expected[3].
TEST(StoreLinks, AreSecureDetailsPagesOnTheStoreHostOneAppEach) {
    const char* const expected[] = {
        "https://shop.test/store/apps/details?id=org.test.first",
        "https://shop.test/store/apps/details?id=org.test.second",
        "https://shop.test/store/apps/details?id=org.test.third",
        "https://shop.test/store/apps/details?id=org.test.fourth",
    };
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(links::storeAddress(k), expected[k - 1]) << k;
    // Numbers just outside 1 to 4, and a negative one, give an empty address instead of failing.
    for (int k : {0, 5, -1}) EXPECT_EQ(links::storeAddress(k), "") << k;
}

// The whole text is compared, so the order of the query keys counts too.
TEST(WebSiteLink, IsTheSiteRootWithTheCampaignQuery) {
    EXPECT_EQ(links::webSiteAddress(),
              "https://maker.test/?utm_source=plumeFrolic&utm_medium=plumeFrolic&utm_campaign=plumeFrolic");
}

}  // namespace
