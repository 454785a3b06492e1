#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "event_dispatcher.h"

namespace rt {

class Renderer;

// --- sound ---------------------------------------------------------------

class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // Plays from a position (milliseconds) the given number of times.
    virtual std::shared_ptr<SoundChannel> play(double startMs, int loops) = 0;
};

class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    virtual std::shared_ptr<Sound> load(const std::filesystem::path& file) = 0;
};

// --- saving a file -------------------------------------------------------

// One save: its Complete event fires once the bytes are fully on disk.
// Cancel and failure fire nothing.
class SaveRequest : public EventDispatcher {
public:
    void complete();
};

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // Offers the bytes under the proposed file name; answers later, on the one thread.
    virtual void save(std::shared_ptr<SaveRequest> request, std::vector<std::uint8_t> bytes,
                      const std::string& proposedName) = 0;
};

// --- links -----------------------------------------------------------------

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const std::string& address) = 0;
};

// --- ads -------------------------------------------------------------------

enum class BannerKind { Smart };
enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class AdsExtension {
public:
    virtual ~AdsExtension() = default;
    virtual bool isSupported() = 0;
    virtual void initialise(const std::string& bannerUnitId) = 0;
    virtual void showBanner(BannerKind kind, HorizontalAlign h, VerticalAlign v) = 0;
    virtual void loadInterstitial(const std::string& interstitialUnitId, bool flag) = 0;
};

// --- rating prompt ---------------------------------------------------------

struct RatingPromptTexts {
    std::string first, title, message, ok, later, never;
};

class RatingExtension {
public:
    virtual ~RatingExtension() = default;
    virtual bool isSupported() = 0;
    virtual void create(const RatingPromptTexts& texts, int a, int b, int c, int d) = 0;
    // Tells the prompt that was created of a launch.
    virtual void launch() = 0;
};

// --- trace console -----------------------------------------------------------

class TraceConsole {
public:
    virtual ~TraceConsole() = default;
    virtual void trace(const std::string& line) = 0;
};

struct Services {
    std::shared_ptr<SoundSystem> sound;
    std::shared_ptr<SaveDialog> saveDialog;
    std::shared_ptr<LinkOpener> links;
    std::shared_ptr<AdsExtension> ads;
    std::shared_ptr<RatingExtension> rating;
    std::shared_ptr<TraceConsole> trace;
    // The screen's renderer, when there is one: pictures drawn into bitmaps
    // reuse its rasters instead of rasterising every drawing again.
    std::shared_ptr<Renderer> renderer;
};

}  // namespace rt
