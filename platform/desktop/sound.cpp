#include "platform/desktop/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/library.h"

namespace rt::desktop {

int mixerPlays(int loops) { return loops < 1 ? 1 : loops; }

// The open audio device; every loaded sound keeps it open while it lives.
struct MixerSound::Device {
    bool open = false;
    // Which play holds the music stream: one music plays at a time.
    unsigned long playing = 0;
    unsigned long plays = 0;

    ~Device() { close(); }
    void close() {
        if (!open) return;
        open = false;
        playing = 0;
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {

// Large mixing chunks: the music has no need for low latency, and each chunk
// wakes the audio thread, which is most of what the idle game costs.
constexpr int kChunkFrames = 8192;

class MixerChannel : public SoundChannel {
public:
    MixerChannel(std::shared_ptr<MixerSound::Device> device, unsigned long play)
        : device_(std::move(device)), play_(play) {}
    void stop() override {
        // A later play has taken the stream over: it is not this channel's to stop.
        if (device_->open && device_->playing == play_) {
            Mix_HaltMusic();
            device_->playing = 0;
        }
    }

private:
    std::shared_ptr<MixerSound::Device> device_;
    unsigned long play_;
};

class SilentChannel : public SoundChannel {
public:
    void stop() override {}
};

class SilentSound : public Sound {
public:
    std::shared_ptr<SoundChannel> play(double, int) override { return std::make_shared<SilentChannel>(); }
};

class MixerMusic : public Sound {
public:
    MixerMusic(std::shared_ptr<MixerSound::Device> device, Mix_Music* music)
        : device_(std::move(device)), music_(music) {}
    ~MixerMusic() override {
        if (playingThis_ != 0 && playingThis_ == device_->playing) device_->playing = 0;
        Mix_FreeMusic(music_);  // halts it first if it is playing
    }

    std::shared_ptr<SoundChannel> play(double startMs, int loops) override {
        if (!device_->open || Mix_PlayMusic(music_, mixerPlays(loops)) != 0) return std::make_shared<SilentChannel>();
        if (startMs > 0) Mix_SetMusicPosition(startMs / 1000.0);
        playingThis_ = device_->playing = ++device_->plays;
        return std::make_shared<MixerChannel>(device_, device_->playing);
    }

private:
    std::shared_ptr<MixerSound::Device> device_;
    Mix_Music* music_;
    unsigned long playingThis_ = 0;
};

}  // namespace

MixerSound::MixerSound(std::ostream& console) : device_(std::make_shared<Device>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        console << "No audio device (" << SDL_GetError() << "): the game runs without sound." << std::endl;
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        console << "No audio device (" << Mix_GetError() << "): the game runs without sound." << std::endl;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_->open = true;
}

// Sounds and channels the game still holds go quiet: the device closes with
// the sound system, before SDL itself shuts down.
MixerSound::~MixerSound() {
    loaded_.clear();
    device_->close();
}

bool MixerSound::hasDevice() const { return device_->open; }

std::shared_ptr<Sound> MixerSound::load(const std::filesystem::path& file) {
    if (!device_->open) return std::make_shared<SilentSound>();
    if (auto known = loaded_.find(file); known != loaded_.end()) return known->second;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) throw AssetError(file.string() + ": cannot be played as music (" + Mix_GetError() + ")");
    return loaded_[file] = std::make_shared<MixerMusic>(device_, music);
}

}  // namespace rt::desktop
