/*
 * Plays one player's rating from the opened interstitial to the stored remark. The test signs in a
 * new account, shows the rotation's record, taps a star, types through the native input behind the
 * form and taps the form's button. It then compares the server's state, the panel on screen and
 * the rotation's history. A counter on the quiz controller's close signal runs from before the
 * interstitial opens, so a close that comes too early shows up as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "app/Game.h"
#include "core/util/Translations.h"
#include "e2e/LocalServerFixture.h"
#include "interstitials/InterstitialManager.h"
#include "interstitials/screens/RateAppCustomInterstitial.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/textinput/NativeTextInput.h"
#include "pvp/QuizController.h"
#include "support/QtTextInputDriver.h"
#include "ui/MobileStageText.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// The rating interstitial against the local server: two stars, a typed remark, the thanks on
// screen and the remark on the server.
class RateFeedbackFlowTest : public LocalServerFixture {};

TEST_F(RateFeedbackFlowTest, TwoStarsAndATypedRemarkReachTheServerAndAreThanked) {
    // This binary keeps the screen's class by naming it.
    ASSERT_NE(typeid(RateAppCustomInterstitial).name(), nullptr);
    const std::string userId = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    InterstitialManager* rotation = InterstitialManager::instance();
    ASSERT_TRUE(rotation);
    // Declared ahead of life, so the counter that the listener writes to is destroyed after the
    // lifetime the listener is tied to.
    int closed = 0;
    Lifetime life;
    QuizController::instance()->userHasClosedInterstitial.add([&] { ++closed; }, life);

    // The slot shows the table's record of the rating.
    currentScreenManager()->showInterstitial(Value(rotation->getFrontendInterstitialById("rateAppCustom")));
    ASSERT_TRUE(until([&] { return currentScreenName() == "RateAppCustomInterstitial"; })) << currentScreenName();
    ASSERT_TRUE(tap("star2"));
    // The extra 100 carries the clock past the outcome delay, because the panel is looked up right
    // afterwards without any waiting.
    run(RateAppCustomInterstitial::OUTCOME_DELAY_MS + 100);
    auto screen = current<RateAppCustomInterstitial>();
    ASSERT_TRUE(screen);
    auto form = screen->content()->getDescendantAs<MovieClip>("feedbackPanel");
    ASSERT_TRUE(form) << "two stars ask for a remark";
    auto input = Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID);
    ASSERT_TRUE(input);
    // The cast gives null for any other kind of stage text, so it is checked together with the
    // native input before the typing dereferences both.
    auto stageText = std::dynamic_pointer_cast<MobileStageText>(input->stageText());
    ASSERT_TRUE(stageText && stageText->nativeInput());
    QtTextInputDriver::type(*stageText->nativeInput(), "More eighties songs please");
    run(100);
    ASSERT_TRUE(tap("feedbackPanel.button"));

    ASSERT_TRUE(until([&] { return serverState()["players"][userId].contains("rateFeedback"); }));
    const auto& remark = serverState()["players"][userId]["rateFeedback"];
    EXPECT_EQ(remark["feedback"], "More eighties songs please");
    EXPECT_EQ(remark["rate"], 2);
    EXPECT_EQ(form->currentFrame(), 2);
    EXPECT_EQ(form->getDescendantAs<TextField>("thanks")->text(), Translations::getText("RATE_APP_FEEDBACK_INTERSTITIAL_THANKS"));
    EXPECT_EQ(closed, 0) << "the thanks stay until the player closes them";
    EXPECT_TRUE(rotation->history().get("didRateApp").toBool());

    ASSERT_TRUE(tap("closeButton"));
    // Exactly one signal for the whole test: the count was still 0 after the thanks appeared, so
    // this one belongs to the close button.
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace qx::test
