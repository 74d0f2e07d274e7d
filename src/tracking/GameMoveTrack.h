#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"

namespace qx {

// One answered question of a finished game, sent in the gameMoves list of the game-end events.
// Immutable.
class GameMoveTrack {
public:
    // isRight becomes the result text "right" or "wrong".
    GameMoveTrack(std::int32_t index, std::string songId, std::string songType, std::string songName, bool isRight,
                  std::int32_t guessTime);

    // The question's position in the game, from 0.
    std::int32_t index() const { return _index; }
    // The id of the song that is the right answer.
    const std::string& songId() const { return _songId; }
    // "artist" or "title": what the question asked for.
    const std::string& songType() const { return _songType; }
    // The right answer as displayed.
    const std::string& songName() const { return _songName; }
    // "right" or "wrong".
    const std::string& result() const { return _result; }
    // The player's answer time in milliseconds.
    std::int32_t guessTime() const { return _guessTime; }

    // The record as sent: index, songId, songType, songName, result, guessTime.
    Value toObject() const;

private:
    std::int32_t _index;
    std::string _songId;
    std::string _songType;
    std::string _songName;
    std::string _result;
    std::int32_t _guessTime;
};

}  // namespace qx
