/*
 * Draws the screens of the interstitial slot on three devices and checks that the content lies on
 * the stage, that a close button sits at the right edge and that artwork shows. A test opens a
 * screen through the fixture's show() or the manager, brings it to the wanted state, and hands it
 * to check(), which measures the bounds and takes the picture. The rating test also needs native
 * text input, so a fake text factory is installed for the life of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "core/util/TimeUtil.h"
#include "interstitials/InterstitialManager.h"
#include "interstitials/InterstitialsDefinition.h"
#include "interstitials/screens/ContentClipInterstitial.h"
#include "interstitials/screens/InterstitialList.h"
#include "interstitials/screens/InterstitialScreensFixture.h"
#include "interstitials/screens/Qx1Interstitial.h"
#include "interstitials/screens/RateAppCustomInterstitial.h"
#include "interstitials/screens/ThankYouInterstitialScreen.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {
namespace {

// Every screen of the slot drawn on a phone, a notched phone and a tablet: the content stays on
// the stage and clear of the close button, and shows its art. With QX_SCREENSHOT_DIR set the
// pictures are written there.
class InterstitialScreensPictureTest : public InterstitialScreensFixtureOn, public ::testing::WithParamInterface<const char*> {
protected:
    // The base and the inputs member are complete when the body runs, so the factory is in place
    // before a test can open a screen with an input.
    InterstitialScreensPictureTest() : InterstitialScreensFixtureOn(GetParam()) { IStageTextFactory::install(&inputs); }
    // The order matters: the screen is replaced and its transition played out first, then its
    // native text is disposed of, and the factory is taken out last, before the member it points
    // to is destroyed.
    ~InterstitialScreensPictureTest() override {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
        Game::disposeNativeText(RateAppCustomInterstitial::FEEDBACK_INPUT_ID);
        IStageTextFactory::install(nullptr);
    }
    // The factor 1.0 turns the integer sizes into doubles, since a braced initializer does not
    // accept the narrowing conversion.
    Rectangle whole() const { return {0, 0, stage->stageWidth() * 1.0, stage->stageHeight() * 1.0}; }
    // The content inside the stage, below the close button where there is one, and drawn.
    void check(const std::shared_ptr<InterstitialScreen>& screen, const DisplayObjectPtr& content, const std::string& name) {
        // Ends this check only, not the calling test, so a loop over several screens goes on to
        // the next one.
        ASSERT_TRUE(screen && content) << name;
        const Rectangle box = content->getBounds(stage.get());
        // One pixel of tolerance on each side absorbs rounding from the scaled layout.
        EXPECT_GE(box.x, -1) << name;
        EXPECT_GE(box.y, -1) << name;
        EXPECT_LE(box.x + box.width, stage->stageWidth() + 1) << name;
        EXPECT_LE(box.y + box.height, stage->stageHeight() + 1) << name;
        // Screens without a close button are accepted; where there is one, its right edge must
        // meet that of the stage within a pixel.
        if (auto close = screen->getChildByName("closeButton")) {
            const Rectangle cross = close->getBounds(stage.get());
            EXPECT_NEAR(cross.x + cross.width, stage->stageWidth(), 1) << name << ": the close button at the right";
        }
        // A blank or barely drawn screen yields few colours, so more than 8 is taken as a sign
        // that the art is there.
        EXPECT_GT(picture(name, box), 8u) << name << " shows little";
    }

    FakeStageTextFactory inputs;
    FakeInterstitialManager interstitials{&calls};
};

TEST_P(InterstitialScreensPictureTest, ContentScreens) {
    // Set before the screens are opened. The message is long, so a text laid out from it has to
    // prove that it still fits.
    share.twitterMessage = "Think you know music? Challenge ann on the game: https://www.quavix.invalid/profile/1234567890";
    const std::pair<const char*, const char*> screens[] = {
        {"followus", "FollowUsInterstitial"},     {"likeus", "LikeUsInterstitial"},
        {"twitter", "TwitterInterstitial"},       {"inviteFriends", "InviteFriendInterstitial"},
        {"fastGameplay", "FastGameplayInterstitial"}, {"tipRemoveTwo", "TipRemoveTwoInterstitial"},
        {"connectFacebook", "ConnectFacebookInterstitial"}};
    for (const auto& [id, displayClass] : screens) {
        auto screen = show<ContentClipInterstitial>(id, displayClass);
        // A screen that did not open is passed on as null, so check() reports it by name instead
        // of the test crashing on content().
        check(screen, screen ? screen->content() : nullptr, displayClass);
    }
}

TEST_P(InterstitialScreensPictureTest, NoticeWithTheTrialRunningAndOver) {
    // Fixes the server's time, so that the age of the stored timestamp is exact and the pictures
    // do not depend on the day of the run.
    TimeUtil::setServerTime(1700000000);
    // A negative value means that no timestamp is stored. The other lies 86,400 seconds, one day,
    // before the server time: 1700000000 - 86400 = 1699913600, so the 24 hours are used up. The
    // round without a timestamp goes first because the storage is not cleared in between.
    for (const auto& [name, stored] : {std::make_pair("Qx1Interstitial_24h", -1.0), std::make_pair("Qx1Interstitial_0h", 1700000000.0 - 86400)}) {
        if (stored > 0) fakes.storage->storeObject(Qx1Interstitial::STORAGE_KEY, Value::object({{"timestamp", stored}}));
        auto notice = std::dynamic_pointer_cast<Qx1Interstitial>(
            manager->showQX1Interstitial(Value::object({{"id", "qx1ToQx2"}, {"displayClass", "Qx1Interstitial"}})));
        runFrames(30);
        check(notice, notice ? notice->content() : nullptr, name);
        // Takes the notice off the stage, so the next round opens a new one that reads the storage
        // again.
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
    }
}

TEST_P(InterstitialScreensPictureTest, RatingChoosingFormAndThanks) {
    auto screen = show<RateAppCustomInterstitial>("rateAppCustom", "RateAppCustomInterstitial");
    ASSERT_TRUE(screen);
    auto star = [&](int n) { return screen->content()->getDescendantAs<MovieClip>("star" + std::to_string(n)); };
    // The press without the click shows the stars as marked while the choice is still open, which
    // is the state to be drawn.
    star(2)->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
    check(screen, screen->content(), "RateAppCustomInterstitial_stars");
    star(2)->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The outcome appears only after this delay; the frames that follow let the panel come in. A
    // choice of two stars leads to the feedback form.
    loop().advance(RateAppCustomInterstitial::OUTCOME_DELAY_MS);
    runFrames(20);
    auto form = screen->content()->getDescendantAs<MovieClip>("feedbackPanel");
    ASSERT_TRUE(form);
    check(screen, screen->content(), "RateAppCustomInterstitial_form");
    auto input = Game::getNativeTextById(RateAppCustomInterstitial::FEEDBACK_INPUT_ID);
    ASSERT_TRUE(input);
    // Puts the text straight into the fake field, in place of typing, so that the form has
    // something to send.
    std::dynamic_pointer_cast<FakeStageText>(input->stageText())->currentText = "More rock please";
    tap(form->getChildByName("button"));
    runFrames(5);
    // The form's second frame is the thanks, so the panel stays and only its frame changes.
    EXPECT_EQ(form->currentFrame(), 2);
    check(screen, screen->content(), "RateAppCustomInterstitial_thanks");
}

TEST_P(InterstitialScreensPictureTest, StackedTooltipsAndTheList) {
    auto thanks = show<ThankYouInterstitialScreen>("thankYou", "ThankYouInterstitialScreen");
    ASSERT_TRUE(thanks);
    // No frames run between the two messages, so the second arrives while the first is still up
    // and the tooltips have to stack.
    thanks->showSendingMessage();
    thanks->showSendMessageError();
    EXPECT_GT(picture("ThankYouInterstitialScreen_tooltips", thanks->content()->getBounds(stage.get())), 3u);

    // The list shows the records of a real rotation, which the fixture's fake does not stand in
    // for here, so one is built and filled before the list is opened.
    InterstitialManager rotation{InterstitialsDefinition::getInterstitials()};
    rotation.updateInterstitialsFromBackend(
        Json::parse(R"([{"id": "followus", "period": 0, "periodVip": 3, "priority": 3}, {"id": "likeus", "period": 0, "priority": 2},
                        {"id": "tipRemoveTwo", "period": 2, "priority": 1}, {"id": "rateAppCustom", "period": 4, "priority": 1}])").value(),
        false);
    auto list = std::dynamic_pointer_cast<InterstitialList>(manager->showInterstitials());
    runFrames(30);
    ASSERT_TRUE(list);
    // The list is flat buttons and text, so the limit is lower than the 8 colours asked of screens
    // with artwork.
    EXPECT_GT(picture("InterstitialList", whole()), 3u);
}

// These names choose the device profile and also end the picture names, so each device leaves its
// own set.
INSTANTIATE_TEST_SUITE_P(Devices, InterstitialScreensPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"));

}  // namespace
}  // namespace qx::test
