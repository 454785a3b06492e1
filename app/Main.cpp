/*
 * Runs the main clip in two stages driven by frame scripts. Frame 1 starts the banner and holds;
 * entering frame 2 requests an interstitial, shows the splash screen, starts the music and builds
 * the hidden exit dialog. Screen changes go through loadScreen, which swaps the child of the
 * container clip, while clicks and key presses arrive through listeners on this object. The splash
 * factory has to be registered before frame 2 is entered, because it is looked up by name there.
 */
#include "app/Main.h"

#include <iostream>

#include "app/Config.h"
#include "app/Exit_page.h"
#include "app/ads.h"
#include "app/links.h"
#include "app/mc_sond.h"
#include "app/sounds.h"
#include "platform/runtime.h"

namespace {
constexpr int kMusicLoops = 9999;
constexpr double kMusicButtonX = 968.85;
constexpr double kMusicButtonY = 13.25;
const rt::InstanceName yourLogoSmll{{"Main"}, "yourLogoSmll"};
const rt::InstanceName container{{"Main"}, "container"};
}  // namespace

Main* Main::_instance = nullptr;

Main::Main() : rt::Clip("Main") {
    addFrameScript(1, [this] { enterIntro(); });
    addFrameScript(2, [this] { enterRunning(); });
    _instance = this;
}

Main::~Main() {
    // Clears the pointer only if it still names this object: with A built and then B, destroying A
    // leaves B as the instance.
    if (_instance == this) _instance = nullptr;
}

Main* Main::getInstance() { return _instance; }

// Registering a name again replaces its earlier factory. No screen is built here; that waits until
// loadScreen calls the factory.
void Main::registerScreen(const std::string& name, ScreenFactory factory) { screens_[name] = std::move(factory); }

void Main::enterIntro() {
    ads::startBanner();
    stop();
    get<rt::DisplayObject>(yourLogoSmll)->addEventListener(rt::EventType::Click, this, &Main::btnLogoMore5);
}

void Main::enterRunning() {
    ads::requestInterstitial();
    stop();
    rt::trace("f2");
    showSplash();
}

void Main::showSplash() {
    rt::Stage& stage = rt::Runtime::current().stage();
    stage.setFocus(&stage);
    loadScreen(Config::SPLASH_SCREEN);
    playBgSound(Config::BGMUSIC1);
    options_mc = rt::create<Exit_page>();
    options_mc->setName("options_mc");
    addChild(options_mc);
    options_mc->setVisible(false);
    // Registered last because checkKeypress uses options_mc, so the dialog has to exist before a
    // key can arrive.
    rt::Runtime::current().app().addEventListener(rt::EventType::KeyDown, this, &Main::checkKeypress);
}

// --- screens -----------------------------------------------------------------

std::shared_ptr<rt::Container> Main::screenContainer() const { return get<rt::Container>(container); }

// Finds the container by name and casts it dynamically, so a missing container and an empty one
// both give null.
std::shared_ptr<rt::DisplayObject> Main::shownScreen() const {
    auto holder = std::dynamic_pointer_cast<rt::Container>(childByName(container));
    return holder && holder->numChildren() > 0 ? holder->childAt(0) : nullptr;
}

void Main::unloadScreen() {
    auto holder = screenContainer();
    // Takes out child 0 only, relying on the container holding at most one screen; an empty
    // container is left alone.
    if (holder->numChildren() > 0) holder->removeChildAt(0);
}

void Main::loadScreen(const std::string& name) {
    auto it = screens_.find(name);
    if (it == screens_.end()) {
        // Only a wiring fault gets here; the shown screen stays so the player is not stranded.
        std::cerr << "cake-decorating: no screen is registered under the name '" << name
                  << "'; register it with Main::registerScreen\n";
        return;
    }
    // Comes after the lookup has succeeded and before the factory runs, so the old screen has left
    // the container while the new one is built.
    unloadScreen();
    screenContainer()->addChild(it->second());
}

// --- music -------------------------------------------------------------------

void Main::playBgSound(const std::string& name) {
    bgSnd = sounds::create(name);
    // A null sound leaves channel1 null, yet the button is still made and can be clicked; onsongs
    // checks both pointers for this case.
    channel1 = bgSnd ? bgSnd->play(0, kMusicLoops) : nullptr;
    songs_btn = rt::create<mc_sond>();
    songs_btn->setName("songs_btn");
    addChild(songs_btn);
    songs_btn->setPosition(kMusicButtonX, kMusicButtonY);
    songs_btn->gotoAndStop(1);
    songs_btn->addEventListener(rt::EventType::Click, this, &Main::onsongs);
    songs_btn->setHandCursor(true);
}

// The button's current frame doubles as the on/off state, so no separate flag has to be kept in
// step. Switching back on starts from 0 again instead of resuming, and keeping the new channel
// lets the next click stop it.
void Main::onsongs(rt::Event&) {
    if (songs_btn->currentFrame() == 1) {
        songs_btn->gotoAndStop(2);
        if (channel1) channel1->stop();
    } else if (songs_btn->currentFrame() == 2) {
        songs_btn->gotoAndStop(1);
        channel1 = bgSnd ? bgSnd->play(0, kMusicLoops) : nullptr;
    }
}

// --- keys and the exit dialog ------------------------------------------------

void Main::checkKeypress(rt::Event& event) {
    switch (event.key) {
        case rt::Key::Back:
            // Claims the key before anything else, so that neither its default action nor later
            // listeners act on it besides the dialog.
            event.preventDefault();
            event.stopImmediatePropagation();
            // Back toggles the dialog: a hidden one is shown and its buttons wired, a visible one
            // is hidden again. Back alone does not quit; that takes a click on Yes_btn.
            if (!options_mc->visible()) {
                options_mc->setVisible(true);
                options_mc->get(Exit_page::Yes_btn)->addEventListener(rt::EventType::Click, this, &Main::fl_ExitApplication);
                options_mc->get(Exit_page::No_btn)->addEventListener(rt::EventType::Click, this, &Main::fl_ExitNot);
                options_mc->get(Exit_page::moreGame1)->addEventListener(rt::EventType::Click, this, &Main::OnGame1);
                options_mc->get(Exit_page::moreGame2)->addEventListener(rt::EventType::Click, this, &Main::OnGame2);
                options_mc->get(Exit_page::moreGame3)->addEventListener(rt::EventType::Click, this, &Main::OnGame3);
                options_mc->get(Exit_page::moreGame4)->addEventListener(rt::EventType::Click, this, &Main::OnGame4);
            } else {
                options_mc->setVisible(false);
            }
            rt::trace("Back key is pressed.");
            break;
        case rt::Key::Menu:
            event.preventDefault();
            event.stopImmediatePropagation();
            rt::trace("Menu key is pressed.");
            break;
        case rt::Key::Search:
            rt::trace("Search key is pressed.");
            // Search can only hide the dialog, and unlike Back and Menu it lets the event carry
            // on.
            options_mc->setVisible(false);
            break;
        case rt::Key::Other:
            break;
    }
}

void Main::fl_ExitApplication(rt::Event&) { rt::Runtime::current().app().quit(); }

void Main::fl_ExitNot(rt::Event&) { options_mc->setVisible(false); }

void Main::OnGame1(rt::Event&) { links::openStoreLink(1); }
void Main::OnGame2(rt::Event&) { links::openStoreLink(2); }
void Main::OnGame3(rt::Event&) { links::openStoreLink(3); }
void Main::OnGame4(rt::Event&) { links::openStoreLink(4); }

// --- links -------------------------------------------------------------------

void Main::btnLogoMore5(rt::Event&) { links::openWebSite(); }
