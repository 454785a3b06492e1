/*
 * Checks how often MixerSound plays a piece of music, by counting frames in the mixed output.
 * SDL's dummy driver stands in for real hardware, and a tone of constant non-zero samples is
 * written in the format of the opened device. A callback after mixing counts the frames that are
 * not silent, so the total divided by the tone's length is the number of plays. Tests on stopping,
 * on a broken file and on a device that cannot be opened complete the set.
 */
#include "platform/desktop/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/library.h"
#include "test_files.h"

namespace rt::desktop {
namespace {

using desktop_test::pollUntil;
using desktop_test::ScopedEnv;
using desktop_test::TempFolder;
using desktop_test::writeText;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A count of one or more is kept; zero and negative counts still mean one play.
TEST(MixerPlays, APlayCountIsTheNumberOfPlays) {
    struct Case {
        int loops, plays;
    };
    for (Case c : {Case{9999, 9999}, Case{1, 1}, Case{2, 2}, Case{0, 1}, Case{-1, 1}, Case{-20, 1}})
        EXPECT_EQ(mixerPlays(c.loops), c.plays) << c.loops;
}

// A WAV of constant non-zero samples in the device's own format, so the
// mixed output counts its frames one for one.
void writeTone(const fs::path& file, int frames, int rate, int channels) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes for each 16-bit sample: 2205 stereo frames make 2205 * 2 * 2 = 8820 bytes.
    const std::uint32_t bytes = std::uint32_t(frames * channels * 2);
    out.write("RIFF", 4);
    // A RIFF size leaves out its own first 8 bytes, so it is the remaining 36 bytes of header plus
    // the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long; the 1 that follows marks plain PCM.
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int i = 0; i < frames * channels; ++i) u16(6000);
}

// Atomic because SDL's audio thread adds to it while the test thread reads and resets it.
std::atomic<long> soundingFrames{0};
int outputChannels = 2;

void countSoundingFrames(void*, Uint8* stream, int len) {
    auto* samples = reinterpret_cast<const Sint16*>(stream);
    // The length is in bytes, so it is divided by two for the sample size and then by the
    // channels. A 4096-byte stereo buffer holds 1024 frames.
    const int frames = len / 2 / outputChannels;
    long sounding = 0;
    for (int f = 0; f < frames; ++f)
        if (samples[f * outputChannels] != 0) ++sounding;
    soundingFrames += sounding;
}

class MixerSoundTest : public ::testing::Test {
protected:
    MixerSoundTest() : driver_("SDL_AUDIODRIVER", "dummy") {}
    // Runs after the test body's own sound objects are gone and before driver_ is destroyed, so
    // SDL shuts down with the dummy driver still selected.
    ~MixerSoundTest() override { SDL_Quit(); }

    // The sound system, with a tone of kFrames frames in the device's format.
    std::unique_ptr<MixerSound> openWithTone() {
        auto sound = std::make_unique<MixerSound>(console_);
        EXPECT_TRUE(sound->hasDevice()) << console_.str();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // Asks for what the device really got. A tone at another rate or channel count would be
        // converted, and its frames would no longer be counted one for one.
        Mix_QuerySpec(&rate, &format, &channels);
        EXPECT_EQ(format, AUDIO_S16SYS);
        outputChannels = channels;
        writeTone(temp_.path() / "tone.wav", kFrames, rate, channels);
        soundingFrames = 0;
        // Installed last, once the channel count that the callback reads is set and the counter is
        // zero.
        Mix_SetPostMix(countSoundingFrames, nullptr);
        return sound;
    }

    static constexpr int kFrames = 2205;
    ScopedEnv driver_;
    TempFolder temp_;
    std::ostringstream console_;
};

TEST_F(MixerSoundTest, MusicPlaysTheGivenNumberOfTimes) {
    auto system = openWithTone();
    auto tone = system->load(temp_.path() / "tone.wav");
    for (int plays : {1, 2, 3}) {
        SCOPED_TRACE(plays);
        soundingFrames = 0;
        auto channel = tone->play(0, plays);
        // The poll step is empty because SDL plays on its own thread; the loop merely waits.
        ASSERT_TRUE(pollUntil([] {}, [] { return !Mix_PlayingMusic(); }, std::chrono::seconds(20)));
        SDL_Delay(100);  // the last mixed buffer reaches the counter
        // Exact equality, for example 3 * 2205 = 6615, so a gap or a cut-off end fails as well as
        // a wrong number of plays.
        EXPECT_EQ(soundingFrames.load(), long(plays) * kFrames);
    }
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(MixerSoundTest, ALoopCountOf9999GoesOnPlayingUntilStopped) {
    auto system = openWithTone();
    auto tone = system->load(temp_.path() / "tone.wav");
    auto channel = tone->play(0, 9999);
    // Six full tones, 13230 frames, are taken as proof that the music repeats.
    ASSERT_TRUE(pollUntil([] {}, [] { return soundingFrames.load() >= 6L * kFrames; }, std::chrono::seconds(20)));
    EXPECT_TRUE(Mix_PlayingMusic()) << "stopped after some plays";
    channel->stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    Mix_SetPostMix(nullptr, nullptr);
}

// SDL_mixer plays one piece of music at a time, so the second play takes over from the first.
// Stopping the older channel must then not touch the music that now belongs to the newer one.
TEST_F(MixerSoundTest, StoppingAnOlderPlayLeavesTheNewerOnePlaying) {
    auto system = openWithTone();
    auto tone = system->load(temp_.path() / "tone.wav");
    auto first = tone->play(0, 9999);
    auto second = tone->play(0, 9999);
    first->stop();
    EXPECT_TRUE(Mix_PlayingMusic());
    second->stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(MixerSoundTest, AFileThatIsNoMusicIsAnAssetErrorNamingIt) {
    auto system = openWithTone();
    const fs::path broken = temp_.path() / "broken.ogg";
    writeText(broken, "this is not an ogg file");
    try {
        system->load(broken);
        FAIL() << "loaded a broken file";
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(broken.string()));
    }
    Mix_SetPostMix(nullptr, nullptr);
}

TEST(MixerSoundWithoutDevice, TheGameRunsSilentAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-audio-driver");
    // Declared outside the block because the sound system writes to it for as long as it lives.
    std::ostringstream console;
    {
        MixerSound system(console);
        EXPECT_FALSE(system.hasDevice());
        auto music = system.load(fs::path(DESKTOP_TEST_ASSETS) / "music/tone.wav");
        // Without a device, load() and play() still return usable objects, so callers need no
        // special case.
        ASSERT_TRUE(music);
        for (int i = 0; i < 3; ++i) {
            auto channel = music->play(0, 9999);
            ASSERT_TRUE(channel);
            channel->stop();
        }
    }
    SDL_Quit();
    const std::string said = console.str();
    EXPECT_THAT(said, HasSubstr("No audio device"));
    // The first and the last match are at the same position, so the text occurs once, despite
    // three plays.
    EXPECT_EQ(said.find("No audio device"), said.rfind("No audio device")) << said;
}

}  // namespace
}  // namespace rt::desktop
