#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace harness {

// A headless platform for tests: the real display runtime on a manual clock,
// with services that record what the game asks of them.
class TestPlatform {
public:
    struct Channel : rt::SoundChannel {
        std::filesystem::path file;
        double startMs = 0;
        int loops = 0;
        bool stopped = false;
        void stop() override { stopped = true; }
    };

    struct Save {
        std::shared_ptr<rt::SaveRequest> request;
        std::vector<std::uint8_t> bytes;
        std::string proposedName;
        bool answered = false;
    };

    // The game's own assets unless a test gives its own folder.
    explicit TestPlatform(const std::filesystem::path& assets = gameAssets());
    ~TestPlatform();

    static std::filesystem::path gameAssets();

    rt::Runtime& runtime() { return *runtime_; }
    rt::Stage& stage() { return runtime_->stage(); }

    // --- what the game asked for, in order --------------------------------
    std::vector<std::string> traces;
    std::vector<std::string> links;
    // "isSupported", "initialise <unit>", "showBanner smart centre bottom", "loadInterstitial <unit> true"
    std::vector<std::string> adCalls;
    // "isSupported", "create <ten values joined by |>", "launch"
    std::vector<std::string> ratingCalls;
    std::vector<std::shared_ptr<Channel>> channels;  // every play, oldest first
    std::vector<Save> saves;                          // every save request, oldest first

    // Run after every single input event, tick, key, activation and save answer.
    std::function<void()> afterEvent;

    bool adsSupported = true;
    bool ratingSupported = true;

    int count(const std::vector<std::string>& calls, const std::string& prefix) const;
    // Channels played and not stopped.
    int playingChannels() const;

    // Answer save request i: written (its completion fires), cancelled, or failed.
    void completeSave(std::size_t i);
    void cancelSave(std::size_t i);
    void failSave(std::size_t i);

    // --- the player's hands -------------------------------------------------
    // An object by instance path from the stage ("mcCheese/Cake_mc/first3");
    // each step is searched at any depth, shown objects before hidden ones,
    // topmost first. Throws when absent.
    std::shared_ptr<rt::DisplayObject> find(const std::string& path);
    bool exists(const std::string& path);
    template <class T>
    std::shared_ptr<T> findAs(const std::string& path) {
        auto object = std::dynamic_pointer_cast<T>(find(path));
        if (!object) throw std::runtime_error("harness: '" + path + "' is not of the expected kind");
        return object;
    }

    // The centre of an object's box on the stage.
    rt::Point centreOf(const std::string& path);

    // Clicks the object at its centre; throws if something else would take the click there.
    void click(const std::string& path);
    void clickAt(rt::Point p);
    // Press on the object, move to the centre of the target, release.
    void drag(const std::string& path, const std::string& onto);
    void dragTo(const std::string& path, rt::Point to);
    // Press and release on an object without moving.
    void tap(const std::string& path);

    // A key press; true when its default action took place.
    bool key(rt::Key key);
    void activate();

    // Timeline ticks (24 a second).
    void tick(int ticks = 1);

private:
    void happened() {
        if (afterEvent) afterEvent();
    }
    void pointerMove(rt::Point p);
    void pointerDown(rt::Point p);
    void pointerUp(rt::Point p);
    void expectReachable(const std::string& path, rt::Point p);

    std::unique_ptr<rt::Runtime> runtime_;
};

}  // namespace harness
