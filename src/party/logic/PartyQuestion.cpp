#include "party/logic/PartyQuestion.h"

namespace qx {

namespace {

std::string rightLabel(const SongPtr& song, const std::string& type) {
    if (!song) return {};
    return type == "Artist" ? song->getArtist() : song->getTitle();
}

}  // namespace

PartyQuestion::PartyQuestion(SongPtr song, std::string type, std::vector<PartyChoice> wrongAnswers)
    : _song(std::move(song)),
      _type(std::move(type)),
      _correctAnswer(rightLabel(_song, _type), true),
      _wrongAnswers(std::move(wrongAnswers)) {}

}  // namespace qx
