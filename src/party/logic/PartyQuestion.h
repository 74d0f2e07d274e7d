#pragma once

#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyChoice.h"
#include "quiz/Song.h"

namespace qx {

class PartyQuestion;
using PartyQuestionPtr = std::shared_ptr<const PartyQuestion>;

// One question of a party round: the song played, whether the player names its artist
// ("Artist") or its title (any other type), the right choice and the wrong ones, each name
// offered once.
class PartyQuestion {
public:
    PartyQuestion(SongPtr song, std::string type, std::vector<PartyChoice> wrongAnswers);

    const SongPtr& song() const { return _song; }
    const std::string& type() const { return _type; }
    // The right choice: the artist for an "Artist" question, the title otherwise.
    const PartyChoice& correctAnswer() const { return _correctAnswer; }
    // A copy of the wrong choices.
    std::vector<PartyChoice> wrongAnswers() const { return _wrongAnswers; }

private:
    SongPtr _song;
    std::string _type;
    PartyChoice _correctAnswer;
    std::vector<PartyChoice> _wrongAnswers;
};

}  // namespace qx
