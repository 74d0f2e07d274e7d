#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Object.h"
#include "server/IPlaylistInformation.h"

namespace qx {

class Genre;
using GenrePtr = std::shared_ptr<Genre>;
class Playlist;
class Song;

// A playlist as a plain value (the server calls a playlist a genre): its id and name, price,
// the player's and a shown profile's experience on it, its songs and pictures, whether it is
// switched on, saved on the shown profile or owned, its place in the purchase order and how
// often it was sent.
class Genre : public Object, public IPlaylistInformation {
public:
    Genre() = default;
    explicit Genre(std::string id) : _id(std::move(id)) {}
    Genre(std::string id, std::string name, int xp, bool activated)
        : _id(std::move(id)), _name(std::move(name)), _xp(xp), _activated(activated) {}

    // A new genre filled by fillFromObject.
    static GenrePtr createFromObject(const Value& data);
    // A new genre filled by fillFromPlaylist.
    static GenrePtr createFromPlaylist(const Playlist& playlist);
    static GenrePtr fromPlaylist(const Playlist& playlist) { return createFromPlaylist(playlist); }

    // Sets each field whose server key the object holds ("genreId", "genreName", "price",
    // "level", "profileLevel", "songs", "picUrl", "dynamicPicUrl", "activated",
    // "profilePlaylistSaved"); the rest keep their values.
    void fillFromObject(const Value& data);
    // The catalogue playlist's id, name, pictures, activation, the player's experience and its
    // current price (a running sale counted); the rest keep their values.
    void fillFromPlaylist(const Playlist& playlist);

    const std::string& getId() const { return _id; }
    std::string id() const override { return _id; }
    const std::string& getName() const { return _name; }
    // 0 while the signed-in player still has free playlists to choose; else the price.
    int getPrice() const;
    // The player's experience on the playlist.
    int getXp() const { return _xp; }
    void setXp(int xp) { _xp = xp; }
    // The experience of the player whose profile is shown.
    int getProfileXp() const { return _profileXp; }
    const std::optional<std::vector<std::shared_ptr<Song>>>& getSongs() const { return _songs; }
    const std::string& getPicUrl() const { return _picUrl; }
    std::string dynamicPicUrl() const override { return _dynamicPicUrl; }
    int sentNumber() const { return _sentNumber; }
    int getSentNumber() const { return _sentNumber; }
    void setSentNumber(int n) { _sentNumber = n; }
    int purchaseOrder() const { return _purchaseOrder; }
    int getPurchaseOrder() const { return _purchaseOrder; }
    void setPurchaseOrder(int n) { _purchaseOrder = n; }
    bool isActivated() const { return _activated; }
    void setActivated(bool value) { _activated = value; }
    void activate() { _activated = true; }
    void deactivate() { _activated = false; }
    bool isOwned() const { return _owned; }
    void setIsOwned(bool value) { _owned = value; }
    bool saved() const { return _saved; }
    void setSaved(bool value) { _saved = value; }

    // {"genreId": id, "genreName": name}.
    Value toObject() const;
    // The open-graph object of the playlist; none without an id.
    std::optional<std::string> getOpenGraphUrl() const;
    static std::string getOpenGraphUrlFromId(const std::string& genreId);

private:
    std::string _id;
    std::string _name;
    int _price = 0;
    int _xp = 0;
    int _profileXp = 0;
    std::optional<std::vector<std::shared_ptr<Song>>> _songs;
    std::string _picUrl;
    std::string _dynamicPicUrl;
    int _sentNumber = 0;
    int _purchaseOrder = 0;
    bool _activated = false;
    bool _saved = false;
    bool _owned = false;
};

}  // namespace qx
