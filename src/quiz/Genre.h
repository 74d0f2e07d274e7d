#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class Genre;
using GenrePtr = std::shared_ptr<Genre>;
class Playlist;

// A playlist as the player model and the profile lists hold it (the server calls a playlist a
// genre): its id and name, the player's experience on it, how often it was sent, its place in
// the purchase order, whether it is offered in the playlist choice and whether the player owns it.
class Genre : public Object {
public:
    Genre() = default;
    explicit Genre(std::string id) : _id(std::move(id)) {}
    Genre(std::string id, std::string name, int xp, bool activated)
        : _id(std::move(id)), _name(std::move(name)), _xp(xp), _activated(activated) {}

    // A genre from a server object: `genreId`, `genreName`, `level` (the xp) and `activated`,
    // each when present.
    static GenrePtr createFromObject(const Value& data);
    // From a catalogue playlist: its id, name and activation.
    static GenrePtr createFromPlaylist(const Playlist& playlist);

    const std::string& getId() const { return _id; }
    const std::string& getName() const { return _name; }
    // The player's experience on the playlist.
    int getXp() const { return _xp; }
    void setXp(int xp) { _xp = xp; }
    int sentNumber() const { return _sentNumber; }
    void setSentNumber(int n) { _sentNumber = n; }
    int purchaseOrder() const { return _purchaseOrder; }
    void setPurchaseOrder(int n) { _purchaseOrder = n; }
    bool isActivated() const { return _activated; }
    void setActivated(bool value) { _activated = value; }
    bool isOwned() const { return _owned; }
    void setIsOwned(bool value) { _owned = value; }

private:
    std::string _id;
    std::string _name;
    int _xp = 0;
    int _sentNumber = 0;
    int _purchaseOrder = 0;
    bool _activated = false;
    bool _owned = false;
};

}  // namespace qx
