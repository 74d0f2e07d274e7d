/*
 * Plays whole party rounds through the screen controller: pregame, countdown, ten questions and
 * postgame, with the failures and pauses that can interrupt them. The helpers follow the stages of
 * a round and are called in that order: startNewRound(), loadClips(), countdownEnds(),
 * acceptStart(), then answerAfter() for each question. loadClips(), countdownEnds() and
 * answerAfter() also move virtual time on, so that what they trigger has happened when they
 * return. Results are read from the calls recorded on the fake screen, the requests sent, the
 * stored round in manager, and the current popup or screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyQuizScreenController.h"
#include "party/logic/PartyRoundFixture.h"
#include "party/logic/QuizQuestionController.h"
#include "server/IQuizController.h"
#include "support/FakePartyRoundScreen.h"
#include "support/FakeQuizController.h"
#include "support/FakeShopController.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// One party round driven by the controller on a recording screen, against the scripted server
// and clips, on virtual time.
class PartyQuizScreenControllerTest : public test::PartyRoundFixture {
protected:
    PartyQuizScreenControllerTest() {
        for (const char* name : {"PartyRoundsNotEnoughPopup"}) popups.popup(name);
        popups.screen("PartySongsScreen");
        UserFlagsController::instance().setFlag(UserFlagsController::PARTY_BUTTON_HIT);
        // Far from the next level unless a test says otherwise.
        service().processLevelAndXP(Value::object({{"level", 3}, {"levelProgress", 0.5}, {"nextLevelXP", 1000}}));
        // Cleared last, so that nothing sent during the setup is counted by a test.
        http.sent.clear();
    }
    // The controller goes first, while the screen it was given and the fixture's service, clips
    // and loop still exist.
    ~PartyQuizScreenControllerTest() override { controller.reset(); }

    // Takes the screen member as it is at this moment, so a test that wants a fresh screen assigns
    // it first. A previous controller is destroyed only after the new one has been built.
    void makeController() { controller = std::make_unique<PartyQuizScreenController>(screen); }
    // A new round of p1 with its quiz fetched.
    void startNewRound(const Value& quiz = quizObject(10, {{"7", allRight(2500)}})) {
        makeController();
        // The fetch must be out before respond() can answer it. The service reuses a preloader
        // that is still good, so a test that begins a second round may have to call
        // clearQuizPreloader() first.
        controller->initForNewQuiz(stored("p1"), {});
        respond("api/v3/party/quiz/fetch", Value::object({{"quiz", quiz}}));
    }
    void loadClips() {
        // The size is read again on each pass because a finished clip lets the next one start: the
        // list begins with two clips and grows to ten while this loop runs.
        for (std::size_t i = 0; i < songs->made.size(); ++i) {
            loop().advance(10);
            songs->made[i]->succeed();
        }
        loop().advance(10);
    }
    // The countdown ends: the start goes out and the first question comes up.
    void countdownEnds() {
        screen->countdown->complete();
        // The start request is left unanswered here; the test decides with acceptStart() or
        // refuse() when and how it ends.
        loop().advance(150);
    }
    void acceptStart(const std::string& id = "q1") {
        // Fails if no start is waiting for an answer. ASSERT leaves only this helper, so the test
        // itself goes on.
        ASSERT_TRUE(respond("api/v3/party/quiz/start", Value::object({{"quiz", Value::object({{"id", id}})}})));
    }
    // Answers the question up after ms, then waits for the next one.
    void answerAfter(int ms, bool right = true) {
        // ms is the time the player takes; the 1600 ms after the answer bring up the next
        // question. answerAfter(700) therefore uses 2300 ms in all.
        loop().advance(ms);
        screen->gameplay->answer(right);
        loop().advance(1600);
    }
    std::string popupClass() {
        auto popup = recordingPopup();
        return popup ? popup->className : std::string("none");
    }
    std::string screenClass() {
        auto current = currentScreen();
        return current ? current->className : std::string("none");
    }
    int storedAnswers() {
        CachedQuizDataPtr round = manager.getStoredQuizData("p1");
        // -1 means no stored round, or one without any performance, and so differs from a round
        // with 0 answers.
        return round && round->performance ? static_cast<int>(round->performance->answers().size()) : -1;
    }
    // Null when no popup is up and also when the popup is of another kind, so tests can use the
    // result as a yes or no.
    std::shared_ptr<TwoButtonPopup> twoButtonPopup() { return std::dynamic_pointer_cast<TwoButtonPopup>(screens->getCurrentPopUp()); }

    std::shared_ptr<test::FakePartyRoundScreen> screen = std::make_shared<test::FakePartyRoundScreen>();
    std::unique_ptr<PartyQuizScreenController> controller;
};

TEST_F(PartyQuizScreenControllerTest, ARoundGoesFromThePregameThroughTenStoredAnswersAndTheFinishToTheSongsRecap) {
    startNewRound();
    loadClips();
    EXPECT_EQ(screen->calls, (Strings{"setQuizConfig", "startPregameLoadingSound:rock", "revealPlaylist", "revealOpponents",
                                      "onSongsLoadingStart", "onSongsLoadingEnd", "showCountdown"}));
    EXPECT_EQ(requestsTo("api/v3/party/quiz/start"), 0) << "not before the countdown ends";

    countdownEnds();
    EXPECT_EQ(requestsTo("api/v3/party/quiz/start"), 1);
    EXPECT_EQ(screen->gameplay->shownQuestions, (std::vector<int>{0})) << "question 1 plays while the start is in flight";
    answerAfter(1000);
    EXPECT_EQ(storedAnswers(), -1) << "no stored round before the start is accepted";

    acceptStart();
    EXPECT_EQ(storedAnswers(), 1) << "the answers given so far are stored once the start is accepted";
    // After pass i the stored round holds i + 1 answers, which is checked from 2 to 9. The tenth
    // answer moves the round out of the place storedAnswers() reads, so it is checked separately.
    for (int i = 1; i < 10; ++i) {
        answerAfter(800);
        if (i < 9) {
            EXPECT_EQ(storedAnswers(), i + 1);
        }
    }
    EXPECT_TRUE(manager.getStoredFinishedQuizData()) << "the tenth answer moves the round to the finished ones";
    EXPECT_EQ(requestsTo("api/v3/party/quiz/finish"), 1) << "sent once the start succeeded";
    // Far from the next level: the postgame does not wait for the finish.
    EXPECT_TRUE(screen->postgame->started);
    // Completing startDone makes the controller call finish on the postgame, once. The next signal
    // then leads to the songs screen within 600 ms.
    screen->postgame->startDone->complete();
    EXPECT_EQ(screen->postgame->finishCalls, 1);
    screen->postgame->next.dispatch();
    loop().advance(600);
    EXPECT_EQ(screenClass(), "PartySongsScreen");
    // The finish still in flight replies and lets go of the round.
    EXPECT_TRUE(respond("api/v3/party/quiz/finish", Value::object({{"event", Value::object()}})));
    loop().advance(100);
}

TEST_F(PartyQuizScreenControllerTest, APossibleLevelUpHoldsThePostgameUntilTheFinishReplies) {
    // Replaces the 0.5 set in the constructor. At 0.99 the round's bonus could complete the level,
    // so the postgame must know the result before it starts.
    service().processLevelAndXP(Value::object({{"level", 3}, {"levelProgress", 0.99}, {"nextLevelXP", 1000}}));
    startNewRound();
    loadClips();
    countdownEnds();
    acceptStart();
    for (int i = 0; i < 10; ++i) answerAfter(700);
    EXPECT_FALSE(screen->postgame->started) << "the bonus may reach the next level";
    respond("api/v3/party/quiz/finish", Value::object({{"event", Value::object()}}));
    loop().advance(100);
    EXPECT_TRUE(screen->postgame->started);
}

TEST_F(PartyQuizScreenControllerTest, AFinishThatFailsShowsTheResultErrorAndThenTheList) {
    startNewRound();
    loadClips();
    countdownEnds();
    acceptStart();
    for (int i = 0; i < 10; ++i) answerAfter(700);
    // The refusal is repeated with 3000 ms in between, so that a finish sent again is refused too
    // and the popup comes up in the end.
    for (int attempt = 0; attempt < 3; ++attempt) {
        refuse("api/v3/party/quiz/finish", "INVALID_ANSWERS");
        loop().advance(3000);
    }
    EXPECT_EQ(shownPopup(), "SERVER_ERROR_POPUP_TITLE|PARTY_QUIZ_RESULT_ERROR|OK_BTN|brokenRecord");
    pressPopupButton();
    EXPECT_EQ(screenClass(), "PartyListScreen");
}

TEST_F(PartyQuizScreenControllerTest, ARefusedStartLeadsToItsPopupAndNoFurtherQuestionIsPlayed) {
    struct Case {
        const char* code;
        int tickets;
        bool shop;
        const char* then;
    };
    // Entry costs 5 tickets. With 0 the popup leads to the ticket shop; 9 are enough, so the
    // power-up shop opens instead. Declining the popup leads to the list, and a full party goes to
    // the list without being offered a shop.
    for (const Case& c : {Case{"CANT_AFFORD_ENTRY", 0, true, "ShopController.openTicketShop:party details"},
                          Case{"CANT_AFFORD_ENTRY", 9, true, "ShopController.openPowerupShop:party details"},
                          Case{"CANT_AFFORD_ENTRY", 0, false, "PartyListScreen"},
                          Case{"EVENT_FULL", 0, false, "PartyListScreen"}}) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.tickets) + (c.shop ? " shop" : ""));
        // Nine tickets let the round begin. The count under test is set only after the countdown,
        // just before the refusal.
        proxy().updateUser(Value::object({{"tickets", 9}}));
        loadParties({{"p1", party("p1", {{"ticketsToEnter", 5}})}});
        // Clears away the popup and screen of the previous case and lets 600 ms pass before the
        // new round is set up.
        screens->removePopup();
        screens->setCurrentScreen(std::make_shared<Sprite>());
        loop().advance(600);
        screen = std::make_shared<test::FakePartyRoundScreen>();
        test::FakeShopController shop;
        startNewRound();
        loadClips();
        countdownEnds();
        proxy().updateUser(Value::object({{"tickets", c.tickets}}));
        refuse("api/v3/party/quiz/start", c.code);
        loop().advance(600);
        // Taken after the refusal. The question on the screen is still answered below, and that
        // must not bring up another.
        const std::size_t shown = screen->gameplay->shownQuestions.size();
        if (std::string(c.code) == "CANT_AFFORD_ENTRY") {
            auto popup = recordingPopup();
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->className, "PartyRoundsNotEnoughPopup");
            // Completing the popup's future takes the player to a shop, failing it to the party
            // list.
            if (c.shop)
                popup->futures.future->complete();
            else
                popup->futures.future->fail();
            loop().advance(600);
            // With no shop call recorded the comparison uses an empty text, so a missing call
            // fails the check instead of reading from an empty list.
            EXPECT_EQ(c.shop ? (shop.calls.empty() ? "" : shop.calls.back()) : screenClass(), c.then);
        } else {
            EXPECT_EQ(screenClass(), "PartyListScreen");
            EXPECT_EQ(shownPopup(), "PARTY_FULL_TITLE|PARTY_FULL_DESC|OK_BTN|brokenRecord") << "the eligibility popup after the list";
        }
        answerAfter(700);
        loop().advance(3000);
        EXPECT_EQ(screen->gameplay->shownQuestions.size(), shown) << "no question after a refused start";
        controller.reset();
    }
}

TEST_F(PartyQuizScreenControllerTest, LoadingFailuresShowTheirPopupAndThenTheList) {
    // A clip that fails for good.
    startNewRound();
    // Four passes are more than the three failures after which the preloader gives up, and 1100 ms
    // is longer than the wait before a retry. Clips are reached by index because the list may grow
    // meanwhile.
    for (int attempt = 0; attempt < 4; ++attempt) {
        for (std::size_t i = 0; i < songs->made.size(); ++i) songs->made[i]->fail();
        loop().advance(1100);
    }
    EXPECT_EQ(shownPopup(), "SERVER_ERROR_POPUP_TITLE|PARTY_SONGS_LOADING_ERROR|OK_BTN|brokenRecord");
    EXPECT_TRUE(controller->stopProcessingErrors());
    pressPopupButton();
    EXPECT_EQ(screenClass(), "PartyListScreen");
    EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "showCountdown"), 0);

    // A quiz reply that cannot be read: nothing from the service, so the controller says so.
    screen = std::make_shared<test::FakePartyRoundScreen>();
    // Otherwise the service could hand the new controller the earlier preloader, and there would
    // be no fresh fetch to answer.
    service().clearQuizPreloader();
    startNewRound(Value::object({{"questions", "none"}}));
    EXPECT_EQ(shownPopup(), "SERVER_ERROR_POPUP_TITLE|SERVER_ERROR_POPUP_BODY|OK_BTN|brokenRecord");
    pressPopupButton();
    EXPECT_EQ(screenClass(), "PartyListScreen");
}

TEST_F(PartyQuizScreenControllerTest, ASlowDownloadAsksAt60sAgain30sAfterWaitingAndAbortingStopsTheDownloads) {
    startNewRound();
    // The question is due 60 s after the clips begin: not there at 59 s, there at 60.5 s. Pressing
    // noButton means waiting, so the next is due at 90.5 s: not there at 88.5 s, there at 91.5 s.
    loop().advance(59000);
    EXPECT_FALSE(twoButtonPopup());
    loop().advance(1500);
    auto asked = twoButtonPopup();
    ASSERT_TRUE(asked) << "60 s after the clips began";
    asked->clip()->getChildByName("noButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().advance(28000);
    EXPECT_FALSE(twoButtonPopup()) << "waiting";
    loop().advance(3000);
    EXPECT_TRUE(twoButtonPopup()) << "again 30 s after the wait";

    // Clips that finish close the question.
    loadClips();
    loop().advance(1000);
    EXPECT_FALSE(twoButtonPopup());
    // With the clips loaded there is nothing left to ask about, so the timer has to be off as
    // well, or the question would come back.
    EXPECT_FALSE(controller->slowDownloadTimerArmed());

    // Abort: the party details, the preloader's downloads stopped.
    screen = std::make_shared<test::FakePartyRoundScreen>();
    service().clearQuizPreloader();
    startNewRound();
    // Held here because the service lets go of the preloader on an abort, and its flag is read
    // after that.
    PartyQuizPreloaderPtr preloader = service().quizPreloader();
    ASSERT_TRUE(preloader);
    loop().advance(60500);
    ASSERT_TRUE(twoButtonPopup());
    twoButtonPopup()->clip()->getChildByName("yesButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().advance(1000);
    EXPECT_TRUE(preloader->isAborted());
    EXPECT_FALSE(service().quizPreloader());
    EXPECT_EQ(screenClass(), "PartyDetailsScreen");
}

TEST_F(PartyQuizScreenControllerTest, PausesAndPenaltiesChangeOnlyTheTimesTheyShould) {
    test::FakeQuizController quizController;
    loadParties({{"p1", party("p1", {{"shop", Value::object({{"inGameRemoveTwo", Value::object()}})}})}});
    // A resumed round: 3000 ms on its first answer only.
    const Value quiz = quizObject(10, {{"7", allRight(2500)}}, {{"id", "q9"}});
    // Two answers are stored, so play goes on at question index 2. The answer given there is the
    // first after the resume and is stored with 3000 ms added: a shown time of 1000 would be
    // stored as 4000.
    storeStartedRound(quiz, 2);
    PartyQuizPreloaderPtr preloader = service().getQuizPreloader(stored("p1"));
    ASSERT_TRUE(preloader->isStarted());
    makeController();
    controller->initForResumedQuiz(preloader);
    loadClips();
    countdownEnds();
    EXPECT_EQ(requestsTo("api/v3/party/quiz/start"), 0) << "the server started this round already";
    EXPECT_EQ(screen->gameplay->shownQuestions, (std::vector<int>{2})) << "after the answers already given";
    loop().advance(1000);
    const double firstShown = screen->gameplay->shownTime;
    screen->gameplay->answer();
    loop().advance(1600);
    ASSERT_EQ(storedAnswers(), 3);
    EXPECT_EQ(manager.getStoredQuizData("p1")->performance->answers()[2].time(), firstShown + 3000);

    // Four seconds without focus count, plus 300 ms.
    loop().advance(1000);
    // The first argument switches the pause on or off.
    quizController.pausedGame().dispatch(true, true);
    EXPECT_TRUE(controller->isPaused());
    loop().advance(4000);
    quizController.pausedGame().dispatch(false, true);
    loop().advance(50);
    const double withFocusLoss = screen->gameplay->shownTime;
    screen->gameplay->answer();
    loop().advance(1600);
    // 1000 + 4000 + 300 + 50 - 300 = 5050, so a time from 4990 to 5110 passes. The four seconds
    // away stay in the answer time.
    EXPECT_NEAR(withFocusLoss, 1000 + 4000 + 300 + 50 - 300, 60);
    EXPECT_EQ(manager.getStoredQuizData("p1")->performance->answers()[3].time(), withFocusLoss) << "no resume penalty twice";

    // Remove-two without power-ups: a popup closed within 1 s never pauses; bought ones apply.
    proxy().updateUser(Value::object({{"powerups", 0}}));
    loop().advance(500);
    // With no power-ups left this opens the shop popup, and the pause is only pending. The popup
    // closes after 500 ms; the 700 ms that follow run past the one second mark, to show that the
    // pending pause was dropped and not just late.
    screen->gameplay->removeTwo.dispatch();
    EXPECT_TRUE(controller->pendingPause());
    loop().advance(500);
    // The bought power-ups are in the user's count before the popup's future completes, so the
    // removal that follows has one to spend.
    proxy().updateUser(Value::object({{"powerups", 2}}));
    ASSERT_TRUE(test::RecordingShopPopupController::last && test::RecordingShopPopupController::last->powerupFuture);
    test::RecordingShopPopupController::last->powerupFuture->complete();
    loop().advance(700);
    EXPECT_FALSE(controller->isPaused());
    EXPECT_FALSE(controller->pendingPause());
    EXPECT_EQ(screen->gameplay->removeTwoShown, 1) << "the bought power-up removes two at once";
    // One set-up serves the whole round; neither the focus loss nor the shop popup may cause
    // another.
    EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "setupGameplayView"), 1);
}

}  // namespace
}  // namespace qx
