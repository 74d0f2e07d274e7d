// The tracking facade's game events: the starts and ends of challenges, practice games and party
// games, and the tournaments.

#include "tracking/TrackerController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tracking/TrackerControllerHelpers.h"

namespace qx {

namespace {

using tracker_helpers::COUNTER_NUM_PRACTICE_QUIZZES_PLAYED;
using tracker_helpers::textOrNull;
using tracker_helpers::truncToInt32;

}  // namespace

// The two words are also data for gameEndPvp, which compares its gameType with "received" to
// decide whether to write gameResult. Changing either word here means changing that comparison
// too.
std::string TrackerController::getGameType(bool hasOpponentPlayed) { return hasOpponentPlayed ? "received" : "sent"; }

void TrackerController::gameStartPvp(std::string_view gameType, const ITrackedPvPStatus& pvpStatus,
                                     std::string_view playlistId, std::string_view playlistName,
                                     std::int32_t playlistUserXp) {
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    data.set("gameType", gameType);
    data.set("gameMode", "pvp");
    // The game id goes in as an optional and is written only when there is one and it is not
    // empty. A start sent after resetGameId() therefore has no gameId key at all.
    addsPvpStatusTracking(data, pvpStatus, getGameId());
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    // No facade game and no playlist on trial both leave toTry empty. The && below then gives
    // false without reading it, so playlistIsFreeTrial is written in every case.
    const auto toTry = _game ? _game->getPlaylistToTryId() : std::nullopt;
    data.set("playlistIsFreeTrial", toTry && *toTry == playlistId);
    track("gameStartPvp", data);
    // Replaces the clock of an earlier game, even one that never reached its end event, so its
    // time cannot run into this one. The matching end event reads this clock through
    // gameDuration().
    _gameDurationTrack.emplace();
}

void TrackerController::gameEndPvp(std::string_view gameType, const ITrackedPvPStatus& pvpStatus,
                                   std::string_view playlistId, std::string_view playlistName,
                                   std::int32_t playlistUserXp, double gameResult, std::int32_t gameResultCorrect,
                                   std::int32_t gameResultScore, std::int32_t gameResultStarsAwarded,
                                   const std::vector<GameMoveTrack>& gameMoves) {
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    data.set("gameType", gameType);
    data.set("gameMode", "pvp");
    addsPvpStatusTracking(data, pvpStatus, getGameId());
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    // For a "sent" game the gameResult argument is dropped and the key stays out of the record.
    // The other results are written for both types.
    if (gameType == "received") data.set("gameResult", gameResult);
    data.set("gameResultCorrect", gameResultCorrect);
    data.set("gameResultScore", gameResultScore);
    // playlistUserXp must already include the stars of this game, because starLevelsAwarded
    // subtracts them to find the level before it. Passing the XP from before the game would count
    // the stars twice.
    data.set("gameResultPlaylistStarLevelAwarded", starLevelsAwarded(playlistUserXp, gameResultStarsAwarded));
    data.set("gameResultPlaylistStarsAwarded", gameResultStarsAwarded);
    data.set("gameMoves", movesList(gameMoves));
    data.set("gameDuration", gameDuration());
    track("gameEndPvp", data);
}

// Describes a finished round, so the current game id is not passed on and the record has no
// gameId. The playlist fields come from the previous quiz rather than from the caller, and the
// game type is fixed.
void TrackerController::gameReview(const ITrackedPvPStatus& pvpStatus, const ITrackedQuiz& previousQuiz) {
    Value data = Value::object();
    addsUserLevelTrackingOfUser(data);
    data.set("gameMode", "pvp");
    data.set("gameType", "sent");
    addsPvpStatusTracking(data, pvpStatus);
    addsPlaylistTracking(data, previousQuiz.getPlaylistId(), previousQuiz.getPlaylistName(),
                         previousQuiz.getUserMastery());
    const ITrackedQuiz::Scores scores = previousQuiz.getScores();
    // Only the sign of the difference is reported: scores of 300 to 250 give 1, 250 to 300 give
    // -1, and equal scores give 0.
    data.set("gameResult", scores.user > scores.opponent ? 1 : scores.user < scores.opponent ? -1 : 0);
    track("gameReview", data);
}

void TrackerController::gameStartPractice(std::string_view playlistId, std::string_view playlistName,
                                          std::int32_t playlistUserXp) {
    Value data = Value::object();
    data.set("gameId", textOrNull(getGameId()));
    // Makes the id when there is none and leaves it stored in the class, which is how
    // gameEndPractice reports the same quizId. A second start without an end in between reuses the
    // stored id.
    data.set("quizId", getPracticeQuizId());
    addsUserLevelTrackingOfUser(data);
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    const auto toTry = _game ? _game->getPlaylistToTryId() : std::nullopt;
    data.set("playlistIsFreeTrial", toTry && *toTry == playlistId);
    data.set("nbPracticeQuizzesLifetime", _game ? _game->getCounterValue(COUNTER_NUM_PRACTICE_QUIZZES_PLAYED) : 0);
    track("gameStartPractice", data);
    _gameDurationTrack.emplace();
}

void TrackerController::gameEndPractice(std::string_view playlistId, std::string_view playlistName,
                                        std::int32_t playlistUserXp, double gameResult,
                                        std::int32_t gameResultCorrectUser, std::int32_t gameResultScoreUser,
                                        std::int32_t gameResultCorrectOpponent, std::int32_t gameResultScoreOpponent,
                                        std::int32_t gameResultStarsAwarded,
                                        const std::vector<GameMoveTrack>& gameMoves) {
    // The id must be read before the reset. The other way round, getPracticeQuizId() would make a
    // new id, and the end event would not match its start. The local copy carries the old id to
    // the record below, while the next practice game gets a new one.
    const std::string quizId = getPracticeQuizId();
    resetPracticeQuizId();
    Value data = Value::object();
    data.set("gameId", textOrNull(getGameId()));
    data.set("quizId", quizId);
    addsUserLevelTrackingOfUser(data);
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    data.set("gameResult", gameResult);
    data.set("gameResultCorrectUser", gameResultCorrectUser);
    data.set("gameResultScoreUser", gameResultScoreUser);
    data.set("gameResultCorrectOpponent", gameResultCorrectOpponent);
    data.set("gameResultScoreOpponent", gameResultScoreOpponent);
    data.set("gameResultPlaylistStarLevelAwarded", starLevelsAwarded(playlistUserXp, gameResultStarsAwarded));
    data.set("gameResultPlaylistStarsAwarded", gameResultStarsAwarded);
    data.set("gameMoves", movesList(gameMoves));
    data.set("gameDuration", gameDuration());
    data.set("nbPracticeQuizzesLifetime", _game ? _game->getCounterValue(COUNTER_NUM_PRACTICE_QUIZZES_PLAYED) : 0);
    track("gameEndPractice", data);
}

// A question without an answer song still gives a move, with an empty song id and an empty label.
// A type other than "Artist" is treated as a title question. The move is correct when the chosen
// position equals the position of the answer.
GameMoveTrack TrackerController::createGameMove(std::int32_t index, const ITrackedQuestion& question) {
    const auto song = question.getAnswerSong();
    const bool artist = question.getType() == "Artist";
    std::string displayed;
    if (song) displayed = artist ? song->getArtist() : song->getTitle();
    return GameMoveTrack(index, song ? song->getId() : std::string(), artist ? "artist" : "title", std::move(displayed),
                         question.getUserAnswerPosition() == question.getAnswerPosition(),
                         question.getUserAnswerTime());
}

// The number of questions sets the number of moves: answers beyond the last question are ignored,
// and missing ones are filled in. The moves keep the order of the questions, and the index in each
// counts from 0.
std::vector<GameMoveTrack> TrackerController::createPartyMoveTracks(const ITrackedPartyPlaythrough& playthrough) {
    const std::vector<ITrackedPartyPlaythrough::Question> questions = playthrough.questions();
    const std::vector<ITrackedPartyPlaythrough::Answer> answers = playthrough.answers();
    std::vector<GameMoveTrack> moves;
    moves.reserve(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& question = questions[i];
        // A question the player has no answer for counts as unanswered.
        const bool answered = i < answers.size();
        // The answered test comes first in both expressions, so answers[i] is never read past its
        // end. With 3 questions and 2 answers, i = 2 gives a move with false and -1.
        moves.emplace_back(static_cast<std::int32_t>(i), question.songId, question.type == "Artist" ? "artist" : "title",
                           question.correctAnswerLabel, answered && answers[i].isRight,
                           answered ? truncToInt32(answers[i].time, -1) : -1);
    }
    return moves;
}

void TrackerController::gamePartyStart(const ITrackedParty& party, std::int32_t tournamentXP,
                                       std::int32_t tournamentLevel, std::string_view quizId,
                                       std::string_view playlistId, std::string_view playlistName,
                                       std::int32_t playlistUserXp, std::int32_t userTournamentRank,
                                       std::int32_t userTournamentAccumulatedScore) {
    Value data = Value::object();
    // Besides filling the record, this makes the party the current tournament, so later promotion
    // events carry its id.
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    data.set("userTournamentRank", userTournamentRank);
    data.set("userTournamentAccumulatedScore", userTournamentAccumulatedScore);
    // Here gameId is the quiz id passed by the caller, not the id from generateGameId(), which the
    // challenge and practice events use. gamePartyEnd must be given the same quizId for the two
    // events to match.
    data.set("gameId", quizId);
    data.set("gameType", "played round");
    data.set("gameMode", "tournament");
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    track("gameStartTournament", data);
    _gameDurationTrack.emplace();
}

void TrackerController::gamePartyEnd(const ITrackedParty& party, std::int32_t tournamentXP,
                                     std::int32_t tournamentLevel, std::int32_t tournamentRank,
                                     std::string_view quizId, std::string_view playlistId,
                                     std::string_view playlistName, std::int32_t playlistUserXp,
                                     std::int32_t gameResult, std::int32_t gameResultCorrect,
                                     std::int32_t tournamentScore, std::int32_t gameResultTournamentXpAwarded,
                                     const std::vector<GameMoveTrack>& gameMoves,
                                     std::int32_t cumulativeTournamentScore) {
    Value data = Value::object();
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    data.set("userTournamentRank", tournamentRank);
    data.set("gameId", quizId);
    data.set("gameType", "played round");
    data.set("gameMode", "tournament");
    addsPlaylistTracking(data, playlistId, playlistName, playlistUserXp);
    data.set("gameResult", gameResult);
    data.set("gameResultCorrect", gameResultCorrect);
    data.set("gameResultTournamentScore", tournamentScore);
    data.set("gameResultTournamentXpAwarded", gameResultTournamentXpAwarded);
    data.set("gameResultCumulativeTournamentScore", cumulativeTournamentScore);
    data.set("gameMoves", movesList(gameMoves));
    // Reading the clock does not clear it. A second end event without a new start would measure
    // from the same moment and report a longer time.
    data.set("gameDuration", gameDuration());
    track("gameEndTournament", data);
}

void TrackerController::tournamentEnter(const ITrackedParty& party, std::int32_t tournamentXP,
                                        std::int32_t tournamentLevel, bool isRedo) {
    Value data = Value::object();
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    track("tournamentEnter", data);
    // The entry event goes out before the transaction. isRedo matters only here, so it has no
    // effect for a party without limited rounds.
    if (party.hasLimitedRounds()) roundsPartyEntryTransaction(party, isRedo);
}

void TrackerController::tournamentCollectReward(const ITrackedParty& party, std::int32_t tournamentXP,
                                                std::int32_t tournamentLevel, std::int32_t tournamentRank,
                                                std::int32_t tournamentAccumulatedScore) {
    Value data = Value::object();
    addPartyData(data, party);
    addsUserLevelTrackingOfUser(data);
    addsTournamentLevels(data, tournamentXP, tournamentLevel);
    data.set("userTournamentRank", tournamentRank);
    data.set("userTournamentAccumulatedScore", tournamentAccumulatedScore);
    track("tournamentCollectReward", data);
}

// A missing game or player is passed on as a null user, and userStarLevel is then written as null
// rather than left out.
void TrackerController::addsUserLevelTrackingOfUser(Value& data) const {
    const auto user = _game ? _game->getUser() : nullptr;
    addsUserLevelTracking(data, user.get());
}

void TrackerController::addsTournamentLevels(Value& data, std::int32_t tournamentXP, std::int32_t tournamentLevel) {
    data.set("userTournamentXp", tournamentXP);
    data.set("userTournamentLevel", tournamentLevel);
}

// With 120 XP after the game and 30 stars awarded, the result is level(120) - level(90): 1 if
// those are levels 3 and 2, and 0 if both lie in the same level. Without a game there is no level
// table to ask, so the result is 0.
std::int32_t TrackerController::starLevelsAwarded(std::int32_t playlistUserXp, std::int32_t starsAwarded) const {
    if (!_game) return 0;
    // The subtraction is done in 64 bits because two extreme 32-bit values can overflow, which is
    // undefined for signed integers. The clamp then brings the result back into the range that the
    // level lookup accepts.
    const std::int64_t before = static_cast<std::int64_t>(playlistUserXp) - starsAwarded;
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        before, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    return _game->getMasteryLevelFromXp(playlistUserXp) - _game->getMasteryLevelFromXp(clamped);
}

// The clock belongs to this facade, not to the class. If a new facade takes over between a game's
// start and its end, the end event reports 0. Part seconds are cut off: 61,900 ms gives 61.
std::int32_t TrackerController::gameDuration() const { return _gameDurationTrack ? _gameDurationTrack->stop() : 0; }

// Keeps the order of the moves. A game without moves gives an empty list, not null.
Value TrackerController::movesList(const std::vector<GameMoveTrack>& gameMoves) {
    Value list = Value::list();
    for (const auto& move : gameMoves) list.push(move.toObject());
    return list;
}

}  // namespace qx
