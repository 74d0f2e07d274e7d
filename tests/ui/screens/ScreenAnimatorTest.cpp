#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/Stage.h"
#include "support/FeatureScreenStandIns.h"
#include "ui/IDestroyable.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/UnstackableScreen.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/helpers/ClipFixture.h"
#include "ui/screens/transitions/ScreenAnimator.h"
#include "ui/screens/transitions/ScreenAnimatorEvent.h"
#include "ui/transitions/IBackgroundColor.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx::test {
namespace {

using Log = std::vector<std::string>;

class LoggedScreen : public SafeEventDispatcher, public ITransitionScreen, public IDestroyable {
public:
    LoggedScreen(std::string name, Log& log) : _name(std::move(name)), _log(log) {}
    void prepareForTransitionIn() override {
        _log.push_back(_name + ".in");
        // Runs after the entry is written, so whatever the hook requests shows up behind this
        // screen's ".in" in the log.
        if (onIn) onIn();
    }
    void prepareForTransitionAsComplete() override { _log.push_back(_name + ".complete"); }
    void prepareForTransitionOut() override { _log.push_back(_name + ".out"); }
    // Discarded screens are cleared first: their recorded listeners are gone by now.
    void destroy() override { _log.push_back(_name + (eventList.empty() ? ".destroy" : ".destroy(uncleared)")); }
    std::function<void()> onIn;

protected:
    std::string _name;
    Log& _log;
};

// Matches the feature type paired with it in the fixture constructor, which is what spares it from
// being discarded. The using declaration needs no public label, as inherited constructors keep the
// access they have in the base.
class HomeListScreen : public LoggedScreen, public PvpListScreenStandIn {
    using LoggedScreen::LoggedScreen;
};

// The opposite case to the home list: it is discarded even when the request asks to hold the
// leaving screen. The overrides only make the class concrete.
class RebuiltScreen : public LoggedScreen, public UnstackableScreen {
public:
    using LoggedScreen::LoggedScreen;
    Value getData() const override { return Value(); }
    std::string getClass() const override { return "RebuiltScreen"; }
    void renderWithData(const Value&) override {}
};

class BlueScreen : public LoggedScreen, public IBackgroundColor {
public:
    using LoggedScreen::LoggedScreen;
    std::uint32_t bgColor() const override { return 0x20A7FC; }
};

class ScreenAnimatorTest : public ClipFixture {
protected:
    // The stage size is set before any transition because the tests derive their distances from
    // it: a width of 640 means a push starts at x 640.
    ScreenAnimatorTest() {
        featureNames.implements(typeid(HomeListScreen), typeid(PvpListScreenStandIn));
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        stage->addChild(layer);
        animator = std::make_unique<ScreenAnimator>();
        animator->screensLayer = layer;
        animator->addEventListener(ScreenAnimatorEvent::TRANSITION_COMPLETE, [this] {
            // The suffix records the back button state at the moment of the event, which shows
            // that the block is still on while completion listeners run.
            log.push_back(std::string("transition_complete") +
                          (NativeApplicationBackButtonUtil::transitionInProgress() ? " blocked" : ""));
            if (onComplete) {
                // The callback runs from a local, so it stays alive even if it starts another
                // transition or assigns onComplete while it is running.
                auto f = std::move(onComplete);
                f();
            }
        });
    }
    template <class T = LoggedScreen>
    std::shared_ptr<T> screen(const std::string& name) {
        auto s = std::make_shared<T>(name, log);
        // Gives every screen one recorded listener. Without it eventList would be empty from the
        // start and ".destroy(uncleared)" could not expose a screen that was discarded before
        // being cleared.
        s->addEventListenerSafe(source, "ping", [] {});
        return s;
    }
    // A screen already on the layer, as the leaving screen of a transition is.
    std::shared_ptr<LoggedScreen> shown(const std::string& name) {
        auto s = screen(name);
        layer->addChild(s);
        return s;
    }
    // Entries that begin with prefix.
    int count(const std::string& prefix) const {
        // rfind with position 0 matches only at the start of an entry, so "b.destroy" also counts
        // "b.destroy(uncleared)", and "transition_complete" counts the blocked form too.
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

    FeatureScreenNames featureNames;
    // Declared before the layer and the animator, so it is destroyed after them and is still there
    // for anything they log while going away.
    Log log;
    std::shared_ptr<Sprite> source = std::make_shared<Sprite>();
    std::function<void()> onComplete;
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::unique_ptr<ScreenAnimator> animator;
};

TEST_F(ScreenAnimatorTest, EveryKindRunsTheStepsInOrder) {
    for (int kind : {ScreenAnimator::TRANSITION_CUT, ScreenAnimator::TRANSITION_PUSH, ScreenAnimator::TRANSITION_SLIDE}) {
        SCOPED_TRACE(kind);
        log.clear();
        // Takes the previous kind's arriving screen off the layer, so each pass starts with "a"
        // alone.
        layer->removeChildren();
        auto a = shown("a");
        auto b = screen("b");
        animator->initAnimation(b, a, kind, false, false);
        // Marks the point where initAnimation returned. For a cut the entry comes last and reads
        // "free", because the whole transition ran inside the call; for the others it falls
        // between "b.in" and the completion.
        log.push_back(NativeApplicationBackButtonUtil::transitionInProgress() ? "blocked" : "free");
        loop().advance(1000);
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(b->parent(), layer.get());
        EXPECT_EQ(b->x(), 0);
        EXPECT_FALSE(NativeApplicationBackButtonUtil::transitionInProgress());
        if (kind == ScreenAnimator::TRANSITION_CUT)
            EXPECT_EQ(log, (Log{"a.out", "b.in", "transition_complete blocked", "a.destroy", "b.complete", "free"}));
        else
            EXPECT_EQ(log, (Log{"a.out", "b.in", "blocked", "transition_complete blocked", "a.destroy", "b.complete"}));
    }
}

TEST_F(ScreenAnimatorTest, PushAndSlideMoveByTheStageWidth) {
    const double w = UIUtils::stageWidth();
    auto a = shown("a");
    auto b = screen("b");
    // The fourth argument asks to hold the leaving screen, the fifth marks a move back. Here "a"
    // is held, so it leaves the layer without a destroy entry.
    animator->initAnimation(b, a, ScreenAnimator::TRANSITION_PUSH, true, false);
    EXPECT_EQ(b->x(), w);
    EXPECT_EQ(UIUtils::stage()->quality(), "low");
    // Partway through, the arriving screen must lie strictly between 640 and 0, which rules out a
    // jump to either end.
    loop().advance(150);
    EXPECT_GT(b->x(), 0);
    EXPECT_LT(b->x(), w);
    EXPECT_EQ(b->numChildren(), 0) << "the backdrop goes into the leaving screen";
    EXPECT_EQ(a->getChildAt(0), animator->backdrop());
    loop().advance(200);
    EXPECT_EQ(count("transition_complete"), 1);
    EXPECT_EQ(a->x(), -w);
    EXPECT_EQ(count("a.destroy"), 0) << "held";

    // Back with a slide: the arriving screen comes from a quarter to the left, below the other.
    log.clear();
    auto blue = screen<BlueScreen>("blue");
    layer->addChild(blue);
    animator->initAnimation(b, blue, ScreenAnimator::TRANSITION_SLIDE, false, true);
    // With a width of 640 the arriving screen starts at -160, not a full width away, while the
    // leaving one travels all the way to 640.
    EXPECT_EQ(b->x(), -w / 4);
    // From the bottom up the order is arriving screen, shadow, leaving screen, so the shadow falls
    // on the screen being uncovered.
    EXPECT_EQ(layer->getChildIndex(b), 0);
    EXPECT_EQ(layer->getChildIndex(animator->shadow()), 1);
    EXPECT_EQ(blue->getChildAt(0), animator->backdrop());
    // Brackets the length of the slide: not complete after 399, complete after 409 in total.
    loop().advance(399);
    EXPECT_EQ(count("transition_complete"), 0);
    loop().advance(10);
    EXPECT_EQ(count("transition_complete"), 1);
    EXPECT_EQ(animator->shadow()->parent(), nullptr);
    EXPECT_EQ(animator->backdrop()->parent(), nullptr);
    EXPECT_EQ(blue->x(), w) << "the leaving screen ends one width to the right";
}

// Both screens go against the hold argument: the home list survives a request without it, and the
// unstackable screen is discarded despite it.
TEST_F(ScreenAnimatorTest, HomeListIsRemovedButNeverDiscardedAndUnstackableAlwaysIs) {
    auto home = screen<HomeListScreen>("home");
    layer->addChild(home);
    int calls = 0;
    home->addEventListenerSafe(source, "ping", [&] { ++calls; });
    auto b = screen<RebuiltScreen>("b");
    animator->initAnimation(b, home, ScreenAnimator::TRANSITION_CUT, false, false);
    EXPECT_EQ(home->parent(), nullptr);
    // The counter was registered through the screen's own listener record, so it would stay at 0
    // if removal from the layer had also cleared the listeners.
    source->dispatchEvent("ping");
    EXPECT_EQ(calls, 1) << "a held screen keeps its listeners";
    EXPECT_EQ(count("home.destroy"), 0);

    auto c = screen("c");
    animator->initAnimation(c, b, ScreenAnimator::TRANSITION_CUT, true, false);
    EXPECT_EQ(count("b.destroy"), 1);
}

TEST_F(ScreenAnimatorTest, RequestsFromAnInStepRunInOrderAndOnlyTheLastAnimates) {
    auto a = shown("a");
    auto b = screen("b");
    auto c = screen("c");
    auto d = screen("d");
    auto e = screen("e");
    // These three requests arrive while the first initAnimation is still inside b's in step, so
    // they have to wait until that step has returned.
    b->onIn = [&] {
        animator->initAnimation(c, b, ScreenAnimator::TRANSITION_SLIDE, false, false);
        animator->initAnimation(d, c, ScreenAnimator::TRANSITION_SLIDE, false, false);
        animator->initAnimation(e, d, ScreenAnimator::TRANSITION_SLIDE, false, false);
    };
    animator->initAnimation(b, a, ScreenAnimator::TRANSITION_SLIDE, false, false);
    // With further requests waiting, the first three slides complete without the loop being
    // advanced. Only d to e is left to animate, so the log stops at "e.in" until time passes.
    EXPECT_EQ(log, (Log{"a.out", "b.in", "transition_complete blocked", "a.destroy", "b.complete",  //
                        "b.out", "c.in", "transition_complete blocked", "b.destroy", "c.complete",  //
                        "c.out", "d.in", "transition_complete blocked", "c.destroy", "d.complete",  //
                        "d.out", "e.in"}));
    EXPECT_TRUE(animator->isAnimating());
    loop().advance(500);
    EXPECT_EQ(count("transition_complete"), 4);
    EXPECT_EQ(log.back(), "e.complete");
}

TEST_F(ScreenAnimatorTest, ARequestDuringASlideEndsItAtOnce) {
    auto a = shown("a");
    auto b = screen("b");
    auto c = screen("c");
    animator->initAnimation(b, a, ScreenAnimator::TRANSITION_SLIDE, false, false);
    loop().advance(100);
    // Drops "a.out" and "b.in", so the list below begins with what the second request causes.
    log.clear();
    animator->initAnimation(c, b, ScreenAnimator::TRANSITION_CUT, false, false);
    // The running slide is completed in full, including a's discard, before b is asked to leave.
    // Otherwise b would get ".out" ahead of its own ".complete".
    EXPECT_EQ(log, (Log{"transition_complete blocked", "a.destroy", "b.complete", "b.out", "c.in",
                        "transition_complete blocked", "b.destroy", "c.complete"}));
    loop().advance(1000);
    // One completion belongs to the stopped slide and one to the cut; a third would mean the old
    // slide had kept running.
    EXPECT_EQ(count("transition_complete blocked"), 2) << "the stopped slide never completes again";
}

TEST_F(ScreenAnimatorTest, ARequestFromACompletionListenerWaitsForThatCompletion) {
    auto a = shown("a");
    auto b = screen("b");
    auto c = screen("c");
    // The request is made inside the completion event, yet "a.destroy" and "b.complete" still come
    // before "b.out": the first transition finishes its remaining steps before the next starts.
    onComplete = [&] { animator->initAnimation(c, b, ScreenAnimator::TRANSITION_CUT, false, false); };
    animator->initAnimation(b, a, ScreenAnimator::TRANSITION_PUSH, false, false);
    loop().advance(400);
    EXPECT_EQ(log, (Log{"a.out", "b.in", "transition_complete blocked", "a.destroy", "b.complete", "b.out", "c.in",
                        "transition_complete blocked", "b.destroy", "c.complete"}));
    EXPECT_FALSE(NativeApplicationBackButtonUtil::transitionInProgress());
}

TEST_F(ScreenAnimatorTest, CutDevicesNeverAnimateAndNoLeavingScreenCompletesAtOnce) {
    DeviceProfileScope android("android");
    UIUtils::computeDeviceQuality("Pixel", "28");
    // Built after the device quality has been computed for this profile, whereas the fixture's
    // animator was built earlier, in the constructor.
    ScreenAnimator cutting;
    cutting.screensLayer = layer;
    auto a = shown("a");
    auto b = screen("b");
    cutting.initAnimation(b, a, ScreenAnimator::TRANSITION_SLIDE, false, false);
    EXPECT_FALSE(cutting.isAnimating());
    EXPECT_EQ(b->parent(), layer.get());
    auto c = screen("c");
    // A push with nothing leaving has nothing to move against, so the screen stands at x 0 and is
    // complete without any loop time.
    animator->initAnimation(c, nullptr, ScreenAnimator::TRANSITION_PUSH, false, false);
    EXPECT_EQ(c->x(), 0);
    EXPECT_EQ(log.back(), "c.complete");
}

}  // namespace
}  // namespace qx::test
