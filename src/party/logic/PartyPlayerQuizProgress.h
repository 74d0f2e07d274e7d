#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "party/logic/PartyAnswer.h"
#include "party/logic/PartyPlayerQuizAnswers.h"
#include "party/logic/PartyQuestion.h"
#include "party/logic/PartyQuiz.h"
#include "platform/Signal.h"

namespace qx {

// One player's progress through the round being played: the answers revealed so far, their
// score (right answers only, without placing points), the place among the round's players and
// whether the last change of place was up, down or none.
class PartyPlayerQuizProgress {
public:
    static constexpr std::string_view RANK_UP = "rankUp";
    static constexpr std::string_view RANK_DOWN = "rankDown";
    static constexpr std::string_view RANK_SAME = "rankSame";

    PartyPlayerQuizProgress(PartyQuizPtr q, PartyPlayerQuizAnswersPtr p);
    PartyPlayerQuizProgress(const PartyPlayerQuizProgress&) = delete;
    PartyPlayerQuizProgress& operator=(const PartyPlayerQuizProgress&) = delete;

    const PartyQuizPtr& quiz() const { return _quiz; }
    const PartyPlayerQuizAnswersPtr& player() const { return _player; }
    int score() const { return _score; }
    int rank() const { return _rank; }
    // Sets the place (1 is first) and records the change from the last one.
    void setRank(int value);
    const std::string& lastRankChange() const { return _lastRankChange; }

    // Reveals the player's answer to the question and dispatches onAnswered; an answer the
    // player record lacks is logged and nothing is revealed.
    void answerQuestion(const PartyQuestionPtr& q);
    // Reveals the given answer to the question and dispatches onAnswered (an answer made up for
    // a player whose record lacks one).
    void recordAnswer(const PartyQuestionPtr& q, PartyAnswer answer);
    // The answer revealed for the question, or none.
    std::optional<PartyAnswer> getAnswer(const PartyQuestionPtr& q) const;
    // Recomputes the score from the revealed right answers; dispatches onScoreChanged when it moved.
    void updateScore();
    // How many revealed answers are right.
    int getTotalCorrect() const;
    // How many revealed answers used that power-up.
    int getNumPowerupsUsed(const std::string& type) const;

    // After each revealed answer, with this record.
    Signal<PartyPlayerQuizProgress&> onAnswered;
    // When the score moved, with the new score.
    Signal<int> onScoreChanged;

private:
    PartyQuizPtr _quiz;
    PartyPlayerQuizAnswersPtr _player;
    int _score = 0;
    int _rank = -1;
    std::string _lastRankChange{RANK_SAME};
    std::map<const PartyQuestion*, PartyAnswer> _answers;
};

}  // namespace qx
