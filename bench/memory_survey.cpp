// How much memory drawing the whole game takes in one renderer: every screen
// and every step of the three levels drawn once, as a player goes through
// them, with the cache sized as the window sizes it (default) or held at a
// given budget. Prints one JSON line, with the rasters the busiest screen
// of level 3 draws.
//   cake_bench_memory [budget_MB|default] [width height]
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/scene.h"
#include "platform/library.h"

namespace {

long statusKB(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char** argv) try {
    // As the game sets it: large rasters leave the process when dropped.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
    const bool byDefault = argc < 2 || std::string(argv[1]) == "default";
    const double budgetMB = byDefault ? 0 : std::strtod(argv[1], nullptr);
    const int width = argc > 3 ? std::atoi(argv[2]) : 1024;
    const int height = argc > 3 ? std::atoi(argv[3]) : 600;
    auto library = rt::Library::load(bench::assetsDir());
    nlohmann::json out;
    if (byDefault) out["budget_MB"] = "default";
    else out["budget_MB"] = budgetMB;
    out["window"] = {width, height};
    out["rss_after_library_kB"] = statusKB("VmRSS");

    auto renderer = byDefault ? std::make_unique<rt::Renderer>()
                              : std::make_unique<rt::Renderer>(std::size_t(budgetMB * (1 << 20)));
    bench::Target target(width, height);
    double peakCacheMB = 0;
    double drawMs = 0;
    int frames = 0;
    auto draw = [&](rt::Runtime& runtime) {
        auto start = std::chrono::steady_clock::now();
        bench::drawStage(*renderer, runtime.stage(), target);
        if (!byDefault) renderer->setCacheBudget(std::size_t(budgetMB * (1 << 20)));
        drawMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        peakCacheMB = std::max(peakCacheMB, double(renderer->cachedBytes()) / (1 << 20));
        ++frames;
    };

    {  // the logo intro, frame by frame, then the menu screens
        rt::Runtime runtime(library, rt::Services{});
        auto main = std::dynamic_pointer_cast<rt::Clip>(library->instantiate("Main"));
        runtime.stage().addChild(main);
        auto intro = main->get<rt::Clip>("logoIntro");
        for (int f = 1; f <= intro->totalFrames(); ++f) {
            intro->gotoAndStop(f);
            draw(runtime);
        }
        main->gotoAndStop(2);
        for (const char* screen : {"SplashScreen", "HelpScreen", "GamePlay"}) {
            auto holder = main->get<rt::Container>("container");
            while (holder->numChildren() > 0) holder->removeChildAt(0);
            holder->addChild(library->instantiate(screen));
            draw(runtime);
        }
    }
    out["rss_after_menus_kB"] = statusKB("VmRSS");
    out["cache_MB_after_menus"] = double(renderer->cachedBytes()) / (1 << 20);
    for (int level = 1; level <= 3; ++level) {
        rt::Runtime runtime(library, rt::Services{});
        auto sequence = bench::showLevelStep(runtime, "Level_" + std::to_string(level), 1, level);
        for (int f = 1; f <= sequence->totalFrames(); ++f) {
            sequence->gotoAndStop(f);
            draw(runtime);
        }
    }
    {
        rt::Runtime runtime(library, rt::Services{});
        bench::showLevelThreeStep(runtime, bench::kBusiestStep);
        draw(runtime);
        draw(runtime);  // warm: what the screen holds, not what the last one left
        out["busiest_screen_rasters_MB"] = double(renderer->screenBytes()) / (1 << 20);
    }
    out["frames_drawn"] = frames;
    out["draw_ms_total"] = drawMs;
    out["svg_renders"] = renderer->rasterisations();
    out["cache_MB_end"] = double(renderer->cachedBytes()) / (1 << 20);
    out["cache_MB_peak"] = peakCacheMB;
    out["rss_after_levels_kB"] = statusKB("VmRSS");
    out["hwm_kB"] = statusKB("VmHWM");
    renderer.reset();
    malloc_trim(0);
    out["rss_without_renderer_kB"] = statusKB("VmRSS");
    std::cout << out.dump() << "\n";
    return 0;
} catch (const std::exception& e) {
    std::cerr << "cake_bench_memory: " << e.what() << "\n";
    return 1;
}
