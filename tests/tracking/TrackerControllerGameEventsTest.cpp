/*
 * Checks the game events that TrackerController builds for challenges, practice games and parties.
 * Each test feeds a facade with fake game, quiz and party data, then compares the sent records,
 * often as whole JSON text, so that the order and the presence of fields count too. The facade
 * keeps state between calls: a game id, a practice quiz id and the start of the last game. Start
 * events therefore have to come before the end events that use them, and a new facade starts
 * without a clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "support/TrackerFixture.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;
using test::FakeTrackedPvPStatus;
using test::FakeTrackedQuiz;

// The star level of 50 and the party names set here come back in the expected texts of the tests,
// so changing them means changing those texts.
class TrackerControllerGameEventsTest : public test::TrackerFixture {
protected:
    TrackerControllerGameEventsTest() {
        game->signIn(50);
        pvpStatus->quiz = std::make_shared<FakeTrackedQuiz>("o1_1700000000");
        party.partyId = "p9";
        party.badge = "b9";
        party.partyName = "Eighties";
    }

    static std::string text(const Value& v) { return Json::stringify(v); }
    static std::vector<GameMoveTrack> oneMove() { return {GameMoveTrack(0, "s1", "artist", "Queen", true, 1200)}; }

    std::shared_ptr<FakeTrackedPvPStatus> pvpStatus = std::make_shared<FakeTrackedPvPStatus>();
    test::FakeTrackedParty party;
};

// A sent turn, a received turn and the look back at an earlier quiz share the same challenge
// fields but take their playlist and result from different places.
TEST_F(TrackerControllerGameEventsTest, ChallengeTurnsStartEndAndReview) {
    const auto facade = makeFacade();
    facade->generateGameId();
    const std::string gameId = *facade->getGameId();
    // This matches the playlist of the started game, which makes playlistIsFreeTrial true in the
    // start event.
    game->playlistToTryId = "pl1";
    // The game id is generated at run time, so the expected text is put together around it.
    const std::string challengeSet = R"("quizId":"o1_1700000000","gameId":")" + gameId +
                                     R"(","pvpTrackingId":"t1","opponentId":"o1","pvpSource":"random","pvpIsNew":0,)"
                                     R"("pvpGamesWeek":0,"pvpGamesLifetime":0,)";
    facade->gameStartPvp(TrackerController::getGameType(false), *pvpStatus, "pl1", "Rock", 95);
    // 42'000 ms become a gameDuration of 42. Both end events below report it, since the clock does
    // not move between them.
    loop().advance(42'000);
    // 101 stars after the game less the 6 awarded make 95 before it, which is level 2 against
    // level 3 now, so one level is awarded. The result of 1 passed here does not appear in the
    // record, because a sent turn has no gameResult; the received turn below has one.
    facade->gameEndPvp(TrackerController::getGameType(false), *pvpStatus, "pl1", "Rock", 101, 1, 4, 3200, 6, oneMove());
    facade->gameEndPvp(TrackerController::getGameType(true), *pvpStatus, "pl2", "Pop", 40, 0, 2, 1500, 0, {});
    EXPECT_EQ(texts("gameStartPvp"),
              Texts{R"({"userStarLevel":50,"gameType":"sent","gameMode":"pvp",)" + challengeSet +
                    R"("playlistId":"pl1","playlistName":"Rock","userPlaylistStars":95,"userPlaylistStarsLevel":2,)"
                    R"("playlistIsFreeTrial":true})"});
    EXPECT_EQ(texts("gameEndPvp"),
              (Texts{R"({"userStarLevel":50,"gameType":"sent","gameMode":"pvp",)" + challengeSet +
                         R"("playlistId":"pl1","playlistName":"Rock","userPlaylistStars":101,"userPlaylistStarsLevel":3,)"
                         R"("gameResultCorrect":4,"gameResultScore":3200,"gameResultPlaylistStarLevelAwarded":1,)"
                         R"("gameResultPlaylistStarsAwarded":6,"gameMoves":[{"index":0,"songId":"s1","songType":"artist",)"
                         R"("songName":"Queen","result":"right","guessTime":1200}],"gameDuration":42})",
                     R"({"userStarLevel":50,"gameType":"received","gameMode":"pvp",)" + challengeSet +
                         R"("playlistId":"pl2","playlistName":"Pop","userPlaylistStars":40,"userPlaylistStarsLevel":2,)"
                         R"("gameResult":0.0,"gameResultCorrect":2,"gameResultScore":1500,)"
                         R"("gameResultPlaylistStarLevelAwarded":0,"gameResultPlaylistStarsAwarded":0,"gameMoves":[],)"
                         R"("gameDuration":42})"}));

    // The earlier quiz supplies the playlist, the stars and the scores, but the quizId sent is
    // that of the challenge's current quiz, "o1_1700000000".
    FakeTrackedQuiz previous("u1_1699990000");
    previous.playlistId = "pl3";
    previous.playlistName = "Jazz";
    previous.userMastery = 7;
    const struct {
        std::int32_t user, opponent, result;
    } reviews[] = {{900, 400, 1}, {400, 400, 0}, {0, 10, -1}};
    // The result is the sign of the comparison: 900 against 400 gives 1, equal scores give 0, and
    // 0 against 10 gives -1.
    for (const auto& r : reviews) {
        previous.scores = {r.user, r.opponent};
        facade->gameReview(*pvpStatus, previous);
    }
    const auto sent = records("gameReview");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(text(sent[0]), R"({"userStarLevel":50,"gameMode":"pvp","gameType":"sent","quizId":"o1_1700000000",)"
                             R"("pvpTrackingId":"t1","opponentId":"o1","pvpSource":"random","pvpIsNew":0,"pvpGamesWeek":0,)"
                             R"("pvpGamesLifetime":0,"playlistId":"pl3","playlistName":"Jazz","userPlaylistStars":7,)"
                             R"("userPlaylistStarsLevel":1,"gameResult":1})");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sent[i]["gameResult"].toInt(), reviews[i].result);
}

// The XP before the game is the XP after it less the stars. 2000 - 1970 = 30 lies in level 2 and
// gives 3 levels, while 2000 - 1975 = 25 is still in level 1 and gives 4. In the last case 5 - 6
// is negative, and no level is awarded.
TEST_F(TrackerControllerGameEventsTest, StarLevelsAwardedCompareTheXpAfterTheGameWithTheXpBefore) {
    const auto facade = makeFacade();
    const struct {
        std::int32_t xpAfter, stars, levels;
    } cases[] = {{101, 6, 1}, {99, 6, 0}, {100, 0, 0}, {2000, 1970, 3}, {2000, 1975, 4}, {5, 6, 0}};
    for (const auto& c : cases) {
        facade->gameEndPractice("pl1", "Rock", c.xpAfter, 1, 3, 2000, 2, 1500, c.stars, {});
        // Records pile up over the cases, so the last one belongs to the game just ended.
        const Value sent = records("gameEndPractice").back();
        EXPECT_EQ(sent["gameResultPlaylistStarsAwarded"].toInt(), c.stars);
        EXPECT_EQ(sent["gameResultPlaylistStarLevelAwarded"].toInt(), c.levels) << c.xpAfter << " with " << c.stars;
    }
}

// The start event creates a quiz id and the end event uses it again and then drops it, so the next
// start gets another.
TEST_F(TrackerControllerGameEventsTest, PracticeGamesGetTheirOwnQuizIdAndCountTheGameAtTheEnd) {
    const auto facade = makeFacade();
    facade->generateGameId();
    // The lifetime count is read from the game whenever an event is built. The start therefore
    // reports 4 and the end 5, without the tracker adding anything itself.
    game->counters["counter_numPracticeQuizzesPlayed"] = 4;
    facade->gameStartPractice("pl1", "Rock", 10);
    game->counters["counter_numPracticeQuizzesPlayed"] = 5;  // the results counted the game
    // Half a second over 30 is cut off, not rounded: the duration sent is 30.
    loop().advance(30'500);
    facade->gameEndPractice("pl1", "Rock", 16, -1, 2, 900, 4, 2100, 6, oneMove());
    facade->gameStartPractice("pl2", "Pop", 0);

    const auto starts = records("gameStartPractice");
    const auto ends = records("gameEndPractice");
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 1u);
    const std::string quizId = starts[0]["quizId"].text();
    EXPECT_EQ(ends[0]["quizId"].text(), quizId);
    EXPECT_NE(starts[1]["quizId"].text(), quizId) << "the end event forgot the practice quiz id";
    const std::string gameId = *facade->getGameId();
    EXPECT_EQ(text(starts[0]), R"({"gameId":")" + gameId + R"(","quizId":")" + quizId +
                                   R"(","userStarLevel":50,"playlistId":"pl1","playlistName":"Rock",)"
                                   R"("userPlaylistStars":10,"userPlaylistStarsLevel":1,"playlistIsFreeTrial":false,)"
                                   R"("nbPracticeQuizzesLifetime":4})");
    EXPECT_EQ(text(ends[0]), R"({"gameId":")" + gameId + R"(","quizId":")" + quizId +
                                 R"(","userStarLevel":50,"playlistId":"pl1","playlistName":"Rock",)"
                                 R"("userPlaylistStars":16,"userPlaylistStarsLevel":1,"gameResult":-1.0,)"
                                 R"("gameResultCorrectUser":2,"gameResultScoreUser":900,"gameResultCorrectOpponent":4,)"
                                 R"("gameResultScoreOpponent":2100,"gameResultPlaylistStarLevelAwarded":0,)"
                                 R"("gameResultPlaylistStarsAwarded":6,"gameMoves":[{"index":0,"songId":"s1",)"
                                 R"("songType":"artist","songName":"Queen","result":"right","guessTime":1200}],)"
                                 R"("gameDuration":30,"nbPracticeQuizzesLifetime":5})");
}

// There is one clock for all kinds of game: any start sets it and an end only reads it.
TEST_F(TrackerControllerGameEventsTest, TheGameDurationRunsFromTheLastStartOfThisFacade) {
    auto facade = makeFacade();
    // Reads the newest end event, since earlier ones stay in the list.
    const auto lastDuration = [this] { return records("gameEndPvp").back()["gameDuration"].toInt(); };
    facade->gameEndPvp("sent", *pvpStatus, "pl1", "Rock", 0, 0, 0, 0, 0, {});
    EXPECT_EQ(lastDuration(), 0) << "no start yet";
    // A party start followed by a challenge end shows that the two kinds share the clock.
    facade->gamePartyStart(party, 0, 0, "pq1", "pl1", "Rock", 0, -1, 0);
    loop().advance(5'000);
    facade->gameEndPvp("sent", *pvpStatus, "pl1", "Rock", 0, 0, 0, 0, 0, {});
    EXPECT_EQ(lastDuration(), 5);
    // 5'000 + 3'999 = 8'999 ms, which is cut to 8 seconds.
    loop().advance(3'999);
    facade->gameEndPvp("sent", *pvpStatus, "pl1", "Rock", 0, 0, 0, 0, 0, {});
    EXPECT_EQ(lastDuration(), 8) << "the end event leaves the clock running";
    // Without a restart the party end below would report 10 seconds rather than 2.
    facade->gameStartPvp("sent", *pvpStatus, "pl1", "Rock", 0);
    loop().advance(2'000);
    facade->gamePartyEnd(party, 0, 0, 1, "pq1", "pl1", "Rock", 0, 1, 0, 0, 0, {}, 0);
    EXPECT_EQ(records("gameEndTournament").back()["gameDuration"].toInt(), 2) << "a start replaces the clock";

    // The start time belongs to the facade object, so it does not outlive the one replaced here.
    facade = makeFacade();  // the logout's new facade has no clock
    facade->gameEndPvp("sent", *pvpStatus, "pl1", "Rock", 0, 0, 0, 0, 0, {});
    EXPECT_EQ(lastDuration(), 0);
}

// The question type decides what is named: "Artist" sends the artist, "Song" sends the title under
// the type "title". An answer is right when the two positions are equal, so the unanswered
// position of -1 comes out as wrong.
TEST_F(TrackerControllerGameEventsTest, MovesOfChallengeAndPracticeQuestions) {
    auto song = std::make_shared<test::FakeTrackedSong>();
    const struct {
        const char* name;
        const char* type;
        std::int32_t answer, userAnswer, time;
        const char* expected;
    } cases[] = {
        {"an artist answered right", "Artist", 2, 2, 3400,
         R"({"index":3,"songId":"s1","songType":"artist","songName":"Queen","result":"right","guessTime":3400})"},
        {"a title answered wrong", "Song", 1, 0, 800,
         R"({"index":3,"songId":"s1","songType":"title","songName":"Bohemian Rhapsody","result":"wrong",)"
         R"("guessTime":800})"},
        {"unanswered", "Song", 1, -1, -1,
         R"({"index":3,"songId":"s1","songType":"title","songName":"Bohemian Rhapsody","result":"wrong",)"
         R"("guessTime":-1})"},
    };
    for (const auto& c : cases) {
        test::FakeTrackedQuestion question;
        question.song = song;
        question.type = c.type;
        question.answerPosition = c.answer;
        question.userAnswerPosition = c.userAnswer;
        // For the unanswered question the time of -1 is passed on unchanged and not turned into 0.
        question.userAnswerTime = c.time;
        EXPECT_EQ(text(TrackerController::createGameMove(3, question).toObject()), c.expected) << c.name;
    }
}

// The questions decide how many moves there are. The third one has no answer at its index and
// becomes a wrong move with a guess time of -1.
TEST_F(TrackerControllerGameEventsTest, PartyMovesPairQuestionsWithAnswersAndAMissingAnswerIsUnanswered) {
    test::FakeTrackedPartyPlaythrough playthrough;
    playthrough.quizQuestions = {{"s1", "Artist", "Queen"}, {"s2", "Song", "Hey Jude"}, {"s3", "Song", "Creep"}};
    // Times may have fractions, which are cut off: 1234.9 is sent as 1234.
    playthrough.myAnswers = {{true, 1234.9}, {false, 5000}};
    std::vector<std::string> moves;
    for (const auto& move : TrackerController::createPartyMoveTracks(playthrough)) moves.push_back(text(move.toObject()));
    EXPECT_EQ(moves, (Texts{R"({"index":0,"songId":"s1","songType":"artist","songName":"Queen","result":"right",)"
                            R"("guessTime":1234})",
                            R"({"index":1,"songId":"s2","songType":"title","songName":"Hey Jude","result":"wrong",)"
                            R"("guessTime":5000})",
                            R"({"index":2,"songId":"s3","songType":"title","songName":"Creep","result":"wrong",)"
                            R"("guessTime":-1})"}));
    // With no answers at all, the remaining question must still give a move.
    playthrough.myAnswers.clear();
    playthrough.quizQuestions.resize(1);
    const auto unanswered = TrackerController::createPartyMoveTracks(playthrough);
    ASSERT_EQ(unanswered.size(), 1u);
    EXPECT_EQ(unanswered[0].guessTime(), -1);
}

// Round events carry the party's quiz id "pq1" as their gameId, not the id that generateGameId
// makes for other games.
TEST_F(TrackerControllerGameEventsTest, PartyRoundsEntryAndRewards) {
    const auto facade = makeFacade();
    // These party fields open all four kinds of event checked here.
    const std::string partySet = R"("tournamentId":"p9","tournamentBadgeId":"b9","tournamentType":"normal",)"
                                 R"("tournamentName":"Eighties","requirements":"none",)";
    facade->gamePartyStart(party, 1200, 4, "pq1", "pl1", "Rock", 30, 7, 8800);
    // A three-way tie for first: the tied players share the worse place.
    facade->gamePartyEnd(party, 1300, 5, 3, "pq1", "pl1", "Rock", 36, 3, 8, 9100, 100, oneMove(), 17900);
    facade->tournamentEnter(party, 1300, 5, false);
    facade->tournamentCollectReward(party, 1400, 5, 2, 20000);
    EXPECT_EQ(texts("gameStartTournament"),
              Texts{"{" + partySet +
                    R"("userStarLevel":50,"userTournamentXp":1200,"userTournamentLevel":4,"userTournamentRank":7,)"
                    R"("userTournamentAccumulatedScore":8800,"gameId":"pq1","gameType":"played round",)"
                    R"("gameMode":"tournament","playlistId":"pl1","playlistName":"Rock","userPlaylistStars":30,)"
                    R"("userPlaylistStarsLevel":2})"});
    EXPECT_EQ(texts("gameEndTournament"),
              Texts{"{" + partySet +
                    R"("userStarLevel":50,"userTournamentXp":1300,"userTournamentLevel":5,"userTournamentRank":3,)"
                    R"("gameId":"pq1","gameType":"played round","gameMode":"tournament","playlistId":"pl1",)"
                    R"("playlistName":"Rock","userPlaylistStars":36,"userPlaylistStarsLevel":2,"gameResult":3,)"
                    R"("gameResultCorrect":8,"gameResultTournamentScore":9100,"gameResultTournamentXpAwarded":100,)"
                    R"("gameResultCumulativeTournamentScore":17900,"gameMoves":[{"index":0,"songId":"s1",)"
                    R"("songType":"artist","songName":"Queen","result":"right","guessTime":1200}],"gameDuration":0})"});
    EXPECT_EQ(texts("tournamentEnter"),
              Texts{"{" + partySet + R"("userStarLevel":50,"userTournamentXp":1300,"userTournamentLevel":5})"});
    EXPECT_TRUE(records("economicTransaction").empty()) << "a party without limited rounds has no entry transaction";
    EXPECT_EQ(texts("tournamentCollectReward"),
              Texts{"{" + partySet +
                    R"("userStarLevel":50,"userTournamentXp":1400,"userTournamentLevel":5,"userTournamentRank":2,)"
                    R"("userTournamentAccumulatedScore":20000})"});
}

}  // namespace
}  // namespace qx
