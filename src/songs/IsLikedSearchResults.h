#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"

namespace qx {

class Song;

// The answer to one like query: for each like id, the ids of the players who like it, as the
// server sent it.
class IsLikedSearchResults {
public:
    IsLikedSearchResults() = default;
    explicit IsLikedSearchResults(Value data) { fromBackEnd(std::move(data)); }

    // Takes the reply: an object of like id to a list of player ids; anything else holds no data.
    void fromBackEnd(Value data);
    // Takes the reply's raw text; false (and no data) when it is not JSON.
    bool fromBackEnd(const std::string& replyText);
    // Whether the answer lists playerId for that like id; false without data.
    bool isLiked(const std::string& likeId, const std::string& playerId) const;
    // The same for a song, by its like id (its id).
    bool isLiked(const Song& song, const std::string& playerId) const;
    bool hasData() const { return _data.isObject(); }
    // A copy of these results in which playerId likes (or no longer likes) likeId; these stay
    // as they are.
    std::shared_ptr<IsLikedSearchResults> withLike(const std::string& likeId, const std::string& playerId,
                                                   bool liked) const;

private:
    Value _data;
};

}  // namespace qx
