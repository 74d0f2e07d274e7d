#include "party/logic/PartyQuestion.h"

#include <set>

#include "platform/TextCase.h"

namespace qx {

namespace {

std::string rightLabel(const SongPtr& song, const std::string& type) {
    if (!song) return {};
    return type == "Artist" ? song->getArtist() : song->getTitle();
}

}  // namespace

PartyQuestion::PartyQuestion(SongPtr song, std::string type, std::vector<PartyChoice> wrongAnswers)
    : _song(std::move(song)), _type(std::move(type)), _correctAnswer(rightLabel(_song, _type), true) {
    // A name the question already offers is not offered twice (letter case aside); a blank one
    // stays, as the answer buttons read it.
    std::set<std::string> offered;
    if (!_correctAnswer.label().empty()) offered.insert(TextCase::toLower(_correctAnswer.label()));
    for (PartyChoice& choice : wrongAnswers)
        if (choice.label().empty() || offered.insert(TextCase::toLower(choice.label())).second)
            _wrongAnswers.push_back(std::move(choice));
}

}  // namespace qx
