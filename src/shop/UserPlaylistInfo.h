#pragma once

#include <memory>
#include <string>

#include "platform/Object.h"

namespace qx {

class Genre;
class UserPlaylistInfo;
using UserPlaylistInfoPtr = std::shared_ptr<UserPlaylistInfo>;

// The player's record of one playlist: its id, the player's experience on it and whether it is
// offered in the playlist choice.
class UserPlaylistInfo : public Object {
public:
    UserPlaylistInfo(std::string id, int xp, bool activated) : id(std::move(id)), xp(xp), activated(activated) {}

    // The genre's id, experience and activation.
    static UserPlaylistInfoPtr createFromOwnedGenre(const Genre& genre);

    std::string id;
    int xp = 0;
    bool activated = false;
};

}  // namespace qx
