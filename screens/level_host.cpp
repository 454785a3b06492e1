/*
 * Runs a level's buttons around the cake clip mcCheese. The script of frame 1 wires the logo, save
 * and Home buttons and hides the last two until the sequence shows them. A save turns the clip
 * into PNG bytes and hands them, with a request, to the platform's save dialog; the request's
 * Complete event leads to saveSuccessful. That handler and Home both go on to showEndFrame.
 */
#include "screens/level_host.h"

#include <cmath>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/links.h"
#include "platform/render/bitmap.h"
#include "platform/library_needs.h"
#include "platform/runtime.h"

namespace {
constexpr std::initializer_list<const char*> kLevels = {"Level_1", "Level_2", "Level_3"};
const rt::InstanceName yourLogoSmll{kLevels, "yourLogoSmll"};
const rt::InstanceName save_btnCapcter{kLevels, "save_btnCapcter"};
const rt::InstanceName Home_btn{kLevels, "Home_btn"};
const rt::InstanceName mcCheese{kLevels, "mcCheese"};
}  // namespace

LevelHost::LevelHost(const std::string& symbol, std::string homeTrace, std::string savedTrace)
    : rt::Clip(symbol), homeTrace_(std::move(homeTrace)), savedTrace_(std::move(savedTrace)) {
    addFrameScript(1, [this] { setUpFrame1(); });
    gotoAndStop(GAMESTATE);
}

void LevelHost::setUpFrame1() {
    stop();
    auto logo = get(yourLogoSmll);
    auto save = get(save_btnCapcter);
    auto home = get(Home_btn);
    logo->addEventListener(rt::EventType::Click, this, &LevelHost::btnLogoMore5);
    logo->setHandCursor(true);
    // The hidden buttons are fully wired here, so the sequence only has to switch their
    // visibility.
    save->setVisible(false);
    home->setVisible(false);
    save->setHandCursor(true);
    save->addEventListener(rt::EventType::Click, this, &LevelHost::saveCapcter);
    home->addEventListener(rt::EventType::Click, this, &LevelHost::HomeOn);
    home->setHandCursor(true);
}

void LevelHost::saveCapcter(rt::Event&) {
    auto sequence = get(mcCheese);
    // The picture is the clip's box cut to whole pixels, drawn from the clip's own origin.
    const double width = std::floor(sequence->width());
    const double height = std::floor(sequence->height());
    constexpr double kLargest = std::numeric_limits<int>::max();
    std::vector<std::uint8_t> png;
    try {
        // The range test is negated as a whole so that a NaN size, which fails every comparison,
        // is refused too. The upper bound keeps the casts to int in range. A box of 300.7 by 200.2
        // gives a picture of 300 by 200.
        if (!(width >= 0 && height >= 0 && width <= kLargest && height <= kLargest))
            throw std::runtime_error("the cake's box is " + std::to_string(sequence->width()) + " by " +
                                     std::to_string(sequence->height()) + " units");
        rt::Bitmap picture(static_cast<int>(width), static_cast<int>(height));
        picture.draw(*sequence);
        png = picture.encodePng();
    } catch (const std::exception& e) {
        // The press ends here and the player may try again; nothing on screen changes.
        std::cerr << "cake-decorating: the picture of the cake could not be made: " << e.what() << "\n";
        return;
    }

    auto& dialog = rt::Runtime::current().services().saveDialog;
    if (!dialog) {
        std::cerr << "cake-decorating: there is no save dialog on this platform to save the picture with\n";
        return;
    }
    auto request = std::make_shared<rt::SaveRequest>();
    // The listener is attached before save is called, so a dialog that completes inside the call
    // is still heard.
    request->addEventListener(rt::EventType::Complete, this, &LevelHost::saveSuccessful);
    try {
        dialog->save(request, std::move(png), kPictureName);
    } catch (const std::exception& e) {
        std::cerr << "cake-decorating: the save dialog could not be opened: " << e.what() << "\n";
    }
}

void LevelHost::saveSuccessful(rt::Event&) {
    // The trace is written even when the host has left the stage; only the jump depends on being
    // shown.
    if (!savedTrace_.empty()) rt::trace(savedTrace_);
    // A host that has been replaced meanwhile is not shown: its level is over.
    if (!stage()) return;
    showEndFrame();
}

void LevelHost::HomeOn(rt::Event&) {
    if (!homeTrace_.empty()) rt::trace(homeTrace_);
    showEndFrame();
}

void LevelHost::btnLogoMore5(rt::Event&) { links::openWebSite(); }

void LevelHost::showEndFrame() {
    // Frames count from 1, so totalFrames is itself the number of the last frame, whatever the
    // length of the sequence.
    auto sequence = get<rt::Clip>(mcCheese);
    sequence->gotoAndStop(sequence->totalFrames());
}
