// Prints, as JSON, where the things a player presses are on the stage, so the
// whole-process benchmark can drive the real game with xdotool.
#include <iostream>

#include <nlohmann/json.hpp>

#include "bench/scene.h"
#include "platform/library.h"

namespace {

nlohmann::json centre(const rt::DisplayObject& object) {
    rt::Rect box = object.boundsInRoot();
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// Named children of a screen clip at one frame.
nlohmann::json namedCentres(const rt::Container& clip) {
    nlohmann::json names = nlohmann::json::object();
    for (const auto& child : clip.children())
        if (!child->name().empty() && !names.contains(child->name())) names[child->name()] = centre(*child);
    return names;
}

}  // namespace

int main() try {
    auto runtime = bench::makeRuntime();
    rt::Library& library = runtime->library();
    nlohmann::json out;
    for (const char* screen : {"SplashScreen", "HelpScreen", "GamePlay"}) {
        auto clip = std::dynamic_pointer_cast<rt::Container>(library.instantiate(screen));
        out["screens"][screen] = namedCentres(*clip);
    }
    {
        // The music button the main clip adds at the top right.
        auto music = library.instantiate("mc_sond");
        music->setPosition(968.85, 13.25);
        rt::Rect box = music->bounds();
        out["music_button"] = {box.x + box.width / 2, box.y + box.height / 2};
    }
    for (const char* hostName : {"Level_1", "Level_2", "Level_3"}) {
        auto host = std::dynamic_pointer_cast<rt::Container>(library.instantiate(hostName));
        auto sequence = host->get<rt::Clip>("mcCheese");
        nlohmann::json level;
        level["host"] = namedCentres(*host);
        level["cake"] = centre(*sequence->get("Cake_mc"));
        level["frames"] = sequence->totalFrames();
        for (int f = 1; f <= sequence->totalFrames(); ++f) {
            sequence->gotoAndStop(f);
            level["steps"].push_back(namedCentres(*sequence));
        }
        out["levels"].push_back(level);
    }
    std::cout << out.dump(1) << "\n";
    return 0;
} catch (const std::exception& e) {
    std::cerr << "layout_dump: " << e.what() << "\n";
    return 1;
}
