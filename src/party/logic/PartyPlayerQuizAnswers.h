#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "party/logic/PartyAnswer.h"

namespace qx {

// One player's answers in one round, one per question answered in question order, and the
// boosts that player used.
class PartyPlayerQuizAnswers {
public:
    // Whether it is the signed-in player's is decided here, once.
    PartyPlayerQuizAnswers(std::string userId, std::string displayName, std::string pictureUrl,
                           std::vector<PartyAnswer> answers, std::vector<std::string> quizMods);
    virtual ~PartyPlayerQuizAnswers() = default;

    const std::string& userId() const { return _userId; }
    const std::string& displayName() const { return _displayName; }
    const std::string& pictureUrl() const { return _pictureUrl; }
    bool isMe() const { return _isMe; }
    const std::vector<PartyAnswer>& answers() const { return _answers; }
    const std::vector<std::string>& quizMods() const { return _quizMods; }
    // How many answers are right.
    int numCorrect() const;
    // The answer to the question of that index, or none.
    std::optional<PartyAnswer> getAnswer(int indx) const;

protected:
    std::vector<PartyAnswer> _answers;
    std::vector<std::string> _quizMods;

private:
    std::string _userId;
    std::string _displayName;
    std::string _pictureUrl;
    bool _isMe;
};

using PartyPlayerQuizAnswersPtr = std::shared_ptr<PartyPlayerQuizAnswers>;

}  // namespace qx
