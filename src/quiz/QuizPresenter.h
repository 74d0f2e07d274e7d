#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "party/badges/PartyBadge.h"
#include "platform/Object.h"
#include "playlists/MasteryItem.h"
#include "playlists/MasteryRaceInfo.h"
#include "pvp/PvPModel.h"
#include "quiz/Answer.h"
#include "quiz/IQuizTimingConfig.h"
#include "quiz/Quiz.h"

namespace qx {

class QuizPresenter;
using QuizPresenterPtr = std::shared_ptr<QuizPresenter>;

// The live state of one round for its machine and views: the question being played, both
// sides' running scores and streaks, the stars won, the right answers, and what the views ask
// about the opponent and the round. Saved answers of a half-played round are replayed by
// handleResume. The screens after the round are handed it as a Value reference.
class QuizPresenter : public Object {
public:
    // Takes both totals from the answers already stored in the round (which also stores each
    // answered question's scores) and makes the round's timing configuration.
    QuizPresenter(QuizPtr quiz, PvPModelPtr pvpModel, bool isPrevQuiz);

    // --- Live state (all 0 or false at start)

    // The question being played; after the last answer it stays on the last one.
    int currentQuestionIndex = 0;
    // The player's right answers in a row, the last answer included.
    int correctStreak = 0;
    // The player's points in this round so far.
    int currentScore = 0;
    // The opponent's points over the questions the player has answered (0 when it has not played).
    int currentOpponentScore = 0;
    int opponentCorrectStreak = 0;
    // Setup found saved answers of this round.
    bool isQuizResuming = false;
    int numberCorrectAnswers = 0;
    // The highest correctStreak - 2 reached in the round, never below 0.
    int numberStarWon = 0;
    // The playlist reached mastery during this round.
    bool hasMasteredPlaylist = false;
    // The race data of the round's result, as the flows took it; null when none.
    MasteryRaceInfoPtr masteryRaceInfo;
    // The after-game social request step has ended for this round.
    bool hasSentFacebookRequest = false;

    // --- Facts of the round and the game

    const QuizPtr& quizModel() const { return _quiz; }
    int userQuizScore() const { return _userQuizScore; }
    int opponentQuizScore() const { return _opponentQuizScore; }
    const std::shared_ptr<IQuizTimingConfig>& quizConfig() const { return _quizConfig; }
    bool isPreviousQuiz() const { return _isPreviousQuiz; }
    const PvPModelPtr& pvpModel() const { return _pvpModel; }
    // The model's challenge status, or null.
    PvPStatusPtr pvpStatus() const;
    // From the challenge status; none without one.
    std::optional<std::string> opponentName() const;
    std::optional<std::string> opponentId() const;
    std::optional<std::string> opponentFacebookId() const;
    std::optional<std::string> opponentPicUrl() const;
    // From the challenge status; none or false, with an error log, without one.
    std::optional<std::string> pvpId() const;
    bool isOpponentVIP() const;
    bool isOpponentOnline() const;
    // The player's social-network id; empty when none.
    std::string userFbId() const;
    bool isUserVIP() const;
    // The player or the opponent is VIP: the clips load in their longer variants.
    bool hasVIPBoost() const { return isUserVIP() || isOpponentVIP(); }
    // The opponent is the practice bot, or a challenge bot.
    bool isOpponentBot() const;
    bool isOpponentPvpBot() const;
    // The round marks the player's, or the opponent's, play as suspicious.
    bool isUserFishy() const;
    bool isOpponentFishy() const;
    FacebookFriendPtr invitableFriend() const;
    // The player's best weekly score is below this round's total.
    bool hasReachedNewHighScore() const;
    bool isPractice() const;
    // The opponent's displayed party badge, kept in the model.
    PartyBadgePtr opponentPartyBadge() const;
    void setOpponentPartyBadge(PartyBadgePtr badge);

    // "init", or "secondPlayerTurn" in a round the opponent created.
    bool isQuizPlayable() const;
    bool hasOpponentPlayed() const;
    // Both all-time scores of the challenge are 0.
    bool getIsFirstChallenge() const;
    // Null at or past the number of questions.
    QuestionPtr getQuestionAt(int index) const;
    QuestionPtr getCurrentQuestion() const { return getQuestionAt(currentQuestionIndex); }
    // The player's mastery of the round's playlist.
    MasteryItem getUserMastery() const;

    // --- Play

    // Zeroes the totals, streaks, scores, index, counts and stars, and the shared count.
    void reset();
    // Scores the player's answer to the current question, and the opponent's recorded one.
    void answerQuestion(const Answer& answer);
    // Replays the saved answer objects ("answerIndex", "answerTime", and on the first
    // "goldRushStartTime") from the first question; the index ends on the first unanswered one.
    void handleResume(const Value& answers);

private:
    void shareCorrectAnswers() const;
    // Logs that name was read without a challenge status.
    void logNoStatus(const char* name) const;

    PvPModelPtr _pvpModel;
    QuizPtr _quiz;
    int _userQuizScore = 0;
    int _opponentQuizScore = 0;
    bool _isPreviousQuiz = false;
    std::shared_ptr<IQuizTimingConfig> _quizConfig;
};

}  // namespace qx
