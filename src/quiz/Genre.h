#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class Genre;
using GenrePtr = std::shared_ptr<Genre>;
class Playlist;

// A playlist as the player's and the profiles' lists hold it (the server calls a playlist a
// genre): its id and name, the player's experience on it, how often it was sent, its place in
// the purchase order and whether it is offered in the playlist choice.
class Genre : public Object {
public:
    Genre() = default;
    explicit Genre(std::string id) : _id(std::move(id)) {}

    // From a server object: `genreId`, `genreName`, `level` (the xp) and `activated`, each when
    // present.
    static GenrePtr createFromObject(const Value& object);
    // From a catalogue playlist: its id, name and activation.
    static GenrePtr createFromPlaylist(const Playlist& playlist);

    const std::string& getId() const { return _id; }
    const std::string& getName() const { return _name; }
    // The player's experience on it.
    int getXp() const { return _xp; }
    void setXp(int xp) { _xp = xp; }
    int sentNumber() const { return _sentNumber; }
    void setSentNumber(int n) { _sentNumber = n; }
    int purchaseOrder() const { return _purchaseOrder; }
    void setPurchaseOrder(int n) { _purchaseOrder = n; }
    bool isActivated() const { return _activated; }
    void setActivated(bool activated) { _activated = activated; }

private:
    std::string _id;
    std::string _name;
    int _xp = 0;
    int _sentNumber = 0;
    int _purchaseOrder = 0;
    bool _activated = false;
};

}  // namespace qx
