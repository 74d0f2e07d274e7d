#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class Genre;
class UserPlaylistInfo;
using UserPlaylistInfoPtr = std::shared_ptr<UserPlaylistInfo>;

// The player's record of one playlist: its id, the player's mastery experience on it and
// whether it is offered in the playlist choice.
class UserPlaylistInfo : public Object {
public:
    UserPlaylistInfo(std::string id, int xp, bool activated) : _id(std::move(id)), _xp(xp), _activated(activated) {}

    // From an id and a record {`level`, `activated`}: the level is the xp.
    static UserPlaylistInfoPtr createFromObject(const std::string& id, const Value& record);
    // From an owned genre: its id, experience and activation.
    static UserPlaylistInfoPtr createFromOwnedGenre(const Genre& genre);

    const std::string& id() const { return _id; }
    int xp() const { return _xp; }
    bool activated() const { return _activated; }
    void setActivated(bool value) { _activated = value; }

    // {`level`: xp, `activated`}.
    Value toObject() const;

    // Takes the new experience. A first experience on a playlist whose re-release has started
    // marks its race joined; the stored playlist takes this record's activation.
    void updateXp(int newXp);

private:
    std::string _id;
    int _xp;
    bool _activated;
};

}  // namespace qx
