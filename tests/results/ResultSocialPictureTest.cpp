#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "chat/ui/InGameMessageBubble.h"
#include "chat/ui/InGameMoreMessagesBubble.h"
#include "opponents/FacebookFriend.h"
#include "platform/DeviceProfile.h"
#include "platform/display/DisplayRenderer.h"
#include "pvp/PvPStatus.h"
#include "results/FacebookRequestSender.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/UserStatusService.h"
#include "songs/bandsInTown/BandsInTownInterface.h"
#include "support/ClassNameStandIns.h"
#include "support/FakeScreenManager.h"
#include "support/FakeShareController.h"
#include "support/StagePicture.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/popups/CancelPopup.h"
#include "ResultFixture.h"

namespace qx::test {
namespace {

// The social side of the result screen on a phone and a tablet; with QX_SCREENSHOT_DIR set the
// pictures are also written there for review.
class ResultSocialPictureTest : public ResultFixture, public testing::WithParamInterface<const char*> {
protected:
    // The profile is a member and so is in place before this body runs, which lets current()
    // answer for the device named by the parameter. The stage gets its size first because the
    // overlay rectangle below is measured from it.
    ResultSocialPictureTest() : profile(GetParam()) {
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        UserStatusService::setHomeTipComplete();
        IScreenManager::install(&screens);
        screens.overlay->graphics().beginFill(0x000000, 0.5);
        screens.overlay->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
        screens.overlay->graphics().endFill();
    }
    // A test can stop at a failed assertion before it has built a screen, hence the null check.
    // The concert switch is a global that would otherwise stay on for whichever test runs next.
    ~ResultSocialPictureTest() override {
        if (screen) {
            screen->cleanUp();
            stage->removeChild(screen);
        }
        NativeApplicationBackButtonUtil::unregisterBackCallback();
        GameConstants::isBandsInTownActivated = false;
    }

    // The player has four right answers (0 to 3) and the opponent two (0 and 1), so the rows cover
    // both right, one right and both wrong.
    static std::vector<Answers> five() {
        std::vector<Answers> out(5);
        const char* titles[] = {"Blue Monday", "Heroes", "Sweet Dreams", "Take On Me", "Africa"};
        for (int i = 0; i < 5; ++i) {
            out[i].title = titles[i];
            out[i].userRight = i < 4;
            out[i].opponentRight = i < 2;
        }
        return out;
    }
    // A waiting round with a Facebook friend last met 20 days ago: the request is due.
    void showWaitingWithRequest() {
        fakes.facebook->loggedIn = true;
        auto quiz = round(five(), false);
        auto status = challenge(quiz);
        // The id fb-opp stands both here and in the friend set below, and it comes back in the
        // share call the first test expects. NOW counts seconds: 20 * 86400 takes off 1,728,000 of
        // them.
        status->initWithObject(Value::object({{"opponentName", "Chris"}, {"opponentFuid", "fb-opp"},
                                              {"lastUpdate", NOW - 20 * 86400}, {"pvpId", "pvp-1"}, {"aId", ME},
                                              {"bId", OPPONENT}, {"aGlobalScore", 3}, {"bGlobalScore", 2}}));
        status->setQuiz(quiz);
        status->setIsFriend(std::make_shared<FacebookFriend>("fb-opp"));
        screen = std::make_shared<ResultScreen>(presenter(quiz, status), Value(), false, false);
        stage->addChild(screen);
        // The request goes out during these four seconds; both callers look at the share fake
        // directly afterwards.
        seconds(4);
    }
    void render(const std::string& scene) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        test::savePicture(DisplayRenderer::renderToBitmap(*stage, w, h), std::string("result-") + scene + "-" + GetParam() + ".png");
    }

    // A finished round whose opponent sent a message, with that many unread, until the bubble
    // has come in.
    void showWithMessage(const std::string& message, int unread) {
        // Registered before the screen is built, so that the screen gets its bubble from these
        // factories while time runs. The single bubble takes the first argument as text, the other
        // takes the raw value; an empty argument list is caught before front() is called on it.
        standIns.addWithArguments<InGameMessageBubble>(IInGameMessageBubble::SINGLE, "chat", [](const std::vector<Value>& a) -> ObjectPtr {
            return std::make_shared<InGameMessageBubble>(a.empty() ? std::string() : a.front().toText());
        });
        standIns.addWithArguments<InGameMoreMessagesBubble>(IInGameMessageBubble::MORE, "chat", [](const std::vector<Value>& a) -> ObjectPtr {
            return std::make_shared<InGameMoreMessagesBubble>(a.empty() ? Value() : a.front());
        });
        auto quiz = round(five(), true, false, 120, 40, OPPONENT, message);
        // The unread count goes into the challenge, not the round. With 1 the tests below find the
        // single bubble, with 3 the one for more messages.
        screen = std::make_shared<ResultScreen>(presenter(quiz, challenge(quiz, unread)), Value(), false, false);
        stage->addChild(screen);
        seconds(3);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    DeviceProfileScope profile;
    ClassNameStandIns standIns;
    FakeScreenManager screens;
    FakeShareController share;
    std::shared_ptr<ResultScreen> screen;
};

TEST_P(ResultSocialPictureTest, AWaitingResultWithTheSendingText) {
    showWaitingWithRequest();
    // Comparing the whole list also fails on a second request.
    ASSERT_EQ(share.calls, std::vector<std::string>{"ShareController.sendChallengeRequest:fb-opp"});
    render("sending");
}

TEST_P(ResultSocialPictureTest, TheCancelConfirmation) {
    showWaitingWithRequest();
    ASSERT_TRUE(share.requestCallback);
    // The fake has kept the request's callback, so the test can play the dialog's part and report
    // a cancel.
    share.requestCallback(Value::object({{"cancel", true}}));
    seconds(1);
    render("cancel-confirmation");
}

TEST_P(ResultSocialPictureTest, RowsWithLikesAndOnTourMarks) {
    Game::Config config;
    config.stage = stage;
    Game::create(std::move(config));
    standIns.add<BandsInTownInterface>(IConcertLookup::CLASS_NAME, "bandsInTown");
    GameConstants::isBandsInTownActivated = true;
    auto answers = five();
    // Two answers share one artist, so the single New Order entry in the concert reply serves both
    // rows; the check further down takes the later one, row 3.
    answers[1].artist = answers[3].artist = "New Order";
    auto quiz = round(answers);
    screen = std::make_shared<ResultScreen>(presenter(quiz, challenge(quiz)), Value(), false, false);
    stage->addChild(screen);
    // Both ids for song-0-0, the opponent alone for song-1-0, the player alone for song-2-0; the
    // last two songs are absent from the reply.
    respond("api/v3/songs/likes/is-liking",
            Value::object({{"song-0-0", Value::list({OPPONENT, ME})}, {"song-1-0", Value::list({OPPONENT})},
                           {"song-2-0", Value::list({ME})}}));
    seconds(8);
    respond("api/v3/songs/bandsintown", Value::object({{"data", Value::object({{"New Order", Value::object({{"id", "1"}})}})}}));
    seconds(1);
    ASSERT_TRUE(screen->songInfoPanels().at(3)->child("onTour")->visible());
    render("likes");
}

TEST_P(ResultSocialPictureTest, TheMessageBubbleExpandedAndCollapsed) {
    showWithMessage("That last one was so hard, rematch tonight?", 1);
    auto bubble = std::dynamic_pointer_cast<InGameMessageBubble>(screen->inGameMessage());
    ASSERT_TRUE(bubble);
    ASSERT_TRUE(bubble->isExpanded());
    render("message-expanded");
    // Runs on top of the three seconds spent in the helper, so the full delay has passed since the
    // bubble was seen expanded.
    seconds(ResultScreen::BUBBLE_COLLAPSE_DELAY);
    ASSERT_FALSE(bubble->isExpanded());
    render("message-collapsed");
}

TEST_P(ResultSocialPictureTest, TheMoreMessagesBubbleExpandedAndCollapsed) {
    showWithMessage("Three songs in a row, you are on fire", 3);
    auto bubble = std::dynamic_pointer_cast<InGameMoreMessagesBubble>(screen->inGameMoreMessages());
    ASSERT_TRUE(bubble);
    render("more-messages-expanded");
    seconds(ResultScreen::BUBBLE_COLLAPSE_DELAY);
    ASSERT_FALSE(bubble->isExpanded());
    render("more-messages-collapsed");
}

// The generator puts the device name into the test name in place of an index. googletest accepts
// only letters, digits and underscores there, which a new device name must respect.
INSTANTIATE_TEST_SUITE_P(Devices, ResultSocialPictureTest, testing::Values("iphone", "ipad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace qx::test
