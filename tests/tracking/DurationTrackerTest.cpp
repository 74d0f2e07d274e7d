/*
 * Follows duration logs from their start in DurationTracker to the "durationLog" record that the
 * facade sends on completion. A started log is pending until its first completion, which takes it
 * out of the tracker whether or not a facade exists to send it. The start-up log has its own slot
 * and gets its type at completion, from how the player came in. Durations are exact because the
 * tests move the loop's clock by hand.
 */
#include "tracking/DurationTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "support/TrackerFixture.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

class DurationTrackerTest : public test::TrackerFixture {
protected:
    // The shared instance, the same one that a log reports to when it completes.
    DurationTracker& tracker() { return DurationTracker::instance(); }
};

TEST_F(DurationTrackerTest, ALogIsSentOnceWithItsFirstCompletionAndItsStartsPageContext) {
    const auto facade = makeFacade();
    facade->pageView("home", "welcome");
    loop().advance(1000);
    const DurationLogPtr log = tracker().startDurationTracking(DurationType::LOAD_MY_NEW_QUIZ_DATA);
    // Starting counts as the first attempt, so two increments give the expected nbAttempts of 3.
    log->incrementNumAttempts();
    log->incrementNumAttempts();
    EXPECT_EQ(tracker().numPending(), 1u);
    // The page and the wifi state both change while the log runs. The record keeps the page of the
    // start, "home", but has the wifi state and times of the completion: 1000 + 2500 = 3500 ms
    // since app start.
    facade->pageView("quiz", "home");
    fakes.networkInfo->onWifi = false;
    loop().advance(2500);
    log->completeWithFailureError(ErrorType::ERROR_LOAD_SONGS_ABORTED.id());
    loop().advance(500);
    // The tracker has already let go of the log, so this changes the log's own status but sends no
    // second record, and the extra 500 ms appear nowhere.
    log->completeWithSuccess();

    EXPECT_EQ(tracker().numPending(), 0u);
    EXPECT_EQ(texts("durationLog"),
              Texts{R"({"durationType":"load_my_new_quiz_data","status":"failure_error","duration":2500,"nbAttempts":3,)"
                    R"("errorId":20201,"timeSinceAppStart":3500,"timeSinceSessionStart":3500,"pageName":"home",)"
                    R"("pageSource":null,"wifi":false})"});
    EXPECT_EQ(log->status(), "success") << "the log itself has the last completion";
}

TEST_F(DurationTrackerTest, CompletionsGiveTheirStatusAndErrorId) {
    const auto facade = makeFacade();
    // An errorId of 0 means that the record must lack the key. A missing key also reads as 0
    // through toInt, so the has() check below is what tells the two apart. A timeout supplies its
    // own id, 20001.
    const struct {
        void (*complete)(DurationLog&);
        const char* status;
        int errorId;
    } cases[] = {
        {[](DurationLog& l) { l.completeWithSuccess(); }, "success", 0},
        {[](DurationLog& l) { l.completeWithFailureGeneral(); }, "failure_general", 0},
        {[](DurationLog& l) { l.completeWithFailureError(2032); }, "failure_error", 2032},
        {[](DurationLog& l) { l.completeWithFailureTimeout(); }, "failure_timeout", 20001},
    };
    for (const auto& c : cases) {
        // The temporary pointer lives to the end of this statement, so the log exists throughout
        // its completion.
        c.complete(*tracker().startDurationTracking(DurationType::LOAD_PARTY_HOME));
        const Value sent = records("durationLog").back();
        EXPECT_EQ(sent["status"].text(), c.status);
        EXPECT_EQ(sent.has("errorId"), c.errorId != 0) << c.status;
        EXPECT_EQ(sent["errorId"].toInt(), c.errorId);
        EXPECT_EQ(sent["nbAttempts"].toInt(), 1);
    }
}

TEST_F(DurationTrackerTest, TheStartUpLogIsTypedByHowThePlayerReachedTheGame) {
    const auto facade = makeFacade();
    // The start is set 500 ms into this second, and the comparison is in whole seconds: an account
    // made at startSeconds counts as returning, and one made at startSeconds + 1 as new.
    const std::int32_t startSeconds = START + 100;
    const struct {
        const char* name;
        bool loggedIn, direct, success;
        std::optional<std::int32_t> accountCreation;
        const char* type;
        const char* status;
    } cases[] = {
        {"signed in at start-up", true, true, true, std::nullopt, "app_startup_logged_in_to_game_ready", "success"},
        {"no player", false, true, true, std::nullopt, "app_startup_logged_out", "success"},
        {"login, account made after the start", true, false, true, startSeconds + 1,
         "log_in_to_game_ready_new_user", "success"},
        {"login, account made at the start's second", true, false, true, startSeconds,
         "log_in_to_game_ready_returning_user", "success"},
        {"failed login without a User", true, false, false, std::nullopt, "undefined", "failure_general"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loop().setEpochMs(static_cast<double>(startSeconds) * 1000.0 + 500);
        // Clears the user of the previous case. Cases without an account time thus run with no
        // User, which shows that the direct start and the logged-out types don't need one.
        game->user = nullptr;
        if (c.accountCreation) {
            game->signIn();
            game->user->creationTimestamp = *c.accountCreation;
        }
        const DurationLogPtr log = tracker().startStartupTracking();
        EXPECT_EQ(tracker().startupLog(), log);
        loop().advance(700);
        tracker().completeStartupTracking(c.loggedIn, c.direct, c.success);
        EXPECT_EQ(tracker().startupLog(), nullptr);
        const Value sent = records("durationLog").back();
        EXPECT_EQ(sent["durationType"].text(), c.type);
        EXPECT_EQ(sent["status"].text(), c.status);
        EXPECT_EQ(sent["duration"].toInt(), 700);
    }
    const std::size_t sent = records("durationLog").size();
    // Completing emptied the slot, so another call finds nothing and must neither send nor fail.
    tracker().completeStartupTracking(true, true, true);
    EXPECT_EQ(records("durationLog").size(), sent) << "no start-up log left to complete";
}

TEST_F(DurationTrackerTest, ALaterLoginReplacesTheStartUpLogWhichIsNeverSent) {
    const auto facade = makeFacade();
    const DurationLogPtr appStart = tracker().startStartupTracking();
    const DurationLogPtr login = tracker().startStartupTracking();
    // Completes the log in the slot, which is the second one. The first stays pending with an
    // empty status, hence the one log still counted.
    tracker().completeStartupTracking(false, true, true);
    EXPECT_EQ(records("durationLog").size(), 1u);
    EXPECT_EQ(login->status(), "success");
    EXPECT_EQ(appStart->status(), "");
    EXPECT_EQ(tracker().numPending(), 1u);
}

TEST_F(DurationTrackerTest, WithoutAFacadeACompletedLogIsDropped) {
    const DurationLogPtr log = tracker().startDurationTracking(DurationType::LOAD_PARTY_LEADERBOARD);
    log->completeWithSuccess();
    const auto facade = makeFacade();
    // The first completion used the log up although nobody could send it, so completing again with
    // a facade present must not send it late.
    log->completeWithSuccess();
    EXPECT_TRUE(records("durationLog").empty());
    EXPECT_EQ(tracker().numPending(), 0u);
}

TEST_F(DurationTrackerTest, ALogNeverStartedWarnsAndMeasuresNothing) {
    // The console level has to be lowered to WARN, or the expected warning would not be printed.
    Logger::init(LogLevel::WARN, LogLevel::ERROR);
    loop().advance(300);
    // Made directly instead of through the tracker, so it has no start time and no first attempt.
    // Both values stay 0 even though 300 ms have passed on the loop.
    DurationLog log(DurationType::LOAD_COLLECT_REWARD);
    log.completeWithSuccess();
    EXPECT_EQ(log.duration(), 0);
    EXPECT_EQ(log.numAttempts(), 0);
    EXPECT_EQ(console, Texts{"[Warn] - [DurationLog.complete] calling complete on a log that was not started"});
}

TEST(DurationTypeTest, TextsAreTheLowerCaseNames) {
    EXPECT_EQ(DurationType::LOAD_MY_NEW_QUIZ.toString(), "load_my_new_quiz");
    EXPECT_EQ(DurationType::QUIZ_RESULTS_SEND_FACEBOOK_CHALLENGE.toString(), "quiz_results_send_facebook_challenge");
    EXPECT_EQ(DurationType::LOAD_OTHER_USER_PROFILE.toString(), "load_other_user_profile");
    EXPECT_TRUE(DurationType::UNDEFINED == DurationType::UNDEFINED);
    EXPECT_FALSE(DurationType::UNDEFINED == DurationType::LOAD_PARTY_QUIZ);
    // Checked at compile time: outside code can't make a type from a text, so the values in use
    // are the declared constants.
    static_assert(!std::is_constructible_v<DurationType, std::string_view>, "locked");
}

}  // namespace
}  // namespace qx
