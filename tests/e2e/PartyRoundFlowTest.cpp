#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizPreloader.h"
#include "party/logic/ScoreController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "server/MobileAuthController.h"

namespace qx::test {
namespace {

// Rounds of today's party played through the round engine (preloader, start, ten answers stored
// on the device, finish) against the local server, by a signed-in player.
class PartyRoundFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
        installSongs();
    }

    // The app installs no clip player manager yet: the client's one, as the round tests do.
    void installSongs() {
        songs = std::make_shared<MobileSongPlayerManager>();
        SongPlayerManager::install(songs.get());
    }
    static PartyService& service() { return PartyManager::installed()->partyService(); }
    const localserver::Json& standing() const { return serverState()["players"][signedInId()]["party"]["events"][dailyPartyId()]; }

    // Starts the preloader's round and answers its ten questions right at that time, storing
    // each answer on the device; the played round, or null.
    PartyQuizPlaythroughPtr playRound(const PartyQuizPreloaderPtr& preloader, double time) {
        if (!until([&] { return preloader->quiz() != nullptr; })) return nullptr;
        preloader->setInUse(true);
        const PartyQuizPtr quiz = preloader->quiz();
        FuturePtr start = service().startQuiz(quiz, {});
        if (!until([&] { return start->isComplete(); }) || !start->isSuccess()) return nullptr;
        service().clearQuizPreloader();
        auto play = start->result()->getRight().as<PartyQuizPlaythrough>();
        for (int i = 0; i < quiz->numQuestions(); ++i) {
            play->incrementQuestion();
            run(time);
            play->myQuizAnswers()->setAnswer(i, PartyAnswer(true, time, ScoreController::getScoreForTime(time)));
            play->getMyProgress()->answerQuestion(play->currentQuestion());
            PartyManager::installed()->storeQuizPerformance(*quiz, *play->myQuizAnswers());
        }
        play->incrementQuestion();
        return play->state() == PartyQuizPlaythrough::ROUND_COMPLETE ? play : nullptr;
    }
};

TEST_F(PartyRoundFlowTest, ARoundReachesTheServerRanksThePlayerAndAFinishLostToAStopIsResentOnce) {
    // The first round: fetched, its clips loaded from the server, started, answered, finished.
    PartyQuizPreloaderPtr preloader = service().getQuizPreloader(dailyParty());
    ASSERT_TRUE(until([&] { return preloader->songsDidLoad(); }, 60000)) << "the ten clips load from the server";
    PartyQuizPlaythroughPtr first = playRound(preloader, 700);
    ASSERT_TRUE(first);
    FuturePtr finish = service().finishQuiz(first->quiz(), first);
    ASSERT_TRUE(until([&] { return finish->isComplete(); }));
    ASSERT_TRUE(finish->isSuccess());
    EXPECT_EQ(standing()["myScore"], first->getMyFinalScore());
    EXPECT_EQ(standing()["roundsPlayed"], 1);
    EXPECT_FALSE(PartyManager::installed()->getStoredFinishedQuizData());

    // The party's leaderboard ranks the player by the round's score, ties at the better place.
    FuturePtr board = service().getLeaderboard(dailyParty());
    ASSERT_TRUE(until([&] { return board->isComplete(); }));
    ASSERT_TRUE(board->isSuccess());
    int above = 0;
    std::shared_ptr<LeaderboardEntry> mine;
    for (const Value& row : *board->result()->getRight().asList()) {
        auto entry = row.as<LeaderboardEntry>();
        if (entry->userId() == signedInId())
            mine = entry;
        else
            above += entry->score() > first->getMyFinalScore();
    }
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->score(), first->getMyFinalScore());
    EXPECT_EQ(mine->rank(), above + 1);
    EXPECT_EQ(dailyParty()->myRank(), above + 1);

    // The second round rides on the finish reply; its finish is sent while the server is down.
    PartyQuizPreloaderPtr next = service().getQuizPreloader(dailyParty());
    ASSERT_TRUE(next->quiz()) << "the finish reply's next round";
    EXPECT_EQ(answered("api/v3/party/quiz/fetch"), 1);
    PartyQuizPlaythroughPtr second = playRound(next, 1200);
    ASSERT_TRUE(second);
    stopServer();
    FuturePtr lost = service().finishQuiz(second->quiz(), second);
    ASSERT_TRUE(until([&] { return lost->isComplete(); }, 120000));
    EXPECT_TRUE(lost->isFailure());
    ASSERT_TRUE(PartyManager::installed()->getStoredFinishedQuizData()) << "kept on the device";

    // After a restart of both, the party load at sign-in resends it, once.
    stopApp();
    startServer();
    ASSERT_TRUE(startApp());
    installSongs();
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/finish") == 2; }));
    ASSERT_TRUE(until([&] { return !PartyManager::installed()->getStoredFinishedQuizData(); }));
    EXPECT_EQ(standing()["roundsPlayed"], 2);
    EXPECT_EQ(standing()["myScore"], first->getMyFinalScore() + second->getMyFinalScore());
    service().purgeNonPlayedGames();
    FuturePtr reload = service().getParties();
    ASSERT_TRUE(until([&] { return reload->isComplete(); }));
    run(2000);
    EXPECT_EQ(answered("api/v3/party/quiz/finish"), 2) << "counted once";
    EXPECT_EQ(standing()["roundsPlayed"], 2);
}

}  // namespace
}  // namespace qx::test
