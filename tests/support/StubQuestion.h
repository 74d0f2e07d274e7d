#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Value.h"
#include "quiz/Question.h"
#include "quiz/Song.h"

namespace qx::test {

// A question set up directly: its type, songs, the right answer's position and the opponent's.
class StubQuestion : public Question {
public:
    StubQuestion(std::string type, std::vector<SongPtr> songs, int answerPosition, int opponentAnswerPosition = -1) {
        _type = std::move(type);
        _songs = std::move(songs);
        _answerPosition = answerPosition;
        _opponentAnswerPosition = opponentAnswerPosition;
    }

    // A song of that artist and title, without clip addresses.
    static SongPtr song(const std::string& artist, const std::string& title) {
        return std::make_shared<Song>(Value::object({{"artist", artist}, {"title", title}}));
    }
};

}  // namespace qx::test
