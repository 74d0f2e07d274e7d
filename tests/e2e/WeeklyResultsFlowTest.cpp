/*
 * Runs the weekly score reset against the local server, from the closed week's collection to the
 * wheel shown when a challenge is opened. Rounds are played by direct server calls before the app
 * starts, and both clocks are moved between them so that they fall into different weeks. The tests
 * then tap through the screens and compare the app's user object with the server's state. One test
 * fetches the week's data and opens the animation itself, while the other waits for the app to
 * offer it after sign-in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "ftue/SpecialEventScreenController.h"
#include "home/HomeScreen.h"
#include "pvp/PvPController.h"
#include "pvp/QuizController.h"
#include "results/PreviousWeekAnimator.h"
#include "results/ResultScreen.h"
#include "results/WeeklyOpponent.h"
#include "results/ResetWeeklyScoreAnimation.h"
#include "results/WeeklyResetData.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

class WeeklyResultsFlowTest : public LocalServerFixture {
protected:
    // 7 * 86400 * 1000.0 is 604,800,000 ms. The last factor makes it a double, hence the cast to
    // TimeMs where it is added to the clock.
    static constexpr double WEEK_MS = 7 * 86400 * 1000.0;

    // A player on the server before the app starts.
    void createAccount() {
        // Keeps the whole Player: call() plays rounds as this player, and its id is the key into
        // the server's state.
        me = createPlayer("ann@example.com");
    }
    // A round against the bot played on the server, every answer right at once: the bot opens it,
    // or the player picks it and the bot answers at once.
    void playAgainstBot(bool playerPicks) {
        std::vector<std::pair<std::string, std::string>> fields{{"opponentId", BOT}};
        if (playerPicks) fields.emplace_back("genreId", "102");
        const localserver::Json got = call(me, "api/v3/pvp/quiz/get/", fields);
        localserver::Json answers = localserver::Json::array();
        // The server's reply names the right answerIndex of a question, which is sent straight
        // back with an answerTime of 0. A question without that field gets index 0.
        for (const auto& question : got["quiz"]["questions"])
            answers.push_back({{"answerTime", 0}, {"answerIndex", question.value("answerIndex", 0)}});
        // The finish call takes plain text fields, so the answer list is dumped to a JSON string
        // first.
        const localserver::Json done =
            call(me, "api/v3/pvp/quiz/finish", {{"pvpId", got["pvpId"].get<std::string>()}, {"answers", answers.dump()}});
        ASSERT_FALSE(done.contains("error")) << done.dump();
    }
    // Moves both clocks a week on.
    void nextWeek() {
        loop().setEpochMs(loop().epochMs() + static_cast<TimeMs>(WEEK_MS));
        // Set from the loop's new time instead of being moved by its own step, so both clocks read
        // the same instant afterwards.
        serverClock.set(loop().epochMs());
    }
    void signIn() {
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
    }

    static inline const std::string BOT = "bot-ava";
    Player me;
};

TEST_F(WeeklyResultsFlowTest, TheClosedWeekIsCollectedAndThePowerUpsFollowTheServer) {
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signUpByEmail("weekly@example.com"));
    // This test signs up through the app and does not call createAccount, so the id for the server
    // state lookups below has to come from the profile.
    me.id = ProfileService::me()->id().value_or("");
    const auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);

    // The week's result, as the player object fetches it.
    bool fetched = false;
    ServerCallManager::instance().getWeeklyResetData()->onSuccess([&](const Value& reply) {
        user->processWeeklyResetData(reply);
        fetched = true;
    });
    // Only a successful reply sets fetched. A failed call therefore shows as this wait running
    // out, with the heard calls in the message.
    ASSERT_TRUE(until([&] { return fetched; })) << heard();
    ASSERT_TRUE(user->weeklyResetData());

    ASSERT_TRUE(currentScreenManager()->showResetWeeklyScoreAnimation());
    // Waits for the active button as well as the screen, because the next step taps that button.
    ASSERT_TRUE(until([&] {
        auto screen = current<ResetWeeklyScoreAnimation>();
        return screen && screen->buttonActive();
    })) << currentScreenName();
    ASSERT_TRUE(tap("actionButton.button"));
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/weeklyreset/collect") == 1; })) << heard();
    ASSERT_TRUE(until([&] { return current<ResetWeeklyScoreAnimation>() == nullptr; })) << "nobody beaten: it leaves";

    EXPECT_EQ(user->powerups(), serverState()["players"][me.id]["powerups"].get<int>());
    ASSERT_TRUE(user->weeklyResetData());
    EXPECT_EQ(user->lastResetWeekId(), static_cast<int>(user->weeklyResetData()->lastResetWeekId()));
    ASSERT_TRUE(serverState()["weeklyCollected"].contains(me.id)) << "the closed week is collected";
    // The week id stored as collected must be strictly below the app's lastResetWeekId; an equal
    // id fails too.
    EXPECT_LT(serverState()["weeklyCollected"][me.id].get<std::uint32_t>(), user->weeklyResetData()->lastResetWeekId());
}

// Last week the player beat the bot; this week the bot answered the player's round. Signing in,
// the app offers the closed week by itself and collects it; opening the challenge then shows that
// round first, with last week's wheel.
TEST_F(WeeklyResultsFlowTest, AfterTheWeekClosesTheAppOffersItsResultsThenTheChallengePlaysTheWheel) {
    createAccount();
    playAgainstBot(false);
    nextWeek();
    // Only the round before the clock change belongs to the closed week, which is why one game,
    // one beaten opponent and a score of 1 to 0 are expected later. This second round falls into
    // the new week and becomes the one shown first when the challenge is opened.
    playAgainstBot(true);
    // Read after both rounds, so the later before + 1 measures the collection alone. A player
    // without the field counts as 0.
    const int before = serverState()["players"][me.id].value("powerups", 0);

    // Today's daily-bonus card was collected: the closed week is the one arrival event.
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    // The dates are in seconds: with now at 1,000,000 the next reward is due at 1,003,600 and the
    // deadline is 1,090,000. The edit comes before the sign-in because the arrival events follow
    // it.
    editServerState([&](localserver::Json& state) {
        state["dailyBonus"][me.id] = localserver::Json{{"month", 0},
                                                        {"claimed", localserver::Json::array({{{"cash", 100}}})},
                                                        {"nextRewardDate", now + 3600},
                                                        {"deadline", now + 3600 + 86400},
                                                        {"hasBrokenStreak", false},
                                                        {"lastUpdateDate", now}};
    });

    signIn();
    ASSERT_TRUE(SpecialEventScreenController::instance()) << "the game makes the arrival events";
    // The sale's interstitial may come first, while the week's result is still on its way.
    ASSERT_TRUE(untilPastInterstitials([&] { return current<ResetWeeklyScoreAnimation>() != nullptr; }))
        << "the closed week is offered by itself; " << currentScreenName() << "\n" << heard();
    EXPECT_GE(answered("api/v3/pvp/weeklyreset/get"), 1);
    auto weekly = current<ResetWeeklyScoreAnimation>();
    // The single picture is a precondition for reading pictures()[0] further down, so it is waited
    // for together with the button.
    ASSERT_TRUE(until([&] { return weekly->buttonActive() && weekly->pictures().size() == 1; }))
        << weekly->beatenChallenges().size();
    EXPECT_EQ(weekly->gamesPlayed(), 1);
    ASSERT_TRUE(tap("actionButton.button"));
    ASSERT_TRUE(until([&] { return weekly->collected(); })) << heard();
    const auto user = SessionProxy::instance().currentUser();
    EXPECT_EQ(serverState()["players"][me.id].value("powerups", 0), before + 1) << "one beaten opponent";
    EXPECT_EQ(user->powerups(), before + 1) << "the count shows what the server paid";
    EXPECT_TRUE(weekly->pictures()[0]->view()->getChildByName("powerUp")->visible());
    run(500);
    // The same button has a second role once the week is collected: the first tap collected it,
    // this one leaves the screen. In the test above nobody was beaten, and one tap did both.
    ASSERT_TRUE(tap("actionButton.button"));
    ASSERT_TRUE(until([&] { return current<ResetWeeklyScoreAnimation>() == nullptr; })) << currentScreenName();
    // An absence cannot be waited for, so a fixed second passes before the check that the screen
    // has not come back.
    run(1000);
    EXPECT_FALSE(current<ResetWeeklyScoreAnimation>()) << "a collected week is not offered again";
    // Still exactly one collect call, so the second tap did not send another.
    EXPECT_EQ(answered("api/v3/pvp/weeklyreset/collect"), 1);

    QuizController::instance()->playChallengeWithUserId(BOT);
    ASSERT_TRUE(until([&] {
        auto result = current<ResultScreen>();
        return result && result->previousWeekAnimator();
    })) << "the previous round comes first, with the week change; " << currentScreenName() << "\n" << heard();
    auto result = current<ResultScreen>();
    EXPECT_EQ(result->flow(), ResultScreen::Flow::WeekChangeThenFast);
    auto animator = result->previousWeekAnimator();
    // These scores come from the round played before nextWeek: one win for the player, none for
    // the bot, which puts the wheel's target at frame 100.
    EXPECT_EQ(animator->userLastWeeklyScore(), 1);
    EXPECT_EQ(animator->opponentLastWeeklyScore(), 0);
    EXPECT_EQ(animator->targetFrame(), 100);
    // The buttons stay null until the wheel has finished, so they are waited for before
    // largeButton is clicked.
    ASSERT_TRUE(until([&] { return animator->nextShareButtons() != nullptr; })) << "the wheel ends on its buttons";
    click(animator->nextShareButtons()->largeButton);
    // Reads the screen pointer taken before the wheel: the click moves the same ResultScreen on to
    // the round's result.
    ASSERT_TRUE(until([&] { return !result->songInfoPanels().empty(); }, 10000)) << "the round's own result follows";
}

}  // namespace
}  // namespace qx::test
