/*
 * Holds one player's recorded answers and settles at construction whether they belong to the
 * signed-in user; the lookups afterwards only read that record.
 */
#include "party/logic/PartyPlayerQuizAnswers.h"

#include <algorithm>

#include "server/SessionProxy.h"

namespace qx {

PartyPlayerQuizAnswers::PartyPlayerQuizAnswers(std::string userId, std::string displayName, std::string pictureUrl,
                                               std::vector<PartyAnswer> answers, std::vector<std::string> quizMods)
    : _answers(std::move(answers)),
      _quizMods(std::move(quizMods)),
      _userId(std::move(userId)),
      _displayName(std::move(displayName)),
      _pictureUrl(std::move(pictureUrl)) {
    // Without a session, or with one that has no user id, nobody counts as the signed-in player.
    // The comparison reads the member _userId because the parameter has already been moved from.
    const auto me = SessionProxy::exists() ? SessionProxy::instance().getUserId() : std::nullopt;
    _isMe = me && *me == _userId;
}

int PartyPlayerQuizAnswers::numCorrect() const {
    return static_cast<int>(std::count_if(_answers.begin(), _answers.end(), [](const PartyAnswer& a) { return a.isRight(); }));
}

std::optional<PartyAnswer> PartyPlayerQuizAnswers::getAnswer(int indx) const {
    if (indx < 0 || indx >= static_cast<int>(_answers.size())) return std::nullopt;
    return _answers[static_cast<std::size_t>(indx)];
}

}  // namespace qx
