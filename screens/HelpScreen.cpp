/*
 * Leads on to the level selection when help_btn is clicked, and opens the web site when the logo
 * is clicked. The button is wired in the constructor, while the logo waits for the script of frame
 * 1.
 */
#include "screens/HelpScreen.h"

#include "app/Config.h"
#include "app/Main.h"
#include "app/links.h"
#include "platform/library_needs.h"

namespace {
const rt::InstanceName help_btn{{"HelpScreen"}, "help_btn"};
const rt::InstanceName yourLogoSmll{{"HelpScreen"}, "yourLogoSmll"};
}  // namespace

HelpScreen::HelpScreen() : rt::Clip("HelpScreen") {
    get(help_btn)->addEventListener(rt::EventType::Click, this, &HelpScreen::OnHelp);
    addFrameScript(1, [this] { enterFrame1(); });
}

void HelpScreen::enterFrame1() {
    auto logo = get(yourLogoSmll);
    logo->addEventListener(rt::EventType::Click, this, &HelpScreen::btnLogoMore5);
    logo->setHandCursor(true);
}

void HelpScreen::OnHelp(rt::Event&) { Main::getInstance()->loadScreen(Config::GAME_PLAY); }

void HelpScreen::btnLogoMore5(rt::Event&) { links::openWebSite(); }
