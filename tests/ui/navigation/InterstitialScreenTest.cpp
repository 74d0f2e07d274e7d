/*
 * Checks what an interstitial does on arrival, on closing and on leaving, through a subclass that
 * opens up the base's protected steps. The fake quiz controller and interstitial manager write
 * into one list, calls, so comparing it exactly shows both what was signalled and that nothing
 * else was. Tests that look at closing clear that list first, because arrival with a record has
 * already logged the display. Tracked actions are read separately through promoActions, and moves
 * to the main screen through the fake game host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "interstitials/Interstitial.h"
#include "support/FakeGameHost.h"
#include "support/FakeInterstitialManager.h"
#include "support/FakeNativeServices.h"
#include "support/FakeQuizController.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/InterstitialScreen.h"
#include "welcome/WelcomeFixture.h"

namespace qx {

// A subclass with the base's protected steps in reach.
class TestInterstitial : public InterstitialScreen {
public:
    // The flag is set after the base constructor has run but before the screen reaches the stage.
    // That is early enough, because the base makes the button on arrival.
    explicit TestInterstitial(Value record, bool closeButton = true) : InterstitialScreen(std::move(record)) {
        displayCloseButton = closeButton;
    }
    using InterstitialScreen::closeAndGoToHomeScreen;
    using InterstitialScreen::hideTheCloseButton;
    using InterstitialScreen::trackAction;
    const MovieClipPtr& closeButton() const { return _closeButton; }
    const InterstitialPtr& record() const { return interstitial; }
};

}  // namespace qx

QX_REGISTER_INTERSTITIAL(TestInterstitial);

namespace qx {
// One the screen manager builds by name.
class RecordTestInterstitial : public TestInterstitial {
public:
    using TestInterstitial::TestInterstitial;
};
}  // namespace qx

// The factory lets the manager make this class from the name in a record. The record is the first
// argument, and an empty list gives a null Value, which stands for a screen without a record.
QX_REGISTER_CLASS_WITH_ARGUMENTS(RecordTestInterstitial, "ui.navigation", [](const std::vector<qx::Value>& a) {
    return std::make_shared<qx::RecordTestInterstitial>(a.empty() ? qx::Value() : a.front());
});
QX_REGISTER_INTERSTITIAL(RecordTestInterstitial);

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class InterstitialScreenTest : public test::WelcomeFixture {
protected:
    InterstitialScreenTest() {
        // The fakes are put in place before the back button handling is set up, since back()
        // presses its key on the fake application.
        registry = fakes.registry();
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        // White is neither black nor the interstitial's blue, the two colours that are treated
        // specially on leaving.
        stage->setColor(0xFFFFFF);
    }
    std::shared_ptr<TestInterstitial> show(Value record, bool closeButton = true) {
        auto screen = std::make_shared<TestInterstitial>(std::move(record), closeButton);
        stage->addChild(screen);
        return screen;
    }
    // A plain object, not an Interstitial. Its id is what the display call and the promo name
    // carry.
    static Value tip() { return Value::object({{"id", "tipShuffle"}, {"displayClass", "TestInterstitial"}}); }
    // Presses the device's back key; true when nothing took it.
    bool back() {
        auto event = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK);
        fakes.application->onKeyDown().dispatch(event);
        return !event->isDefaultPrevented();
    }
    // Gives each tracked action as type/name/interaction/ref; without a ref the text ends in a
    // slash, as in interstitial/tipShuffle/close/. The loop is flushed first so that queued
    // records are counted. Reading does not clear them, so a later call returns the earlier
    // actions too.
    Strings promoActions() {
        loop().flush();
        Strings out;
        for (const Value& r : records("promoAction"))
            out.push_back(r["promoType"].text() + "/" + r["promoName"].text() + "/" + r["promoInteraction"].text() + "/" +
                          r["promoRef"].toText());
        return out;
    }

    DeviceProfileScope android{"android"};
    test::FakeNativeServices fakes;
    NativeServiceRegistryPtr registry;
    // Declared before the two fakes that keep a pointer to it, so it is destroyed after them.
    std::vector<std::string> calls;
    test::FakeQuizController quiz{&calls};
    test::FakeInterstitialManager interstitials{&calls};
    test::FakeGameHost host;
};

TEST_F(InterstitialScreenTest, EveryInterstitialCountsAsOneByNameAndHoldsArrivalEventsBack) {
    // Lookup by name is separate from C++ inheritance, so the names and the dynamic_cast below are
    // checked apart.
    for (const char* name : {"InterstitialScreen", "IInterstitialScreen", "ISpecialEventBlockingScreen"}) {
        EXPECT_TRUE(ClassName::implements(typeid(TestInterstitial), name)) << name;
        EXPECT_TRUE(ClassName::implements(typeid(InterstitialScreen), name)) << name;
    }
    TestInterstitial screen{Value()};
    EXPECT_TRUE(dynamic_cast<ISpecialEventBlockingScreen*>(&screen));
    EXPECT_EQ(screen.getTrackingName(), "interstitial");
}

TEST_F(InterstitialScreenTest, ArrivalSetsTheBlueShowsTheCloseButtonAndRecordsTheDisplay) {
    auto screen = show(tip());
    EXPECT_EQ(stage->color(), InterstitialScreen::STAGE_COLOR);
    ASSERT_TRUE(screen->closeButton());
    EXPECT_EQ(screen->closeButton()->parent(), screen.get());
    // The right edge is what stays fixed: a button 80 wide would sit at x 560 here and at x 1056
    // once the width is 1136.
    EXPECT_DOUBLE_EQ(screen->closeButton()->x() + screen->closeButton()->width(), 640);
    EXPECT_DOUBLE_EQ(screen->closeButton()->y(), 0);
    EXPECT_EQ(calls, Strings{"InterstitialManager.onDisplayed:tipShuffle"});

    // A tablet turned: the button stays at the top right of the new width.
    stage->setSize(1136, 640);
    UIUtils::setStageWidth(1136);
    OrientationChangeListener::orientationChanged().dispatch();
    EXPECT_DOUBLE_EQ(screen->closeButton()->x() + screen->closeButton()->width(), 1136);

    // The colour comes back in this step, while the screen is still on the stage, and not on its
    // removal.
    screen->prepareForTransitionOut();
    EXPECT_EQ(stage->color(), 0xFFFFFFu) << "the colour found on arrival comes back";
}

TEST_F(InterstitialScreenTest, AColourOfBlackOrTheBlueAlreadyIsNotRestored) {
    for (std::uint32_t found : {0x000000u, InterstitialScreen::STAGE_COLOR}) {
        SCOPED_TRACE(found);
        stage->setColor(found);
        auto screen = show(tip());
        EXPECT_EQ(stage->color(), InterstitialScreen::STAGE_COLOR);
        // A third colour, set after arrival, shows whether leaving writes to the stage. If black
        // was found, 0x123456 stays; if the blue was found, the stage ends up blue.
        stage->setColor(0x123456);
        screen->prepareForTransitionOut();
        EXPECT_EQ(stage->color(), found == 0 ? 0x123456u : InterstitialScreen::STAGE_COLOR);
        stage->removeChild(screen.get());
    }
}

TEST_F(InterstitialScreenTest, TheCloseButtonAndTheBackKeyTrackCloseAndLetTheFlowGoOn) {
    auto screen = show(tip());
    // Drops the onDisplayed entry logged on arrival, so that the comparison below sees the close
    // alone.
    calls.clear();
    screen->closeButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_EQ(promoActions(), Strings{"interstitial/tipShuffle/close/"});
    EXPECT_EQ(sounds.played, Strings{"SoundButtonClick"});
    EXPECT_EQ(screen->closeButton()->parent(), nullptr);
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasDismissCallback());
    // Closing signals the flow but leaves the screen where it is, so the test takes it off before
    // showing the next one.
    stage->removeChild(screen.get());

    // Hidden, the button still has the back key close the screen.
    auto second = show(tip());
    second->hideTheCloseButton();
    calls.clear();
    EXPECT_FALSE(back());
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    // The first entry is from the click on the earlier screen, the second from the back key.
    EXPECT_EQ(promoActions(), (Strings{"interstitial/tipShuffle/close/", "interstitial/tipShuffle/close/"}));
}

TEST_F(InterstitialScreenTest, AnInterstitialLeavingAfterTheNextArrivedLeavesTheNextOnesBackKey) {
    auto first = show(tip());
    auto second = show(Value::object({{"id", "other"}}));
    // By now the back key belongs to the second screen. The first must not clear a callback that
    // is no longer its own, or the key press below would not close "other".
    stage->removeChild(first.get());
    calls.clear();
    EXPECT_FALSE(back());
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_EQ(promoActions(), Strings{"interstitial/other/close/"});
}

TEST_F(InterstitialScreenTest, WithoutTheCloseButtonTheBackKeyIsDeadUntilTheScreenLeaves) {
    auto screen = show(tip(), false);
    EXPECT_FALSE(screen->closeButton());
    // Arrival without a close button switches the back button off, and removal switches it on
    // again. In between, the key press still counts as taken, so it does not fall through to the
    // platform's default.
    EXPECT_FALSE(NativeApplicationBackButtonUtil::backButtonEnabled());
    EXPECT_FALSE(back());
    EXPECT_EQ(host.calls, Strings{}) << "nothing, not even home";
    stage->removeChild(screen.get());
    EXPECT_TRUE(NativeApplicationBackButtonUtil::backButtonEnabled());
}

TEST_F(InterstitialScreenTest, AScreenWithoutARecordTracksNothingButStillLetsTheFlowGoOn) {
    auto screen = show(Value());
    EXPECT_EQ(calls, Strings{}) << "no display recorded";
    // Tracking is tried both directly and through the close click, and neither may leave a record.
    // The click must still signal the flow, or a screen with a null record could not be left.
    screen->trackAction(std::string("ref"));
    screen->closeButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(promoActions(), Strings{});
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
}

TEST_F(InterstitialScreenTest, AnArrivalSignalsTheFlowAtMostOnce) {
    auto screen = show(tip());
    calls.clear();
    screen->hideTheCloseButton();
    EXPECT_FALSE(back());
    // The screen keeps its pointer to the button after hiding it, so a click can still be sent to
    // it. This one comes after the back key has closed the screen and must add no second signal.
    screen->closeButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"}) << "a second close would move a later flow on";

    // Back from the history, it arrives again and may signal again.
    stage->removeChild(screen.get());
    // The same object is added again: arrival resets the once-only guard, which would otherwise
    // stay set from the first showing.
    stage->addChild(screen);
    calls.clear();
    screen->closeButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(calls, (Strings{"QuizController.closeInterstitial"}));
}

TEST_F(InterstitialScreenTest, ATableRecordIsTheScreensRecord) {
    auto record = std::make_shared<Interstitial>("followus", nullptr, "RecordTestInterstitial");
    auto screen = std::dynamic_pointer_cast<TestInterstitial>(manager->showInterstitial(Value(record)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->record(), record) << "the same object, not a copy";
    EXPECT_EQ(calls, Strings{"InterstitialManager.onDisplayed:followus"});
    // A class name that nobody registered gives a null screen, not a failure.
    EXPECT_FALSE(manager->showInterstitial(Value(std::make_shared<Interstitial>("x", nullptr, "NoSuchScreen"))));
}

TEST_F(InterstitialScreenTest, GoingHomeCancelsTheGameWithoutSignallingTheFlow) {
    auto screen = show(tip());
    // The ref comes first and the interaction second, which promoActions shows the other way round
    // as buy/offer.
    screen->trackAction(std::string("offer"), "buy");
    calls.clear();
    screen->closeAndGoToHomeScreen();
    // The exact match also shows that closeInterstitial was not sent: the game is cancelled, so
    // there is no flow left to move on. No close action is tracked either, as the single promo
    // record below shows.
    EXPECT_EQ(calls, Strings{"QuizController.cancelQuiz"});
    EXPECT_EQ(host.calls, Strings{"mainScreen"});
    EXPECT_EQ(promoActions(), Strings{"interstitial/tipShuffle/buy/offer"});
    EXPECT_TRUE(screen->closeButton()->parent()) << "the close button is left alone";
}

}  // namespace
}  // namespace qx
