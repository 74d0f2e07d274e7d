/*
 * Reveals a player's recorded answers question by question and derives the score, the counts and
 * the change of place from what has been revealed. Revealing and scoring are separate steps:
 * recordAnswer stores the answer and dispatches onAnswered, while the score stays as it was until
 * updateScore is called, so a caller can hold it back until everyone has answered.
 */
#include "party/logic/PartyPlayerQuizProgress.h"

#include "core/log/Logger.h"

namespace qx {

PartyPlayerQuizProgress::PartyPlayerQuizProgress(PartyQuizPtr q, PartyPlayerQuizAnswersPtr p)
    : _quiz(std::move(q)), _player(std::move(p)) {}

void PartyPlayerQuizProgress::setRank(int value) {
    // The first place set has nothing to compare with and counts as no change. A larger number is
    // a worse place, so going from 3 to 1 is RANK_UP.
    if (_rank == -1 || value == _rank)
        _lastRankChange = RANK_SAME;
    else
        _lastRankChange = value > _rank ? RANK_DOWN : RANK_UP;
    _rank = value;
}

void PartyPlayerQuizProgress::answerQuestion(const PartyQuestionPtr& q) {
    const int index = _quiz ? _quiz->getQuestionIndex(q) : -1;
    std::optional<PartyAnswer> answer = _player ? _player->getAnswer(index) : std::nullopt;
    if (!answer) {
        Logger::deprecatedError("No answer for question index " + std::to_string(index));
        return;
    }
    recordAnswer(q, std::move(*answer));
}

void PartyPlayerQuizProgress::recordAnswer(const PartyQuestionPtr& q, PartyAnswer answer) {
    // Answers are keyed by the question's address, so a lookup needs the same question object; a
    // second answer to it replaces the first.
    _answers.insert_or_assign(q.get(), std::move(answer));
    onAnswered.dispatch(*this);
}

std::optional<PartyAnswer> PartyPlayerQuizProgress::getAnswer(const PartyQuestionPtr& q) const {
    auto it = _answers.find(q.get());
    if (it == _answers.end()) return std::nullopt;
    return it->second;
}

void PartyPlayerQuizProgress::updateScore() {
    int total = 0;
    for (const auto& [question, answer] : _answers)
        if (answer.isRight()) total += answer.score();
    if (total == _score) return;
    _score = total;
    onScoreChanged.dispatch(total);
}

int PartyPlayerQuizProgress::getTotalCorrect() const {
    int n = 0;
    for (const auto& [question, answer] : _answers)
        if (answer.isRight()) ++n;
    return n;
}

int PartyPlayerQuizProgress::getNumPowerupsUsed(const std::string& type) const {
    int n = 0;
    for (const auto& [question, answer] : _answers)
        if (answer.usedPowerup(type)) ++n;
    return n;
}

}  // namespace qx
