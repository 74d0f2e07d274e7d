/*
 * Plays the rating screen through its outcomes: four or five stars open the rating page, three
 * just end it, and one or two bring up a feedback form. A choice takes effect after a pause on the
 * virtual clock, which the tests advance by hand, so they can look at the screen before, during
 * and after it. The results are read from recorders: the calls to the quiz controller, the device
 * actions, the HTTP requests sent and the rotation's history. The game object must exist while the
 * screen is shown, because it keeps the native text input of the form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "app/config/BuildSettings.h"
#include "core/sdk/Vono.h"
#include "interstitials/InterstitialManager.h"
#include "interstitials/screens/InterstitialScreensFixture.h"
#include "interstitials/screens/RateAppCustomInterstitial.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {
namespace {

constexpr const char* FEEDBACK_PATH = "api/v3/me/rate/feedback";

// The rating screen with the real rotation history, the game object (its native inputs and
// the feedback request) and a scripted transport.
class RateAppCustomInterstitialTest : public InterstitialScreensFixtureOn {
protected:
    // The text factory is installed before the game object is created, so that native inputs made
    // through the game are fakes a test can type into.
    RateAppCustomInterstitialTest() {
        IStageTextFactory::install(&inputs);
        Vono::config("qx2_dev", "2.1.0", "dev", registry);
        Game::Config config;
        config.stage = stage;
        Game::create(std::move(config));
        // The game object's quiz controller stands aside for the recording one.
        IQuizController::install(&quiz);
        rotation = std::make_unique<InterstitialManager>();
    }
    // Takes things down in reverse. The rating screen is left first, while the game object can
    // still dispose of its input; the factory is uninstalled last, before the member it points to
    // is destroyed.
    ~RateAppCustomInterstitialTest() override {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
        rotation.reset();
        Game::resetInstance();
        IStageTextFactory::install(nullptr);
    }
    // The first name is the interstitial's id, under which its display is kept in the history and
    // its clicks in the promo actions.
    std::shared_ptr<RateAppCustomInterstitial> showRate() {
        return show<RateAppCustomInterstitial>("rateAppCustom", "RateAppCustomInterstitial");
    }
    MovieClipPtr star(const MovieClipPtr& holder, int n) { return holder->getDescendantAs<MovieClip>("star" + std::to_string(n)); }
    // Reads the five stars from left to right, frame 2 being the lit one: four stars give "****-".
    // It takes any holder because the screen and its feedback form each have their own row.
    std::string lit(const MovieClipPtr& holder) {
        std::string out;
        for (int n = 1; n <= 5; ++n) out += star(holder, n)->currentFrame() == 2 ? "*" : "-";
        return out;
    }
    // Sends the event straight to the target without any hit testing, so press, slide off and
    // click can be played one by one.
    void mouse(const MovieClipPtr& target, const char* type) { target->dispatchEvent(std::make_shared<MouseEvent>(type)); }
    std::string description(const RateAppCustomInterstitial& screen) {
        return screen.content()->getDescendantAs<TextField>("description")->text();
    }
    // Clicks star n and lets the pause run out.
    void choose(RateAppCustomInterstitial& screen, int n) {
        mouse(star(screen.content(), n), MouseEvent::MOUSE_DOWN);
        mouse(star(screen.content(), n), MouseEvent::CLICK);
        loop().advance(RateAppCustomInterstitial::OUTCOME_DELAY_MS);
        runFrames(10);
    }
    // Null as long as there is no feedback form, which is how the tests check that none was
    // opened.
    MovieClipPtr panel(const RateAppCustomInterstitial& screen) { return screen.content()->getDescendantAs<MovieClip>("feedbackPanel"); }
    // Requests to other addresses are passed over, so unrelated traffic does not disturb the
    // count.
    int feedbackRequests() const {
        int n = 0;
        for (const auto& c : http.sent) n += c->request.url.find(FEEDBACK_PATH) != std::string::npos ? 1 : 0;
        return n;
    }
    // The first match wins. A missing field and a missing request both give an empty string, so
    // compare the result with text that is not empty.
    std::string sentField(const std::string& name) const {
        for (const auto& c : http.sent)
            if (c->request.url.find(FEEDBACK_PATH) != std::string::npos)
                for (const auto& [key, value] : c->request.fields)
                    if (key == name) return value;
        return "";
    }
    const Value& history() { return rotation->history(); }

    FakeStageTextFactory inputs;
    FakeHttpTransport http;
    std::unique_ptr<InterstitialManager> rotation;
};

TEST_F(RateAppCustomInterstitialTest, PressingAStarAndSlidingOffItChoosesNothing) {
    auto screen = showRate();
    ASSERT_TRUE(screen && screen->content());
    EXPECT_EQ(description(*screen), text("RATE_APP_INTERSTITIAL_TITLE"));
    EXPECT_EQ(history().get("askedRateAppCount").toInt(), 1);
    EXPECT_TRUE(history().get("rateAppCustom").get("lastTimestamp").isNumber()) << "the display is recorded";

    mouse(star(screen->content(), 4), MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(lit(screen->content()), "****-");
    EXPECT_EQ(description(*screen), text("4_START_COMMENT"));
    // Sliding off puts out the stars and leaves the description empty; the title shown at the
    // start does not come back.
    mouse(star(screen->content(), 4), MouseEvent::MOUSE_OUT);
    EXPECT_EQ(lit(screen->content()), "-----");
    EXPECT_EQ(description(*screen), "");
    // Twice the pause goes by to show that the press alone started no timer.
    loop().advance(RateAppCustomInterstitial::OUTCOME_DELAY_MS * 2);
    EXPECT_EQ(screen->rate(), 0);
    EXPECT_TRUE(fakes.deviceCapabilities->actions.empty());
    EXPECT_TRUE(calls.empty()) << calls.front();
}

TEST_F(RateAppCustomInterstitialTest, FourOrFiveStarsOpenTheRatingPageAndEndTheInterstitial) {
    // Calls and device actions are cleared for each round, but promo actions and the history run
    // on, which is why the checks after the loop expect two entries and a count of 2.
    for (int stars : {5, 4}) {
        SCOPED_TRACE(stars);
        calls.clear();
        fakes.deviceCapabilities->actions.clear();
        auto screen = showRate();
        mouse(star(screen->content(), stars), MouseEvent::MOUSE_DOWN);
        mouse(star(screen->content(), stars), MouseEvent::CLICK);
        EXPECT_EQ(screen->rate(), stars);
        EXPECT_TRUE(calls.empty()) << "the pause first";
        // A click on another star during the pause must not replace the rating already chosen.
        mouse(star(screen->content(), 1), MouseEvent::CLICK);
        EXPECT_EQ(screen->rate(), stars) << "the choice is final";
        loop().advance(RateAppCustomInterstitial::OUTCOME_DELAY_MS);
        EXPECT_EQ(fakes.deviceCapabilities->actions, Strings{"rating " + std::string(BuildSettings::QUAVIX2_APPLE_ID)});
        EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
        EXPECT_FALSE(panel(*screen)) << "no feedback form";
        EXPECT_TRUE(history().get("didRateApp").toBool());
        // The rating screen has to go before the next round, so that showRate() starts with a new
        // one.
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
    }
    EXPECT_EQ(promoActions(), (Strings{"rateAppCustom/click/5", "rateAppCustom/click/4"}));
    EXPECT_EQ(history().get("askedRateAppCount").toInt(), 2);
}

// Three stars lie between the two other outcomes: the click is recorded and the flow goes on, with
// neither a page nor a form.
TEST_F(RateAppCustomInterstitialTest, ThreeStarsEndTheInterstitialWithoutAPage) {
    auto screen = showRate();
    choose(*screen, 3);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_TRUE(fakes.deviceCapabilities->actions.empty());
    EXPECT_FALSE(panel(*screen));
    EXPECT_EQ(promoActions(), Strings{"rateAppCustom/click/3"});
}

TEST_F(RateAppCustomInterstitialTest, OkOnTheUntouchedFormClosesWithoutARequest) {
    auto screen = showRate();
    choose(*screen, 2);
    auto form = panel(*screen);
    ASSERT_TRUE(form);
    EXPECT_EQ(lit(form), "**---");
    EXPECT_EQ(form->getDescendantAs<TextField>("title")->text(), text("RATE_APP_FEEDBACK_INTERSTITIAL_TITLE"));
    auto input = Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID);
    ASSERT_TRUE(input) << "the feedback takes a native input";
    // The hint stands in the clip's own text field and not in the native input, so it can never be
    // sent as a remark.
    EXPECT_EQ(form->getDescendantAs<TextField>("feedback.text")->text(), text("RATE_APP_FEEDBACK_INTERSTITIAL_TEXT")) << "the hint";
    EXPECT_TRUE(calls.empty()) << "the form waits";

    // Nothing was typed, so OK acts as a plain close: no request, one signal to the game flow, and
    // the input is gone.
    tap(form->getChildByName("button"));
    EXPECT_EQ(feedbackRequests(), 0);
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_FALSE(Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID)) << "disposed";
}

TEST_F(RateAppCustomInterstitialTest, ATypedRemarkIsSentWithTheStarsAndThanked) {
    auto screen = showRate();
    choose(*screen, 2);
    auto form = panel(*screen);
    ASSERT_TRUE(form);
    auto input = Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID);
    ASSERT_TRUE(input);
    // The cast reaches the fake behind the input, whose focus and text the test sets in place of a
    // keyboard.
    auto typed = std::dynamic_pointer_cast<FakeStageText>(input->stageText());
    ASSERT_TRUE(typed);
    typed->fireFocusIn();
    EXPECT_EQ(form->getDescendantAs<TextField>("feedback.text")->text(), "") << "the hint goes on focus";
    typed->currentText = "The clips are too short";
    tap(form->getChildByName("button"));
    runFrames(5);

    EXPECT_EQ(feedbackRequests(), 1);
    EXPECT_EQ(sentField("feedback"), "The clips are too short");
    EXPECT_EQ(sentField("rate"), "2");
    // Frame 2 of the form holds the thanks. The input must be gone by then, or it would lie over
    // them.
    EXPECT_EQ(form->currentFrame(), 2);
    EXPECT_EQ(form->getDescendantAs<TextField>("thanks")->text(), text("RATE_APP_FEEDBACK_INTERSTITIAL_THANKS"));
    EXPECT_FALSE(Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID));
    EXPECT_TRUE(calls.empty()) << "the thanks stay until closed";
    // Sending the remark does not end the interstitial; the close button does, and it adds its own
    // promo action after the click on the stars.
    tap(screen->getChildByName("closeButton"));
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    EXPECT_EQ(promoActions(), (Strings{"rateAppCustom/click/2", "rateAppCustom/close"}));
}

TEST_F(RateAppCustomInterstitialTest, AFormLeftWithoutACloseTakesItsInputAlong) {
    auto screen = showRate();
    choose(*screen, 1);
    ASSERT_TRUE(Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID));
    // The game goes home over it.
    manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
    // Native inputs are held by the game object and not by the screen's children, so leaving the
    // screen has to dispose of this one explicitly.
    runFrames(30);
    EXPECT_FALSE(Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID));
}

TEST_F(RateAppCustomInterstitialTest, TheDevicesOwnReviewTakesOverWithoutStars) {
    // Set before the screen is shown, because the screen asks for the device's review as it opens.
    fakes.deviceCapabilities->review = true;
    auto screen = showRate();
    ASSERT_TRUE(screen);
    EXPECT_EQ(fakes.deviceCapabilities->actions, Strings{"review"});
    EXPECT_FALSE(screen->content()) << "no stars";
    EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"});
    // The stage keeps its colour, since this screen ends without drawing anything of its own.
    EXPECT_NE(stage->color(), InterstitialScreen::STAGE_COLOR);
    EXPECT_FALSE(history().get("rateAppCustom").isObject()) << "no display recorded";
    // The count of askings and the record of displays are separate: the first goes up here
    // although the second gets no entry.
    EXPECT_EQ(history().get("askedRateAppCount").toInt(), 1) << "asked all the same";
}

TEST_F(RateAppCustomInterstitialTest, ACloseInThePauseCancelsTheOutcome) {
    for (int stars : {2, 5}) {
        SCOPED_TRACE(stars);
        calls.clear();
        auto screen = showRate();
        // A click without a press before it is enough to choose and to start the pause.
        mouse(star(screen->content(), stars), MouseEvent::CLICK);
        tap(screen->getChildByName("closeButton"));
        // Twice the pause would be ample for the outcome to appear: the form after 2 stars, the
        // rating page after 5. Neither may come once the screen is closed.
        loop().advance(RateAppCustomInterstitial::OUTCOME_DELAY_MS * 2);
        runFrames(5);
        EXPECT_FALSE(Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID)) << "no input over the next screen";
        EXPECT_TRUE(fakes.deviceCapabilities->actions.empty()) << "no store";
        // The close has sent its signal already; a second one from the cancelled outcome would
        // move the game flow on twice.
        EXPECT_EQ(calls, Strings{"QuizController.closeInterstitial"}) << "one signal";
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
    }
}

}  // namespace
}  // namespace qx::test
