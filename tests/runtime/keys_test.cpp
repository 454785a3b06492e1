/*
 * Checks key events sent to the running application and the record of its quitting. The platform's
 * key call returns true when the default action should go ahead and false when a listener
 * cancelled it.
 */
#include <gmock/gmock.h>

#include "runtime_fixture.h"

namespace {

class Keys : public RuntimeTest {};

TEST_F(Keys, TheDefaultActionTakesPlaceUnlessAListenerCancelsIt) {
    auto& app = platform.runtime().app();
    EXPECT_TRUE(platform.key(rt::Key::Back));  // nobody listens
    // Only Back is cancelled, so Search still returns true with the same listener in place.
    app.addEventListener(rt::EventType::KeyDown, [](rt::Event& e) {
        if (e.key == rt::Key::Back) e.preventDefault();
    });
    EXPECT_FALSE(platform.key(rt::Key::Back));
    EXPECT_TRUE(platform.key(rt::Key::Search));
}

TEST_F(Keys, StoppingAKeyAtOnceKeepsItFromLaterListeners) {
    auto& app = platform.runtime().app();
    std::vector<std::string> heard;
    app.addEventListener(rt::EventType::KeyDown, [&](rt::Event& e) {
        heard.push_back("first");
        if (e.key == rt::Key::Menu) e.stopImmediatePropagation();
    });
    app.addEventListener(rt::EventType::KeyDown, [&](rt::Event&) { heard.push_back("second"); });
    platform.key(rt::Key::Menu);
    platform.key(rt::Key::Back);
    // Menu reaches the first listener alone and Back reaches both, which makes three entries.
    EXPECT_THAT(heard, testing::ElementsAre("first", "first", "second"));
}

TEST_F(Keys, QuittingIsRecordedOnTheRunningApplication) {
    EXPECT_FALSE(platform.runtime().app().hasQuit());
    // Quitting only sets a state that can be read back, so the test carries on after the call.
    platform.runtime().app().quit();
    EXPECT_TRUE(platform.runtime().app().hasQuit());
}

}  // namespace
