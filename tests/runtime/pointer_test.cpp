/*
 * Checks how pointer input finds its target and how the events travel from there. A press, release
 * or click goes to the topmost visible object at the point and then up through its parents, so
 * siblings lying underneath hear nothing. Hidden objects are passed over together with their
 * contents. The last cases cover buttons, which are hit as a whole and change their look, and the
 * hand cursor.
 */
#include <gmock/gmock.h>

#include "platform/button.h"
#include "runtime_fixture.h"

namespace {

using rt::EventType;

class Pointer : public RuntimeTest {
protected:
    std::vector<std::string> log;
    // Logs the event, the object the listener was added to and the object the event reports as
    // current, which must agree. The object is captured by reference and must stay alive as long
    // as it can receive events.
    void record(rt::DisplayObject& object, EventType type) {
        object.addEventListener(type, [this, type, &object](rt::Event& e) {
            log.push_back(std::string(rt::eventTypeName(type)) + " " + object.name() + " sees " +
                          e.currentObject()->name());
        });
    }
};

TEST_F(Pointer, PressReleaseAndClickGoToTheTopmostShownObjectAndBubble) {
    auto screen = show("screen");
    // The log prints names, and this clip was made by code and not placed by a layout, so it is
    // given one here.
    screen->setName("screen");
    auto panel = screen->get("panel"), cover = screen->get("cover");
    for (EventType t : {EventType::MouseDown, EventType::MouseUp, EventType::Click}) {
        record(*cover, t);
        record(*panel, t);
        record(*screen, t);
    }
    platform.clickAt({135, 15});  // inside both the cover and the panel below it
    // The panel also has listeners and contains the point, but it is a sibling below the cover and
    // not its parent, so it is absent from the log.
    EXPECT_THAT(log, testing::ElementsAre("mouseDown cover sees cover", "mouseDown screen sees screen",
                                          "mouseUp cover sees cover", "mouseUp screen sees screen",
                                          "click cover sees cover", "click screen sees screen"));
}

TEST_F(Pointer, AHiddenObjectAndEverythingInsideItTakeNoInput) {
    struct Case {
        const char* hide;
        const char* expectedTarget;
    };
    for (Case c : {Case{"cover", "panel"}, Case{"panel", "cover"}, Case{"screen", ""}}) {
        SCOPED_TRACE(c.hide);
        auto screen = show("screen");
        screen->setName("screen");
        // The screen is the clip itself and not one of its children, so get cannot find it.
        rt::DisplayObject* hidden = std::string(c.hide) == "screen" ? screen.get() : screen->get(c.hide).get();
        hidden->setVisible(false);
        rt::DisplayObject* under = platform.stage().objectUnder({135, 15});
        // Names of the art's parents: the clip that holds the hit art.
        std::string got = under ? under->parent()->name() : "";
        EXPECT_EQ(got, c.expectedTarget);
        // A screen left on the stage would lie under the next one. In the last case the point
        // would then fall through the hidden screen to an older one, where nothing should be hit.
        platform.stage().removeChild(*screen);
    }
}

TEST_F(Pointer, APressAndReleaseOnDifferentObjectsClicksTheirCommonAncestorOnly) {
    auto screen = show("screen");
    screen->setName("screen");
    auto backdrop = screen->get("backdrop"), cover = screen->get("cover");
    int backdropClicks = 0, coverClicks = 0, screenClicks = 0;
    backdrop->addEventListener(EventType::Click, [&](rt::Event&) { ++backdropClicks; });
    cover->addEventListener(EventType::Click, [&](rt::Event&) { ++coverClicks; });
    screen->addEventListener(EventType::Click, [&](rt::Event&) { ++screenClicks; });
    // The press lands on the backdrop and the release on the cover. Their nearest shared parent is
    // the screen, which alone gets the click.
    platform.stage().pointerDown({50, 50});
    platform.stage().pointerUp({135, 15});
    EXPECT_EQ(backdropClicks + coverClicks, 0);
    EXPECT_EQ(screenClicks, 1);
}

TEST_F(Pointer, StopPropagationKeepsTheEventFromAncestors) {
    auto screen = show("screen");
    auto cover = screen->get("cover");
    int screenPresses = 0;
    cover->addEventListener(EventType::MouseDown, [](rt::Event& e) { e.stopPropagation(); });
    // The cover's own listener stops the press, so the screen's count stays 0 although the screen
    // is the cover's parent.
    screen->addEventListener(EventType::MouseDown, [&](rt::Event&) { ++screenPresses; });
    platform.clickAt({135, 15});
    EXPECT_EQ(screenPresses, 0);
}

TEST_F(Pointer, AButtonIsTheTargetAsAWholeAndShowsItsPressedLook) {
    auto button = show<rt::Button>("button", 400, 400);
    button->setName("btn");
    // For a plain clip the object found is the art inside it, but a button is returned itself.
    EXPECT_EQ(platform.stage().objectUnder({405, 405}), button.get());
    EXPECT_TRUE(platform.stage().handCursorAt({405, 405}));
    platform.stage().pointerMove({405, 405});
    EXPECT_EQ(button->look(), rt::Button::Look::Over);
    platform.stage().pointerDown({405, 405});
    EXPECT_EQ(button->look(), rt::Button::Look::Down);
    platform.stage().pointerUp({405, 405});
    // The pointer has to leave the button as well as be released before the look is expected to be
    // Up again.
    platform.stage().pointerMove({900, 500});
    EXPECT_EQ(button->look(), rt::Button::Look::Up);
}

TEST_F(Pointer, AClipShowsTheHandCursorOnlyOnceCodeSwitchesItOn) {
    auto clip = show("piece", 500, 500);
    EXPECT_FALSE(platform.stage().handCursorAt({505, 505}));
    // The same point is asked before and after, so only this switch can account for the change. A
    // button shows the hand without it.
    clip->setHandCursor(true);
    EXPECT_TRUE(platform.stage().handCursorAt({505, 505}));
}

}  // namespace
