#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"

namespace qx {

// The game facts that a chat message's appData carries about a finished or running round.
class GameVonoContextData {
public:
    // quiz: the `quiz` object of the message's appData (null when it has none).
    explicit GameVonoContextData(Value quiz = {}) : _quiz(std::move(quiz)) {}

    // Whether the quiz object is present.
    bool isQuiz() const { return !_quiz.isNull(); }
    // Whether its state is "completed".
    bool isQuizCompleted() const { return _quiz["state"].toText() == "completed"; }
    // Its scores as integers (0 when missing).
    std::int64_t getOpponentScore() const { return _quiz["opponentScore"].toInt(); }
    std::int64_t getSenderScore() const { return _quiz["senderScore"].toInt(); }
    // Its genreName when not empty, else its playlistName.
    std::string getPlaylistName() const {
        const std::string genre = _quiz["genreName"].toText();
        return genre.empty() ? _quiz["playlistName"].toText() : genre;
    }

    const Value& quiz() const { return _quiz; }

private:
    Value _quiz;
};

}  // namespace qx
