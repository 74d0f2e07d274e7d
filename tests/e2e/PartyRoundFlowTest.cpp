#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyPlayerQuizAnswers.h"
#include "party/logic/PartyPlayerQuizProgress.h"
#include "party/logic/PartyQuizPlaythrough.h"
#include "party/logic/PartyQuizPreloader.h"
#include "party/logic/ScoreController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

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

// A round of today's party plays the party's own playlist: no song twice, and no name twice
// among a question's choices.
TEST_F(PartyRoundFlowTest, ARoundPlaysThePartysOwnPlaylistWithDistinctSongsAndChoices) {
    PartyQuizPreloaderPtr preloader = service().getQuizPreloader(dailyParty());
    ASSERT_TRUE(until([&] { return preloader->quiz() != nullptr; }));
    const PartyQuizPtr quiz = preloader->quiz();
    ASSERT_FALSE(dailyParty()->playlists().empty()) << "the party lists its playlists";
    ASSERT_TRUE(quiz->playlist()) << "the round's playlist " << quiz->playlistId() << " is one of the party's";
    const localserver::Catalogue::Playlist* own = server().catalogue().playlist(quiz->playlistId());
    ASSERT_TRUE(own);
    std::set<std::string> songsOfPlaylist;
    for (const auto& song : own->songs) songsOfPlaylist.insert(song.songId);
    ASSERT_EQ(quiz->numQuestions(), 10);
    std::set<std::string> played;
    for (const PartyQuestionPtr& question : quiz->questions()) {
        const std::string id = question->song()->getId().value_or("");
        EXPECT_TRUE(songsOfPlaylist.contains(id)) << id;
        EXPECT_TRUE(played.insert(id).second) << id << " played twice";
        std::set<std::string> names{question->correctAnswer().label()};
        ASSERT_EQ(question->wrongAnswers().size(), 3u);
        for (const PartyChoice& choice : question->wrongAnswers())
            EXPECT_TRUE(names.insert(choice.label()).second) << choice.label() << " offered twice";
    }
}

// A party of two rounds with an entry fee of two tickets and a redo fee of three: the entry is
// charged once for both rounds, as the party's record says, and the app's balance follows the
// server's; after the last round the next one is a redo.
class LimitedPartyRoundFlowTest : public PartyRoundFlowTest {
protected:
    void SetUp() override {
        const std::string id = createAccount();
        const auto now = static_cast<std::int64_t>(serverClock.nowSeconds());
        editServerState([&](localserver::Json& state) {
            state["parties"]["limited"] = {{"startTime", now - 3600}, {"endTime", now + 7200}, {"completeTime", now + 7500},
                                           {"name", "Limited Party"}, {"badgeId", "pop"}, {"ticketCost", 1},
                                           {"maxRounds", 2}, {"ticketsToEnter", 2}, {"ticketsToRedo", 3}};
            state["players"][id]["tickets"] = 10;
        });
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(until([&] { return limited() != nullptr; }));
        installSongs();
    }
    static PartyPtr limited() { return Vono::store().getModel<Party>("limited"); }
    int serverTickets() const { return serverState()["players"][signedInId()]["tickets"].get<int>(); }
    static int appTickets() { return SessionProxy::instance().currentUser()->tickets(); }
    // Plays one round of the limited party through to its finish; false when a step fails.
    bool playLimitedRound() {
        PartyQuizPlaythroughPtr play = playRound(service().getQuizPreloader(limited()), 800);
        if (!play) return false;
        FuturePtr finish = service().finishQuiz(play->quiz(), play);
        return until([&] { return finish->isComplete(); }) && finish->isSuccess();
    }
};

TEST_F(LimitedPartyRoundFlowTest, TheEntryIsChargedOnceForItsRoundsAndTheRedoAfterThem) {
    EXPECT_EQ(limited()->ticketsToEnter(), 2);
    EXPECT_EQ(limited()->ticketsToRedo(), 3);
    ASSERT_TRUE(playLimitedRound());
    EXPECT_EQ(serverTickets(), 8) << "the entry fee";
    ASSERT_TRUE(until([&] { return appTickets() == 8; })) << appTickets();
    EXPECT_TRUE(limited()->paid());

    ASSERT_TRUE(playLimitedRound());
    EXPECT_EQ(serverTickets(), 8) << "a paid round costs nothing";
    run(1000);
    EXPECT_EQ(appTickets(), 8);
    EXPECT_EQ(limited()->roundsPlayed(), 2);

    // The next load tells the run is over: its next round is a redo, charged once.
    service().purgeNonPlayedGames();
    FuturePtr reload = service().getParties();
    ASSERT_TRUE(until([&] { return reload->isComplete() && !limited()->paid(); }));
    ASSERT_TRUE(playLimitedRound());
    EXPECT_EQ(serverTickets(), 5) << "the redo fee";
    ASSERT_TRUE(until([&] { return appTickets() == 5; })) << appTickets();
    EXPECT_EQ(serverState()["players"][signedInId()]["party"]["events"]["limited"]["roundsPlayed"], 1);
}

// After a round, the party's leaderboard gives each bot the player met the score the round gave
// it: the bots' rounds on the board are the rounds they play against the player.
TEST_F(PartyRoundFlowTest, TheLeaderboardGivesTheRoundsBotsTheScoresOfTheRound) {
    PartyQuizPreloaderPtr preloader = service().getQuizPreloader(dailyParty());
    ASSERT_TRUE(until([&] { return preloader->songsDidLoad(); }, 60000));
    PartyQuizPlaythroughPtr round = playRound(preloader, 700);
    ASSERT_TRUE(round);
    FuturePtr finish = service().finishQuiz(round->quiz(), round);
    ASSERT_TRUE(until([&] { return finish->isComplete(); }));
    ASSERT_TRUE(finish->isSuccess());
    FuturePtr board = service().getLeaderboard(dailyParty());
    ASSERT_TRUE(until([&] { return board->isComplete(); }));
    ASSERT_TRUE(board->isSuccess());
    std::map<std::string, int> listed;
    for (const Value& row : *board->result()->getRight().asList())
        if (auto entry = row.as<LeaderboardEntry>()) listed[entry->userId()] = entry->score();
    ASSERT_FALSE(round->opponentProgress().empty());
    for (const PartyPlayerQuizProgressPtr& opponent : round->opponentProgress()) {
        const std::string& id = opponent->player()->userId();
        ASSERT_TRUE(listed.count(id)) << id << " on the board";
        EXPECT_EQ(listed[id], opponent->score()) << id;
    }
}

}  // namespace
}  // namespace qx::test
