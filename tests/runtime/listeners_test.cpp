/*
 * Checks how listeners are registered, run and removed, and who keeps their owners alive. A method
 * listener is known by its object, event type, owner and method, while a closure is known only by
 * the id returned on adding it. Several cases change the list from inside a running handler:
 * removals take effect at once and additions wait for the next event. The last cases compare
 * display objects, which do not hold a listener's owner, with the application, which does.
 */
#include <gmock/gmock.h>

#include "runtime_fixture.h"

namespace {

using rt::EventType;

struct Counter : rt::Clip {
    int clicks = 0;
    int activations = 0;
    void onClick(rt::Event&) { ++clicks; }
    void onActivate(rt::Event&) { ++activations; }
};

class Listeners : public RuntimeTest {
protected:
    // Sends a hand-made click straight to the object. No position or hit test takes part, so
    // pieces may lie on top of each other without affecting the result.
    void clickOn(rt::DisplayObject& object) {
        rt::Event e(EventType::Click);
        e.target = &object;
        object.dispatchHere(e);
    }
};

TEST_F(Listeners, AMethodRegisteredAgainOnTheSameObjectAndEventAddsNothing) {
    auto owner = rt::create<Counter>();
    auto a = show("piece"), b = show("piece");
    a->addEventListener(EventType::Click, owner.get(), &Counter::onClick);
    a->addEventListener(EventType::Click, owner.get(), &Counter::onClick);
    b->addEventListener(EventType::Click, owner.get(), &Counter::onClick);
    // The same owner and method under another event type is a separate registration, counted on
    // its own.
    a->addEventListener(EventType::MouseDown, owner.get(), &Counter::onClick);

    EXPECT_EQ(a->listenerCount(EventType::Click), 1u);
    clickOn(*a);
    EXPECT_EQ(owner->clicks, 1);
    clickOn(*b);  // another object is another registration
    EXPECT_EQ(owner->clicks, 2);
    EXPECT_EQ(a->listenerCount(EventType::MouseDown), 1u);
}

TEST_F(Listeners, TheSameMethodOfAnotherOwnerIsAnotherHandler) {
    auto first = rt::create<Counter>(), second = rt::create<Counter>();
    auto a = show("piece");
    a->addEventListener(EventType::Click, first.get(), &Counter::onClick);
    a->addEventListener(EventType::Click, second.get(), &Counter::onClick);
    clickOn(*a);
    // If the owner were not part of the comparison, the second registration would be dropped and
    // the sum would be 1.
    EXPECT_EQ(first->clicks + second->clicks, 2);
}

TEST_F(Listeners, EachClosureIsANewHandlerAndIsRemovedByItsId) {
    auto a = show("piece");
    int runs = 0;
    auto handler = [&](rt::Event&) { ++runs; };
    rt::ListenerId one = a->addEventListener(EventType::Click, handler);
    // Adding the same closure again gives a second listener, because closures cannot be compared.
    // The first click therefore adds 2, and after one removal the next adds 1, giving 3.
    a->addEventListener(EventType::Click, handler);
    clickOn(*a);
    EXPECT_EQ(runs, 2);
    a->removeEventListener(EventType::Click, one);
    clickOn(*a);
    EXPECT_EQ(runs, 3);
}

TEST_F(Listeners, RemovalDuringDispatchIsSafeAndTheRemovedListenerDoesNotRun) {
    auto a = show("piece");
    std::vector<std::string> ran;
    // Declared ahead of the closures, which capture them by reference. Both ids are filled in
    // before the first click reads them.
    rt::ListenerId self = 0, later = 0;
    self = a->addEventListener(EventType::Click, [&](rt::Event&) {
        ran.push_back("self");
        a->removeEventListener(EventType::Click, self);   // itself, while it runs
        a->removeEventListener(EventType::Click, later);  // one still to come
    });
    later = a->addEventListener(EventType::Click, [&](rt::Event&) { ran.push_back("later"); });
    clickOn(*a);
    // By now both listeners are gone, so this click adds nothing and the list still holds a single
    // entry.
    clickOn(*a);
    EXPECT_THAT(ran, testing::ElementsAre("self"));
}

TEST_F(Listeners, AListenerAddedDuringDispatchWaitsForTheNextEvent) {
    auto a = show("piece");
    int added = 0;
    a->addEventListener(EventType::Click, [&](rt::Event&) {
        a->addEventListener(EventType::Click, [&](rt::Event&) { ++added; });
    });
    clickOn(*a);
    EXPECT_EQ(added, 0);
    // This click runs the listener added by the first one and adds yet another, which waits in
    // turn, so the count is 1 and not 2.
    clickOn(*a);
    EXPECT_EQ(added, 1);
}

// A step's Next handler removes itself and shows the next frame, whose set-up
// adds the next step's handler: one click moves exactly one frame.
TEST_F(Listeners, ASelfRemovingNextHandlerMovesExactlyOneFrame) {
    auto clip = show("steps");
    // Raw pointers: the tree owns both, and a shared pointer here would be a cycle.
    rt::Clip* sequence = clip.get();
    rt::DisplayObject* next = clip->get("Next_btn").get();
    for (int frame = 1; frame <= 3; ++frame) {
        clip->addFrameScript(frame, [sequence, next, frame] {
            // The handler needs its own id, but the id is known only after the handler has been
            // passed in. The shared slot is captured first and filled once the call returns.
            auto id = std::make_shared<rt::ListenerId>();
            *id = next->addEventListener(EventType::Click, [sequence, next, id, frame](rt::Event&) {
                // Removed before the frame changes, so that the next frame's set-up does not leave
                // two handlers on the button. The captured values are still read afterwards, so
                // the running closure must outlive its registration.
                next->removeEventListener(EventType::Click, *id);
                sequence->gotoAndStop(frame + 1);
            });
        });
    }
    // Frame 1 was shown before its script was added, so that script has not run and the button
    // gets only the handler of frame 2.
    clip->gotoAndStop(2);
    ASSERT_EQ(next->listenerCount(EventType::Click), 1u);
    platform.click("Next_btn");
    EXPECT_EQ(clip->currentFrame(), 3);
    // Frame 2's handler has gone and frame 3's has been added. Had the new one run during the same
    // click, it would have removed itself and left none.
    EXPECT_EQ(next->listenerCount(EventType::Click), 1u);
}

TEST_F(Listeners, ADisplayObjectDoesNotKeepTheOwnerOfAMethodListenerAlive) {
    auto a = show("piece");
    auto owner = rt::create<Counter>();
    std::weak_ptr<Counter> weak = owner;
    a->addEventListener(EventType::Click, owner.get(), &Counter::onClick);
    owner.reset();
    EXPECT_TRUE(weak.expired());
    // The registration is still made on the piece, so the click has to cope with an owner that no
    // longer exists.
    clickOn(*a);  // the gone owner's method does not run
}

TEST_F(Listeners, TheRunningApplicationKeepsTheOwnersOfItsListenersAlive) {
    auto owner = rt::create<Counter>();
    std::weak_ptr<Counter> weak = owner;
    owner->enterFirstFrame();
    platform.runtime().app().addEventListener(EventType::Activate, owner.get(), &Counter::onActivate);
    owner.reset();
    // An ASSERT, because the lock below would give a null pointer if the owner had gone.
    ASSERT_FALSE(weak.expired());
    platform.activate();
    EXPECT_EQ(weak.lock()->activations, 1);
}

TEST_F(Listeners, AMethodRegisteredInItsOwnersConstructorWorks) {
    struct SelfWired : rt::Clip {
        int clicks = 0;
        // No shared pointer to the object exists while its constructor runs, so registering must
        // work without one.
        SelfWired() { addEventListener(EventType::Click, this, &SelfWired::onClick); }
        void onClick(rt::Event&) { ++clicks; }
    };
    auto wired = rt::create<SelfWired>();
    clickOn(*wired);
    EXPECT_EQ(wired->clicks, 1);
}

}  // namespace
