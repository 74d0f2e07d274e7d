#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/logic/QuizQuestionController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "party/round/PostgameView.h"
#include "party/round/PregameView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "quiz/MobileSongPlayerManager.h"
#include "server/MobileAuthController.h"

namespace qx::test {
namespace {

// A party round on its screen, from the party's play button to the songs recap, against the
// local server: the real manager, round controller, screen and views, clips from the server.
class PartyQuizFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        afterStart();
    }

    // The app installs no clip player manager yet: the client's one, as the round tests do.
    void afterStart() {
        ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
        songs = std::make_shared<MobileSongPlayerManager>();
        SongPlayerManager::install(songs.get());
        for (const char* name : {"PartySongsScreen", "PartyListScreen", "PartyDetailsScreen", "PartyFTUEScreen"})
            if (!ClassName::isRegistered(name)) standIns().screen(name);
    }
    const localserver::Json& standing() const { return serverState()["players"][signedInId()]["party"]["events"][dailyPartyId()]; }
    PartyQuizPlaythroughPtr round() const {
        auto* manager = PartyManager::installed();
        return manager && manager->roundController() ? manager->roundController()->playthrough() : nullptr;
    }

    // Answers the question up right once its buttons take touches; false when none comes.
    bool answerRight() {
        std::shared_ptr<PartyQuizScreen> screen = current<PartyQuizScreen>();
        if (!screen) return false;
        if (!until([&] { return screen->gameplayView() && screen->gameplayView()->listeningForPresses(); }, 60000)) {
            ADD_FAILURE() << "countdown " << (screen->pregameView() && screen->pregameView()->countdown()) << " gameplay visible "
                          << screen->gameplayClip()->visible() << " starts " << answered("api/v3/party/quiz/start") << " state "
                          << (round() ? round()->state() : "none") << " loaded " << (songs != nullptr);
            return false;
        }
        run(700);
        const int index = round() ? round()->getCurrentQuestionIndex() : -1;
        const DisplayObjectPtr button = screen->gameplayView()->answerButton(screen->gameplayView()->correctIndex());
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_UP));
        if (!until([&] {
                const auto now = round();
                return now && now->myQuizAnswers()->answers().size() > static_cast<std::size_t>(index);
            }, 5000)) {
            ADD_FAILURE() << "no answer: index " << index << " right " << screen->gameplayView()->correctIndex() << " paused "
                          << screen->gameplayView()->paused << " held " << screen->gameplayView()->answerHeld();
            return false;
        }
        return until([&] { return round() && round()->getCurrentQuestionIndex() > index; }, 10000) || index == 9;
    }
    // Runs the app, the network going on, up to that moment of its clock, exactly.
    void runTo(TimeMs at) {
        until([&] { return loop().now() + 17 >= at; }, static_cast<double>(at - loop().now()) + 100);
        if (loop().now() < at) loop().advance(at - loop().now());
    }
    // A finger's tap at that share of the stage's width and height, on whatever is there.
    void tapStageAt(double x, double y) {
        const Point at{x * stage->stageWidth(), y * stage->stageHeight()};
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
};

TEST_F(PartyQuizFlowTest, FromThePlayButtonThePlayerSeesThePregameTenQuestionsAndThePostgameThenTheSongsRecap) {
    FuturePtr play = PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return current<PartyQuizScreen>() != nullptr; }));
    std::shared_ptr<PartyQuizScreen> screen = current<PartyQuizScreen>();
    EXPECT_EQ(screen->tournamentId(), dailyPartyId());
    ASSERT_TRUE(until([&] { return screen->pregameView() && screen->pregameView()->flipped(); }, 60000))
        << "the pregame reveals the playlist and the opponents";
    for (int q = 0; q < 10; ++q) ASSERT_TRUE(answerRight()) << "question " << q + 1;
    EXPECT_EQ(answered("api/v3/party/quiz/start"), 1);
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/finish") == 1; }));
    ASSERT_TRUE(until([&] { return screen->postgameView() && screen->postgameView()->footerShownCount() > 0; }, 60000))
        << "the postgame runs to its footer";
    const MovieClipPtr& footer = screen->postgameView()->footer();
    ASSERT_TRUE(footer && footer->getChildByName("nextButton"));
    footer->getChildByName("nextButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return currentScreenName() == "PartySongsScreen"; }));
    EXPECT_EQ(standing()["roundsPlayed"], 1);
    EXPECT_TRUE(standing()["myScore"].get<int>() > 0);
}

TEST_F(PartyQuizFlowTest, KilledMidRoundAndRestartedThePlayButtonResumesAfterTheAnswersGiven) {
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return current<PartyQuizScreen>() != nullptr; }));
    for (int q = 0; q < 4; ++q) ASSERT_TRUE(answerRight()) << "question " << q + 1;
    ASSERT_EQ(answered("api/v3/party/quiz/start"), 1);

    stopApp();
    ASSERT_TRUE(startApp());
    afterStart();
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return current<PartyQuizScreen>() != nullptr; }));
    ASSERT_TRUE(round());
    EXPECT_EQ(round()->myQuizAnswers()->answers().size(), 4u) << "the answers given before";
    ASSERT_TRUE(until([&] { return round()->getCurrentQuestionIndex() == 4; }, 60000)) << "the round goes on at question 5";
    for (int q = 4; q < 10; ++q) ASSERT_TRUE(answerRight()) << "question " << q + 1;
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/finish") == 1; }));
    EXPECT_EQ(answered("api/v3/party/quiz/start"), 1) << "the resumed round is not started again";
    EXPECT_EQ(standing()["roundsPlayed"], 1);
    const localserver::Json& rounds = serverState()["partyRounds"];
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds.begin().value()["answers"].size(), 10u) << "the server keeps the round's ten answers";
}

// The heights on the phone's stage of the four answer buttons' middles.
constexpr std::array<double, 4> ANSWER_ROWS = {0.51, 0.625, 0.741, 0.857};

// Taps at a steady pace (ms apart), the first as the countdown ends and the first question
// comes: the answer buttons take no touch before they are in place, so that first tap answers
// nothing and each later one answers one question. Ten taps thus answer nine questions; the
// tenth waits, its clock standing at 10 s, as long as no tap comes, and the next tap ends the
// round.
class PartyQuizPaceFlowTest : public PartyQuizFlowTest, public testing::WithParamInterface<TimeMs> {};

TEST_P(PartyQuizPaceFlowTest, TapsFromTheCountdownsEndLeaveTheLastQuestionWaitingForOneMore) {
    const TimeMs pace = GetParam();
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    ASSERT_TRUE(until([&] { return round() && round()->getCurrentQuestionIndex() == 0; }, 90000)) << "the first question";
    const TimeMs first = loop().now();
    tapStageAt(0.5, ANSWER_ROWS[0]);
    for (int tap = 1; tap < 10; ++tap) {
        runTo(first + tap * pace);
        tapStageAt(0.5, ANSWER_ROWS[static_cast<std::size_t>(tap) % ANSWER_ROWS.size()]);
    }
    run(1500);
    const PartyQuizPlaythroughPtr play = round();
    ASSERT_TRUE(play);
    std::vector<int> times;
    for (const PartyAnswer& answer : play->myQuizAnswers()->answers()) times.push_back(static_cast<int>(answer.time()));
    ASSERT_EQ(times.size(), 9u) << "the first tap came before the buttons took touches";
    for (int ms : times) {
        EXPECT_GT(ms, 1000) << "no tap fell between two questions";
        EXPECT_LT(ms, static_cast<int>(pace));
    }
    EXPECT_EQ(play->getCurrentQuestionIndex(), 9);

    run(60000);
    EXPECT_EQ(play->state(), PartyQuizPlaythrough::QUESTION_PLAYING) << "the tenth question waits for its answer";
    EXPECT_EQ(play->myQuizAnswers()->answers().size(), 9u);
    QuizQuestionController* clock = PartyManager::installed()->roundController()->questionClock();
    ASSERT_TRUE(clock && clock->isRunning());
    EXPECT_EQ(clock->elapsedTime(), QuizQuestionController::MAX_TIME);
    EXPECT_EQ(answered("api/v3/party/quiz/finish"), 0);

    tapStageAt(0.5, ANSWER_ROWS[0]);
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/finish") == 1; }, 30000)) << "the round ends";
    ASSERT_EQ(play->myQuizAnswers()->answers().size(), 10u);
    EXPECT_EQ(play->myQuizAnswers()->answers().back().time(), QuizQuestionController::MAX_TIME - 300);
}

INSTANTIATE_TEST_SUITE_P(Paces, PartyQuizPaceFlowTest, testing::Values(TimeMs{4500}, TimeMs{5500}),
                         [](const testing::TestParamInfo<TimeMs>& info) { return std::to_string(info.param) + "ms"; });

}  // namespace
}  // namespace qx::test
