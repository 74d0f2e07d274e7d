#include "songs/IsLikedSearchResults.h"

#include "quiz/Song.h"

namespace qx {

void IsLikedSearchResults::fromBackEnd(Value data) { _data = data.isObject() ? std::move(data) : Value(); }

bool IsLikedSearchResults::isLiked(const std::string& likeId, const std::string& playerId) const {
    if (!_data.isObject() || likeId.empty()) return false;
    const Value& players = _data.get(likeId);
    if (!players.isList()) return false;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players.at(i).toText() == playerId) return true;
    return false;
}

bool IsLikedSearchResults::isLiked(const Song& song, const std::string& playerId) const {
    return isLiked(song.getBackEndLikeId(), playerId);
}

}  // namespace qx
