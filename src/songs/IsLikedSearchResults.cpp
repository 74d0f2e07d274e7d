/*
 * Keeps a parsed like reply and answers from it, reading anything of an unexpected shape as nobody
 * liking the song.
 */
#include "songs/IsLikedSearchResults.h"

#include "core/value/Json.h"
#include "quiz/Song.h"

namespace qx {

void IsLikedSearchResults::fromBackEnd(Value data) { _data = data.isObject() ? std::move(data) : Value(); }

bool IsLikedSearchResults::fromBackEnd(const std::string& replyText) {
    Either parsed = Json::parse(replyText);
    if (!parsed.isRight()) {
        // Data from an earlier reply is dropped too, so a failed parse cannot leave old answers
        // behind.
        _data = Value();
        return false;
    }
    fromBackEnd(parsed.value());
    return true;
}

bool IsLikedSearchResults::isLiked(const std::string& likeId, const std::string& playerId) const {
    if (!_data.isObject() || likeId.empty()) return false;
    const Value& players = _data.get(likeId);
    if (!players.isList()) return false;
    // Ids are compared as text, whatever type the server used for them.
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players.at(i).toText() == playerId) return true;
    return false;
}

std::shared_ptr<IsLikedSearchResults> IsLikedSearchResults::withLike(const std::string& likeId,
                                                                    const std::string& playerId, bool liked) const {
    Value data = _data.isObject() ? _data.deepCopy() : Value::object();
    Value players = Value::list();
    const Value& before = data.get(likeId);
    // The player is left out first and appended again only for a like, so no id doubles: [a, b]
    // becomes [b] when a unlikes and [b, a] when a likes.
    if (before.isList())
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before.at(i).toText() != playerId) players.push(before.at(i));
    if (liked) players.push(Value(playerId));
    // Written last, since before may refer into data.
    data.set(likeId, players);
    return std::make_shared<IsLikedSearchResults>(data);
}

bool IsLikedSearchResults::isLiked(const Song& song, const std::string& playerId) const {
    return isLiked(song.getBackEndLikeId(), playerId);
}

}  // namespace qx
