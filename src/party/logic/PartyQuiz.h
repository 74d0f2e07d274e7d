#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "party/logic/PartyPlayerQuizAnswers.h"
#include "party/logic/PartyQuestion.h"
#include "platform/Object.h"
#include "shop/Playlist.h"

namespace qx {

class Party;
class PartyQuiz;
using PartyQuizPtr = std::shared_ptr<PartyQuiz>;

// The round being played: its party and playlist, the opponents' recorded answers, the
// questions, the player's experience on the playlist, the boosts and the quiz object it was
// built from (`initData`, which also receives its id and boosts once known).
class PartyQuiz : public Object {
public:
    PartyQuiz(std::shared_ptr<Party> party, std::string playlistId, std::vector<PartyPlayerQuizAnswersPtr> opponents,
              std::vector<PartyQuestionPtr> questions, int userXP, Value initData);

    // The quiz id; none until known.
    const std::optional<std::string>& id() const { return _id; }
    bool hasId() const { return _id.has_value(); }
    // Sets the id and writes it into initData under `id`.
    void setId(const std::string& quizId);
    // The quiz object as received, with the id and boosts set since.
    const Value& initData() const { return _initData; }

    const std::shared_ptr<Party>& party() const { return _party; }
    const std::string& playlistId() const { return _playlistId; }
    int userXP() const { return _userXP; }
    // The party's playlist of the round, or null.
    PlaylistPtr playlist() const;

    std::vector<PartyPlayerQuizAnswersPtr> opponents() const { return _opponents; }
    int numOpponents() const { return static_cast<int>(_opponents.size()); }
    std::vector<PartyQuestionPtr> questions() const { return _questions; }
    int numQuestions() const { return static_cast<int>(_questions.size()); }
    // The question at that index from 0, or null.
    PartyQuestionPtr getQuestion(int indx) const;
    // The index of the question, or -1.
    int getQuestionIndex(const PartyQuestionPtr& q) const;

    // A copy of the boosts of the round.
    std::vector<std::string> quizMods() const { return _quizMods; }
    // Replaces the boosts and writes them into initData under `quizMods`.
    void setQuizMods(std::vector<std::string> mods);
    // The same from a list of texts; anything else is refused with a warning.
    void setQuizMods(const Value& mods);
    bool hasQuizMod(const std::string& quizModId) const;

private:
    std::optional<std::string> _id;
    std::shared_ptr<Party> _party;
    std::string _playlistId;
    std::vector<PartyPlayerQuizAnswersPtr> _opponents;
    std::vector<PartyQuestionPtr> _questions;
    int _userXP;
    std::vector<std::string> _quizMods;
    Value _initData;
};

}  // namespace qx
