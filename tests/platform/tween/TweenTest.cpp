/*
 * Pins down how tweens behave over their life: timing, callbacks, take-over between tweens,
 * killing, repeats, pausing, owners, jugglers and colour or visibility properties. Tweens and
 * delayed calls made without a juggler run in Juggler::root(), and time passes only through
 * advance() on a virtual loop, so each expected value follows from the elapsed milliseconds. Most
 * checks stop partway through a move, where a wrong start value or a tween that should have
 * stopped shows up. The fixture's linear default makes those values simple fractions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/Lifetime.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"

namespace qx::test {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, EaseShapesTheMoveAndTheEndIsExact) {
    // At half time quadOut gives 1 - 0.5² = 0.75, hence 75. The end values are compared exactly,
    // since a tween must land on the given number and not on a rounded sum.
    Tween::to(t(), 0.3, {{"x", 100}, {"alpha", 0.3}}, {.ease = "quadOut"});
    advance(150);
    EXPECT_NEAR((*target)["x"], 75, 1e-9);
    advance(150);
    EXPECT_EQ((*target)["x"], 100);
    EXPECT_EQ((*target)["alpha"], 0.3);
}

TEST_F(TweenTest, FollowsTheVirtualClockExactlyAlsoWhenMadeBetweenFrames) {
    Tween::to(t(), 0.3, {{"x", 300}});
    auto late = std::make_shared<FakeTweenTarget>();
    // The second tween is made by a timer between two frames. Its time counts from 10 ms and not
    // from the next frame, so at 100 ms it has run 90 of its 300 ms.
    Timer timer = scope.loop().setTimeout(10, [&] { Tween::to(late, 0.3, {{"x", 300}}); });
    advance(100);
    EXPECT_NEAR((*target)["x"], 100, 1e-9);
    EXPECT_NEAR((*late)["x"], 90, 1e-9);  // made at 10 ms
    advance(200);
    EXPECT_EQ((*target)["x"], 300);
    EXPECT_NEAR((*late)["x"], 290, 1e-9);
}

TEST_F(TweenTest, CallbacksRunInOrderWithTheirBoundArguments) {
    // Each entry carries the loop's time, so one comparison of the log checks both the order and
    // the moment of the callbacks.
    auto record = [this](const std::string& what) { log.push_back(what + "@" + std::to_string(scope.loop().now())); };
    int updates = 0;
    Tween::to(t(), 0.1, {{"x", 1}},
              {.delay = 0.05,
               .onStart = std::bind_front(record, "start"),
               .onUpdate = [&] { ++updates; },
               .onComplete =
                   [&, record] {
                       record("first");
                       // A tween made inside a completion starts from that completion's time, 150
                       // ms, and so ends at 250 ms.
                       Tween::to(t(), 0.1, {{"x", 2}}, {.onComplete = std::bind_front(record, "second")});
                   }});
    // Two frames have passed by 34 ms, both inside the 50 ms delay, so nothing may have been
    // logged yet.
    advance(34);
    EXPECT_TRUE(log.empty());
    advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"start@50", "first@150", "second@250"}));
    EXPECT_EQ(updates, 7);  // frames at 50, 67, 84, 100, 117, 134 and 150 ms
    EXPECT_EQ((*target)["x"], 2);
}

TEST_F(TweenTest, FromAndFromToShowTheirStartAtOnceEvenWhenDelayed) {
    // The alpha tween runs from 0 to the current 1, but waits at 0 for its 500 ms delay. At 750 ms
    // it is half done, and at 1000 ms it ends.
    Tween::from(t(), 0.5, {{"alpha", 0}}, {.delay = 0.5});
    Tween::fromTo(t(), 1, {{"x", 10}}, {{"x", 20}});
    EXPECT_EQ((*target)["alpha"], 0);
    EXPECT_EQ((*target)["x"], 10);
    advance(500);
    EXPECT_NEAR((*target)["alpha"], 0, 1e-9);
    EXPECT_NEAR((*target)["x"], 15, 1e-9);
    advance(250);
    EXPECT_NEAR((*target)["alpha"], 0.5, 1e-9);
    advance(500);
    EXPECT_EQ((*target)["alpha"], 1);
    EXPECT_EQ((*target)["x"], 20);
}

TEST_F(TweenTest, ANewTweenTakesThePropertyOverWithoutTheOldCompletion) {
    bool slideInDone = false;
    Tween slideIn = Tween::to(t(), 1, {{"y", 100}}, {.onComplete = [&] { slideInDone = true; }});
    advance(500);
    // The new tween starts from the 50 that the slide-in had reached. Half of its 500 ms brings y
    // to 25, and the slide-in, left without properties, ends without its completion.
    Tween::to(t(), 0.5, {{"y", 0}});
    advance(250);
    EXPECT_NEAR((*target)["y"], 25, 1e-9);  // from where the slide-in stood
    EXPECT_FALSE(slideIn.isActive());
    advance(1000);
    EXPECT_EQ((*target)["y"], 0);
    EXPECT_FALSE(slideInDone);
}

TEST_F(TweenTest, TakeOverLeavesTheOtherPropertiesRunning) {
    bool done = false;
    Tween::to(t(), 1, {{"x", 100}, {"y", 100}}, {.onComplete = [&] { done = true; }});
    advance(500);
    // Only x is taken from the first tween. It still has y to move, so it runs to its end and does
    // call its completion.
    Tween::to(t(), 0.5, {{"x", 0}});
    advance(500);
    EXPECT_EQ((*target)["x"], 0);
    EXPECT_EQ((*target)["y"], 100);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ADelayedTweenTakesOverWhenItStarts) {
    Tween::to(t(), 0.5, {{"scaleX", 0.5}});
    // Making a delayed tween takes nothing over yet. If it did, scaleX would stand still for the
    // first 250 ms and the second tween would start from 1 instead of 0.75.
    Tween::to(t(), 0.5, {{"scaleX", 1}}, {.delay = 0.25});
    advance(250);
    EXPECT_NEAR((*target)["scaleX"], 0.75, 1e-9);  // the first one moved it until then
    advance(150);
    // 150 of 500 ms is 0.3 of the way from 0.75 to 1: 0.75 + 0.25 x 0.3 = 0.825.
    EXPECT_NEAR((*target)["scaleX"], 0.825, 1e-9);  // then the second, from 0.75
}

TEST_F(TweenTest, WithoutOverwriteBothTweensKeepRunning) {
    bool firstDone = false;
    Tween::to(t(), 1, {{"x", 100}}, {.onComplete = [&] { firstDone = true; }});
    // Both tweens write x for 500 ms. The shorter one then ends at -100, and the first, still
    // alive, carries x to its own end at 100.
    Tween::to(t(), 0.5, {{"x", -100}}, {.overwrite = false});
    advance(1000);
    EXPECT_TRUE(firstDone);
    EXPECT_EQ((*target)["x"], 100);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAndAnEndedHandleDoesNothing) {
    bool done = false;
    Tween tween = Tween::to(t(), 1, {{"x", 100}}, {.onComplete = [&] { done = true; }});
    advance(500);
    tween.kill();
    advance(1000);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tween.isActive());

    // A new tween on the same target and property shows whether the ended handle still reaches
    // anything. Neither kill() nor jumpToEnd() on it may touch this one.
    Tween next = Tween::to(t(), 1, {{"x", 0}});
    tween.kill();
    tween.jumpToEnd();
    EXPECT_TRUE(next.isActive());
    EXPECT_EQ(Juggler::root().size(), 1u);
}

TEST_F(TweenTest, KillTweensOfStopsAllOrOnlyTheNamedProperties) {
    auto other = std::make_shared<FakeTweenTarget>();
    int done = 0;
    Tween::to(t(), 1, {{"x", 100}, {"y", 100}}, {.onComplete = [&] { ++done; }});
    Tween::to(t(), 1, {{"tint", 0xFF0000}}, {.onComplete = [&] { ++done; }});
    Tween::to(other, 1, {{"x", 100}}, {.onComplete = [&] { ++done; }});
    advance(500);
    // The name "tint" covers the colour channels that a tint moves. Red stops halfway at 255 / 2 =
    // 127.5, and the tint tween, with nothing left to move, ends without its completion.
    Tween::killTweensOf(t(), {"x", "tint"});
    advance(500);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_EQ((*target)["y"], 100);
    EXPECT_NEAR((*target)["redOffset"], 127.5, 1e-9);
    EXPECT_EQ(done, 2);  // the x-y tween (still moving y) and the other target's

    Tween::to(t(), 1, {{"x", 0}, {"y", 0}}, {.onComplete = [&] { ++done; }});
    advance(500);
    // Without names the whole tween goes. y stops halfway from 100 to 0 and the count of
    // completions stays at 2.
    Tween::killTweensOf(t());
    advance(1000);
    EXPECT_NEAR((*target)["y"], 50, 1e-9);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelayAndCanBeKilled) {
    std::vector<int> calls;
    auto fadeOut = [&](int ms) { calls.push_back(ms); };
    // The delay is a sum of fractions, 1.6 s, and must still fall on exactly 1600 ms: not at 1599,
    // but one millisecond later.
    Tween::delayedCall(1.5 + 0.1, std::bind_front(fadeOut, 1000));
    Tween killed = Tween::delayedCall(1, std::bind_front(fadeOut, 1));
    Lifetime screen;
    // These two calls share an owner, so one killDelayedCallsTo() drops both. The call with
    // another owner has to survive it.
    Tween::delayedCall(1, std::bind_front(fadeOut, 2), {.owner = screen.guard()});
    Tween::delayedCall(1, std::bind_front(fadeOut, 3), {.owner = screen.guard()});
    Lifetime other;
    Tween::delayedCall(1, std::bind_front(fadeOut, 4), {.owner = other.guard()});
    Lifetime ended;
    Tween::delayedCall(1, std::bind_front(fadeOut, 5), {.owner = ended.guard()});
    Tween::delayedCall(3, std::bind_front(fadeOut, 6), {.useFrames = true});

    killed.kill();
    Tween::killDelayedCallsTo(screen.guard());
    // Ending the owner before the delay is over cancels the call just as killing it does.
    ended.end();
    // With useFrames the delay of 3 counts frames, and at 60 frames a second the third frame falls
    // at 50 ms.
    advance(50);
    EXPECT_EQ(calls, (std::vector<int>{6}));  // three frames
    advance(1549);
    EXPECT_EQ(calls, (std::vector<int>{6, 4}));
    advance(1);
    EXPECT_EQ(calls, (std::vector<int>{6, 4, 1000}));
    advance(5000);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(Juggler::root().size(), 0u);
}

TEST_F(TweenTest, RepeatAndYoyo) {
    // A repeat count adds cycles to the first one, and yoyo turns every second cycle round. With
    // repeat 2 and yoyo the third cycle runs forward again and ends at 100. With repeat -1 the
    // tween never ends: 100000 ms is 100 whole cycles, an even number, so a yoyo tween is back at
    // 0 and still active.
    const struct {
        int repeat;
        bool yoyo;
        TimeMs at;
        double x;
        bool active;
    } cases[] = {
        {1, false, 1500, 50, true}, {1, false, 2000, 100, false}, {2, false, 2250, 25, true},
        {1, true, 1250, 75, true},  {1, true, 2000, 0, false},    {2, true, 3000, 100, false},
        {-1, true, 3250, 75, true}, {-1, true, 100000, 0, true},  {-1, false, 100250, 25, true},
    };
    for (const auto& c : cases) {
        // Each case gets its own loop, so its clock starts at zero and no tween from an earlier
        // case runs along.
        LoopScope caseLoop;
        auto clip = std::make_shared<FakeTweenTarget>();
        int completions = 0;
        Tween tween = Tween::to(clip, 1, {{"x", 100}},
                                {.repeat = c.repeat, .yoyo = c.yoyo, .onComplete = [&] { ++completions; }});
        caseLoop.loop().advance(c.at);
        const std::string label =
            "repeat " + std::to_string(c.repeat) + (c.yoyo ? " yoyo" : "") + " at " + std::to_string(c.at);
        EXPECT_NEAR((*clip)["x"], c.x, 1e-6) << label;
        EXPECT_EQ(tween.isActive(), c.active) << label;
        EXPECT_EQ(completions, c.active ? 0 : 1) << label;
    }
}

TEST_F(TweenTest, PauseHoldsATweenStill) {
    Tween tween = Tween::to(t(), 1, {{"x", 100}});
    advance(250);
    tween.pause();
    // Paused time does not count towards the tween. After the resume it needs 250 ms more to go
    // from 25 to 50, and it stays active throughout.
    advance(1000);
    EXPECT_NEAR((*target)["x"], 25, 1e-9);
    EXPECT_TRUE(tween.isActive());
    tween.resume();
    advance(250);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
}

TEST_F(TweenTest, JumpToEndShowsTheEndAndCompletesOnce) {
    int completions = 0;
    Tween tween = Tween::to(t(), 1, {{"x", 100}}, {.delay = 1, .onComplete = [&] { ++completions; }});
    // The tween is still in its delay. The jump skips the delay and the move, and calls the
    // completion before it returns, so the checks need no advance. The later advance shows that it
    // does not complete again.
    tween.jumpToEnd();
    EXPECT_EQ((*target)["x"], 100);
    EXPECT_EQ(completions, 1);
    advance(3000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, JumpToEndEndsAnEndlessTweenWithItsCurrentCycle) {
    int completions = 0;
    Tween pulse =
        Tween::to(t(), 0.8, {{"scaleX", 1.2}}, {.repeat = -1, .yoyo = true, .onComplete = [&] { ++completions; }});
    advance(1000);  // in the second cycle, on the way back
    // An endless tween has no last cycle, so the jump goes to the end of the current one. The
    // second cycle runs back, which makes that end the start value 1 and not 1.2.
    pulse.jumpToEnd();
    EXPECT_EQ((*target)["scaleX"], 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(pulse.isActive());
    advance(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ((*target)["scaleX"], 1);
}

TEST_F(TweenTest, ATargetThatIsGoneStopsItsTweensSilently) {
    int calls = 0;
    Tween tween = Tween::to(t(), 1, {{"x", 100}}, {.onUpdate = [&] { ++calls; }, .onComplete = [&] { ++calls; }});
    advance(500);
    const int before = calls;
    // The fixture holds the one strong reference. If the tween owned its target, the target would
    // outlive the reset and the assertion below would stop the test.
    std::weak_ptr<FakeTweenTarget> watch = target;
    target.reset();
    ASSERT_TRUE(watch.expired());
    advance(1000);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(Juggler::root().size(), 0u);

    // A target that is already gone when the tween is made gives a warning and an inactive handle,
    // unlike one that goes later, which is silent.
    Tween none = Tween::to(std::weak_ptr<ITweenTarget>(), 1, {{"x", 1}});
    EXPECT_FALSE(none.isActive());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(TweenTest, AnEndedOwnerStopsItsTweens) {
    auto screen = std::make_unique<Lifetime>();
    bool done = false;
    Tween::to(t(), 1, {{"x", 100}}, {.owner = screen->guard(), .onComplete = [&] { done = true; }});
    Tween::to(t(), 1, {{"y", 100}});
    advance(500);
    // Destroying the Lifetime ends it. The tween bound to it stops at 50 without completing, while
    // the y tween, which has no owner, goes on.
    screen.reset();
    advance(1000);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_EQ((*target)["y"], 100);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, AFeatureJugglerPausesClearsAndEndsItsAnimationsOnly) {
    auto juggler = std::make_unique<Juggler>();
    auto other = std::make_shared<FakeTweenTarget>();
    bool called = false;
    Tween::to(t(), 1, {{"x", 100}}, {.juggler = juggler.get()});
    Tween::delayedCall(0.75, [&] { called = true; }, {.juggler = juggler.get()});
    Tween::to(other, 1, {{"x", 100}});
    advance(250);
    // The juggler's own clock stops at 250 ms, while the tween in the root juggler finishes. After
    // the resume x and the delayed call go on from there, so the call due at 750 ms comes 500 ms
    // after the resume.
    juggler->pause();
    advance(1000);
    EXPECT_NEAR((*target)["x"], 25, 1e-9);
    EXPECT_EQ((*other)["x"], 100);
    juggler->resume();
    advance(250);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_FALSE(called);
    advance(250);
    EXPECT_TRUE(called);

    // Clearing drops the tween where it stands, at 75, and does not jump to the end.
    juggler->clear();
    advance(250);
    EXPECT_NEAR((*target)["x"], 75, 1e-9);
    EXPECT_EQ(juggler->size(), 0u);

    Tween later = Tween::to(t(), 1, {{"x", 0}}, {.juggler = juggler.get()});
    // Destroying a juggler ends its animations too: the handle turns inactive and x is not moved
    // again.
    juggler.reset();
    advance(500);
    EXPECT_NEAR((*target)["x"], 75, 1e-9);
    EXPECT_FALSE(later.isActive());
}

TEST_F(TweenTest, ACallbackMayDestroyTheJugglerThatRunsIt) {
    auto juggler = std::make_unique<Juggler>();
    bool secondDone = false;
    // Both tweens end on the same frame, and the first completion destroys the juggler in the
    // middle of its own update. The update must then stop: it may not read the juggler again, nor
    // run the second completion.
    Tween::to(t(), 0.5, {{"x", 100}}, {.juggler = juggler.get(), .onComplete = [&] { juggler.reset(); }});
    Tween::to(t(), 0.5, {{"y", 100}}, {.juggler = juggler.get(), .onComplete = [&] { secondDone = true; }});
    advance(1000);
    EXPECT_FALSE(juggler);
    EXPECT_FALSE(secondDone);
    EXPECT_EQ((*target)["x"], 100);
}

TEST_F(TweenTest, AnimationsOfALoopThatIsGoneAreDropped) {
    bool done = false;
    {
        // While this scope lives, new tweens run on its loop. They go with it, so x stays at 50
        // when the fixture's loop moves on.
        LoopScope gone;
        Tween::to(t(), 1, {{"x", 100}}, {.onComplete = [&] { done = true; }});
        gone.loop().advance(500);
    }
    Tween::to(t(), 1, {{"y", 100}});
    advance(1000);
    EXPECT_FALSE(done);
    EXPECT_NEAR((*target)["x"], 50, 1e-9);
    EXPECT_EQ((*target)["y"], 100);
}

TEST_F(TweenTest, TintMovesEveryColourChannelFromItsCurrentValue) {
    target->values["greenOffset"] = -15;
    // With an amount of 0.5 the multipliers go from 1 to 0.5 and each offset to half its channel:
    // blue to 255 / 2 = 127.5, so 63.75 at half time. Green starts from its own -15 and passes
    // -7.5 on the way to 0.
    Tween::to(t(), 1, {{"tint", 0x0000FF}, {"tintAmount", 0.5}});
    advance(500);
    EXPECT_NEAR((*target)["redMultiplier"], 0.75, 1e-9);
    EXPECT_NEAR((*target)["blueMultiplier"], 0.75, 1e-9);
    EXPECT_NEAR((*target)["redOffset"], 0, 1e-9);
    EXPECT_NEAR((*target)["greenOffset"], -7.5, 1e-9);
    EXPECT_NEAR((*target)["blueOffset"], 63.75, 1e-9);
    EXPECT_EQ((*target)["alphaMultiplier"], 1);
    advance(500);
    EXPECT_EQ((*target)["greenMultiplier"], 0.5);
    EXPECT_EQ((*target)["blueOffset"], 127.5);

    // Without tintAmount the tint is full: multipliers go to 0 and the offsets become the colour's
    // channels, 0xFF = 255, 0x80 = 128 and 0.
    Tween::to(t(), 0.5, {{"tint", 0xFF8000}});  // a full tint
    advance(500);
    EXPECT_EQ((*target)["redMultiplier"], 0);
    EXPECT_EQ((*target)["redOffset"], 255);
    EXPECT_EQ((*target)["greenOffset"], 128);
    EXPECT_EQ((*target)["blueOffset"], 0);

    Tween::to(t(), 0.5, {{"tint", 0}, {"tintAmount", 0}});  // back to no tint
    advance(500);
    EXPECT_EQ((*target)["redMultiplier"], 1);
    EXPECT_EQ((*target)["redOffset"], 0);
}

TEST_F(TweenTest, AutoAlphaHidesAtZeroAndShowsAboveIt) {
    Tween::to(t(), 0.5, {{"autoAlpha", 0}});
    advance(250);
    EXPECT_EQ((*target)["visible"], 1);
    advance(250);
    EXPECT_EQ((*target)["alpha"], 0);
    EXPECT_EQ((*target)["visible"], 0);
    Tween::to(t(), 0.5, {{"autoAlpha", 1}});
    // One frame is enough: alpha has just left 0, so the target must already be visible.
    advance(17);
    EXPECT_EQ((*target)["visible"], 1);
}

TEST_F(TweenTest, AnUnknownPropertyIsWarnedAboutAndTheOthersMove) {
    bool done = false;
    Tween::to(t(), 0.5, {{"x", 10}, {"shimmer", 3}}, {.onComplete = [&] { done = true; }});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("shimmer"), std::string::npos);
    advance(500);
    EXPECT_EQ((*target)["x"], 10);
    EXPECT_TRUE(done);
    // The unknown name is dropped when the tween is made and never written to the target.
    EXPECT_EQ(std::count(target->writes.begin(), target->writes.end(), "shimmer"), 0);
}

TEST_F(TweenTest, FrameDelaysAndDurationsCountFramesOfTheLoop) {
    // At 60 frames a second the delay of 6 frames takes 100 ms and the 30 frames take 500 ms, so
    // 350 ms is frame 15.
    Tween::to(t(), 30, {{"frame", 30}}, {.delay = 6, .useFrames = true});
    advance(100);
    EXPECT_EQ((*target)["frame"], 0);
    advance(250);
    EXPECT_NEAR((*target)["frame"], 15, 1e-6);
    advance(250);
    EXPECT_EQ((*target)["frame"], 30);
}

}  // namespace
}  // namespace qx::test
