/*
 * Pins down how events travel through the display tree and how pointer input becomes events. One
 * fixture nests three boxes under the stage and logs each listener call, so a test compares the
 * whole route through capture, target and bubbling with an expected list. The other feeds pointer
 * positions to the stage and logs who heard which event and for which target. A table of small
 * scenes checks which object a touch reaches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "platform/display/MouseEvent.h"

namespace qx {
namespace {

using test::DisplayFixture;
using Log = std::vector<std::string>;

// Gives "?" for a null pointer or a dispatcher that is not a display object, so a wrong target
// shows in the log instead of crashing the test.
std::string nameOf(EventDispatcher* d) {
    auto* o = dynamic_cast<DisplayObject*>(d);
    return o ? o->name() : "?";
}

const char* phaseName(const Event& e) {
    switch (e.eventPhase()) {
        case Event::Phase::Capturing: return "capture";
        case Event::Phase::AtTarget: return "target";
        case Event::Phase::Bubbling: return "bubble";
        default: return "none";
    }
}

// stage > a > b > c.
class DisplayEventsTest : public DisplayFixture {
protected:
    DisplayEventsTest() {
        stage->setName("stage");
        a = box("a", 0, 0, 100, 100);
        b = box("b", 0, 0, 100, 100);
        c = box("c", 0, 0, 100, 100);
        // addChild returns the child it was given, so the chain nests the boxes in each other and
        // does not make them siblings.
        stage->addChild(a)->addChild(b)->addChild(c);
    }

    // Logs "object-phase" for every object in both phases; onEntry runs after each entry.
    void listenEverywhere(const std::string& type, std::function<void(Event&, const std::string&)> onEntry = nullptr) {
        // Each object gets two listeners, one for capture and one for target and bubbling. An
        // entry such as "a-capture" thus tells both who heard the event and on which leg of its
        // way.
        for (DisplayObject* o : std::vector<DisplayObject*>{stage.get(), a.get(), b.get(), c.get()})
            for (bool capture : {true, false})
                o->addEventListener(
                    type,
                    [this, onEntry](Event& e) {
                        const std::string entry = nameOf(e.currentTarget()) + "-" + phaseName(e);
                        // Logged before onEntry runs, so the entry at which a test stops the event
                        // is still in the log.
                        log.push_back(entry);
                        if (onEntry) onEntry(e, entry);
                    },
                    capture);
    }

    SpritePtr a, b, c;
    Log log;
};

TEST_F(DisplayEventsTest, EventsGoDownInCaptureThenBackUpWhenTheyBubble) {
    listenEverywhere("x");
    c->dispatchEvent(std::make_shared<Event>("x", true));
    // The target's own capture listener does not run.
    EXPECT_EQ(log, (Log{"stage-capture", "a-capture", "b-capture", "c-target", "b-bubble", "a-bubble", "stage-bubble"}));

    log.clear();
    c->dispatchEvent(std::make_shared<Event>("x", false));
    // Bubbling governs only the way back up: without it the ancestors' capture listeners still
    // run.
    EXPECT_EQ(log, (Log{"stage-capture", "a-capture", "b-capture", "c-target"}));
}

TEST_F(DisplayEventsTest, StoppingEndsThePathAfterTheCurrentObject) {
    struct Case {
        std::string stopAt;
        Log expected;
    };
    const std::vector<Case> cases{
        {"a-capture", {"stage-capture", "a-capture"}},
        {"c-target", {"stage-capture", "a-capture", "b-capture", "c-target"}},
        {"b-bubble", {"stage-capture", "a-capture", "b-capture", "c-target", "b-bubble"}},
    };
    for (const auto& k : cases) {
        // Without this, listeners from the case before would log a second time, and they would
        // also act on k after that case had ended.
        for (auto* o : std::vector<DisplayObject*>{stage.get(), a.get(), b.get(), c.get()}) o->removeAllEventListeners();
        log.clear();
        listenEverywhere("x", [&](Event& e, const std::string& entry) {
            // The stop takes effect after the current object, so the entry that matches stopAt is
            // the last one expected.
            if (entry == k.stopAt) e.stopPropagation();
        });
        c->dispatchEvent(std::make_shared<Event>("x", true));
        EXPECT_EQ(log, k.expected) << "stopped at " << k.stopAt;
    }
}

TEST_F(DisplayEventsTest, StopImmediatePropagationAlsoSkipsTheCurrentObjectsOtherListeners) {
    for (bool immediate : {false, true}) {
        // Both rounds share the tree, so listeners of the first round would otherwise run in the
        // second.
        b->removeAllEventListeners();
        a->removeAllEventListeners();
        log.clear();
        b->addEventListener("x", [&] { log.push_back("b-first"); });
        // Added later but with a higher priority: runs first.
        b->addEventListener(
            "x",
            [&](Event& e) {
                log.push_back("b-stopper");
                // A plain stop still lets b-first run, as it sits on the same object; the
                // immediate one skips it too. In both rounds "a" stays out of the log, because b
                // is reached before a on the way up.
                immediate ? e.stopImmediatePropagation() : e.stopPropagation();
            },
            false, 5);
        a->addEventListener("x", [&] { log.push_back("a"); });
        c->dispatchEvent(std::make_shared<Event>("x", true));
        EXPECT_EQ(log, immediate ? Log{"b-stopper"} : (Log{"b-stopper", "b-first"}));
    }
}

TEST_F(DisplayEventsTest, ThePathIsFixedWhenTheDispatchStarts) {
    // A listener takes c out of the tree and drops every other reference to it: the event still
    // travels the path it started on, c lives until the dispatch ends, and nothing dangles.
    listenEverywhere("x", [&](Event&, const std::string& entry) {
        if (entry == "a-capture") {
            // By now the event has passed only the stage and a, so b and c must still hear it
            // although c has left the tree.
            b->removeChild(c);
            c.reset();
        }
    });
    std::weak_ptr<Sprite> watch = c;
    // The listener empties the member c during the dispatch, so the call goes through a plain
    // pointer. It must not be used after the next line, when the object is gone.
    DisplayObject* target = c.get();
    target->dispatchEvent(std::make_shared<Event>("x", true));
    EXPECT_EQ(log, (Log{"stage-capture", "a-capture", "b-capture", "c-target", "b-bubble", "a-bubble", "stage-bubble"}));
    // Shows that the dispatch gives up its own hold on c once it ends.
    EXPECT_TRUE(watch.expired());
}

// Pointer input on a stage with a button at (100, 100) - (200, 200) and a listener on the
// stage; the log shows "type@heard-by:target".
class PointerTest : public DisplayFixture {
protected:
    PointerTest() {
        stage->setName("stage");
        // The panel fills the area round the button, so a point such as (300, 300) hits the panel
        // and not the bare stage.
        panel = stage->addChild(box("panel", 0, 0, 400, 400, 0xFFFFFF));
        button = panel->addChild(box("button", 100, 100, 100, 100));
        for (DisplayObject* o : std::vector<DisplayObject*>{stage.get(), panel.get(), button.get()})
            for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                                     MouseEvent::RELEASE_OUTSIDE, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT})
                o->addEventListener(type, [this, o](MouseEvent& e) {
                    // These listeners are added without capture, so an entry is made at the target
                    // and then at each ancestor on the way up.
                    if (e.currentTarget() == o) log.push_back(e.type() + "@" + o->name() + ":" + nameOf(e.target()));
                });
    }
    // Only the entries heard by one object.
    Log heardBy(const std::string& name) const {
        Log out;
        // Matches the listener's part of an entry, between "@" and ":". For "button",
        // "mouseOut@button:button" is kept and "mouseOver@stage:button" is not.
        for (const auto& entry : log)
            if (entry.find("@" + name + ":") != std::string::npos) out.push_back(entry);
        return out;
    }

    SpritePtr panel, button;
    Log log;
};

TEST_F(PointerTest, ATapIsADownAndAnUpOnTheSameObjectAndTheStageHearsItLast) {
    // No move comes first, so the press itself has to bring the pointer over the button; that is
    // why mouseOver precedes mouseDown.
    stage->pointerDown({150, 150});
    stage->pointerUp({150, 150});
    EXPECT_EQ(log, (Log{"mouseOver@button:button", "mouseOver@panel:button", "mouseOver@stage:button",
                        "mouseDown@button:button", "mouseDown@panel:button", "mouseDown@stage:button",
                        "mouseUp@button:button", "mouseUp@panel:button", "mouseUp@stage:button",
                        "click@button:button", "click@panel:button", "click@stage:button"}));
}

TEST_F(PointerTest, ReleasingAwayFromThePressedObjectIsAReleaseOutsideAndNoClick) {
    stage->pointerDown({150, 150});
    // Drops the entries of the press, so that only what the release causes is compared.
    log.clear();
    stage->pointerUp({300, 300});  // on the panel
    EXPECT_EQ(heardBy("button"), (Log{"mouseOut@button:button", "releaseOutside@button:button"}));
    // The order matters: the pointer first leaves the button and enters the panel, then the panel
    // gets the mouseUp, and last the pressed button gets its releaseOutside. No click follows, as
    // press and release hit different objects.
    EXPECT_EQ(heardBy("stage"),
              (Log{"mouseOut@stage:button", "mouseOver@stage:panel", "mouseUp@stage:panel", "releaseOutside@stage:button"}));

    // Up outside the window: only the release outside, to what was pressed.
    stage->pointerDown({150, 150});
    log.clear();
    // With x below 0 nothing lies under the pointer, so there is no mouseUp, and no mouseOut is
    // sent either.
    stage->pointerUp({-5, 150});
    EXPECT_EQ(log, (Log{"releaseOutside@button:button", "releaseOutside@panel:button", "releaseOutside@stage:button"}));
}

TEST_F(PointerTest, AListenerThatStopsAPressKeepsItFromTheStage) {
    // Sits on the button next to the fixture's own listener. Propagation ends after the button, so
    // neither the panel nor the stage logs a mouseDown; the mouseOver is a separate event and
    // still bubbles.
    button->addEventListener(MouseEvent::MOUSE_DOWN, [](Event& e) { e.stopPropagation(); });
    stage->pointerDown({150, 150});
    EXPECT_EQ(heardBy("stage"), (Log{"mouseOver@stage:button"}));
    EXPECT_EQ(heardBy("panel"), (Log{"mouseOver@panel:button"}));
}

TEST_F(PointerTest, PositionsComeInStageAndTargetCoordinates) {
    button->setScaleX(2);
    button->setRotation(90);  // (100, 100) is the button's origin; its local x runs down the stage
    Point local, onStage;
    button->addEventListener(MouseEvent::MOUSE_DOWN, [&](MouseEvent& e) {
        local = e.localPoint();
        onStage = e.stagePoint();
        EXPECT_TRUE(e.buttonDown());
    });
    // The point lies (-40, 80) from the button's origin. Turning back by 90 degrees gives (80,
    // 40), and dividing x by the scale of 2 gives (40, 40), which is inside the 100 by 100 box.
    stage->pointerDown({60, 180});
    EXPECT_NEAR(onStage.x, 60, 1e-9);
    EXPECT_NEAR(local.x, 40, 1e-9);  // 80 units down the stage at scale 2
    EXPECT_NEAR(local.y, 40, 1e-9);  // 40 units left of the origin
}

// Which object a touch reaches, for the rules of interactivity.
TEST_F(DisplayFixture, TouchesReachTheTopmostInteractiveObjectUnderThem) {
    struct Case {
        std::string name;
        std::function<void(Sprite& root)> build;
        Point at;
        std::string expected;
    };
    // Each case builds its scene under a root, touches one point and names the object that should
    // be reached. Children added later lie on top, which the cases with an "under" box rely on.
    const std::vector<Case> cases{
        {"a fill of alpha 0 takes touches",
         [](Sprite& r) { r.addChild(box("glass", 0, 0, 50, 50, 0x000000, 0)); }, {10, 10}, "glass"},
        {"the topmost child wins",
         [](Sprite& r) {
             r.addChild(box("under", 0, 0, 50, 50));
             r.addChild(box("over", 20, 20, 50, 50));
         },
         {30, 30}, "over"},
        {"a shape's touch goes to its parent",
         [](Sprite& r) {
             auto holder = r.addChild(std::make_shared<Sprite>());
             holder->setName("holder");
             auto s = holder->addChild(std::make_shared<Shape>());
             s->graphics().beginFill(0);
             s->graphics().drawCircle(25, 25, 25);
         },
         {25, 25}, "holder"},
        {"a disabled object lets touches through",
         [](Sprite& r) {
             r.addChild(box("under", 0, 0, 50, 50));
             r.addChild(box("label", 0, 0, 50, 50))->setMouseEnabled(false);
         },
         {10, 10}, "under"},
        {"without mouseChildren the container takes its children's touches",
         [](Sprite& r) {
             auto button = r.addChild(std::make_shared<Sprite>());
             button->setName("button");
             button->addChild(box("icon", 0, 0, 50, 50));
             button->setMouseChildren(false);
         },
         {10, 10}, "button"},
        {"a disabled container without mouseChildren is transparent",
         [](Sprite& r) {
             r.addChild(box("under", 0, 0, 50, 50));
             auto overlay = r.addChild(std::make_shared<Sprite>());
             overlay->addChild(box("shine", 0, 0, 50, 50));
             overlay->setMouseChildren(false);
             overlay->setMouseEnabled(false);
         },
         {10, 10}, "under"},
        {"an invisible hit area takes touches where nothing is drawn",
         [](Sprite& r) {
             // The sprite draws nothing itself, and its only child is invisible, so the hit area
             // alone can make (50, 50) count as a hit.
             auto s = r.addChild(std::make_shared<Sprite>());
             s->setName("zone");
             auto area = s->addChild(box("area", 0, 0, 60, 60));
             area->setVisible(false);
             s->setHitArea(area);
         },
         {50, 50}, "zone"},
        {"invisible objects take no touches",
         [](Sprite& r) {
             r.addChild(box("under", 0, 0, 50, 50));
             r.addChild(box("hidden", 0, 0, 50, 50))->setVisible(false);
         },
         {10, 10}, "under"},
        {"nothing under the point: the stage",
         [](Sprite& r) { r.addChild(box("far", 300, 300, 10, 10)); }, {10, 10}, "stage"},
    };
    for (const auto& k : cases) {
        // A new stage for each case, so no scene leaves objects behind for the next.
        auto s = std::make_shared<Stage>();
        s->setName("stage");
        auto root = s->addChild(std::make_shared<Sprite>());
        root->setName("root");
        // The root must not be an answer itself. Disabled, it still lets its children be reached,
        // and a touch that misses them falls to the stage.
        root->setMouseEnabled(false);
        k.build(*root);
        EXPECT_EQ(s->pointerTargetAt(k.at)->name(), k.expected) << k.name;
    }
}

TEST_F(PointerTest, OverAndOutFollowThePointer) {
    stage->pointerMove({150, 150});
    // The target has not changed, so no second mouseOver is expected below.
    stage->pointerMove({160, 160});  // still on the button: nothing new
    stage->pointerMove({300, 300});
    // Leaving the window ends the last hover, which gives the closing mouseOut from the panel.
    stage->pointerLeave();
    EXPECT_EQ(heardBy("stage"), (Log{"mouseOver@stage:button", "mouseOut@stage:button", "mouseOver@stage:panel",
                                     "mouseOut@stage:panel"}));
}

TEST_F(PointerTest, NothingBesideTheCanvasIsTouched) {
    // Spans x from -100 to 800, so it does lie under the point at -10; only the canvas edge keeps
    // the touch from it.
    auto wide = stage->addChild(box("wide", -100, 0, 900, 50));
    stage->pointerDown({-10, 10});
    // The box has no listeners, but the stage does and would log an event that bubbled up from it.
    // An empty log thus means nothing was sent.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stage->pointerTargetAt({-10, 10}), stage);
    // Inside the canvas the same box is hit, and it wins over the panel because it was added
    // later.
    EXPECT_EQ(stage->pointerTargetAt({10, 10}), wide);
}

TEST_F(PointerTest, AButtonShowsTheHandPointer) {
    button->setButtonMode(true);
    stage->pointerMove({150, 150});
    EXPECT_TRUE(stage->pointerOverButton());
    // The panel is not in button mode, so moving onto it has to clear the state again.
    stage->pointerMove({300, 300});
    EXPECT_FALSE(stage->pointerOverButton());
}

}  // namespace
}  // namespace qx
