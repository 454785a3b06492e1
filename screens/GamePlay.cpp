/*
 * Turns a click on one of three panels into a request to Main for the matching level, a click on
 * Back_btn into a return to the splash screen, and a click on the logo into opening the web site.
 * The constructor hangs this wiring on frame 1 and then goes to that frame.
 */
#include "screens/GamePlay.h"

#include "app/Config.h"
#include "app/Main.h"
#include "app/links.h"
#include "platform/library_needs.h"
#include "platform/runtime.h"

namespace {
const rt::InstanceName Panle_mc1{{"GamePlay"}, "Panle_mc1"};
const rt::InstanceName Panle_mc2{{"GamePlay"}, "Panle_mc2"};
const rt::InstanceName Panle_mc3{{"GamePlay"}, "Panle_mc3"};
const rt::InstanceName Back_btn{{"GamePlay"}, "Back_btn"};
const rt::InstanceName yourLogoSmll{{"GamePlay"}, "yourLogoSmll"};
}  // namespace

GamePlay::GamePlay() : rt::Clip("GamePlay") {
    // The script is added before the jump below, so it is already in place when the clip goes to
    // frame 1.
    addFrameScript(1, [this] {
        stop();
        rt::trace("Level 1 tracing...");
        GameLevel_1();
    });
    gotoAndStop(GAMESTATE);
}

void GamePlay::GameLevel_1() {
    // One handler serves the three panels and chooses by instance name: Panle_mc2 loads LEVEL_2,
    // and a name outside the three does nothing.
    auto onMovePanle = [](rt::Event& event) {
        const std::string& name = event.currentObject()->name();
        if (name == Panle_mc1.str()) Main::getInstance()->loadScreen(Config::LEVEL_1);
        else if (name == Panle_mc2.str()) Main::getInstance()->loadScreen(Config::LEVEL_2);
        else if (name == Panle_mc3.str()) Main::getInstance()->loadScreen(Config::LEVEL_3);
    };
    auto oNext = [](rt::Event& event) {
        if (event.currentObject()->name() == Back_btn.str()) Main::getInstance()->loadScreen(Config::SPLASH_SCREEN);
    };
    auto btnLogoMore5 = [](rt::Event&) { links::openWebSite(); };

    auto panel1 = get(Panle_mc1), panel2 = get(Panle_mc2), panel3 = get(Panle_mc3);
    auto back = get(Back_btn), logo = get(yourLogoSmll);
    panel1->addEventListener(rt::EventType::Click, onMovePanle);
    panel2->addEventListener(rt::EventType::Click, onMovePanle);
    panel3->addEventListener(rt::EventType::Click, onMovePanle);
    panel1->setHandCursor(true);
    panel2->setHandCursor(true);
    panel3->setHandCursor(true);
    back->setHandCursor(true);
    back->addEventListener(rt::EventType::Click, oNext);
    logo->addEventListener(rt::EventType::Click, btnLogoMore5);
    logo->setHandCursor(true);
}
