/*
 * Turns one answered question into a record, with the outcome fixed as text at construction.
 */
#include "tracking/GameMoveTrack.h"

#include <utility>

namespace qx {

// The strings are taken by value and moved into the members, so a caller passing temporaries pays
// for no extra copy.
GameMoveTrack::GameMoveTrack(std::int32_t index, std::string songId, std::string songType, std::string songName,
                             bool isRight, std::int32_t guessTime)
    : _index(index),
      _songId(std::move(songId)),
      _songType(std::move(songType)),
      _songName(std::move(songName)),
      _result(isRight ? "right" : "wrong"),
      _guessTime(guessTime) {}

Value GameMoveTrack::toObject() const {
    return Value::object({{"index", _index},
                          {"songId", _songId},
                          {"songType", _songType},
                          {"songName", _songName},
                          {"result", _result},
                          {"guessTime", _guessTime}});
}

}  // namespace qx
