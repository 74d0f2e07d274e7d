/*
 * Drives a whole quiz screen through loading, binding a round, countdown, play zone entrance,
 * pauses, rotation and clean-up, on a phone and a tablet profile. Tests call show() first, since
 * it makes the model and the screen that makePresenter() and countBegins() use. They then bind a
 * presenter or call the screen directly, move the clock with seconds(), and read the screen's
 * state, the events it sends, the host's calls and the logged errors. Fake services stand in for
 * the game around the screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "platform/DeviceProfile.h"
#include "pvp/PvPStatus.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizRetrievingStatus.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/CountdownAnimator.h"
#include "quiz/screen/ProgressTimer.h"
#include "quiz/screen/QuizLoadingAnimator.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenFixture.h"
#include "tracking/TrackerController.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/navigation/ScreenFactory.h"
#include "quiz/RoundData.h"
#include "support/FakeGameHost.h"
#include "support/FakeQuizController.h"
#include "support/FakeTrackedModels.h"
#include "support/FakeTrackerGameAccess.h"

namespace qx::test {
namespace {

// The fixture's texts, with "{playerName}" filled in.
class NamingTranslations : public FakeTranslationManager {
public:
    // Fills in the first slot only, and only when a value was passed: "Sent by {playerName}" with
    // Alexandra becomes "Sent by Alexandra", while without the value the slot stays in the text.
    std::string getText(const std::string& key, const Value& values = {}) override {
        std::string text = FakeTranslationManager::getText(key, values);
        const std::string slot = "{playerName}";
        if (auto at = text.find(slot); at != std::string::npos && values.has("playerName"))
            text.replace(at, slot.size(), values["playerName"].text());
        return text;
    }
    // Goes through getText() above so that text fields get the name filled in too. Only the html
    // flag is passed on; the three unnamed flags have no effect here.
    void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}, bool = true,
                 bool = true, bool = false, bool html = false) override {
        FontManager::setFormatedText(field, getText(key, values), html);
    }
};

// A quiz screen as the screen manager builds it (by its registered name, with the five
// arguments of the loading entry), put on the stage of a device profile.
class QuizScreenTest : public QuizScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    QuizScreenTest() : QuizScreenFixture(GetParam()) {
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
        // The fixture's texts are copied first, then the labels this suite checks are added to the
        // copy; the fixture's own translations stay as they were.
        naming.texts = translations.texts;
        naming.texts.insert({{"NEXT_UP_LABEL", "Next up"},
                             {"SENT_BY_LABEL", "Sent by {playerName}"},
                             {"PICKED_BY_ME_LABEL", "Picked by you"}});
        UIUtils::setTranslationManager(&naming);
        // The id "me" must match the aId in show() and the creator in makePresenter(), which mark
        // the rounds as the player's own.
        user->updateWithObject(Value::object({{"id", "me"}}), false);
        SessionProxy::instance().setUser(user);
    }
    // The screen is cleaned up while the fakes below still exist, as members are destroyed only
    // after this body. The profile scopes are then released last first, an order that the vector's
    // own destruction does not promise.
    ~QuizScreenTest() override {
        if (screen && !screen->hasBeenCleanedUp) screen->cleanup();
        while (!turns.empty()) turns.pop_back();
    }

    // Builds and shows the screen; opponentPlayed says whether the opponent has answered the round.
    void show(bool practice = false, bool isNew = false) {
        model = std::make_shared<PvPModel>();
        model->opponentId = "opp";
        model->opponentName = "Alexandra";
        model->setIsPractice(practice);
        model->pvpStatus = std::make_shared<PvPStatus>();
        model->pvpStatus->initWithObject(
            Value::object({{"aId", "me"}, {"bId", "opp"}, {"pvpId", "p1"}, {"opponentName", "Alexandra"},
                           {"quiz", Value::object({{"createdBy", "opp"}, {"currentState", "secondPlayerTurn"}})}}));
        // The arguments are matched by position: model, title, a fixed false, isNew, practice. The
        // model is cast to Object first because the factory takes plain values.
        auto built = ScreenFactory::create("QuizScreen", {Value(std::static_pointer_cast<Object>(model)),
                                                          Value("Rock Classics"), Value(false), Value(isNew),
                                                          Value(practice)});
        screen = std::dynamic_pointer_cast<QuizScreen>(built);
        // A failed ASSERT leaves only show(); the calling test carries on from the next line.
        ASSERT_TRUE(screen) << "QuizScreen is registered";
        stage->addChild(screen);
    }
    // A round the opponent created and answered (or that the player created, not yet answered).
    QuizPresenterPtr makePresenter(bool opponentPlayed) {
        std::vector<Value> questions;
        for (int i = 0; i < 5; ++i) {
            const std::string tag = "q" + std::to_string(i);
            questions.push_back(opponentPlayed ? RoundData::question(tag, RoundData::answer(1000, 0))
                                               : RoundData::question(tag));
        }
        auto quiz = std::make_shared<Quiz>(
            RoundData::round(opponentPlayed ? "opp" : "me", opponentPlayed ? "secondPlayerTurn" : "init", questions));
        return std::make_shared<QuizPresenter>(quiz, model, false);
    }
    // The device turns: the stage takes the other orientation.
    void turn() {
        DeviceProfile p = DeviceProfile::current();
        std::swap(p.screenWidth, p.screenHeight);
        turns.push_back(std::make_unique<DeviceProfileScope>(p));
        stage->setSize(p.screenWidth, p.screenHeight);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        UIUtils::computeScaleRatios();
    }
    // Gives one element per matching log entry, so the size of the result is the number of times
    // the error was logged.
    std::vector<int> errorsOf(int id) const {
        std::vector<int> out;
        for (const auto& e : clientLogs.entries)
            if (e.errorId == id) out.push_back(e.errorId);
        return out;
    }
    std::vector<std::string> messagesOf(int id) const {
        std::vector<std::string> out;
        for (const auto& e : clientLogs.entries)
            if (e.errorId == id) out.push_back(e.message);
        return out;
    }
    int begins = 0;
    // Listens on the current screen only, so it has to follow show(). A test that shows several
    // screens must also set begins back to 0, as the counter is shared.
    void countBegins() {
        screen->addEventListener(QuizScreen::QUIZ_BEGIN_EVENT, [this] { ++begins; });
    }
    std::vector<std::shared_ptr<DisplayObjectContainer>> buttons() const {
        return screen->answerButtonsHelper->answerButtons();
    }

    NamingTranslations naming;
    std::shared_ptr<User> user = std::make_shared<User>();
    FakeGameHost host;
    FakeQuizController controller;
    PvPModelPtr model;
    // Keeps the turned profiles in force until the test ends; a scope local to turn() would end
    // with that call.
    std::vector<std::unique_ptr<DeviceProfileScope>> turns;
};

// The parameter is a std::string, not a const char*, so that tests can write GetParam() == "ipad"
// and compare the text instead of pointers.
INSTANTIATE_TEST_SUITE_P(Devices, QuizScreenTest, ::testing::Values("iphone", "ipad"));

TEST_P(QuizScreenTest, EnteringSetsTheStageUpForTheRoundAndLeavingCleansUp) {
    struct Case {
        bool practice;
        std::uint32_t colour;
    };
    for (const Case& c : {Case{false, 0x20A7FC}, Case{true, 0x447EFC}}) {
        SCOPED_TRACE(c.practice);
        // Switched on beforehand, so that the later check proves that showing the screen switched
        // it off.
        NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
        show(c.practice);
        // Practice changes the colour of the stage only; the screen's own bgColor is the same in
        // both cases.
        EXPECT_EQ(stage->color(), c.colour);
        EXPECT_EQ(screen->bgColor(), 0x20A7FCu);
        EXPECT_FALSE(NativeApplicationBackButtonUtil::backButtonEnabled());
        ASSERT_TRUE(screen->userPanel && screen->opponentPanel && screen->answerButtonsHelper);
        EXPECT_TRUE(screen->loadingAnimator);
        EXPECT_FALSE(screen->playlistTextfield->visible()) << "the loading animation reveals it";
        for (const auto& button : buttons()) EXPECT_FALSE(button->mouseEnabled());
        EXPECT_EQ(screen->getTrackingName(), "game play");

        // Leaving the stage is enough to trigger the clean-up; nobody calls cleanup() here.
        stage->removeChild(screen.get());
        EXPECT_TRUE(screen->hasBeenCleanedUp);
        EXPECT_EQ(screen->numChildren(), 0);
        EXPECT_FALSE(screen->userPanel || screen->loadingAnimator || screen->answerButtonsHelper || screen->presenter);
        screen->cleanup();  // again: harmless
        // Late progress reports may still arrive after the clean-up. They must neither bring back
        // released parts nor fill the log: these calls together leave a single entry 30001.
        screen->updateLoadingProgress(5, 1);
        screen->displaySongsLoader();
        screen->displayQuizDataLoader();
        screen->updateDownloadingProgress({1, 2});
        screen->updateDownloadingProgress({3, 4});
        EXPECT_EQ(errorsOf(30001).size(), 1u) << "logged once per screen";
        // Emptied so that the second case counts its own entries from zero.
        clientLogs.entries.clear();
    }
}

TEST_P(QuizScreenTest, APreviousRoundLetsTheScreenGoOnlyAfterTheRetrievingAnimationAndKeepsNoPresenter) {
    show(false, false);
    int allowed = 0;
    // Registered before setPresenter(), so an event sent too early, from inside that call, would
    // be counted and fail the check for 0.
    screen->addEventListener(IPlayQuizScreen::SCREEN_TRANSITION_ALLOWED, [&] { ++allowed; });
    screen->setPresenter(makePresenter(true), QuizRetrievingStatus::PREVIOUS_QUIZ_FOUND);
    EXPECT_FALSE(screen->presenter);
    EXPECT_EQ(allowed, 0) << "the retrieving animation is still on";
    seconds(10);
    EXPECT_EQ(allowed, 1);
}

TEST_P(QuizScreenTest, APreviousRoundOnAScreenWithoutLoadingAnimationLetsItGoAtOnce) {
    show();
    // With no animation to wait for, the event has to come from inside setPresenter(), so no time
    // passes before the check. Otherwise whoever waits for the transition would be stuck.
    stage->removeChild(screen.get());  // cleaned up: no loading animation any more
    int allowed = 0;
    screen->addEventListener(IPlayQuizScreen::SCREEN_TRANSITION_ALLOWED, [&] { ++allowed; });
    screen->setPresenter(makePresenter(true), QuizRetrievingStatus::PREVIOUS_QUIZ_FOUND);
    EXPECT_EQ(allowed, 1);
    screen->setPresenter(makePresenter(true), QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    EXPECT_FALSE(screen->presenter) << "a cleaned-up screen binds nothing";
}

TEST_P(QuizScreenTest, TheLoadingViewFollowsTheClips) {
    show(false, true);
    ASSERT_TRUE(screen->getDetailsText && screen->progressBarIndicator);
    screen->displayQuizDataLoader();
    EXPECT_TRUE(screen->getDetailsText->visible());
    // The text is visible at once but fully transparent, then fades in within 0.3 s; visible()
    // alone does not tell whether it can be seen.
    EXPECT_EQ(screen->getDetailsText->alpha(), 0);
    seconds(0.3);
    EXPECT_EQ(screen->getDetailsText->alpha(), 1);

    screen->displaySongsLoader();
    EXPECT_FALSE(screen->getDetailsText->visible()) << "the download indicator takes its place";
    EXPECT_TRUE(screen->progressBarIndicator->visible());
    EXPECT_FALSE(screen->guessSongToolTip);
    screen->updateDownloadingProgress({100, 50, 0, 0, 0});
    // Shown again by hand, because displaySongsLoader() has hidden it. This lets the next lines
    // tell the two reports apart: 4 clips (4 / 5 = 0.8) leave the text alone, the fifth hides it.
    screen->getDetailsText->setVisible(true);
    screen->updateLoadingProgress(4, 0.8);
    EXPECT_TRUE(screen->getDetailsText->visible());
    screen->updateLoadingProgress(5, 1);
    EXPECT_FALSE(screen->getDetailsText->visible()) << "every clip is in";
    EXPECT_TRUE(errorsOf(30001).empty());
}

TEST_P(QuizScreenTest, BindingTwiceStartsTheLoadingTransitionOnceAndFillsTheTopBar) {
    show(false, false);
    screen->setPresenter(makePresenter(false), QuizRetrievingStatus::REGULAR_QUIZ_FOUND);
    ASSERT_TRUE(screen->presenter);
    EXPECT_TRUE(screen->answerButtonPresenter);
    // False once the first binding has started the transition, which is what keeps a second
    // binding from starting it again.
    EXPECT_FALSE(screen->loadingAnimator->canStartTransition());
    const auto firstPresenter = screen->answerButtonPresenter;
    screen->setPresenter(makePresenter(false), QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    // The same object, not an equal one: a new button presenter would drop whatever the first had
    // set up.
    EXPECT_EQ(screen->answerButtonPresenter, firstPresenter);
    // The opponent has not played: "next up" in its score, "picked by me" on the sent-by line.
    EXPECT_EQ(screen->opponentPanel->score()->text(), "Next up");
    EXPECT_FALSE(screen->opponentPanel->score()->visible());
    EXPECT_EQ(screen->sentAnimation->getDescendantAs<TextField>("sentByText.textfield")->text(), "Picked by you");
    EXPECT_FALSE(screen->opponentScoreAnimator);

    // A later binding still refreshes the top bar: now that the opponent has answers, a score
    // animator appears and the line names the sender.
    screen->setPresenter(makePresenter(true), QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    EXPECT_TRUE(screen->opponentScoreAnimator);
    EXPECT_EQ(screen->sentAnimation->getDescendantAs<TextField>("sentByText.textfield")->text(), "Sent by Alexandra");
}

// The countdown needs two things, the round being ready and the name being revealed, and the cases
// supply them in either order. Ready first: the countdown exists but stays at step 0, so the
// listener added below hears step 1 and sees the dimming there. Name first: onQuizReady() starts
// it at once, step 1 is over before the listener is added, and the first step it can report is 2.
TEST_P(QuizScreenTest, TheCountdownWaitsForTheGateDimsTheOpponentAtTheFirstStepItHearsAndBeginsOnce) {
    struct Case {
        const char* name;
        bool readyLate;  // the name is revealed before the round is ready
        int dimStep;
    };
    for (const Case& c : {Case{"ready first", false, 1}, Case{"name first", true, 2}}) {
        SCOPED_TRACE(c.name);
        show(false, true);
        begins = 0;
        countBegins();
        screen->setPresenter(makePresenter(false), QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
        int dimmedAt = 0;
        // Long enough for the loading animation to reveal the name before the round is ready.
        if (c.readyLate) seconds(10);
        screen->onQuizReady();
        ASSERT_TRUE(screen->countdown);
        screen->countdown->secondTick.add([&](int step) {
            // Keeps the first step only. To see the dimming at the step that causes it, this
            // listener has to run after the screen's own.
            if (!dimmedAt && screen->opponentPanel->alpha() == 0.5) dimmedAt = step;
        });
        if (!c.readyLate) {
            EXPECT_EQ(screen->countdown->currentStep(), 0) << "no countdown before the name is revealed";
            EXPECT_NE(screen->opponentPanel->alpha(), 0.5);
        }
        seconds(15);
        EXPECT_EQ(begins, 1);
        EXPECT_TRUE(screen->countdownCompleted);
        EXPECT_EQ(screen->opponentPanel->alpha(), 0.5);
        EXPECT_TRUE(screen->opponentPanelDimmed);
        EXPECT_EQ(dimmedAt, c.dimStep) << "a countdown begun at once has dispatched its first step already";
        // The screen drops its countdown on completion, so a test must not reach through
        // screen->countdown after this point.
        EXPECT_FALSE(screen->countdown) << "released";
        EXPECT_EQ(screen->userPanel->score()->text(), "0");
        // Called by hand a second time; countdownCompleted is already set and no second begin
        // event may follow, or the round would start twice.
        screen->countdownComplete();
        EXPECT_EQ(begins, 1) << "exactly once";
        // The next case replaces the screen, and the fixture's destructor cleans up only the last
        // one.
        screen->cleanup();
    }
}

TEST_P(QuizScreenTest, AVipAnimationHoldsTheCountdownUntilItEnds) {
    show(false, true);
    countBegins();
    // Set before the quiz data is handed over, so that the flag is in place when the screen learns
    // about the opponent.
    host.currentUserVip = true;
    screen->setPresenter(makePresenter(true), QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    screen->updateLoadingScreenQuizData(std::nullopt, false, false);
    screen->onQuizReady();
    seconds(1.5);
    // The round is ready by now, so what still holds the countdown back is the animation. The 30 s
    // after this leave ample room for both to end.
    EXPECT_EQ(begins, 0);
    seconds(30);
    EXPECT_EQ(begins, 1);
    EXPECT_NE(screen->opponentPanel->alpha(), 0.5) << "the opponent has played: no dimming";
}

// A round that becomes ready for a dead screen cannot be played, so the screen asks the host to
// cancel and go home instead of starting a countdown. Comparing the whole message list also proves
// that the error was logged just once.
TEST_P(QuizScreenTest, ReadyAfterCleanUpEndsTheGame) {
    show();
    countBegins();
    screen->cleanup();
    screen->onQuizReady();
    EXPECT_EQ(host.calls.back(), "cancelQuizAndGoBackHome:popup");
    EXPECT_EQ(messagesOf(30000), (std::vector<std::string>{"quiz has already been cleaned up"}));
    seconds(10);
    EXPECT_EQ(begins, 0);
}

// The second dispatched flag marks a pause caused by focus. With (true, true) the timer runs on,
// (true, false) stops it, and (false, false) lets it go on from where it stopped.
TEST_P(QuizScreenTest, PausesFromTheRoundHoldTheAnswerTimerAndFocusPausesDoNot) {
    show();
    // Put in place by hand, so the test needs neither a bound round nor a countdown to have a
    // running timer.
    screen->answerTimer = std::make_shared<ProgressTimer>(10000);
    screen->answerTimer->start();
    seconds(1);
    const double before = screen->answerTimer->progress();
    controller.pausedGame().dispatch(true, true);
    seconds(1);
    EXPECT_GT(screen->answerTimer->progress(), before) << "a focus pause is ignored";
    controller.pausedGame().dispatch(true, false);
    // Read right after the pause, without letting time pass, so that it is exactly the value the
    // timer must keep.
    const double paused = screen->answerTimer->progress();
    seconds(2);
    EXPECT_DOUBLE_EQ(screen->answerTimer->progress(), paused);
    controller.pausedGame().dispatch(false, false);
    seconds(1);
    EXPECT_GT(screen->answerTimer->progress(), paused);
}

TEST_P(QuizScreenTest, TheTrackingContextNamesTheActiveRound) {
    show();
    EXPECT_FALSE(screen->getTrackingContext());
    auto game = std::make_shared<FakeTrackerGameAccess>();
    // The tracker is never handed to the screen; creating it is enough for the screen to find the
    // active round through it. A tracker without an active round still gives no context.
    TrackerController tracker(game);
    EXPECT_FALSE(screen->getTrackingContext()) << "no active challenge";
    game->activePvpStatus = std::make_shared<FakeTrackedPvPStatus>();
    game->activePvpStatus->quiz = std::make_shared<FakeTrackedQuiz>("round-7");
    auto context = screen->getTrackingContext();
    ASSERT_TRUE(context);
    // rfind from position 0 tests for a prefix: the id must start with "round-7|", whatever
    // follows. A missing id becomes "" and fails the check instead of throwing.
    EXPECT_EQ(context->gameId().value_or("").rfind("round-7|", 0), 0u);
    EXPECT_FALSE(context->tournamentId());
}

// --- Play zone

TEST_P(QuizScreenTest, TheEntranceRaisesTheButtonsFromBelowIntoTheirArrangement) {
    const bool tablet = GetParam() == "ipad";
    for (bool landscape : tablet ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
        SCOPED_TRACE(landscape);
        // Turned before show(), so the screen is built in landscape and no orientation event is
        // needed.
        if (landscape) turn();
        show();
        const double gap = tablet ? 20 * UIUtils::widthScaleRatio : 10;
        int ended = 0;
        screen->runPlayZoneEntrance([&] { ++ended; });
        EXPECT_TRUE(screen->answerButtons->visible());
        EXPECT_TRUE(screen->leaderIndicator->visible());
        for (const auto& button : buttons()) EXPECT_EQ(button->y(), QuizScreen::ENTRANCE_START_Y);
        // A rise takes 0.25 s and each button starts 0.08 s after the one before. Button 2 is
        // therefore done at 0.16 + 0.25 = 0.41 s, the moment checked here, and button 3 at 0.24 +
        // 0.25 = 0.49 s, inside the next 0.1 s.
        seconds(0.25 + 2 * 0.08);
        EXPECT_EQ(ended, 0) << "button 3 is still rising";
        seconds(0.1);
        EXPECT_EQ(ended, 1);
        const auto b = buttons();
        const double bh = b[0]->height();
        for (std::size_t i = 0; i < b.size(); ++i) {
            const Point p = screen->answerButtonRestingPosition(static_cast<int>(i));
            EXPECT_DOUBLE_EQ(b[i]->y(), p.y);
            EXPECT_DOUBLE_EQ(b[i]->x(), p.x);
        }
        // Landscape gives a grid with buttons 0 and 1 above 2 and 3; portrait gives a single
        // column. The same gap separates rows and columns.
        if (landscape) {
            EXPECT_DOUBLE_EQ(b[1]->x() - b[0]->x(), b[0]->width() + gap);
            EXPECT_DOUBLE_EQ(b[2]->y() - b[0]->y(), bh + gap);
            EXPECT_DOUBLE_EQ(b[3]->y(), b[2]->y());
        } else {
            EXPECT_DOUBLE_EQ(b[1]->y() - b[0]->y(), bh + gap);
            EXPECT_DOUBLE_EQ(b[3]->x(), b[0]->x());
        }
        // Above the power-up button, whose bottom keeps its margin; the strip just above the buttons.
        const double bottom = b[3]->y() * screen->answerButtons->scaleY() + screen->answerButtons->y() + bh;
        EXPECT_LT(bottom, screen->powerUpButton->y() + 1);
        // The bottom of the bar lies 10 above the buttons, and half a power-up button higher in
        // landscape. With the buttons at 300 and a power-up height of 80 that is 290 in portrait
        // and 250 in landscape.
        EXPECT_NEAR(screen->progressBarIndicator->y() + screen->progressBarHeight,
                    screen->answerButtons->y() - 10 - (landscape ? screen->powerUpButton->height() / 2 : 0), 0.01);
        screen->cleanup();
    }
}

TEST_P(QuizScreenTest, TurningATabletWhileTheButtonsRiseEndsTheRiseAndKeepsThePictureOnItsButton) {
    if (GetParam() != "ipad") GTEST_SKIP() << "phones do not turn";
    show();
    screen->setPresenter(makePresenter(true), QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    Question question(RoundData::question("t"), false);
    screen->answerButtonsHelper->setupForQuestion(question, 54);
    int ended = 0;
    screen->runPlayZoneEntrance([&] { ++ended; });
    // The picture becomes a child of the third button, so it rises with it and its position is
    // relative to that button.
    auto carrier = buttons()[2];
    carrier->addChild(screen->opponentProfilePhoto);
    // Well before the 0.49 s that the entrance takes, so the turn hits buttons that are still
    // moving.
    seconds(0.1);

    turn();
    OrientationChangeListener::orientationChanged().dispatch();
    // No time has passed since the dispatch: the turn itself must finish the entrance and run its
    // callback. A rise left running would pull the buttons back to the portrait positions.
    EXPECT_EQ(ended, 1) << "the entrance ended before the re-layout";
    EXPECT_FALSE(screen->entranceRunning());
    for (std::size_t i = 0; i < 4; ++i) {
        const Point p = screen->answerButtonRestingPosition(static_cast<int>(i));
        EXPECT_DOUBLE_EQ(buttons()[i]->y(), p.y) << i;
        EXPECT_LT(buttons()[i]->y(), QuizScreen::ENTRANCE_START_Y);
    }
    EXPECT_EQ(screen->opponentProfilePhoto->parent(), carrier.get());
    EXPECT_EQ(screen->opponentProfilePhoto->x(), QuizScreen::FIRST_PICTURE_X);
    EXPECT_EQ(screen->opponentProfilePhoto->y(), QuizScreen::FIRST_PICTURE_Y);
    EXPECT_DOUBLE_EQ(buttons()[1]->x() - buttons()[0]->x(), buttons()[0]->width() + 20 * UIUtils::widthScaleRatio)
        << "a grid in landscape";
    EXPECT_DOUBLE_EQ(screen->leaderIndicator->width(), UIUtils::stageWidth() / 2.0);
    // Measured in stage coordinates, so scaling is included. The button keeps a margin of 20
    // scaled units on both sides: on a stage 1024 wide with ratio 1 it runs from 20 to 1004.
    const Rectangle power = screen->powerUpButton->getChildAt(0)->getBounds(stage.get());
    EXPECT_NEAR(power.width, UIUtils::stageWidth() - 40 * UIUtils::widthScaleRatio, 1);
    EXPECT_NEAR(power.x, 20 * UIUtils::widthScaleRatio, 1);
    seconds(1);
    // The callback must not come a second time when the original end of the entrance has passed.
    EXPECT_EQ(ended, 1);
    render("quiz_screen_ipad_turned_to_landscape");
}

TEST_P(QuizScreenTest, TurningATabletDuringTheCountdownMovesIt) {
    if (GetParam() != "ipad") GTEST_SKIP() << "phones do not turn";
    show(false, true);
    screen->setPresenter(makePresenter(false), QuizRetrievingStatus::QUIZ_ALREADY_LOADED);
    // Lets the name be revealed first, so that onQuizReady() starts the countdown at once and step
    // 1 is already showing when the tablet turns.
    seconds(10);
    screen->onQuizReady();
    ASSERT_TRUE(screen->countdown);
    ASSERT_EQ(screen->countdown->currentStep(), 1);
    turn();
    OrientationChangeListener::orientationChanged().dispatch();
    ASSERT_TRUE(screen->countdown->animation());
    // The position is worked out anew from the turned stage: with a height of 768 and ratio 1 it
    // is 384 - 150 = 234.
    EXPECT_DOUBLE_EQ(screen->countdown->animation()->y(),
                     UIUtils::stageHeight() / 2.0 - 150 * UIUtils::widthScaleRatio);
    int begun = 0;
    screen->addEventListener(QuizScreen::QUIZ_BEGIN_EVENT, [&] { ++begun; });
    // Moving the countdown must neither stop nor restart it in a way that loses or doubles the
    // begin event.
    seconds(10);
    EXPECT_EQ(begun, 1);
}

}  // namespace
}  // namespace qx::test
