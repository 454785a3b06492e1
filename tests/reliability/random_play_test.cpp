// Short random-input runs over the whole game: every invariant after every
// event, and a walk that reaches every screen and every step of every level.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/reliability/random_play.h"

namespace {

class RandomPlay : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomPlay, KeepsEveryInvariantAndReachesEveryStep) {
    auto result = reliability::play({GetParam(), 20000});
    std::ostringstream summary;
    reliability::printCoverage(summary, result.coverage);
    ASSERT_FALSE(result.failure) << reliability::describe(*result.failure) << summary.str();
    EXPECT_EQ(result.coverage.events, 20000);
    for (const auto& gap : reliability::missing(result.coverage)) ADD_FAILURE() << gap << "\n" << summary.str();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1, 2, 3));

TEST(RandomPlayWalk, TheSameSeedRepeatsTheSameWalk) {
    auto a = reliability::play({11, 3000});
    auto b = reliability::play({11, 3000});
    auto c = reliability::play({12, 3000});
    ASSERT_FALSE(a.failure || b.failure || c.failure);
    std::ostringstream sa, sb, sc;
    reliability::printCoverage(sa, a.coverage);
    reliability::printCoverage(sb, b.coverage);
    reliability::printCoverage(sc, c.coverage);
    EXPECT_EQ(sa.str(), sb.str());
    EXPECT_NE(sa.str(), sc.str());
}

}  // namespace
