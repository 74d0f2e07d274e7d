/*
 * Drives the clock of a quiz question through the loop's simulated time and checks what counts as
 * elapsed: pauses and freezes do not, penalties do, and the question's time limit caps the total.
 * It also checks the power-ups used on a question. Using one lowers the player's local balance,
 * marks the question, and posts the use to the server, whose reply then sets the balance. Without
 * a power-up left none of that happens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyRoundFixture.h"
#include "party/logic/QuizQuestionController.h"
#include "support/FakeTrackerGameAccess.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

class QuizQuestionControllerTest : public test::PartyRoundFixture {
protected:
    QuizQuestionControllerTest() : quiz(quizOf(quizObject(10, {}, {{"id", "q1"}}))), clock(quiz) {}

    // Read afresh from the current user each time. The tests that do not set a balance start with
    // 3, so one use leaves 2.
    int balance() { return proxy().getUser()->powerups(); }

    // The clock is built from the quiz, so the quiz has to be declared first.
    PartyQuizPtr quiz;
    QuizQuestionController clock;
};

TEST_F(QuizQuestionControllerTest, TheClockStopsGrowingAtTheCapEvenAfterAPenalty) {
    clock.start();
    EXPECT_TRUE(clock.isRunning());
    loop().advance(4000);
    EXPECT_EQ(clock.elapsedTime(), 4000);
    // 4000 + 8000 ms have passed by now, 2000 more than the cap.
    loop().advance(8000);
    EXPECT_EQ(clock.elapsedTime(), 10000) << "an unanswered question reports the cap however long it runs";
    clock.addElapsedTime(300);
    EXPECT_EQ(clock.elapsedTime(), 10000) << "a penalty does not lift it past the cap";
}

TEST_F(QuizQuestionControllerTest, PausedTimeIsNotCountedAndAPenaltyDuringAPauseCountsAtOnce) {
    // The expected times add up as 1000 + 40 before the pause, 300 as a penalty during it, 200
    // after resuming, and 300 as a penalty after the stop: 1840 ms. The 5000 ms paused and the
    // 3000 ms stopped are left out.
    clock.start();
    loop().advance(1000);
    EXPECT_EQ(clock.elapsedTime(), 1000);
    loop().advance(40);
    clock.pause();  // the 40 ms since the last reading still count
    EXPECT_TRUE(clock.isPaused());
    loop().advance(5000);
    EXPECT_EQ(clock.elapsedTime(), 1040);
    clock.addElapsedTime(300);
    EXPECT_EQ(clock.elapsedTime(), 1340) << "added at once while paused";
    clock.resume();
    loop().advance(200);
    EXPECT_EQ(clock.elapsedTime(), 1540);

    clock.stop();
    loop().advance(3000);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(clock.elapsedTime(), 1540) << "a stopped clock keeps the time at which it stopped";
    clock.addElapsedTime(300);
    EXPECT_EQ(clock.elapsedTime(), 1840) << "and takes a penalty all the same";
}

TEST_F(QuizQuestionControllerTest, StartCancelsAFreezeAndCountsFromZero) {
    int freezesDone = 0;
    // The handler refers to a local counter while the clock is a fixture member that outlives it.
    // The subscription is tied to owner, which is declared after the counter and so destroyed
    // before it.
    Lifetime owner;
    clock.onFreezeDone.add([&] { ++freezesDone; }, owner);
    clock.start();
    loop().advance(500);
    // A freeze costs one power-up and pauses the clock by itself.
    clock.freeze(4000);
    EXPECT_EQ(balance(), 2);
    EXPECT_EQ(clock.powerupsUsed(), (std::vector<std::string>{"inGameFreeze"}));
    loop().advance(1000);
    EXPECT_EQ(clock.elapsedTime(), 500) << "frozen";

    clock.start();
    EXPECT_FALSE(clock.isPaused());
    EXPECT_TRUE(clock.powerupsUsed().empty()) << "a new question has used nothing";
    // The cancelled freeze had 3000 of its 4000 ms left, so these 5000 ms would show it if its end
    // were still pending.
    loop().advance(5000);
    EXPECT_EQ(clock.elapsedTime(), 5000);
    EXPECT_EQ(freezesDone, 0) << "the cancelled freeze never ends";

    // The frozen 2000 ms are not counted: the clock goes on from 5000 and reads 5100 after another
    // 100 ms.
    clock.freeze(2000);
    loop().advance(2000);
    EXPECT_EQ(freezesDone, 1);
    EXPECT_FALSE(clock.isPaused());
    loop().advance(100);
    EXPECT_EQ(clock.elapsedTime(), 5100);
}

TEST_F(QuizQuestionControllerTest, TheSpeedsterWindowShrinksAndClosesAfterThreeSeconds) {
    int closed = 0;
    Lifetime owner;
    clock.onDoubleDownTimeout.add([&] { ++closed; }, owner);
    clock.start();
    EXPECT_EQ(clock.doubleDownTimeLeft(), 0) << "no window without the speedster";
    // The flag opens a window of 3000 ms. What is left of it is given as a fraction, so 0.5 after
    // 1500 ms.
    clock.start(true);
    loop().advance(1500);
    clock.elapsedTime();
    EXPECT_DOUBLE_EQ(clock.doubleDownTimeLeft(), 0.5);
    clock.pause();
    loop().advance(5000);
    EXPECT_EQ(closed, 0) << "the window waits while paused";
    clock.resume();
    // The closing comes a full 3000 ms after resuming; the 1500 ms that ran before the pause are
    // not taken off.
    loop().advance(2999);
    EXPECT_EQ(closed, 0);
    loop().advance(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clock.doubleDownTimeLeft(), 0);
}

TEST_F(QuizQuestionControllerTest, RemoveTwoLowersTheBalanceAtOncePostsItAndTakesTheServersBalance) {
    // Not used again by name; holding it keeps the tracker alive for the whole test.
    auto tracker = std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
    clock.start();
    clock.useRemove2();
    EXPECT_EQ(balance(), 2);
    EXPECT_EQ(clock.powerupsUsed(), (std::vector<std::string>{"inGameRemoveTwo"}));
    ASSERT_EQ(requestsTo("api/v3/me/powerup/use"), 1);
    EXPECT_EQ(fieldOf("api/v3/me/powerup/use", "userId"), std::string(ME));
    const std::vector<Value> spent = tracked("economicTransaction");
    // Stops the test here if there is no record, since the next line reads the first one.
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_NE(Json::stringify(spent[0]).find("q1"), std::string::npos) << Json::stringify(spent[0]);
    // The reply is 7 although 2 are left locally, so the check can tell the server's number from
    // the local count.
    respond("api/v3/me/powerup/use", Value::object({{"powerup", 7}}));
    EXPECT_EQ(balance(), 7) << "the reply's balance is the player's";

    // A failed post only logs: the local balance stays lowered.
    clock.useRemove2();
    EXPECT_EQ(balance(), 6);
    // Neither a lost connection nor an error reply gives the power-up back.
    ASSERT_TRUE(failOffline("api/v3/me/powerup/use"));
    EXPECT_EQ(balance(), 6);
    respond("api/v3/me/powerup/use", Value::object({{"error", "SERVER_ERROR"}}));
    EXPECT_EQ(balance(), 6);
}

TEST_F(QuizQuestionControllerTest, WithoutAPowerUpLeftRemoveTwoIsNeitherMarkedTrackedNorSent) {
    auto tracker = std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
    proxy().getUser()->setPowerups(0);
    clock.start();
    clock.useRemove2();
    EXPECT_TRUE(clock.powerupsUsed().empty()) << "not marked";
    EXPECT_TRUE(tracked("economicTransaction").empty()) << "not tracked";
    EXPECT_EQ(requestsTo("api/v3/me/powerup/use"), 0);
    EXPECT_EQ(balance(), 0);
    // With one left it is all three.
    proxy().getUser()->setPowerups(1);
    clock.useRemove2();
    EXPECT_EQ(clock.powerupsUsed(), (std::vector<std::string>{"inGameRemoveTwo"}));
    EXPECT_EQ(tracked("economicTransaction").size(), 1u);
    EXPECT_EQ(requestsTo("api/v3/me/powerup/use"), 1);
}

TEST_F(QuizQuestionControllerTest, WithoutAPowerUpLeftNothingIsPosted) {
    proxy().getUser()->setPowerups(0);
    clock.start();
    // Both kinds of power-up are tried with an empty balance, and the refusal shows up in the
    // client log.
    clock.useRemove2();
    clock.freeze(1000);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(requestsTo("api/v3/me/powerup/use"), 0);
    EXPECT_FALSE(clock.isPaused()) << "a freeze that could not be paid for does not freeze";
    EXPECT_TRUE(clientLogHas("notEnoughPowerUp"));
}

}  // namespace
}  // namespace qx
