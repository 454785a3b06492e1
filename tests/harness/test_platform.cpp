#include "test_platform.h"

#include <sstream>
#include <stdexcept>

namespace harness {

namespace {

// Nothing is heard and the file is not opened; a sound is just its path.
class RecordingSound : public rt::Sound {
public:
    RecordingSound(TestPlatform& platform, std::filesystem::path file) : platform_(platform), file_(std::move(file)) {}
    std::shared_ptr<rt::SoundChannel> play(double startMs, int loops) override {
        // The game and the test share this channel, so a stop() by the game shows up in the
        // platform's list. Each play makes a new one, even for the same sound.
        auto channel = std::make_shared<TestPlatform::Channel>();
        channel->file = file_;
        channel->startMs = startMs;
        channel->loops = loops;
        platform_.channels.push_back(channel);
        return channel;
    }

private:
    TestPlatform& platform_;
    std::filesystem::path file_;
};

class RecordingSoundSystem : public rt::SoundSystem {
public:
    explicit RecordingSoundSystem(TestPlatform& platform) : platform_(platform) {}
    std::shared_ptr<rt::Sound> load(const std::filesystem::path& file) override {
        return std::make_shared<RecordingSound>(platform_, file);
    }

private:
    TestPlatform& platform_;
};

class RecordingSaveDialog : public rt::SaveDialog {
public:
    explicit RecordingSaveDialog(TestPlatform& platform) : platform_(platform) {}
    void save(std::shared_ptr<rt::SaveRequest> request, std::vector<std::uint8_t> bytes,
              const std::string& proposedName) override {
        // The request is kept with answered set to false, and nothing is reported back to the game
        // here. The test decides later how it ends.
        platform_.saves.push_back({std::move(request), std::move(bytes), proposedName, false});
    }

private:
    TestPlatform& platform_;
};

class RecordingLinks : public rt::LinkOpener {
public:
    explicit RecordingLinks(TestPlatform& platform) : platform_(platform) {}
    void open(const std::string& address) override { platform_.links.push_back(address); }

private:
    TestPlatform& platform_;
};

const char* name(rt::HorizontalAlign a) {
    switch (a) {
        case rt::HorizontalAlign::Left: return "left";
        case rt::HorizontalAlign::Centre: return "centre";
        case rt::HorizontalAlign::Right: return "right";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn about an enumerator left out.
    return "?";
}

const char* name(rt::VerticalAlign a) {
    switch (a) {
        case rt::VerticalAlign::Top: return "top";
        case rt::VerticalAlign::Middle: return "middle";
        case rt::VerticalAlign::Bottom: return "bottom";
    }
    return "?";
}

class RecordingAds : public rt::AdsExtension {
public:
    explicit RecordingAds(TestPlatform& platform) : platform_(platform) {}
    bool isSupported() override {
        // The question itself is recorded, so tests can check that it was asked before any other
        // call. The answer comes from a flag the test may change at any time.
        platform_.adCalls.push_back("isSupported");
        return platform_.adsSupported;
    }
    void initialise(const std::string& unit) override { platform_.adCalls.push_back("initialise " + unit); }
    void showBanner(rt::BannerKind, rt::HorizontalAlign h, rt::VerticalAlign v) override {
        platform_.adCalls.push_back(std::string("showBanner smart ") + name(h) + " " + name(v));
    }
    void loadInterstitial(const std::string& unit, bool flag) override {
        platform_.adCalls.push_back("loadInterstitial " + unit + (flag ? " true" : " false"));
    }

private:
    TestPlatform& platform_;
};

class RecordingRating : public rt::RatingExtension {
public:
    explicit RecordingRating(TestPlatform& platform) : platform_(platform) {}
    bool isSupported() override {
        platform_.ratingCalls.push_back("isSupported");
        return platform_.ratingSupported;
    }
    void create(const rt::RatingPromptTexts& t, int a, int b, int c, int d) override {
        std::ostringstream s;
        s << "create " << t.first << '|' << t.title << '|' << t.message << '|' << t.ok << '|' << t.later << '|'
          << t.never << '|' << a << '|' << b << '|' << c << '|' << d;
        platform_.ratingCalls.push_back(s.str());
    }
    void launch() override { platform_.ratingCalls.push_back("launch"); }

private:
    TestPlatform& platform_;
};

class RecordingTrace : public rt::TraceConsole {
public:
    explicit RecordingTrace(TestPlatform& platform) : platform_(platform) {}
    void trace(const std::string& line) override { platform_.traces.push_back(line); }

private:
    TestPlatform& platform_;
};

// Empty parts are dropped: "/a//b/" gives a and b. An empty path gives no parts, so find("")
// returns the stage itself.
std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Depth-first, topmost child first, so a name finds what the player sees on
// top; with shownOnly, hidden objects and everything inside them are passed over.
std::shared_ptr<rt::DisplayObject> search(const rt::DisplayObject& from, const std::string& name, bool shownOnly) {
    auto* container = dynamic_cast<const rt::Container*>(&from);
    if (!container) return nullptr;
    const auto& children = container->children();
    // All direct children are compared before any of them is entered, so a direct child wins over
    // a deeper object of the same name, even one lying further on top. The starting object itself
    // is not compared.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->name() == name && (!shownOnly || (*it)->visible())) return *it;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!shownOnly || (*it)->visible())
            if (auto found = search(**it, name, shownOnly)) return found;
    return nullptr;
}

}  // namespace

std::filesystem::path TestPlatform::gameAssets() { return CAKE_ASSETS_DIR; }

// Each recorder keeps a reference to this object, so the platform must outlive the runtime and
// stay at one address. The lists they write to are declared before runtime_ and so already exist
// here.
TestPlatform::TestPlatform(const std::filesystem::path& assets) {
    rt::Services services;
    services.sound = std::make_shared<RecordingSoundSystem>(*this);
    services.saveDialog = std::make_shared<RecordingSaveDialog>(*this);
    services.links = std::make_shared<RecordingLinks>(*this);
    services.ads = std::make_shared<RecordingAds>(*this);
    services.rating = std::make_shared<RecordingRating>(*this);
    services.trace = std::make_shared<RecordingTrace>(*this);
    runtime_ = std::make_unique<rt::Runtime>(rt::Library::load(assets), std::move(services));
}

TestPlatform::~TestPlatform() {
    // Requests hold their listeners' owners; let them go before the runtime.
    saves.clear();
    runtime_.reset();
}

int TestPlatform::count(const std::vector<std::string>& calls, const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

int TestPlatform::playingChannels() const {
    int n = 0;
    // Only stop() sets the flag. No sound runs out by itself here, so a short effect counts as
    // playing until the game stops it.
    for (const auto& c : channels)
        if (!c->stopped) ++n;
    return n;
}

void TestPlatform::completeSave(std::size_t i) {
    Save& save = saves.at(i);
    if (save.answered) throw std::logic_error("harness: save " + std::to_string(i) + " was already answered");
    // Marked before complete(), whose listeners may run game code. That code could ask for another
    // save and make the vector reallocate, so the request is copied out first and save is not
    // touched after the call.
    save.answered = true;
    auto request = save.request;
    request->complete();
    happened();
}

// The game hears nothing: the request's completion is not run, the save is only marked so that it
// cannot be answered twice.
void TestPlatform::cancelSave(std::size_t i) {
    if (saves.at(i).answered) throw std::logic_error("harness: save " + std::to_string(i) + " was already answered");
    saves.at(i).answered = true;
    happened();
}

// To the game a failed save is the same as a cancelled one, as in both cases no completion
// arrives.
void TestPlatform::failSave(std::size_t i) { cancelSave(i); }

std::shared_ptr<rt::DisplayObject> TestPlatform::find(const std::string& path) {
    std::shared_ptr<rt::DisplayObject> node = stage().sharedAs<rt::DisplayObject>();
    for (const auto& part : split(path)) {
        // What the player can see comes first; hidden objects are still found for asserts.
        auto next = search(*node, part, true);
        // Hidden objects are tried for this part only after the shown ones fail. A step keeps its
        // first match and does not go back: if the next part is not inside it, the search throws
        // even when another object of the same name holds it.
        if (!next) next = search(*node, part, false);
        if (!next) throw std::runtime_error("harness: nothing named '" + part + "' in '" + path + "'");
        node = next;
    }
    return node;
}

// Hidden objects count as existing, since find falls back to them. Other kinds of exception pass
// through.
bool TestPlatform::exists(const std::string& path) {
    try {
        find(path);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

rt::Point TestPlatform::centreOf(const std::string& path) {
    auto object = find(path);
    rt::Rect box = object->boundsInRoot();
    if (box.empty) throw std::runtime_error("harness: '" + path + "' draws nothing, so it cannot be reached");
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// The hit object is often a part inside the wanted one, so the walk goes up through its parents
// and accepts the object itself or anything within it. Something lying on top ends the walk at the
// root without a match, and the error names it.
void TestPlatform::expectReachable(const std::string& path, rt::Point p) {
    auto object = find(path);
    if (!object->isShown()) throw std::runtime_error("harness: '" + path + "' is hidden");
    for (rt::DisplayObject* hit = stage().objectUnder(p); hit; hit = hit->parent())
        if (hit == object.get()) return;
    rt::DisplayObject* hit = stage().objectUnder(p);
    throw std::runtime_error("harness: at the centre of '" + path + "' the pointer reaches '" +
                             (hit ? (hit->name().empty() ? "(unnamed)" : hit->name()) : "nothing") + "' instead");
}

void TestPlatform::click(const std::string& path) {
    rt::Point p = centreOf(path);
    expectReachable(path, p);
    clickAt(p);
}

void TestPlatform::pointerMove(rt::Point p) {
    stage().pointerMove(p);
    happened();
}

void TestPlatform::pointerDown(rt::Point p) {
    stage().pointerDown(p);
    happened();
}

void TestPlatform::pointerUp(rt::Point p) {
    stage().pointerUp(p);
    happened();
}

void TestPlatform::clickAt(rt::Point p) {
    // The move comes first so that the stage has the pointer at p before the press, as with a real
    // mouse. One click therefore runs afterEvent three times.
    pointerMove(p);
    pointerDown(p);
    pointerUp(p);
}

void TestPlatform::tap(const std::string& path) { click(path); }

// The target's centre is measured before the press, so a target that moves during the drag is not
// followed. Nor is it checked that the pointer can reach the target.
void TestPlatform::drag(const std::string& path, const std::string& onto) { dragTo(path, centreOf(onto)); }

void TestPlatform::dragTo(const std::string& path, rt::Point to) {
    rt::Point from = centreOf(path);
    expectReachable(path, from);
    pointerMove(from);
    pointerDown(from);
    const int steps = 8;
    // Eight even moves let drag handling see the way there and not just its end. From x 100 to 180
    // they fall on 110, 120 and so on; the eighth lands on the target, where the release follows.
    for (int i = 1; i <= steps; ++i)
        pointerMove({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    pointerUp(to);
}

bool TestPlatform::key(rt::Key key) {
    bool defaultAction = runtime_->app().keyDown(key);
    happened();
    return defaultAction;
}

void TestPlatform::activate() {
    runtime_->app().activate();
    happened();
}

void TestPlatform::tick(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        stage().tick();
        // Run inside the loop, so the hook sees the state after each single tick and not just the
        // last.
        happened();
    }
}

}  // namespace harness
