#include "runtime_fixture.h"

namespace {

// A screen-like clip that wires its own method to a child and to the application.
struct Screen : rt::Clip {
    Screen() : rt::Clip("screen") {}
    int activations = 0;
    int completions = 0;
    void onActivate(rt::Event&) { ++activations; }
    void onSaved(rt::Event&) { ++completions; touchChildren(); }
    void onPanel(rt::Event&) {
        // Removes the screen that holds the handler, then keeps using itself.
        parent()->removeChild(*this);
        touchChildren();
    }
    void touchChildren() {
        for (const auto& child : children()) child->setX(child->x() + 1);
    }
};

class Lifetime : public RuntimeTest {};

TEST_F(Lifetime, AHandlerThatRemovesTheScreenHoldingItRunsToItsEnd) {
    auto screen = rt::create<Screen>();
    std::weak_ptr<Screen> weak = screen;
    platform.stage().addChild(screen);
    screen->get("panel")->addEventListener(rt::EventType::Click, screen.get(), &Screen::onPanel);
    screen.reset();  // the stage holds the only reference
    platform.clickAt({150, 50});
    EXPECT_TRUE(weak.expired());  // gone after the handler, not during it
}

TEST_F(Lifetime, ARemovedScreenStillGetsItsActivateAndSaveCallbacksAlive) {
    auto screen = rt::create<Screen>();
    std::weak_ptr<Screen> weak = screen;
    platform.stage().addChild(screen);
    platform.runtime().app().addEventListener(rt::EventType::Activate, screen.get(), &Screen::onActivate);
    auto request = std::make_shared<rt::SaveRequest>();
    request->addEventListener(rt::EventType::Complete, screen.get(), &Screen::onSaved);
    platform.stage().removeChild(*screen);
    screen.reset();

    ASSERT_FALSE(weak.expired());
    platform.activate();
    request->complete();
    EXPECT_EQ(weak.lock()->activations, 1);
    EXPECT_EQ(weak.lock()->completions, 1);
}

}  // namespace
