/*
 * Wires four instances in the constructor: playBtn and help_btn both lead to the help screen,
 * while yourLogoSmll and more_btn both open the web site. The first two share one handler, which
 * looks at the name of the object the event is on.
 */
#include "screens/SplashScreen.h"

#include "app/Config.h"
#include "app/Main.h"
#include "app/links.h"
#include "platform/library_needs.h"

namespace {
const rt::InstanceName playBtn{{"SplashScreen"}, "playBtn"};
const rt::InstanceName help_btn{{"SplashScreen"}, "help_btn"};
const rt::InstanceName yourLogoSmll{{"SplashScreen"}, "yourLogoSmll"};
const rt::InstanceName more_btn{{"SplashScreen"}, "more_btn"};
}  // namespace

SplashScreen::SplashScreen() : rt::Clip("SplashScreen") {
    get(playBtn)->addEventListener(rt::EventType::Click, this, &SplashScreen::OnCarGame);
    get(help_btn)->addEventListener(rt::EventType::Click, this, &SplashScreen::OnCarGame);
    auto logo = get(yourLogoSmll);
    logo->addEventListener(rt::EventType::Click, this, &SplashScreen::btnLogoMore5);
    logo->setHandCursor(true);
    get(more_btn)->addEventListener(rt::EventType::Click, this, &SplashScreen::MoreOn);
}

void SplashScreen::OnCarGame(rt::Event& event) {
    // Both names load HELP_SCREEN, whose own button then leads to the level selection; any other
    // name is ignored.
    const std::string& name = event.currentObject()->name();
    if (name == playBtn.str()) Main::getInstance()->loadScreen(Config::HELP_SCREEN);
    else if (name == help_btn.str()) Main::getInstance()->loadScreen(Config::HELP_SCREEN);
}

void SplashScreen::btnLogoMore5(rt::Event&) { links::openWebSite(); }

void SplashScreen::MoreOn(rt::Event&) { links::openWebSite(); }
