/*
 * Keeps the data of one round and mirrors the id and the boosts into the quiz object as they are
 * set. The constructor reads neither from that object: both members stay unset until setId and
 * setQuizMods are called. The playlist is looked up in the party at each call.
 */
#include "party/logic/PartyQuiz.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "party/logic/Party.h"

namespace qx {

// An initData that is not an object is replaced by an empty one, so setId and setQuizMods have
// something to write their keys into.
PartyQuiz::PartyQuiz(std::shared_ptr<Party> party, std::string playlistId,
                     std::vector<PartyPlayerQuizAnswersPtr> opponents, std::vector<PartyQuestionPtr> questions,
                     int userXP, Value initData)
    : _party(std::move(party)),
      _playlistId(std::move(playlistId)),
      _opponents(std::move(opponents)),
      _questions(std::move(questions)),
      _userXP(userXP),
      _initData(initData.isObject() ? std::move(initData) : Value::object()) {}

void PartyQuiz::setId(const std::string& quizId) {
    _id = quizId;
    _initData.set("id", quizId);
}

PlaylistPtr PartyQuiz::playlist() const { return _party ? _party->getPlaylistById(_playlistId) : nullptr; }

PartyQuestionPtr PartyQuiz::getQuestion(int indx) const {
    if (indx < 0 || indx >= numQuestions()) return nullptr;
    return _questions[static_cast<std::size_t>(indx)];
}

// Compares pointers, not contents: an equal question built separately gives -1, and so does null.
int PartyQuiz::getQuestionIndex(const PartyQuestionPtr& q) const {
    auto it = std::find(_questions.begin(), _questions.end(), q);
    return it == _questions.end() || !q ? -1 : static_cast<int>(it - _questions.begin());
}

void PartyQuiz::setQuizMods(std::vector<std::string> mods) {
    _quizMods = std::move(mods);
    Value::List list(_quizMods.begin(), _quizMods.end());
    _initData.set("quizMods", Value::list(std::move(list)));
}

void PartyQuiz::setQuizMods(const Value& mods) {
    // A refused value leaves both the current boosts and initData as they were.
    const Value::List* items = mods.asList();
    if (!items) {
        Logger::warn("invalid data passed to PartyQuiz.set quizMods()");
        return;
    }
    std::vector<std::string> out;
    for (const Value& item : *items) out.push_back(item.toText());
    setQuizMods(std::move(out));
}

bool PartyQuiz::hasQuizMod(const std::string& quizModId) const {
    return std::find(_quizMods.begin(), _quizMods.end(), quizModId) != _quizMods.end();
}

}  // namespace qx
