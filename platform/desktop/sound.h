#pragma once

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "platform/services.h"

namespace rt::desktop {

// What Mix_PlayMusic is given for a play count: its loop argument is the
// number of plays (0 and 1 both play once), so counts pass through; none or
// a negative count plays once.
int mixerPlays(int loops);

// Music through SDL2_mixer. The audio device opens here, before anything is
// loaded, because the decoders open with it. Without a device the game runs
// silent, said once on the console.
class MixerSound : public SoundSystem {
public:
    explicit MixerSound(std::ostream& console = std::cerr);
    ~MixerSound() override;

    bool hasDevice() const;
    // Throws AssetError naming a file that cannot be decoded. A file is opened
    // once: start-up checks every sound, and the game then gets the same one.
    std::shared_ptr<Sound> load(const std::filesystem::path& file) override;

    struct Device;

private:
    std::shared_ptr<Device> device_;
    std::map<std::filesystem::path, std::shared_ptr<Sound>> loaded_;
};

}  // namespace rt::desktop
