#include "screens/SplashScreen.h"

#include "app/Config.h"
#include "app/Main.h"
#include "app/links.h"

SplashScreen::SplashScreen() : rt::Clip("SplashScreen") {
    get("playBtn")->addEventListener(rt::EventType::Click, this, &SplashScreen::OnCarGame);
    get("help_btn")->addEventListener(rt::EventType::Click, this, &SplashScreen::OnCarGame);
    auto logo = get("yourLogoSmll");
    logo->addEventListener(rt::EventType::Click, this, &SplashScreen::btnLogoMore5);
    logo->setHandCursor(true);
    get("more_btn")->addEventListener(rt::EventType::Click, this, &SplashScreen::MoreOn);
}

void SplashScreen::OnCarGame(rt::Event& event) {
    const std::string& name = event.currentObject()->name();
    if (name == "playBtn") Main::getInstance()->loadScreen(Config::HELP_SCREEN);
    else if (name == "help_btn") Main::getInstance()->loadScreen(Config::HELP_SCREEN);
}

void SplashScreen::btnLogoMore5(rt::Event&) { links::openWebSite(); }

void SplashScreen::MoreOn(rt::Event&) { links::openWebSite(); }
