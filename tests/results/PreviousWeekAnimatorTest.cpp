/*
 * Drives the animation that closes a past week between two players, from the wheel of games won to
 * the reset of both scores. make() builds the two profile panels, the heading and the animator on
 * a stage, then a test starts the animation and moves time forward in steps. The wheel phase comes
 * about a second after the start and gives way to the button phase, by itself or at a tap; a
 * separate continue call then resets the scores and runs the completion callback. The picture
 * tests repeat the first two phases per device and check that the clips fit the stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/StagePicture.h"
#include "ui/MobileUIUtils.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/PreviousWeekAnimator.h"
#include "results/ResultFixture.h"
#include "support/FakeChatController.h"

namespace qx {
namespace {

constexpr double DAY = 86400;

class PreviousWeekAnimatorTest : public test::ResultFixture {
protected:
    // The animator over a challenge whose past week ended userWins to opponentWins.
    void make(int userWins, int opponentWins) {
        // A second call in the same test replaces the members with a new set, but does not take
        // the earlier screen off the stage.
        screen = std::make_shared<Sprite>();
        stage->addChild(screen);
        auto quiz = round({Answers{}});
        status = challenge(quiz);
        // Three days is inside the week, so a history of two weeks is counted as one; the history
        // test depends on this value.
        status->lastUpdate = NOW - 3 * DAY;
        userPanel = std::make_shared<QuizProfilePanel>();
        userPanel->initForUser(false, false, false);
        opponentPanel = std::make_shared<QuizProfilePanel>();
        opponentPanel->initForOpponent("Christopher Columbus", OPPONENT, "", false, false, false);
        screen->addChild(userPanel);
        screen->addChild(opponentPanel);
        heading = ClipLibrary::instance().create("ResultPreviousWeekEnded");
        screen->addChild(heading);
        animator = std::make_shared<PreviousWeekAnimator>(screen, presenter(quiz, status, true), userPanel,
                                                          opponentPanel, heading, userWins, opponentWins);
    }
    void tapStage() { stage->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true)); }
    static std::string text(const std::shared_ptr<TextField>& field) { return field ? field->text() : "<none>"; }
    // Gives -1 when the wheel or the named circle is missing, which matches none of the expected
    // frames and so fails the check without a null access.
    static int frameOf(const MovieClipPtr& wheel, const char* name) {
        auto c = wheel ? wheel->getDescendantAs<MovieClip>(name) : nullptr;
        return c ? c->currentFrame() : -1;
    }
    bool played(const char* sound) const {
        return std::find(sounds.played.begin(), sounds.played.end(), sound) != sounds.played.end();
    }

    test::FakeChatController chat;
    std::shared_ptr<Sprite> screen;
    PvPStatusPtr status;
    std::shared_ptr<QuizProfilePanel> userPanel;
    std::shared_ptr<QuizProfilePanel> opponentPanel;
    MovieClipPtr heading;
    std::shared_ptr<PreviousWeekAnimator> animator;
};

TEST(PreviousWeekAnimatorMath, TheWheelTargetIsThePlayersShareCut) {
    struct Case {
        int user, opponent, frame;
    };
    // The share is cut, not rounded: 2 of 3 games is 66.67 and gives 66. No games at all gives 0,
    // so the division by a zero total has to be avoided.
    for (const Case& c : std::vector<Case>{{2, 1, 66}, {1, 2, 33}, {1, 1, 50}, {0, 0, 0}, {3, 0, 100}, {0, 4, 0}})
        EXPECT_EQ(PreviousWeekAnimator::computeTargetFrame(c.user, c.opponent), c.frame) << c.user << ":" << c.opponent;
}

TEST_F(PreviousWeekAnimatorTest, TwoWeeksOfAChallengeUpdatedWithinTheWeekCountAsOne) {
    struct Case {
        std::size_t weeks;
        double lastUpdate;
        const char* shown;
    };
    // Only the pair of two weeks and a recent update is reduced to one. Eight days is outside the
    // week, a NaN date counts as not recent, and histories of one or three weeks keep their number
    // even with a recent update.
    const std::vector<Case> cases = {{2, NOW - 3 * DAY, "1"}, {2, NOW - 8 * DAY, "2"}, {2, std::nan(""), "2"},
                                     {3, NOW - 3 * DAY, "3"}, {1, NOW - 3 * DAY, "1"}};
    for (const Case& c : cases)
        EXPECT_EQ(PreviousWeekAnimator::weeksPlayedCount(c.weeks, c.lastUpdate), c.shown) << c.weeks << "/" << c.lastUpdate;
}

// The steps add up to fixed points in time: no wheel at 0.5 s, the wheel at 1.1 s, the buttons at
// 2.6 s and the loser's faded panel at 3.2 s. Changing a duration in the animator can move a phase
// across one of these points.
TEST_F(PreviousWeekAnimatorTest, TheWheelRunsAfterASecondThenTheWinnerAndTheButtons) {
    make(2, 1);
    EXPECT_EQ(animator->targetFrame(), 66);
    EXPECT_EQ(text(heading->getDescendantAs<TextField>("information.textfield")), "LAST WEEK IS OVER");
    auto done = animator->playAnimation();

    seconds(0.5);
    tapStage();
    EXPECT_FALSE(animator->wheel()) << "a tap in the first second does nothing";
    EXPECT_FALSE(done->isComplete());

    seconds(0.6);
    ASSERT_TRUE(animator->wheel());
    EXPECT_TRUE(animator->isWheelPhase());
    // The number in the wheel is the total of games, 2 + 1, while the circle below stands at the
    // player's share of 66.
    EXPECT_EQ(text(animator->wheel()->getDescendantAs<TextField>("textfield")), "3");
    EXPECT_EQ(frameOf(animator->wheel(), "yourCircle"), 66);
    EXPECT_TRUE(played(SoundBundler::SoundPieChart));
    EXPECT_TRUE(animator->weekClip() && animator->gamesPlayedHeader());

    seconds(1.5);
    EXPECT_TRUE(done->isComplete());
    EXPECT_FALSE(animator->isWheelPhase()) << "the skip tap is gone in the button phase";
    EXPECT_TRUE(animator->chatButton() && animator->statsButton());
    ASSERT_TRUE(animator->nextShareButtons());
    EXPECT_TRUE(animator->nextShareButtons()->largeButton && animator->nextShareButtons()->smallButton);
    EXPECT_EQ(text(userPanel->score()), "2");
    EXPECT_EQ(text(opponentPanel->score()), "1");
    EXPECT_TRUE(userPanel->userRing() && userPanel->userRing()->parent()) << "the ring on the player's panel";
    seconds(0.6);
    // Only the loser's panel fades; the winner's keeps full alpha.
    EXPECT_NEAR(opponentPanel->alpha(), 0.6, 1e-6);
    EXPECT_NEAR(userPanel->alpha(), 1, 1e-6);
}

TEST_F(PreviousWeekAnimatorTest, ATapDuringTheWheelShowsItsEndAndTheButtonsAtOnce) {
    make(1, 3);
    auto done = animator->playAnimation();
    seconds(1.1);
    ASSERT_TRUE(animator->isWheelPhase());
    tapStage();
    EXPECT_TRUE(done->isComplete());
    EXPECT_TRUE(animator->nextShareButtons());
    // A skip has to leave the same picture as a finished wheel, so the alpha must be full even
    // though the tap came about 0.1 s after the wheel appeared.
    EXPECT_NEAR(animator->wheel()->alpha(), 1, 1e-6);
    // The target stays the player's share even when the opponent's circle shows it: 1 of 4 games
    // is 25, not the opponent's 75.
    EXPECT_EQ(frameOf(animator->wheel(), "friendCircle"), 25) << "the opponent won: their circle shows the target";
    EXPECT_FALSE(animator->wheel()->getDescendant("friendCircleEffect")->visible());
    EXPECT_EQ(text(userPanel->score()), "1");
    EXPECT_EQ(text(opponentPanel->score()), "3");
}

TEST_F(PreviousWeekAnimatorTest, ATieHasNoWinner) {
    make(1, 1);
    animator->playAnimation();
    seconds(3);
    // Without a winner the opponent's circle stays on frame 1, the first frame of a clip, and
    // neither panel is faded.
    EXPECT_EQ(frameOf(animator->wheel(), "friendCircle"), 1);
    EXPECT_TRUE(animator->wheel()->getDescendant("yourCircleEffect")->visible());
    EXPECT_NEAR(opponentPanel->alpha(), 1, 1e-6);
    EXPECT_NEAR(userPanel->alpha(), 1, 1e-6);
    EXPECT_EQ(text(userPanel->score()), "1");
    EXPECT_EQ(text(opponentPanel->score()), "1");
}

TEST_F(PreviousWeekAnimatorTest, TheHistoryShowsTheWeeksPlayedTogether) {
    // The entries are empty objects because only their number matters here: two entries and an
    // update three days old count as one week.
    chat.statsHistory = Value::list({Value::object(), Value::object()});
    make(2, 1);
    animator->playAnimation();
    seconds(3);
    ASSERT_TRUE(animator->weeksPlayedLine());
    EXPECT_TRUE(animator->weeksPlayedLine()->visible());
    // The space after the digit is part of the check, since the digit alone would also match a
    // text that starts with 10.
    EXPECT_EQ(text(animator->weeksPlayedLine()->getDescendantAs<TextField>("weeksPlayedText")).substr(0, 2), "1 ");
}

TEST_F(PreviousWeekAnimatorTest, AFailedOrLateHistoryLeavesTheLineHidden) {
    chat.statsError = Value("SERVER_ERROR");
    make(2, 1);
    animator->playAnimation();
    seconds(3);
    ASSERT_TRUE(animator->weeksPlayedLine());
    EXPECT_FALSE(animator->weeksPlayedLine()->visible());

    // The error must be cleared before the second run, or that run would fail like the first and
    // not test a late answer.
    chat.statsError.reset();
    chat.holdStats = true;
    make(2, 1);
    animator->playAnimation();
    seconds(3);
    animator->playResetScoreAnimation();
    // Exactly one request is waiting, the one of the second run, so the answer completed next
    // belongs to the current animator.
    ASSERT_EQ(chat.statsAnswers.size(), 1u);
    chat.statsAnswers[0]->complete(Value::list({Value::object(), Value::object(), Value::object()}));
    EXPECT_FALSE(animator->weeksPlayedLine()->visible()) << "continue came before the history";
}

TEST_F(PreviousWeekAnimatorTest, ContinueResetsBothScoresAndThenRunsTheCallback) {
    make(2, 1);
    int completed = 0;
    animator->onComplete([&] { ++completed; });
    animator->playAnimation();
    seconds(3);
    animator->playResetScoreAnimation();
    EXPECT_FALSE(animator->nextShareButtons()) << "the share-and-continue clip is dropped";
    ASSERT_TRUE(animator->arrow());
    EXPECT_EQ(animator->arrow()->currentFrame(), 3);
    EXPECT_FALSE(animator->arrow()->mouseEnabled());
    EXPECT_FALSE(heading->visible());
    // At 1.2 s the reset sound has played but the callback must still wait; it has run by 3.7 s.
    seconds(1.2);
    EXPECT_TRUE(played(SoundBundler::SoundWeeklyScoreReset));
    EXPECT_EQ(completed, 0);
    seconds(2.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(text(userPanel->score()), "0");
    EXPECT_FALSE(userPanel->visible());
    animator->playResetScoreAnimation();
    // Four seconds is longer than the whole first reset, so a second run of the callback would
    // have had time to show.
    seconds(4);
    EXPECT_EQ(completed, 1) << "a second continue changes nothing";
}

// The wheel and the button phase as phones and tablets show them; with QX_SCREENSHOT_DIR set the
// pictures are also written there for review.
class PreviousWeekAnimatorPictureTest : public PreviousWeekAnimatorTest, public testing::WithParamInterface<const char*> {
protected:
    // The profile is set in the initializer list, before the body runs, so the size read here is
    // that of the device under test.
    PreviousWeekAnimatorPictureTest() : profile(GetParam()) {
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
        stage->setColor(0x20A7FC);
    }
    void render(const std::string& scene) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        test::savePicture(DisplayRenderer::renderToBitmap(*stage, w, h), std::string("previous-week-") + scene + "-" + GetParam() + ".png");
    }
    // Bounds may pass the left, right and bottom edges by one unit. A failed ASSERT leaves only
    // this helper, so the calling test goes on with its next check.
    static void expectOnStage(const DisplayObjectPtr& object, const char* what) {
        ASSERT_TRUE(object) << what;
        const auto box = object->getBounds(nullptr);
        EXPECT_GE(box.x, -1) << what;
        EXPECT_LE(box.x + box.width, UIUtils::stageWidth() + 1) << what;
        EXPECT_LE(box.y + box.height, UIUtils::stageHeight() + 1) << what;
    }
    DeviceProfileScope profile;
};

TEST_P(PreviousWeekAnimatorPictureTest, WheelAndButtons) {
    chat.statsHistory = Value::list({Value::object(), Value::object(), Value::object()});
    make(2, 1);
    // As the result screen puts them before the animation.
    for (const auto& panel : {userPanel, opponentPanel}) {
        panel->setScaleX(UIUtils::widthScaleRatio);
        panel->setScaleY(UIUtils::widthScaleRatio);
        MobileUIUtils::setUserPanelAtMiddle(*panel, panel->isSetupForLowScreen());
    }
    opponentPanel->setX(UIUtils::stageWidth() / 4);
    userPanel->setX(UIUtils::stageWidth() * 3 / 4);
    animator->playAnimation();
    // At 1.3 s the wheel is up and the buttons are not; two seconds later the button phase is
    // complete.
    seconds(1.3);
    render("wheel");
    expectOnStage(animator->wheel(), "wheel");
    seconds(2);
    render("buttons");
    expectOnStage(animator->nextShareButtons()->clip, "buttons");
    expectOnStage(animator->chatButton(), "chat");
    expectOnStage(animator->statsButton(), "stats");

    // Laid out again, the panels, drawn around their origins, stand 120 units above the wheel.
    animator->onOrientationChanged();
    const double design = UIUtils::scaleRatio;
    // The quarter points are the base, and the offsets move the panels apart: the opponent 50
    // design units to the left, the player 45 to the right, both scaled to the stage.
    EXPECT_NEAR(opponentPanel->x(), UIUtils::stageWidth() / 4.0 - 50 * design, 0.5);
    EXPECT_NEAR(userPanel->x(), UIUtils::stageWidth() * 3 / 4.0 + 45 * design, 0.5);
    for (const auto& panel : {opponentPanel, userPanel}) {
        EXPECT_NEAR(panel->y(), animator->wheel()->y() - 120 * design, 0.5);
        // The panel's drawn box.
        auto view = std::dynamic_pointer_cast<DisplayObjectContainer>(panel->getChildAt(0));
        ASSERT_TRUE(view && view->numChildren() > 0);
        expectOnStage(view->getChildAt(0), "panel");
    }
}

// The parameter both selects the device profile and ends the picture's file name, so the devices
// do not overwrite each other's pictures.
INSTANTIATE_TEST_SUITE_P(Devices, PreviousWeekAnimatorPictureTest, testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
