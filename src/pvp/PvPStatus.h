#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"
#include "quiz/Quiz.h"

namespace qx {

class PvPStatus;
using PvPStatusPtr = std::shared_ptr<PvPStatus>;

// The standing challenge between the signed-in player and one opponent: its current round,
// the opponent, and whether either side ended it.
class PvPStatus : public Object {
public:
    // Fills the status from a server challenge object ("quiz", "opponentName", "pvpId", the
    // sides "aId" and "bId", "deleterId").
    void initWithObject(const Value& data);

    const std::string& getPvpId() const { return _pvpId; }
    // The opponent's player id; empty when unknown.
    const std::string& getOpponentId() const { return _opponentId; }
    // The opponent's name, or "Opponent" without one.
    std::string getOpponentName() const { return _opponentName.empty() ? "Opponent" : _opponentName; }
    const QuizPtr& getQuiz() const { return _quiz; }
    void setQuiz(QuizPtr quiz) { _quiz = std::move(quiz); }
    bool hasBeenDeleted() const { return _deleterId.has_value(); }
    void setDeleterId(std::string userId) { _deleterId = std::move(userId); }
    // False when deleted; true without a round; for a completed round, true when the opponent
    // created it (the player picks the next playlist); else the round's own turn.
    bool getIsUserTurn() const;

private:
    std::string _pvpId;
    QuizPtr _quiz;
    std::string _opponentId;
    std::string _opponentName;
    std::optional<std::string> _deleterId;
};

}  // namespace qx
