// The background music and its button.
#include <gtest/gtest.h>

#include "app/Config.h"
#include "tests/app/shell_helpers.h"
#include "tests/game/game_fixture.h"

namespace {

class MusicTest : public game::GameTest {
protected:
    // Frame 1 shows the music as on, frame 2 as off.
    int buttonFrame() { return main->songsButton()->currentFrame(); }
};

TEST_F(MusicTest, OffThenOnStartsTheTrackAgainFromItsBeginning) {
    // Lets the track play for a while, so that starting again from 0 can be told apart from
    // resuming.
    platform.tick(100);
    platform.click("songs_btn");
    EXPECT_EQ(buttonFrame(), 2);
    // Switching off opens no new channel. The platform keeps stopped channels in its list, so the
    // size counts starts, not sounds.
    ASSERT_EQ(platform.channels.size(), 1u);
    EXPECT_TRUE(platform.channels[0]->stopped);

    platform.tick(100);
    platform.click("songs_btn");
    EXPECT_EQ(buttonFrame(), 1);
    ASSERT_EQ(platform.channels.size(), 2u);
    // Start position 0 is what makes this a restart; the file and loop count show it is the same
    // track played the same way.
    EXPECT_EQ(platform.channels[1]->startMs, 0);
    EXPECT_EQ(platform.channels[1]->loops, 9999);
    EXPECT_EQ(platform.channels[1]->file, platform.channels[0]->file);
    EXPECT_FALSE(platform.channels[1]->stopped);
}

TEST_F(MusicTest, AnyNumberOfClicksLeavesOneChannelWhileOnAndNoneWhileOff) {
    for (int clicks = 1; clicks <= 9; ++clicks) {
        platform.click("songs_btn");
        // The music starts on and each click flips it, so an even number of clicks leaves it on.
        const bool on = clicks % 2 == 0;
        EXPECT_EQ(buttonFrame(), on ? 1 : 2) << clicks << " clicks";
        EXPECT_EQ(platform.playingChannels(), on ? 1 : 0) << clicks << " clicks";
        // The button's clip must rest on its frame; if it played, it would drift away from the
        // true state.
        EXPECT_FALSE(main->songsButton()->isPlaying());
    }
    // One start with the game, then clicks 2, 4, 6 and 8 each add one: five in all.
    EXPECT_EQ(platform.channels.size(), 5u) << "one start, then one per switch back on";
}

struct JourneyCase {
    const char* name;
    bool musicOff;
};

class MusicJourneyTest : public MusicTest, public ::testing::WithParamInterface<JourneyCase> {};

TEST_P(MusicJourneyTest, ScreenChangesNeitherRestartNorStopTheMusic) {
    if (GetParam().musicOff) platform.click("songs_btn");
    // This is 1 in both cases, since the channel stopped by the click is still listed.
    const auto channelsBefore = platform.channels.size();
    const int frame = buttonFrame();
    // Each click changes the screen: help, selection, title, then the same round again through the
    // title's other button.
    const std::vector<std::string> journey = {"playBtn", "help_btn", "Back_btn", "help_btn", "help_btn", "Back_btn"};
    for (const auto& control : journey) {
        platform.click(control);
        platform.tick(5);
        EXPECT_EQ(buttonFrame(), frame) << "after " << control;
        EXPECT_EQ(platform.channels.size(), channelsBefore) << "after " << control;
        EXPECT_EQ(platform.playingChannels(), GetParam().musicOff ? 0 : 1) << "after " << control;
    }
    platform.click("songs_btn");
    // 3 - frame swaps the two frames, 1 to 2 and 2 to 1, showing that the button still works after
    // the journey.
    EXPECT_EQ(buttonFrame(), 3 - frame);
}

INSTANTIATE_TEST_SUITE_P(States, MusicJourneyTest,
                         ::testing::Values(JourneyCase{"On", false}, JourneyCase{"Off", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, ManyScreenChangesKeepOneButtonAndOneDialogAboveTheScreen) {
    for (int round = 0; round < 12; ++round) {
        shell::toLevelSelection(platform);
        platform.click("Back_btn");
        platform.click("playBtn");
        // Odd rounds load the title and even ones the level selection, replacing the help screen
        // directly through the loader.
        main->loadScreen(round % 2 ? Config::SPLASH_SCREEN : Config::GAME_PLAY);
        // Each round ends on the title, where the next one begins.
        main->loadScreen(Config::SPLASH_SCREEN);
    }
    EXPECT_EQ(shell::childrenOfType<mc_sond>(*main), 1);
    EXPECT_EQ(shell::childrenOfType<Exit_page>(*main), 1);
    EXPECT_EQ(main->screenContainer()->numChildren(), 1u);
    // Children are ordered from back to front: the dialog is last, the music button just below it,
    // and the screens somewhere under both.
    const int n = static_cast<int>(main->numChildren());
    EXPECT_EQ(main->indexOf(*main->exitDialog()), n - 1);
    EXPECT_EQ(main->indexOf(*main->songsButton()), n - 2);
    EXPECT_LT(main->indexOf(*main->screenContainer()), n - 2);
    EXPECT_EQ(platform.channels.size(), 1u);
    // Two handlers would flip the music twice in one click and seem to do nothing.
    EXPECT_EQ(main->songsButton()->listenerCount(rt::EventType::Click), 1u);
    // Still on top for the player: the button takes the click over any screen.
    platform.click("songs_btn");
    EXPECT_EQ(platform.playingChannels(), 0);
}

}  // namespace
