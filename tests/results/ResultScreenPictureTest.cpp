/*
 * Draws the result screen on four device set-ups and checks where its parts lie. A typical test
 * prepares the session, builds a quiz presenter and passes it to show, which puts the screen on
 * the stage and runs four seconds so the entry can end; expectSettled then compares bounds and
 * render turns the stage into a picture. Challenges, flags and the double-coins time are set
 * before show, since the expected bottom set depends on them. The week-change test builds its
 * screen itself, because it looks at moments in the middle of the entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/display/DisplayRenderer.h"
#include "party/logic/Party.h"
#include "practice/PracticeModeData.h"
#include "platform/display/TextField.h"
#include "pvp/PvPModel.h"
#include "pvp/QuizController.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/PreviousWeekAnimator.h"
#include "results/ResultScreen.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "support/FakePartyBadgeView.h"
#include "support/FakePartyService.h"

#include "ResultFixture.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

// A device profile and the way it is held. The name joins the two, so {"ipad", true} gives
// "ipad-landscape" and {"ipad", false} gives plain "ipad"; it ends up in the picture's file name
// and, with its hyphens replaced, in the test's name.
struct Device {
    const char* profile;
    bool landscape;
    std::string name() const { return std::string(profile) + (landscape ? "-landscape" : ""); }
};

// The result screen as each device shows it once its entry has settled; with QX_SCREENSHOT_DIR set
// the pictures are also written there for review.
class ResultScreenPictureTest : public ResultFixture, public testing::WithParamInterface<Device> {
protected:
    // The profile scope is set in the initializer list, ahead of the body, so
    // DeviceProfile::current() already answers for the parameter's device. A landscape case swaps
    // the two sides: the profile's height becomes the stage's width.
    ResultScreenPictureTest() : profile(GetParam().profile) {
        const DeviceProfile& p = DeviceProfile::current();
        if (GetParam().landscape)
            useStage(p.screenHeight, p.screenWidth);
        else
            useStage(p.screenWidth, p.screenHeight);
    }
    // The screen is null when a test ended before it built one. Only the latest screen is held
    // here, so a test that shows a second one has to take the first off the stage itself.
    ~ResultScreenPictureTest() override {
        if (screen) {
            screen->cleanUp();
            stage->removeChild(screen);
        }
    }

    // Right answers fill the list from the front: five(3, 0) makes songs 0 to 2 right and 3 and 4
    // wrong for the player, and all five wrong for the opponent. The player's times rise in steps
    // of 300, from 1800 to 3000, so every row shows a different time.
    static std::vector<Answers> five(int userRight, int opponentRight) {
        std::vector<Answers> out(5);
        const char* titles[] = {"Blue Monday", "Heroes", "Sweet Dreams", "Take On Me", "Africa"};
        for (int i = 0; i < 5; ++i) {
            out[i].userRight = i < userRight;
            out[i].opponentRight = i < opponentRight;
            out[i].title = titles[i];
            out[i].userTime = 1800 + 300 * i;
        }
        return out;
    }

    // Runs four seconds after adding the screen, so the bounds read afterwards are those of the
    // resting layout and not of a clip still sliding in.
    void show(const QuizPresenterPtr& p) {
        screen = std::make_shared<ResultScreen>(p, Value(), false, false);
        stage->addChild(screen);
        seconds(4);
    }

    // Draws the whole stage at its current size, so a turned stage gives a turned picture. The
    // scene and the device make the file name: "waiting" on a landscape tablet becomes
    // "result-waiting-ipad-landscape.png".
    BitmapDataPtr render(const std::string& scene) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string("result-") + scene + "-" + GetParam().name() + ".png");
        return picture;
    }

    // The rows lie between the top and the bottom set, inside the stage.
    void expectSettled() {
        // A failed ASSERT leaves only this helper; the calling test goes on and still draws its
        // picture.
        ASSERT_TRUE(screen->bottomClip());
        const auto set = screen->bottomClip()->getBounds(nullptr);
        EXPECT_LE(set.y + set.height, UIUtils::stageHeight() + 2) << "the set is on the stage";
        const auto bottomSet = screen->bottomSet();
        // These two sets must touch the lower edge, while the others need only stay above it. On a
        // stage 1136 high, the footer's bottom has to lie between 1135 and 1138.
        if (bottomSet == ResultScreen::BottomSet::Footer || bottomSet == ResultScreen::BottomSet::Party) {
            EXPECT_GE(set.y + set.height, UIUtils::stageHeight() - 1) << "it reaches the screen's lower edge";
        }
        // Checked on phones in the waiting flow only. The list may be empty, and back() on an
        // empty vector is undefined, so that is tested first.
        if (screen->flow() == ResultScreen::Flow::Waiting && !DeviceUtil::isTablet() && !screen->songInfoPanels().empty()) {
            const auto last = screen->songInfoPanels().back()->getBounds(nullptr);
            EXPECT_NEAR(last.y + last.height, set.y, 3) << "the last row sits on the set";
        }
        if (DeviceUtil::isTablet() && screen->bottomSet() == ResultScreen::BottomSet::Footer) {
            EXPECT_NEAR(set.x + set.width / 2, UIUtils::stageWidth() / 2.0, 2) << "the footer is centred";
            EXPECT_GE(set.width, UIUtils::stageWidth()) << "and spans the stage";
            auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->bottomContent()->getChildByName("button"));
            ASSERT_TRUE(button);
            // The button may hold an inner clip that is also named "button"; if so, the drawn
            // parts are that clip's children and the loop below has to look there.
            if (auto inner = std::dynamic_pointer_cast<DisplayObjectContainer>(button->getChildByName("button"))) button = inner;
            for (int i = 0; i < button->numChildren(); ++i) {
                const auto part = button->getChildAt(i)->getBounds(nullptr);
                EXPECT_LE(part.x + part.width, UIUtils::stageWidth()) << "no part of its button runs off the stage";
            }
        }
        for (const auto& row : screen->songInfoPanels()) {
            const auto r = row->getBounds(nullptr);
            EXPECT_GE(r.y, 0);
            // Tablet rows of the waiting flow are centred on the stage.
            if (auto background = row->child("background"); background && DeviceUtil::isTablet() &&
                                                            screen->flow() == ResultScreen::Flow::Waiting) {
                const auto b = background->getBounds(nullptr);
                EXPECT_NEAR(b.x + b.width / 2, UIUtils::stageWidth() / 2.0, 2) << "centred";
            }
            if (screen->flow() == ResultScreen::Flow::Waiting) {
                EXPECT_LE(r.y + r.height, set.y + 2) << "above the set";
            }
        }
    }

    // Challenges in the session's list, on the player's turn; with a rotation, pending of them
    // wait after the current one.
    void challenges(int count, bool rotation) {
        auto make = [](int i) {
            auto status = std::make_shared<PvPStatus>();
            status->initWithObject(Value::object({{"pvpId", "p" + std::to_string(i)}, {"aId", ME},
                                                  {"bId", "o" + std::to_string(i)}, {"opponentName", "Ann"}}));
            return status;
        };
        Value list = Value::list();
        // With a rotation one challenge fewer goes into the list, because the created one below
        // completes the count. challenges(3, true) lists p0 and p1 and then creates p3;
        // challenges(6, false) lists p0 to p5. The created id uses count itself, so it can't clash
        // with a listed one.
        for (int i = 0; i + (rotation ? 1 : 0) < count; ++i) list.push(Value(std::static_pointer_cast<Object>(make(i))));
        SessionProxy::instance().setPvpStatusArray(list);
        if (rotation) quizController.updatePvpListAfterCreatingPvpStatus(make(count));
    }
    // The flags are set first and the category is worked out from them afterwards; in the other
    // order the update would still see a new player. A test that calls this resets UserCategory at
    // its end, since the category outlives the fixture's user.
    void veteran() {
        user->setFlag(UserStatusService::FLAG_FTUE_COMPLETED, Value(NOW));
        user->setFlag(UserStatusService::FLAG_VETERAN, Value(5));
        UserCategory::updateIsEarly();
    }
    void doubleCoins() {
        // Expires 725 seconds after the fixture's clock, which is 12 minutes and 5 seconds.
        user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW) + 12 * 60 + 5}}), false);
    }
    // The second argument of round says whether the opponent has played; false leaves the result
    // waiting. The challenge is built from the same quiz that the presenter gets.
    QuizPresenterPtr waiting() {
        auto quiz = round(five(3, 0), false);
        return presenter(quiz, challenge(quiz));
    }

    DeviceProfileScope profile;
    QuizController quizController;
    std::shared_ptr<ResultScreen> screen;
};

TEST_P(ResultScreenPictureTest, AWaitingResultWithTheCreateGameSet) {
    auto quiz = round(five(3, 0), false);
    show(presenter(quiz, challenge(quiz)));
    EXPECT_EQ(screen->bottomSet(), ResultScreen::BottomSet::CreateGameChallenge);
    expectSettled();
    render("waiting");
}

TEST_P(ResultScreenPictureTest, ALongTitleEndsBeforeThePlayersTimeAndInAWidenedRowKeepsItsSize) {
    auto answers = five(3, 0);
    // Twenty characters is the longest title shown without a cut, so this one takes the most room
    // a full title can ask for.
    answers[1].title = "Golden Thunderstorms";  // 20 characters: shown whole
    auto quiz = round(answers, false);
    show(presenter(quiz, challenge(quiz)));
    ASSERT_GE(screen->songInfoPanels().size(), 2u);
    const auto& row = screen->songInfoPanels()[1];
    const auto title = row->field("songName");
    const auto time = row->field("userResult");
    ASSERT_TRUE(title && time);
    EXPECT_EQ(title->text(), "Golden Thunderstorms");
    // The title's box is sized to its text from its left edge.
    EXPECT_LE(title->getBounds(nullptr).right(), time->getBounds(nullptr).x + 1) << "the title ends before the player's time";
    // Where the row is widened (a tablet in portrait), its title takes the room.
    const auto background = row->child("background");
    // Phones and narrower rows stop here, because only a row wider than 641 has the extra room
    // that lets a long title keep the size of a short one.
    if (!background || background->width() <= 641) return;
    const auto shortTitle = screen->songInfoPanels()[0]->field("songName");
    ASSERT_TRUE(shortTitle);
    EXPECT_EQ(title->getTextFormat().size, shortTitle->getTextFormat().size) << "the room beside it holds it at the titles' size";
}

TEST_P(ResultScreenPictureTest, APracticeResult) {
    // Without the completed home tip a practice round gets the single continue button, as the set
    // table in ResultScreenTest shows.
    UserStatusService::setHomeTipComplete();
    auto quiz = round(five(4, 2), true, false, 120, 40, BOT);
    auto p = presenter(quiz, challenge(quiz, 0, BOT));
    // Set before show, since the screen takes its flow and its colour from the practice mark.
    p->pvpModel()->setIsPractice(true);
    show(p);
    EXPECT_EQ(stage->color(), ResultScreen::PRACTICE_COLOR);
    expectSettled();
    const auto picture = render("practice");
    const auto set = screen->bottomClip()->getBounds(nullptr);
    // Samples a point two pixels from the left edge at half the set's height. The mask drops the
    // bits above the three colour bytes, so only the colour itself is compared.
    EXPECT_EQ(picture->getPixel(2, static_cast<int>(set.y + set.height / 2)) & 0xFFFFFF, ResultScreen::PRACTICE_COLOR)
        << "the practice colour shows beside the bottom set";
}

TEST_P(ResultScreenPictureTest, AFinishedFastFlow) {
    auto quiz = round(five(4, 2));
    show(presenter(quiz, challenge(quiz)));
    EXPECT_EQ(screen->flow(), ResultScreen::Flow::Fast);
    EXPECT_EQ(screen->bottomSet(), ResultScreen::BottomSet::Footer);
    expectSettled();
    render("fast");
}

TEST_P(ResultScreenPictureTest, AWaitingResultWithPendingChallenges) {
    // Three challenges, one of them current, leave two pending, which is enough for the
    // next-challenge set and its badge.
    challenges(3, true);
    show(waiting());
    EXPECT_EQ(screen->bottomSet(), ResultScreen::BottomSet::NextChallenge);
    ASSERT_TRUE(screen->badge());
    expectSettled();
    render("next");
}

TEST_P(ResultScreenPictureTest, AWaitingResultWithThePartySet) {
    // The party set needs a player who is no longer early and at least six challenges. With five,
    // or without the veteran flags, the create-game set would come instead.
    veteran();
    challenges(6, false);
    show(waiting());
    EXPECT_EQ(screen->bottomSet(), ResultScreen::BottomSet::Party);
    expectSettled();
    render("party");
    UserCategory::resetInstance();
}

TEST_P(ResultScreenPictureTest, APracticeResultWithTheTryAgainSet) {
    UserStatusService::setHomeTipComplete();
    // A VIP may replay the practice round, which turns the create-game set into the try-again set
    // with a price on its button.
    host.currentUserVip = true;
    auto quiz = round(five(4, 2), true, false, 120, 40, BOT);
    auto p = presenter(quiz, challenge(quiz, 0, BOT));
    p->pvpModel()->setIsPractice(true);
    show(p);
    EXPECT_EQ(screen->bottomSet(), ResultScreen::BottomSet::TryAgain);
    // Its button names the price of a practice game.
    auto price = screen->bottomContent()->getDescendantAs<TextField>("nextChallengeButton.textCoin.price");
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text(), std::to_string(PracticeModeData::practiceModePrice));
    expectSettled();
    render("tryagain");
}

TEST_P(ResultScreenPictureTest, DoubleCoinsSets) {
    doubleCoins();
    challenges(2, true);
    show(waiting());
    EXPECT_TRUE(screen->isGoldRushSet());
    expectSettled();
    render("doublecoins-next");
    // Takes the first screen down before the member is overwritten; the destructor sees only the
    // second one. The double-coins time stays set for the round that follows.
    screen->cleanUp();
    stage->removeChild(screen);

    auto quiz = round(five(4, 2));
    show(presenter(quiz, challenge(quiz)));
    EXPECT_EQ(screen->bottomSet(), ResultScreen::BottomSet::Footer);
    EXPECT_TRUE(screen->isGoldRushSet());
    expectSettled();
    render("doublecoins-footer");
}

// A previous round that opened the week: the week-change wheel, then its buttons. Both panels,
// the wheel and the buttons lie on the stage, the panels clear of the wheel.
TEST_P(ResultScreenPictureTest, TheWeekChangeWheelAndButtons) {
    // The week change needs this flag, a first weekly win and more than one win over all time:
    // here the weekly score is 1 to 0 and the all-time score 2 to 0. The scores of the closed
    // week, 2 to 1, travel in the last-played fields.
    user->setFlag("shouldShowWeeklyMatchup", Value(true));
    auto quiz = round(five(4, 2));
    auto status = challenge(quiz);
    status->initWithObject(Value::object({{"pvpId", "pvp-1"}, {"aId", ME}, {"bId", OPPONENT},
                                          {"aWeeklyScore", 1}, {"bWeeklyScore", 0},
                                          {"aLastPlayedWeeklyScore", 2}, {"bLastPlayedWeeklyScore", 1},
                                          {"aGlobalScore", 2}, {"bGlobalScore", 0},
                                          {"opponentName", "Christopher Columbus"}, {"trackingId", "track-1"}}));
    status->setQuiz(quiz);
    // Not built through show, which would run four seconds and miss the wheel.
    screen = std::make_shared<ResultScreen>(presenter(quiz, status, true), Value(), false, false);
    stage->addChild(screen);
    auto animator = screen->previousWeekAnimator();
    ASSERT_TRUE(animator);
    // The panels' boxes (their drawn backgrounds) lie on the stage and clear of the wheel's disc.
    auto expectLaidOut = [&](const char* phase) {
        ASSERT_TRUE(animator->wheel()) << phase;
        auto disc = animator->wheel()->getDescendant("friendCircle");
        ASSERT_TRUE(disc);
        const auto wheel = disc->getBounds(nullptr);
        for (const auto& panel : {screen->opponentPanel(), screen->userPanel()}) {
            auto view = std::dynamic_pointer_cast<DisplayObjectContainer>(panel->getChildAt(0));
            ASSERT_TRUE(view && view->numChildren() > 0);
            const auto box = view->getChildAt(0)->getBounds(nullptr);
            EXPECT_GE(box.x, -1) << phase;
            EXPECT_LE(box.x + box.width, UIUtils::stageWidth() + 1) << phase;
            // A panel is clear if it ends within the disc's first tenth, starts within its last
            // tenth or lies above it. For a disc from 200 to 500 that means ending by 230,
            // starting from 470, or a lower edge no more than 2 units below the disc's top.
            const bool clear = box.x + box.width <= wheel.x + wheel.width * 0.1 ||
                               box.x >= wheel.x + wheel.width * 0.9 || box.y + box.height <= wheel.y + 2;
            EXPECT_TRUE(clear) << phase << ": a panel lies behind the wheel " << box.x << "+" << box.width
                               << " wheel " << wheel.x << "+" << wheel.width;
        }
    };
    // At 1.7 seconds the wheel is showing; another 2.5 seconds bring the buttons. A change in the
    // animation's timing has to be followed here.
    seconds(1.7);
    render("week-wheel");
    expectLaidOut("wheel");
    seconds(2.5);
    render("week-buttons");
    expectLaidOut("buttons");
    ASSERT_TRUE(animator->nextShareButtons());
    const auto buttons = animator->nextShareButtons()->clip->getBounds(nullptr);
    EXPECT_LE(buttons.y + buttons.height, UIUtils::stageHeight() + 1);
    if (!DeviceUtil::isTablet()) return;
    // Tablets widen the buttons' backgrounds, not their labels: the share button a quarter of
    // the stage, the continue button the rest but 30 units.
    const auto& final = *animator->nextShareButtons();
    EXPECT_EQ(final.largeButton->scaleX(), final.largeButton->scaleY()) << "the label keeps its proportions";
    EXPECT_NEAR(final.smallButton->getBounds(nullptr).width, UIUtils::stageWidth() / 4.0, 1);
    // Measures from the small button's left edge to the large button's right edge, gap included,
    // so it also proves that the share button stands on the left.
    EXPECT_NEAR(final.largeButton->getBounds(nullptr).x + final.largeButton->getBounds(nullptr).width -
                    final.smallButton->getBounds(nullptr).x,
                UIUtils::stageWidth() - 30, 1);
    // A turned tablet lays everything out again.
    turnStage(UIUtils::stageHeight(), UIUtils::stageWidth());
    screen->onOrientationChanged();
    render("week-turned");
    expectLaidOut("turned");
    const auto wheel = animator->wheel()->getBounds(nullptr);
    EXPECT_LE(wheel.y + wheel.height, UIUtils::stageHeight());
}

INSTANTIATE_TEST_SUITE_P(Devices, ResultScreenPictureTest,
                         testing::Values(Device{"iphone", false}, Device{"iphone-notch", false}, Device{"ipad", false},
                                         Device{"ipad", true}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "iphone-notch" becomes "iphone_notch".
                             std::string n = info.param.name();
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace qx::test
