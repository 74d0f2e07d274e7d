#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "party/logic/MyQuizAnswers.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/logic/QuizQuestionController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PartySongsScreen.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/PostgameView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "quiz/screen/QuizScreen.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"

namespace qx::test {
namespace {

// No tap until the answer timer has ended, then one at LATE_TAP_MS.
constexpr int AFTER_THE_TIMER = -1;
constexpr TimeMs LATE_TAP_MS = 12000;
// When the player taps, after the question's clip started, on the app's clock.
constexpr std::array<int, 5> TAPS = {800, 2500, 6000, AFTER_THE_TIMER, 800};
// What a round keeps of them: less the 300 ms correction, to the nearest 100 ms.
constexpr std::array<int, 5> KEPT = {500, 2200, 5700, 11700, 500};
// Five right answers at those times, the streak bonus growing: 3600, 2503 + 400, 1407 + 400,
// 859 + 800 and 2 x 3600 + 800.
constexpr int ROUND_SCORE = 17969;

// Answers at known moments after each clip's start, on the app's clock, in a challenge, a
// practice game and a party round against the local server: the time the screens show, the
// app sends and the server keeps, and the score, follow the taps; a timer that runs out leaves
// the question waiting for the answer, which then moves the round on.
class AnswerTimesFlowTest : public LocalServerFixture {
protected:
    void SetUp() override { me = createPlayer("ann@example.com"); }

    void signIn() {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        standIns().screen("NewChallengeDetailsScreen");
        SongPlayerManager::install(songs.get());
    }
    // Runs the app, the network going on, up to that moment of its clock, exactly.
    void runTo(TimeMs at) {
        until([&] { return loop().now() + 17 >= at; }, static_cast<double>(at - loop().now()) + 100);
        if (loop().now() < at) loop().advance(at - loop().now());
    }
    // Plays the followed round on the quiz screen with the right answer at the moments of TAPS;
    // keeps what the question's record shows after each answer.
    void playTheRoundAtTheTaps() {
        ASSERT_TRUE(until([&] { return !driver->heard.empty(); })) << "the clips come from the local server";
        for (std::size_t q = 0; q < TAPS.size(); ++q) {
            ASSERT_TRUE(until([&] { return driver->playStarts.size() > q; }, 20000)) << "question " << q;
            const TimeMs start = driver->playStarts[q];
            TimeMs tap = start + TAPS[q];
            if (TAPS[q] == AFTER_THE_TIMER) {
                ASSERT_TRUE(until([&] { return driver->screen->pickAnAnswerShown; }, 12000)) << "the prompt";
                const auto shown = static_cast<double>(loop().now() - start);
                EXPECT_GE(shown, QuizScreen::ANSWER_TIME_MS) << "the timer's window runs from the buttons at rest";
                EXPECT_LT(shown, QuizScreen::ANSWER_TIME_MS + 1000);
                tap = start + LATE_TAP_MS;
                runTo(tap);
                EXPECT_EQ(driver->presenter->currentQuestionIndex, static_cast<int>(q)) << "the question waits";
                EXPECT_EQ(driver->playStarts.size(), q + 1);
            } else {
                runTo(tap);
            }
            driver->tapAnswer(driver->rightButton(), 200);
            auto score = driver->screen->currentRecord ? driver->screen->currentRecord->getDescendantAs<TextField>("score")
                                                       : nullptr;
            records.push_back(score ? score->text() : "<none>");
        }
    }
    // The result screen's answer times of the player, by question.
    std::vector<std::string> resultTimes() {
        std::vector<std::string> out;
        std::shared_ptr<ResultScreen> result;
        if (!until([&] {
                result = current<ResultScreen>();
                return result && result->songInfoPanels().size() == TAPS.size();
            }, 60000))
            return {"<no result rows>"};
        for (const auto& row : result->songInfoPanels()) {
            auto field = row ? row->field("userResult") : nullptr;
            out.push_back(field ? field->text() : "<none>");
        }
        return out;
    }
    static std::vector<int> timesOf(const localserver::Json& answers, const char* key) {
        std::vector<int> out;
        for (const localserver::Json& answer : answers) out.push_back(answer.value(key, -2));
        return out;
    }
    static std::vector<int> kept() { return {KEPT.begin(), KEPT.end()}; }
    // Checks the times of the round the player played as the app holds them, shows and sent.
    void expectTheAppsTimes(const localserver::Json& sent) {
        std::vector<int> held;
        for (const QuestionPtr& question : driver->presenter->quizModel()->getQuestions())
            held.push_back(question->getUserAnswerTime());
        EXPECT_EQ(held, kept());
        std::vector<std::string> onRecords, onResult;
        for (int ms : KEPT) {
            onRecords.push_back(QuizScreen::formatAnswerTime(ms));
            onResult.push_back(SongResultInfoContainer::formatAnswerTime(ms));
        }
        EXPECT_EQ(records, onRecords) << "the question's record after each answer";
        EXPECT_EQ(resultTimes(), onResult);
        EXPECT_EQ(timesOf(sent, "answerTime"), kept()) << sent.dump();
        EXPECT_EQ(driver->presenter->currentScore, ROUND_SCORE);
    }

    Player me;
    std::vector<std::string> records;
};

TEST_F(AnswerTimesFlowTest, AChallengeRoundKeepsTheTimesOfTheTapsAndScoresThem) {
    const localserver::Json opened = call(me, "api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_TRUE(opened.contains("quiz")) << opened.dump();
    const std::string pvpId = opened["pvpId"];
    ASSERT_NO_FATAL_FAILURE(signIn());
    QuizController::instance()->playChallengeWithUserId("bot-ava");
    ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; })) << currentScreenName();
    current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_NO_FATAL_FAILURE(playTheRoundAtTheTaps());
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/finish") == 1; }));

    const localserver::Json& results = serverState()["results"];
    ASSERT_EQ(results.size(), 1u);
    expectTheAppsTimes(results[0]["answers"]);
    localserver::Json stored = localserver::Json::array();
    for (const localserver::Json& question : serverState()["challenges"][pvpId]["rounds"].back()["quiz"]["questions"])
        stored.push_back(question.value("secondUserAnswer", localserver::Json::object()));
    EXPECT_EQ(timesOf(stored, "answerTime"), kept()) << "the round the server keeps";
    EXPECT_EQ(results[0]["score"], ROUND_SCORE) << "scored by the server as by the app";
}

TEST_F(AnswerTimesFlowTest, APracticeRoundKeepsTheTimesOfTheTapsAndScoresThem) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    QuizController::instance()->playPracticeMode("102");
    ASSERT_NO_FATAL_FAILURE(followPracticeRound());
    ASSERT_NO_FATAL_FAILURE(playTheRoundAtTheTaps());
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/bots/finish") == 1; }));

    const localserver::Json& results = serverState()["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["kind"], "practice");
    expectTheAppsTimes(results[0]["answers"]);
    EXPECT_EQ(results[0]["score"], ROUND_SCORE);
}

// A party round of ten questions: its clock stops at 10 s, so a late answer keeps 9.7 s.
TEST_F(AnswerTimesFlowTest, APartyRoundKeepsTheTimesOfTheTapsAndScoresThem) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
    for (const char* name : {"PartyListScreen", "PartyDetailsScreen", "PartyFTUEScreen"})
        if (!ClassName::isRegistered(name)) standIns().screen(name);
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return current<PartyQuizScreen>() != nullptr; }));
    const std::shared_ptr<PartyQuizScreen> screen = current<PartyQuizScreen>();
    const auto controller = [] {
        PartyManager* manager = PartyManager::installed();
        return manager ? manager->roundController() : nullptr;
    };
    const std::vector<int> taps = {800, 2500, 6000, AFTER_THE_TIMER, 800, 800, 800, 800, 800, 800};
    const std::vector<int> expected = {500, 2200, 5700, 9700, 500, 500, 500, 500, 500, 500};
    // 100 points within 500 ms, one less a whole 100 ms after, at least 50.
    const std::vector<int> points = {100, 83, 50, 50, 100, 100, 100, 100, 100, 100};
    for (std::size_t q = 0; q < taps.size(); ++q) {
        QuizQuestionController* clock = nullptr;
        ASSERT_TRUE(until([&] {
            auto round = controller();
            clock = round ? round->questionClock() : nullptr;
            return round && round->playthrough() && round->playthrough()->getCurrentQuestionIndex() == static_cast<int>(q) &&
                   clock && clock->isRunning() && round->playthrough()->myQuizAnswers()->answers().size() == q;
        }, 30000)) << "question " << q;
        const TimeMs start = loop().now() - clock->elapsedTime();
        if (taps[q] == AFTER_THE_TIMER) {
            runTo(start + QuizQuestionController::MAX_TIME + 500);
            EXPECT_EQ(clock->elapsedTime(), QuizQuestionController::MAX_TIME);
            runTo(start + LATE_TAP_MS);
            EXPECT_EQ(controller()->playthrough()->myQuizAnswers()->answers().size(), q) << "the question waits";
        } else {
            runTo(start + taps[q]);
        }
        ASSERT_TRUE(screen->gameplayView()->listeningForPresses()) << "question " << q << " at " << loop().now() - start;
        const DisplayObjectPtr button = screen->gameplayView()->answerButton(screen->gameplayView()->correctIndex());
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_UP));
    }
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/finish") == 1; }, 60000));

    std::vector<int> held, scored;
    for (const PartyAnswer& answer : controller()->playthrough()->myQuizAnswers()->answers()) {
        held.push_back(static_cast<int>(answer.time()));
        scored.push_back(answer.score());
    }
    EXPECT_EQ(held, expected);
    EXPECT_EQ(scored, points);
    const localserver::Json& rounds = serverState()["partyRounds"];
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(timesOf(rounds.begin().value()["answers"], "time"), expected) << "the round the server keeps";

    // The songs of the round, after the postgame, show the same times.
    ASSERT_TRUE(until([&] { return screen->postgameView() && screen->postgameView()->footerShownCount() > 0; }, 60000));
    const MovieClipPtr& footer = screen->postgameView()->footer();
    ASSERT_TRUE(footer && footer->getChildByName("nextButton"));
    footer->getChildByName("nextButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return current<PartySongsScreen>() != nullptr; }));
    std::vector<std::string> shown, wanted;
    for (const auto& row : current<PartySongsScreen>()->rows()) {
        auto field = row ? row->sprite()->getDescendantAs<TextField>("answerTime") : nullptr;
        shown.push_back(field ? field->text() : "<none>");
    }
    for (int ms : expected) wanted.push_back(PartyViewTextUtils::getAnswerTimeText(ms));
    EXPECT_EQ(shown, wanted);
}

// A right answer long after the timer ran out (49 s into a clip of 6 s, which caps no time) is
// right on the question's record, keeps its time in the app, in what it sends and on the server,
// and scores by the curve there and in the app alike: nothing for its time past 20 s, the streak
// bonus of the question after it. The result screen marks by points, as it shows them.
TEST_F(AnswerTimesFlowTest, ARightAnswerLongAfterTheTimerIsJudgedAlikeEverywhere) {
    constexpr TimeMs VERY_LATE_MS = 49000;
    const localserver::Json opened = call(me, "api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_TRUE(opened.contains("quiz")) << opened.dump();
    ASSERT_NO_FATAL_FAILURE(signIn());
    QuizController::instance()->playChallengeWithUserId("bot-ava");
    ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; })) << currentScreenName();
    current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);
    ASSERT_NO_FATAL_FAILURE(followChallengeRound());
    ASSERT_TRUE(until([&] { return !driver->heard.empty(); }));
    std::vector<std::string> frames;
    for (std::size_t q = 0; q < 5; ++q) {
        ASSERT_TRUE(until([&] { return driver->playStarts.size() > q; }, 20000)) << "question " << q;
        const TimeMs start = driver->playStarts[q];
        runTo(start + (q == 0 ? VERY_LATE_MS : 800));
        driver->tapAnswer(driver->rightButton(), 200);
        frames.push_back(driver->screen->currentRecord ? driver->screen->currentRecord->currentLabel() : "<none>");
    }
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/finish") == 1; }));
    EXPECT_EQ(frames, std::vector<std::string>(5, "correctTime"));
    const auto& questions = driver->presenter->quizModel()->getQuestions();
    EXPECT_EQ(questions.at(0)->getUserAnswerTime(), VERY_LATE_MS - 300);
    EXPECT_EQ(questions.at(0)->getUserScore(), 0) << "no time points past 20 s, no streak before it";
    EXPECT_EQ(questions.at(1)->getUserScore(), 3600 + 400) << "the late answer counts in the streak";
    const localserver::Json& results = serverState()["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["answers"][0]["answerTime"], VERY_LATE_MS - 300);
    EXPECT_EQ(results[0]["answers"][0]["answerIndex"], questions.at(0)->getAnswerPosition());
    EXPECT_EQ(results[0]["score"], driver->presenter->currentScore) << "scored by the server as by the app";
    std::shared_ptr<ResultScreen> result;
    ASSERT_TRUE(until([&] { return (result = current<ResultScreen>()) && result->songInfoPanels().size() == 5; }, 60000));
    auto field = result->songInfoPanels().front()->field("userResult");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), SongResultInfoContainer::formatAnswerTime(VERY_LATE_MS - 300));
}
}  // namespace
}  // namespace qx::test
