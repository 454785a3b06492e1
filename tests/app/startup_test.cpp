// Start-up: the logo intro, then the title, the music, the exit dialog and the keys.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Config.h"
#include "app/build_settings.h"
#include "app/links.h"
#include "screens/SplashScreen.h"
#include "tests/app/shell_helpers.h"
#include "tests/game/game_fixture.h"

namespace {

using Log = std::vector<std::string>;

// Wrappers that write every ad call, trace line and sound use into one log,
// so the order across services can be checked.
class LoggingAds : public rt::AdsExtension {
public:
    // The log is kept by reference, so all wrappers append to the one vector owned by the test.
    // That vector must outlive every call made through the wrapper.
    LoggingAds(std::shared_ptr<rt::AdsExtension> inner, Log& log) : inner_(std::move(inner)), log_(log) {}
    bool isSupported() override {
        // Logged before forwarding, so an entry stands at the moment of the call, ahead of
        // whatever the inner service does in turn.
        log_.push_back("ads isSupported");
        return inner_->isSupported();
    }
    void initialise(const std::string& unit) override {
        log_.push_back("ads initialise " + unit);
        inner_->initialise(unit);
    }
    void showBanner(rt::BannerKind k, rt::HorizontalAlign h, rt::VerticalAlign v) override {
        log_.push_back("ads showBanner");
        inner_->showBanner(k, h, v);
    }
    void loadInterstitial(const std::string& unit, bool flag) override {
        log_.push_back("ads loadInterstitial " + unit);
        inner_->loadInterstitial(unit, flag);
    }

private:
    std::shared_ptr<rt::AdsExtension> inner_;
    Log& log_;
};

// Prefixes each line with "trace ", which tells it apart from ad and sound entries in the shared
// log.
class LoggingTrace : public rt::TraceConsole {
public:
    LoggingTrace(std::shared_ptr<rt::TraceConsole> inner, Log& log) : inner_(std::move(inner)), log_(log) {}
    void trace(const std::string& line) override {
        log_.push_back("trace " + line);
        inner_->trace(line);
    }

private:
    std::shared_ptr<rt::TraceConsole> inner_;
    Log& log_;
};

// Logs each play with what the game shows at that moment.
class LoggingSound : public rt::Sound {
public:
    LoggingSound(std::shared_ptr<rt::Sound> inner, Log& log) : inner_(std::move(inner)), log_(log) {}
    std::shared_ptr<rt::SoundChannel> play(double startMs, int loops) override {
        // Needs a live Main, since the pointer is used unchecked on the next line. Music must
        // therefore start only while a game exists.
        Main* main = Main::getInstance();
        // The state is read before the sound is forwarded, so it shows what was already built when
        // the music was asked for. The start time is cut to a whole number, which logs 0.0 as "0".
        log_.push_back("sound play " + std::to_string(static_cast<int>(startMs)) + " " + std::to_string(loops) +
                       " screen=" + shell::shownSymbol(*main) + " button=" + (main->songsButton() ? "yes" : "no") +
                       " dialog=" + (main->exitDialog() ? "yes" : "no"));
        return inner_->play(startMs, loops);
    }

private:
    std::shared_ptr<rt::Sound> inner_;
    Log& log_;
};

class LoggingSoundSystem : public rt::SoundSystem {
public:
    LoggingSoundSystem(std::shared_ptr<rt::SoundSystem> inner, Log& log) : inner_(std::move(inner)), log_(log) {}
    std::shared_ptr<rt::Sound> load(const std::filesystem::path& file) override {
        // Only the file name is logged, so the expected text does not depend on where the assets
        // folder lies.
        log_.push_back("sound load " + file.filename().string());
        // Every loaded sound is wrapped in turn, otherwise its play call would miss the log. The
        // wrapper is never null, so the inner system has to deliver a real sound here.
        return std::make_shared<LoggingSound>(inner_->load(file), log_);
    }

private:
    std::shared_ptr<rt::SoundSystem> inner_;
    Log& log_;
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own platform
// and empty records.
class StartupTest : public ::testing::Test {
protected:
    harness::TestPlatform platform;
};

TEST_F(StartupTest, RunsBannerIntroInterstitialTitleMusicInThisOrder) {
    Log log;
    rt::Services& services = platform.runtime().services();
    // The wrappers have to be in place before the game starts, because starting it already calls
    // the ads. Each one receives the current service as its inner one before the assignment
    // replaces it, so the platform's own records keep filling too.
    services.ads = std::make_shared<LoggingAds>(services.ads, log);
    services.trace = std::make_shared<LoggingTrace>(services.trace, log);
    services.sound = std::make_shared<LoggingSoundSystem>(services.sound, log);

    auto main = game::start(platform);
    const std::string banner = settings::kBannerUnitId;
    // No tick has run yet: the banner belongs to the start itself, not to the end of the intro.
    EXPECT_EQ(log, (Log{"ads isSupported", "ads initialise " + banner, "ads showBanner"}));
    EXPECT_EQ(platform.adCalls, (Log{"isSupported", "initialise " + banner, "showBanner smart centre bottom"}));

    platform.tick(game::kIntroTicks);
    const std::string interstitial = settings::kInterstitialUnitId;
    // The end of the intro adds five entries in a fixed order: support is asked again, the
    // interstitial loads, frame 2 is traced, then the music is loaded and played. The last entry
    // shows that the title is already up while the music button and exit dialog do not exist yet.
    EXPECT_EQ(log, (Log{"ads isSupported", "ads initialise " + banner, "ads showBanner", "ads isSupported",
                        "ads loadInterstitial " + interstitial, "trace f2", "sound load bgmusic.ogg",
                        "sound play 0 9999 screen=SplashScreen button=no dialog=no"}));
    // Three banner calls plus two for the interstitial make five. The assertion stops the test
    // before index 4 could be read out of range.
    ASSERT_EQ(platform.adCalls.size(), 5u);
    EXPECT_EQ(platform.adCalls[4], "loadInterstitial " + interstitial + " true");
}

TEST_F(StartupTest, MainClipWaitsOnFrameOneUntilTheIntroReachesItsLastFrame) {
    auto main = game::start(platform);
    auto intro = platform.findAs<rt::Clip>("logoIntro");
    EXPECT_EQ(main->currentFrame(), 1);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_TRUE(intro->isPlaying());
    EXPECT_EQ(intro->totalFrames(), 100);

    // One tick short of the end, the intro stands on frame 99 of 100 and nothing of the title,
    // trace or music may have appeared.
    platform.tick(game::kIntroTicks - 1);
    EXPECT_EQ(intro->currentFrame(), 99);
    EXPECT_EQ(main->currentFrame(), 1);
    EXPECT_EQ(main->shownScreen(), nullptr);
    EXPECT_TRUE(platform.traces.empty());
    EXPECT_TRUE(platform.channels.empty());

    // This single tick does both: the intro reaches frame 100 and stops, and the main clip moves
    // to frame 2, which takes the intro off the display list.
    platform.tick();
    EXPECT_EQ(intro->currentFrame(), 100);
    EXPECT_FALSE(intro->isPlaying());
    EXPECT_EQ(intro->parent(), nullptr) << "the intro lives on the main clip's first frame only";
    EXPECT_EQ(main->currentFrame(), 2);
    EXPECT_EQ(platform.traces, std::vector<std::string>{"f2"});

    // Nothing moves the main clip on, and start-up never runs again.
    platform.tick(500);
    EXPECT_EQ(main->currentFrame(), 2);
    EXPECT_EQ(platform.traces, std::vector<std::string>{"f2"});
    EXPECT_EQ(platform.count(platform.adCalls, "loadInterstitial"), 1);
    EXPECT_EQ(platform.count(platform.adCalls, "initialise"), 1);
    EXPECT_EQ(platform.channels.size(), 1u);
}

TEST_F(StartupTest, KeysDuringTheIntroKeepTheirDefaultActionAndAreNotHandled) {
    auto main = game::start(platform);
    // The values are steps, not totals: the keys are tried after 0 ticks, after 40, and after
    // kIntroTicks - 1, the last moment before the title.
    for (int ticks : {0, 40, game::kIntroTicks - 1 - 40}) {
        platform.tick(ticks);
        for (rt::Key key : {rt::Key::Back, rt::Key::Menu, rt::Key::Search, rt::Key::Other})
            EXPECT_TRUE(platform.key(key)) << "key " << static_cast<int>(key) << " after " << ticks << " more ticks";
    }
    EXPECT_TRUE(platform.traces.empty());
    EXPECT_EQ(main->exitDialog(), nullptr);
    EXPECT_EQ(main->currentFrame(), 1);

    // One more tick ends the intro, and the same key is now handled: false means that its default
    // action was held back.
    platform.tick();
    EXPECT_FALSE(platform.key(rt::Key::Back));
}

TEST_F(StartupTest, MainLogoDuringTheIntroOpensTheWebSite) {
    auto main = game::start(platform);
    platform.tick(10);
    // Two clicks must give two openings, so the logo is not used up by the first, and neither
    // click cuts the intro short.
    platform.click("yourLogoSmll");
    platform.click("yourLogoSmll");
    EXPECT_EQ(platform.links, (std::vector<std::string>{links::webSiteAddress(), links::webSiteAddress()}));
    EXPECT_EQ(main->currentFrame(), 1);
}

TEST_F(StartupTest, AfterStartUpTheTitleMusicButtonAndHiddenDialogAreStackedInOrder) {
    auto main = game::startAndSkipIntro(platform);
    auto container = main->screenContainer();
    auto button = main->songsButton();
    auto dialog = main->exitDialog();
    ASSERT_TRUE(button);
    ASSERT_TRUE(dialog);

    // Checked with an assertion because the next line reads child 0.
    ASSERT_EQ(container->numChildren(), 1u);
    EXPECT_NE(dynamic_cast<SplashScreen*>(container->childAt(0).get()), nullptr);
    EXPECT_LT(main->indexOf(*container), main->indexOf(*button));
    // With n children the dialog sits at n - 1 and the button at n - 2, so the dialog covers the
    // button and everything else once it is shown.
    EXPECT_EQ(main->indexOf(*dialog), static_cast<int>(main->numChildren()) - 1);
    EXPECT_EQ(main->indexOf(*button), static_cast<int>(main->numChildren()) - 2);
    EXPECT_FALSE(dialog->visible());

    EXPECT_DOUBLE_EQ(button->x(), 968.85);
    EXPECT_DOUBLE_EQ(button->y(), 13.25);
    // Frame 1 is the look before any click. The clip has to be stopped, or it would run on to its
    // other look by itself.
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_FALSE(button->isPlaying());
    EXPECT_TRUE(platform.stage().handCursorAt(platform.centreOf("songs_btn")));

    ASSERT_EQ(platform.channels.size(), 1u);
    EXPECT_EQ(platform.channels[0]->startMs, 0);
    EXPECT_EQ(platform.channels[0]->loops, 9999);
    // The expected file comes from the library entry, so replacing the music asset does not break
    // the check.
    EXPECT_EQ(platform.channels[0]->file, platform.runtime().library().symbol(Config::BGMUSIC1).file);
    EXPECT_FALSE(platform.channels[0]->stopped);

    EXPECT_EQ(platform.stage().focus().get(), &platform.stage());
    // Exactly one listener: a second would handle each key press twice.
    EXPECT_EQ(platform.runtime().app().listenerCount(rt::EventType::KeyDown), 1u);
}

TEST_F(StartupTest, ANewMainReplacesTheInstanceAndADestroyedOneClearsIt) {
    {
        auto first = game::start(platform);
        EXPECT_EQ(Main::getInstance(), first.get());
        // The stage and the local pointer both own the clip. Removing it here and leaving the
        // block lets go of both, so it is destroyed before the check below.
        platform.stage().removeChild(*first);
    }
    EXPECT_EQ(Main::getInstance(), nullptr);
    auto second = game::start(platform);
    EXPECT_EQ(Main::getInstance(), second.get());
}

// --- without ads -------------------------------------------------------------

struct AdsCase {
    const char* name;
    // Unsupported keeps a service that answers no, while Absent leaves the service pointer null.
    enum { Supported, Unsupported, Absent } ads;
    std::vector<std::string> callsAfterStartUp;
};

class StartupAdsTest : public ::testing::TestWithParam<AdsCase> {
protected:
    harness::TestPlatform platform;
};

TEST_P(StartupAdsTest, AdsAreAskedFirstAndTheRestRunsTheSame) {
    const AdsCase& c = GetParam();
    // Both settings must be made before the start, which is when support is first asked.
    platform.adsSupported = c.ads == AdsCase::Supported;
    if (c.ads == AdsCase::Absent) platform.runtime().services().ads = nullptr;

    auto main = game::start(platform);
    EXPECT_TRUE(platform.key(rt::Key::Back)) << "keys are not handled during the intro";
    platform.click("yourLogoSmll");
    platform.tick(game::kIntroTicks);
    // Without support the list is just two "isSupported" entries, one at the start and one after
    // the intro; without a service it is empty.
    EXPECT_EQ(platform.adCalls, c.callsAfterStartUp);

    EXPECT_EQ(main->currentFrame(), 2);
    EXPECT_EQ(platform.traces, std::vector<std::string>{"f2"});
    EXPECT_EQ(shell::shownSymbol(*main), "SplashScreen");
    EXPECT_EQ(platform.playingChannels(), 1);
    EXPECT_EQ(platform.links.size(), 1u);
    // Back on the title is handled and opens the exit dialog, whatever the ads did.
    EXPECT_FALSE(platform.key(rt::Key::Back));
    EXPECT_TRUE(main->exitDialog()->visible());
}

INSTANTIATE_TEST_SUITE_P(
    Ads, StartupAdsTest,
    ::testing::Values(
        AdsCase{"supported",
                AdsCase::Supported,
                {"isSupported", std::string("initialise ") + settings::kBannerUnitId, "showBanner smart centre bottom",
                 "isSupported", std::string("loadInterstitial ") + settings::kInterstitialUnitId + " true"}},
        AdsCase{"unsupported", AdsCase::Unsupported, {"isSupported", "isSupported"}},
        AdsCase{"absent", AdsCase::Absent, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- without sound -------------------------------------------------------------

class ThrowingSoundSystem : public rt::SoundSystem {
public:
    std::shared_ptr<rt::Sound> load(const std::filesystem::path& file) override {
        throw std::runtime_error("cannot decode " + file.string());
    }
};

class NullSoundSystem : public rt::SoundSystem {
public:
    std::shared_ptr<rt::Sound> load(const std::filesystem::path&) override { return nullptr; }
};

struct SoundCase {
    const char* name;
    // A factory, so each test builds its own system; the "absent" case returns a null pointer from
    // it.
    std::function<std::shared_ptr<rt::SoundSystem>()> system;
};

class StartupSilentTest : public ::testing::TestWithParam<SoundCase> {
protected:
    harness::TestPlatform platform;
};

TEST_P(StartupSilentTest, GameRunsSilentAndTheButtonStillToggles) {
    // Replaced before the intro runs, since the music is loaded at its end.
    platform.runtime().services().sound = GetParam().system();
    auto main = game::startAndSkipIntro(platform);
    EXPECT_EQ(shell::shownSymbol(*main), "SplashScreen");
    ASSERT_TRUE(main->songsButton());
    EXPECT_EQ(main->songsButton()->currentFrame(), 1);
    // The button goes from frame 1 to 2 and back although no sound exists, so its look does not
    // depend on a playing channel.
    platform.click("songs_btn");
    EXPECT_EQ(main->songsButton()->currentFrame(), 2);
    platform.click("songs_btn");
    EXPECT_EQ(main->songsButton()->currentFrame(), 1);
    // The dialog is made after the music is tried, so its presence shows that a failed load did
    // not cut the start-up short.
    EXPECT_TRUE(main->exitDialog());
    EXPECT_FALSE(platform.key(rt::Key::Back));
}

INSTANTIATE_TEST_SUITE_P(Sound, StartupSilentTest,
                         ::testing::Values(SoundCase{"absent", [] { return std::shared_ptr<rt::SoundSystem>(); }},
                                           SoundCase{"loadThrows", [] { return std::make_shared<ThrowingSoundSystem>(); }},
                                           SoundCase{"loadGivesNothing", [] { return std::make_shared<NullSoundSystem>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
