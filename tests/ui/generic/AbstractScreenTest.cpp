/*
 * Checks how a screen registers, throttles and removes its tap handlers, and how
 * SafeEventDispatcher keeps track of listeners. A small screen writes each hook and handler call
 * into a log, so one comparison covers both what ran and in which order. Time comes from the
 * fixture's loop, which the tests advance by hand to land on either side of the 1000 ms tap
 * window. A fake sound manager records the click sounds, which shows which taps were let through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "support/FakeSoundManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/AbstractScreen.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/helpers/ClipFixture.h"

namespace qx::test {
namespace {

// Makes the protected handler methods public, so that the tests can add and remove handlers
// without going through a transition.
class TapScreen : public AbstractScreen {
public:
    std::vector<std::string> log;
    std::shared_ptr<Sprite> a = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> b = std::make_shared<Sprite>();
    using AbstractScreen::addClickHandler;
    using AbstractScreen::clickHandlerCount;
    using AbstractScreen::removeClickHandler;

protected:
    void localize() override { log.push_back("localize"); }
    void setupClickHandlers() override {
        log.push_back("setup");
        // The two controls cover both handler forms: one without arguments and one that receives
        // the event, whose type ends up in the log.
        addClickHandler(a, [this] { log.push_back("a"); });
        addClickHandler(b, [this](Event& e) { log.push_back(std::string("b:") + e.type()); });
    }
};

class AbstractScreenTest : public ClipFixture {
protected:
    // UIUtils keeps a plain pointer to a member of this fixture. The destructor has to clear it,
    // or it would point to a destroyed object once the test ends.
    AbstractScreenTest() { UIUtils::setSoundManager(&sounds); }
    ~AbstractScreenTest() override { UIUtils::setSoundManager(nullptr); }

    void click(const std::shared_ptr<Sprite>& target) {
        // Sent straight to the target, so no hit test or stage position plays a part.
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    FakeSoundManager sounds;
    std::shared_ptr<TapScreen> screen = std::make_shared<TapScreen>();
};

TEST_F(AbstractScreenTest, InStepLocalizesThenAddsHandlersAndOutStepRemovesThem) {
    screen->prepareForTransitionIn();
    EXPECT_EQ(screen->log, (std::vector<std::string>{"localize", "setup"}));
    click(screen->a);
    screen->prepareForTransitionOut();
    // Well past the tap window, so the second tap is missing from the log because its handler is
    // gone and not because it came too soon.
    loop().advance(2000);
    click(screen->a);
    screen->dispose();  // a second dispose does nothing
    EXPECT_EQ(screen->log, (std::vector<std::string>{"localize", "setup", "a"}));
    EXPECT_EQ(screen->clickHandlerCount(), 0u);
}

// A dropped tap must not restart the window. The last tap comes 1001 ms after the first but only
// 501 ms after the dropped one at 500 ms, and it still passes. The two sounds belong to the two
// taps let through.
TEST_F(AbstractScreenTest, WrappedTapsShareOneScreenWideWindow) {
    screen->prepareForTransitionIn();
    click(screen->a);            // first tap always passes
    loop().advance(500);
    click(screen->b);            // another control 500 ms later: dropped
    loop().advance(500);
    click(screen->a);            // exactly 1000 ms after the last one let through: dropped
    loop().advance(1);
    click(screen->b);            // 1001 ms: passes, with the event
    EXPECT_EQ(screen->log, (std::vector<std::string>{"localize", "setup", "a", "b:click"}));
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundButtonClick", "SoundButtonClick"}));
}

TEST_F(AbstractScreenTest, UnwrappedHandlersRunEveryTimeSilentlyAndRestartTheWindow) {
    auto c = std::make_shared<Sprite>();
    int wrapped = 0;
    int unwrapped = 0;
    screen->addClickHandler(c, [&] { ++wrapped; });
    // The false makes this handler unwrapped: it runs on each tap of the loop below and plays no
    // sound.
    screen->addClickHandler(c, [&] { ++unwrapped; }, false);
    screen->addClickHandler(screen->a, nullptr);  // no handler: still sounds and starts the window
    click(screen->a);
    EXPECT_EQ(sounds.played.size(), 1u);
    // The taps come at 900, 1800 and 2700 ms. The second is already 1800 ms after the tap on the
    // first control, yet the wrapped handler stays blocked, because the unwrapped one restarted
    // the window at 900.
    for (int i = 0; i < 3; ++i) {
        loop().advance(900);
        click(c);
    }
    EXPECT_EQ(wrapped, 0);
    EXPECT_EQ(unwrapped, 3);
    EXPECT_EQ(sounds.played.size(), 1u);
    loop().advance(1001);
    click(c);
    EXPECT_EQ(wrapped, 1);
}

TEST_F(AbstractScreenTest, RemoveClickHandlerForgetsEveryRegistrationOfItsTargetOnly) {
    auto c = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    int count = 0;
    // Unwrapped handlers keep the tap window out of this test. Taps on c add 1 per handler and a
    // tap on the other control adds 10, so a count of exactly 10 proves that both handlers of c
    // are gone and the other remains.
    screen->addClickHandler(c, [&] { ++count; }, false);
    screen->addClickHandler(c, [&] { ++count; }, false);
    screen->addClickHandler(screen->a, [&] { count += 10; }, false);
    // Removing a target that was never registered changes nothing.
    screen->removeClickHandler(other);
    EXPECT_EQ(screen->clickHandlerCount(), 3u);
    screen->removeClickHandler(c);
    click(c);
    click(screen->a);
    EXPECT_EQ(count, 10);
    screen->dispose();
    click(screen->a);
    EXPECT_EQ(count, 10);
}

TEST_F(AbstractScreenTest, ClearEventListenersRemovesEveryRecordedListener) {
    auto screenWithListeners = std::make_shared<SafeEventDispatcher>();
    screenWithListeners->clearEventListeners();  // empty: nothing
    auto source = std::make_shared<Sprite>();
    int calls = 0;
    screenWithListeners->addEventListenerSafe(source, "ping", [&] { ++calls; });
    screenWithListeners->addEventListenerSafe(source, "pong", [&] { ++calls; });
    ASSERT_EQ(screenWithListeners->eventList.size(), 2u);
    EXPECT_EQ(screenWithListeners->eventList[1].event, "pong");
    source->dispatchEvent("ping");
    screenWithListeners->clearEventListeners();
    source->dispatchEvent("ping");
    source->dispatchEvent("pong");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(screenWithListeners->eventList.empty());
    // Clearing leaves the dispatcher usable: a listener added afterwards is called again.
    screenWithListeners->addEventListenerSafe(source, "ping", [&] { ++calls; });
    source->dispatchEvent("ping");
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace qx::test
