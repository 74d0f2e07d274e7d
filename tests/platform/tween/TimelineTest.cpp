/*
 * Checks how a Timeline places its steps and how its playhead runs over them. Steps are appended
 * at the end or inserted at a time or label, then the fixture's advance() moves the clock in
 * milliseconds while step times are in seconds. Two kinds of evidence are read: property values on
 * fake targets show where the playhead is, and the names that mark() callbacks leave in the log
 * show what ran and in which order. Seeking moves the values silently, while playing and jumping
 * to the end also run the callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/Lifetime.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"

namespace qx::test {
namespace {

class TimelineTest : public TweenFixture {
protected:
    // A call that records its name.
    std::function<void()> mark(const std::string& name) {
        // The name is copied, but the log is reached through the fixture, so the callback must not
        // run after the test has ended.
        return [this, name] { log.push_back(name); };
    }
};

TEST_F(TimelineTest, AppendPlacesStepsAfterOneAnotherWithOffsetsAndGroups) {
    auto other = std::make_shared<FakeTweenTarget>();
    Timeline tl = Timeline::create();
    tl.append(Tween::to(t(), 0.5, {{"x", 100}}))
        .append(Tween::to(t(), 0.5, {{"y", 100}}), -0.25)  // overlaps the end of the first
        .appendGroup({Tween::to(t(), 0.5, {{"alpha", 0}}), Tween::to(other, 0.5, {{"x", 10}}, {.delay = 0.25})})
        .appendCall(mark("end"));
    // The second step starts at 0.5 - 0.25 = 0.25 and ends at 0.75, where the group starts. The
    // group lasts as long as its longest member with its delay, 0.25 + 0.5, which makes 1.5 in
    // all.
    EXPECT_NEAR(tl.duration(), 0.75 + 0.75, 1e-9);
    advance(250);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_NEAR((*target)["y"], 0, 1e-9);
    advance(250);
    EXPECT_EQ((*target)["x"], 100);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
    advance(500);  // 1.0: the group started at 0.75
    EXPECT_NEAR((*target)["alpha"], 0.5, 1e-9);
    EXPECT_NEAR((*other)["x"], 0, 1e-9);
    advance(250);
    EXPECT_EQ((*target)["alpha"], 0);
    EXPECT_NEAR((*other)["x"], 5, 1e-9);
    EXPECT_TRUE(log.empty());
    advance(250);
    EXPECT_EQ((*other)["x"], 10);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(tl.isActive());
}

// A label without a time is put at the current end, here 1.0. Seeking to 0.5 passes over the call
// at 0.25, which is then lost for this run, while the call at 0.75 is still ahead and runs. Of the
// two lookups of an unknown label only seekToLabel warns; labelTime just returns nothing.
TEST_F(TimelineTest, InsertAtTimesAndLabels) {
    Timeline tl = Timeline::create();
    tl.append(Tween::to(t(), 1, {{"x", 100}}))
        .insertCall(mark("at 0.25"), 0.25)
        .addLabel("middle", 0.5)
        .insert(Tween::to(t(), 0.25, {{"y", 100}}), 0.5)
        .insertCall(mark("at 0.75"), 0.75)
        .addLabel("end");
    EXPECT_EQ(tl.labelTime("middle"), 0.5);
    EXPECT_EQ(tl.labelTime("end"), 1.0);
    EXPECT_FALSE(tl.labelTime("nowhere").has_value());

    EXPECT_TRUE(tl.seekToLabel("middle"));
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_TRUE(log.empty());  // seeking runs no callbacks
    advance(150);
    // The playhead is at 0.5 + 0.15 = 0.65, so the step that started at 0.5 has run 0.15 of its
    // 0.25 s.
    EXPECT_NEAR((*target)["y"], 60, 1e-9);
    advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.75"}));
    EXPECT_FALSE(tl.seekToLabel("nowhere"));
    EXPECT_EQ(warnings.size(), 1u);
}

// The steps fill 0 to 1 and 1 to 2, so time 1.5 is progress 0.75 and progress 0.25 is time 0.5.
// Seeking past a callback doesn't use it up: once the timeline plays from 0.5 to 1.0, "x done" and
// "y start" both run, the end of one step before the start of the next.
TEST_F(TimelineTest, SeekAndProgressMoveBothWaysWithoutCallbacks) {
    Timeline tl = Timeline::create({.paused = true});
    tl.append(Tween::to(t(), 1, {{"x", 100}}, {.onComplete = mark("x done")}))
        .append(Tween::to(t(), 1, {{"y", 100}}, {.onStart = mark("y start")}));
    tl.seek(1.5);
    EXPECT_EQ((*target)["x"], 100);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
    EXPECT_NEAR(tl.progress(), 0.75, 1e-9);
    tl.setProgress(0.25);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_EQ((*target)["y"], 0);  // back before its start: its start value
    EXPECT_NEAR(tl.time(), 0.5, 1e-9);
    EXPECT_TRUE(log.empty());
    advance(1000);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);  // paused
    tl.resume();
    advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"x done", "y start"}));
}

// Both steps move the same property, the second from the 100 where the first leaves it. Reversing
// at 0.75 gives 0.25 after half a second, and the next half second stops at 0 instead of running
// below it. "done" is logged once, since the playhead hadn't reached the end before it turned
// back.
TEST_F(TimelineTest, ReversePlaysBackToTheStartAndStops) {
    Timeline tl = Timeline::create();
    tl.append(Tween::to(t(), 0.5, {{"x", 100}}))
        .append(Tween::to(t(), 0.5, {{"x", 200}}, {.onComplete = mark("done")}));
    advance(750);
    EXPECT_NEAR((*target)["x"], 150, 1e-9);
    tl.reverse();
    advance(500);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    advance(500);
    EXPECT_EQ((*target)["x"], 0);
    EXPECT_TRUE(tl.reversed());
    EXPECT_EQ(tl.progress(), 0);
    // A timeline that has played back to its start no longer occupies the juggler, yet play() can
    // set it going again.
    EXPECT_EQ(Juggler::root().size(), 0u);
    tl.play();
    advance(1000);
    EXPECT_EQ((*target)["x"], 200);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// The nested timeline starts at 0.2, which shifts its own times: B starts at 0.2, its call comes
// at 0.3 and B ends at 1.2. Sorted with A's end at 1.0 and the call at 0.5, that gives the order
// below. "last" was appended at 1.2 and follows B's end there; the outer onComplete closes the
// list.
TEST_F(TimelineTest, JumpToEndRunsEverySkippedCallbackInTimeOrder) {
    auto second = std::make_shared<FakeTweenTarget>();
    Timeline nested = Timeline::create();
    nested.insert(Tween::to(second, 1, {{"x", 100}}, {.onStart = mark("B start"), .onComplete = mark("B end")}), 0)
        .insertCall(mark("nested call"), 0.1);
    Timeline tl = Timeline::create({.onComplete = mark("timeline")});
    tl.append(Tween::to(t(), 1, {{"x", 100}}, {.onComplete = mark("A end")}))
        .insertCall(mark("call at 0.5"), 0.5)
        .insert(nested, 0.2)
        .appendCall(mark("last"));
    advance(100);
    tl.jumpToEnd();
    EXPECT_EQ(
        log, (std::vector<std::string>{"B start", "nested call", "call at 0.5", "A end", "B end", "last", "timeline"}));
    EXPECT_EQ((*target)["x"], 100);
    EXPECT_EQ((*second)["x"], 100);
    // Nothing is left to run after the jump, so the log must not grow.
    advance(2000);
    EXPECT_EQ(log.size(), 7u);
}

// Callbacks may change the timeline that is running them. The first frame goes from 0 to 1.0 and
// meets the jump at 0.5; the jump runs the remaining steps, and the interrupted frame must not run
// them again, so each name and the completion appear once. Killing a timeline from its own step
// stops even a call placed at the same time.
TEST_F(TimelineTest, AStepMaySkipOrKillItsOwnTimeline) {
    int completions = 0;
    Timeline skipped = Timeline::create({.onComplete = [&] { ++completions; }});
    skipped.append(Tween::to(t(), 1, {{"x", 100}}, {.onComplete = mark("x")}))
        .insertCall([&] { skipped.jumpToEnd(); }, 0.5)
        .insertCall(mark("at 0.5 too"), 0.5)
        .appendCall(mark("end"));
    Timeline killed = Timeline::create();
    killed.appendCall([&] { killed.kill(); }).appendCall(mark("never"));
    advance(1000);
    advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0.5 too", "x", "end"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ((*target)["x"], 100);
    EXPECT_FALSE(killed.isActive());
}

// One frame of 17 ms covers all four steps. Time decides before the order of adding: "before b" is
// added last but its 0.005 comes ahead of the 0.01 of b and c.
TEST_F(TimelineTest, AFrameThatSpansSeveralStepsRunsThemInTimeOrder) {
    Timeline tl = Timeline::create();
    tl.appendCall(mark("a")).append(Tween::to(t(), 0.01, {{"x", 1}}, {.onComplete = mark("b")})).appendCall(mark("c"));
    tl.insertCall(mark("before b"), 0.005);
    advance(17);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "before b", "b", "c"}));
}

// The playhead waits at the end, 0.2, and the 0.3 s that pass afterwards aren't counted against
// the new step, which is therefore half done 250 ms after it is added. Running out again completes
// the timeline a second time.
TEST_F(TimelineTest, AStepAppendedAfterTheTimelineRanOutStartsAtOnce) {
    int completions = 0;
    Timeline tl = Timeline::create({.onComplete = [&] { ++completions; }});
    tl.append(Tween::to(t(), 0.2, {{"x", 100}}));
    advance(500);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tl.isActive());
    tl.append(Tween::to(t(), 0.5, {{"y", 100}}));
    EXPECT_TRUE(tl.isActive());
    advance(250);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
    advance(250);
    EXPECT_EQ((*target)["y"], 100);
    EXPECT_EQ(completions, 2);
}

// Clearing leaves x at the 50 it had reached and drops the call at 2. The playhead stays at 0.5,
// and the new step starts from there, not from 0.
TEST_F(TimelineTest, ClearDropsTheStepsAndLaterStepsStartFromThePlayhead) {
    Timeline tl = Timeline::create();
    tl.append(Tween::to(t(), 1, {{"x", 100}})).insertCall(mark("late"), 2);
    advance(500);
    tl.clear();
    tl.append(Tween::to(t(), 0.5, {{"y", 100}}));
    advance(250);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
    advance(3000);
    EXPECT_EQ((*target)["y"], 100);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimelineTest, AnEndlessTimelineRunsItsStepsEveryCycle) {
    // A squeeze, a bounce back that takes over 0.4 s before the squeeze ends, and a pause.
    Timeline pulse = Timeline::create({.repeat = -1});
    pulse.insertCall(mark("cycle"), 0)
        .append(Tween::to(t(), 0.5, {{"scaleX", 0.9}}, {.ease = "quintOut"}))
        .append(Tween::to(t(), 0.5, {{"scaleX", 1}}, {.ease = "popUp"}), -0.4)
        .appendPause(1);
    // The bounce starts at 0.5 - 0.4 = 0.1 and ends at 0.6; the pause of 1 s brings one cycle to
    // 1.6.
    EXPECT_NEAR(pulse.duration(), 1.6, 1e-9);
    advance(50);
    // Both values are measured in the first cycle and expected again 1.6 s later, which holds only
    // if each step starts from the same values in the second cycle.
    const double squeezed = (*target)["scaleX"];
    EXPECT_LT(squeezed, 0.99);
    advance(250);
    const double bouncing = (*target)["scaleX"];
    advance(1300);  // 1.6: the second cycle starts
    EXPECT_EQ((*target)["scaleX"], 1);
    advance(50);
    EXPECT_NEAR((*target)["scaleX"], squeezed, 1e-9);
    advance(250);
    EXPECT_NEAR((*target)["scaleX"], bouncing, 1e-9);
    // 1900 ms have passed, so this reaches 3.2, the start of the third cycle and the third "cycle"
    // in the log.
    advance(3200 - 1900);
    EXPECT_EQ(log, (std::vector<std::string>{"cycle", "cycle", "cycle"}));
    EXPECT_TRUE(pulse.isActive());
    // An endless timeline has no last cycle, yet the jump must end it, with the values of a
    // cycle's end.
    pulse.jumpToEnd();
    EXPECT_FALSE(pulse.isActive());
    EXPECT_EQ((*target)["scaleX"], 1);
}

// A step that is killed, or whose property another tween takes over, loses its onComplete but
// keeps its place. "end" still waits for 2.0, though neither step before it finished.
TEST_F(TimelineTest, KilledOrTakenOverStepsKeepTheTimelineTiming) {
    auto other = std::make_shared<FakeTweenTarget>();
    Timeline tl = Timeline::create();
    tl.append(Tween::to(t(), 1, {{"x", 100}}, {.onComplete = mark("x")}))
        .append(Tween::to(other, 1, {{"x", 100}}, {.onComplete = mark("other")}))
        .appendCall(mark("end"));
    advance(500);
    Tween::killTweensOf(t());
    advance(500);
    Tween::to(other, 0.25, {{"x", -10}});
    advance(1000);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_EQ((*other)["x"], -10);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

// Destroying the owner or the juggler stops a timeline where it is: the values stay at 50 and
// onComplete doesn't run. Steps appended afterwards are never played.
TEST_F(TimelineTest, OwnerAndJugglerEndTheTimeline) {
    auto screen = std::make_unique<Lifetime>();
    auto juggler = std::make_unique<Juggler>();
    Timeline owned = Timeline::create({.owner = screen->guard(), .onComplete = mark("owned")});
    owned.append(Tween::to(t(), 1, {{"x", 100}}));
    Timeline juggled = Timeline::create({.juggler = juggler.get(), .onComplete = mark("juggled")});
    juggled.append(Tween::to(t(), 1, {{"y", 100}}));
    advance(500);
    screen.reset();
    juggler.reset();
    advance(1000);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(owned.isActive());
    owned.append(Tween::to(t(), 1, {{"x", 0}}));
    juggled.append(Tween::to(t(), 1, {{"y", 0}}));
    advance(1000);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
}

// The only handle goes out of scope at the closing brace, so playing on can't depend on the caller
// keeping one. When it is done, the root juggler is empty again.
TEST_F(TimelineTest, AnUnheldTimelinePlaysToItsEnd) {
    {
        Timeline tl = Timeline::create({.onComplete = mark("done")});
        tl.append(Tween::to(t(), 0.5, {{"x", 100}}));
    }
    advance(500);
    EXPECT_EQ((*target)["x"], 100);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
    EXPECT_EQ(Juggler::root().size(), 0u);
}

// Both the loop through inner and the direct one are refused with a warning each, and the valid
// nesting stays intact. A step added to inner after it was nested still counts, so outer grows to
// 0.5.
TEST_F(TimelineTest, ATimelineCannotContainItself) {
    Timeline outer = Timeline::create();
    Timeline inner = Timeline::create();
    outer.append(inner);
    inner.append(outer);
    outer.append(outer);
    EXPECT_EQ(warnings.size(), 2u);
    inner.append(Tween::to(t(), 0.5, {{"x", 100}}));
    EXPECT_NEAR(outer.duration(), 0.5, 1e-9);
    advance(500);
    EXPECT_EQ((*target)["x"], 100);
}

}  // namespace
}  // namespace qx::test
