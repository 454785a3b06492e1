// Every level played through by its own step table on the game's art, and
// the rating prompt that level 2 sets up.
#include <gmock/gmock.h>

#include "app/Config.h"
#include "sequences/saveData11_45.h"
#include "sequences/saveData33_205.h"
#include "sequences/saveData_196.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace steps;

struct LevelRun {
    const char* host;
    const Table& (*table)();
    const char* endTrace;
    const char* nextScreen;
};

const LevelRun kRuns[] = {
    {"Level_1", &saveData11_45::stepTable, "Level 12 tracing...", "Level_2"},
    {"Level_2", &saveData_196::stepTable, "Level 1 tracing...", "Level_3"},
    {"Level_3", &saveData33_205::stepTable, "Level 1 tracing...", "GamePlay"},
};

class EveryLevel : public game::GameTest, public ::testing::WithParamInterface<LevelRun> {};

TEST_P(EveryLevel, PlaysThroughByItsTableToItsNextScreen) {
    const LevelRun& run = GetParam();
    const Table& table = run.table();
    int nextLoads = 0;
    platform.traces.clear();
    main->loadScreen(run.host);
    main->registerScreen(run.nextScreen, [&] {
        ++nextLoads;
        return std::make_shared<rt::Clip>();
    });
    auto host = std::dynamic_pointer_cast<rt::Container>(main->shownScreen());
    auto sequence = host->get<rt::Clip>("mcCheese");
    auto cake = sequence->get<rt::Clip>(kCake);
    const int interstitials = platform.count(platform.adCalls, "loadInterstitial");

    for (int f = 1; f <= static_cast<int>(table.size()); ++f) {
        const Step& row = table[static_cast<std::size_t>(f - 1)];
        SCOPED_TRACE(std::string(run.host) + " frame " + std::to_string(f));
        ASSERT_EQ(sequence->currentFrame(), f);
        const int k = (f % 10) + 1;
        switch (row.kind) {
            case Kind::Placing:
                platform.drag("mcCheese/Fc01", "mcCheese/Cake_mc");
                EXPECT_EQ((row.layer == kCake ? cake : cake->get<rt::Clip>(row.layer))->currentFrame(), 2);
                platform.click("mcCheese/Next_btn");
                break;
            case Kind::Choosing:
            case Kind::PairedChoosing:
                platform.drag("mcCheese/" + row.piece(k), "mcCheese/Cake_mc");
                EXPECT_EQ(cake->get<rt::Clip>(row.layer)->currentFrame(), k + 1);
                if (row.kind == Kind::PairedChoosing) {
                    EXPECT_EQ(cake->get<rt::Clip>(row.showLayer)->currentFrame(), k + 1);
                    EXPECT_FALSE(cake->get<rt::Clip>(row.showLayer)->visible());
                }
                platform.click("mcCheese/Next_btn");
                break;
            case Kind::Finishing:
                for (const LayerPair& pair : pairsUpTo(table, f)) {
                    EXPECT_TRUE(cake->get<rt::Clip>(pair.show)->visible()) << pair.show;
                    EXPECT_FALSE(cake->get<rt::Clip>(pair.working)->visible()) << pair.working;
                }
                platform.click("Home_btn");
                break;
            case Kind::End:
                EXPECT_FALSE(host->get("save_btnCapcter")->visible());
                EXPECT_EQ(platform.count(platform.adCalls, "loadInterstitial"), interstitials + 1);
                platform.click("mcCheese/Next_btn");
                break;
        }
    }
    EXPECT_EQ(nextLoads, 1);
    std::vector<std::string> traces(table.size() - 1, "Level 1 tracing...");
    if (std::string(run.host) == "Level_1") traces.push_back("gotoLevelUp");
    traces.push_back(run.endTrace);
    EXPECT_EQ(platform.traces, traces);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.host); });

class RatingPrompt : public game::GameTest {
protected:
    int calls(const std::string& prefix) { return platform.count(platform.ratingCalls, prefix); }
};

TEST_F(RatingPrompt, EachVisitToLevelTwoCreatesItOnceAndAddsALaunchNoticePerActivation) {
    platform.activate();
    EXPECT_TRUE(platform.ratingCalls.empty()) << "nothing before the first visit";

    main->loadScreen(Config::LEVEL_2);
    EXPECT_EQ(platform.ratingCalls,
              (std::vector<std::string>{"isSupported", "create |Plume Frolic Games|If you like this app, please rate "
                                                       "it!|OK|Maybe later|Don't ask again|3|0|0|3"}));
    platform.activate();
    EXPECT_EQ(calls("launch"), 1);

    main->loadScreen(Config::LEVEL_1);
    main->loadScreen(Config::LEVEL_2);
    main->loadScreen(Config::GAME_PLAY);
    platform.ratingCalls.clear();
    platform.activate();
    EXPECT_EQ(platform.ratingCalls, (std::vector<std::string>{"isSupported", "launch", "isSupported", "launch"}))
        << "two visits so far, on whatever screen";
}

TEST_F(RatingPrompt, WithoutTheExtensionLevelTwoStartsAsUsualAndActivationsOnlyAsk) {
    platform.ratingSupported = false;
    main->loadScreen(Config::LEVEL_2);
    auto sequence = std::dynamic_pointer_cast<rt::Container>(main->shownScreen())->get<rt::Clip>("mcCheese");
    EXPECT_EQ(sequence->currentFrame(), 1);
    EXPECT_FALSE(sequence->get("Next_btn")->visible());
    platform.activate();
    EXPECT_EQ(platform.ratingCalls, (std::vector<std::string>{"isSupported", "isSupported"}));
}

}  // namespace
