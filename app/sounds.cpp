#include "app/sounds.h"

#include <functional>
#include <iostream>
#include <map>

#include "app/Config.h"
#include "platform/library_needs.h"
#include "platform/runtime.h"

namespace sounds {

namespace {

std::shared_ptr<rt::Sound> fromAsset(const std::string& symbol) {
    rt::Runtime& runtime = rt::Runtime::current();
    auto& system = runtime.services().sound;
    if (!system) return nullptr;
    try {
        return system->load(runtime.library().symbol(symbol).file);
    } catch (const std::exception& e) {
        // Music is a nicety: say why once and play on in silence.
        std::cerr << "cake-decorating: the music '" << symbol << "' cannot be played, the game runs silent: "
                  << e.what() << '\n';
        return nullptr;
    }
}

// The music the game starts with: without it start-up stops, naming the library.
[[maybe_unused]] const bool bgMusicNeeded = (rt::LibraryNeeds::game().symbol(Config::BGMUSIC1, rt::SymbolKind::Sound), true);

const std::map<std::string, std::function<std::shared_ptr<rt::Sound>()>>& registry() {
    static const std::map<std::string, std::function<std::shared_ptr<rt::Sound>()>> entries = {
        {Config::BGMUSIC1, [] { return fromAsset(Config::BGMUSIC1); }},
    };
    return entries;
}

}  // namespace

std::shared_ptr<rt::Sound> create(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second();
}

}  // namespace sounds
