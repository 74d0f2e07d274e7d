/*
 * Fills a playlist value from either a server object or a catalogue playlist, and turns it back
 * into a small object or a link. Both factories start from a default genre, so whatever the source
 * leaves out stays empty, zero or false. Calling a fill method on an existing genre merges into it
 * instead.
 */
#include "quiz/Genre.h"

#include "app/config/GameConfig.h"
#include "quiz/Song.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/Playlist.h"

namespace qx {

namespace {

// A null value under a present key clears the text field, whereas an absent key leaves it alone.
std::string textOf(const Value& v) { return v.isNull() ? std::string() : v.toText(); }

}  // namespace

GenrePtr Genre::createFromObject(const Value& data) {
    auto genre = std::make_shared<Genre>();
    genre->fillFromObject(data);
    return genre;
}

GenrePtr Genre::createFromPlaylist(const Playlist& playlist) {
    auto genre = std::make_shared<Genre>();
    genre->fillFromPlaylist(playlist);
    return genre;
}

void Genre::fillFromObject(const Value& data) {
    if (!data.isObject()) return;
    if (data.has("genreId")) _id = textOf(data.get("genreId"));
    if (data.has("genreName")) _name = textOf(data.get("genreName"));
    if (data.has("price")) _price = static_cast<int>(data.get("price").toInt());
    if (data.has("level")) _xp = static_cast<int>(data.get("level").toInt());
    if (data.has("profileLevel")) _profileXp = static_cast<int>(data.get("profileLevel").toInt());
    // The new list replaces the old one and keeps the server's order. A "songs" value that is not
    // a list yields a present but empty list, which differs from the unset optional of a genre
    // that never had the key.
    if (data.has("songs")) {
        std::vector<SongPtr> songs;
        const Value& list = data.get("songs");
        for (std::size_t i = 0; list.isList() && i < list.size(); ++i) songs.push_back(std::make_shared<Song>(list.at(i)));
        _songs = std::move(songs);
    }
    if (data.has("picUrl")) _picUrl = textOf(data.get("picUrl"));
    if (data.has("dynamicPicUrl")) _dynamicPicUrl = textOf(data.get("dynamicPicUrl"));
    if (data.has("activated")) _activated = data.get("activated").toBool();
    if (data.has("profilePlaylistSaved")) _saved = data.get("profilePlaylistSaved").toBool();
}

void Genre::fillFromPlaylist(const Playlist& playlist) {
    _id = playlist.getId();
    _name = playlist.getName();
    _picUrl = playlist.getPicUrl();
    _dynamicPicUrl = playlist.getDynamicPicUrl();
    _activated = playlist.getIsActivated();
    _xp = playlist.userXP();
    // The price comes from the sale controller alone; while none is installed the earlier price
    // stays, which is 0 on a new genre.
    if (IPackSaleController* sales = IPackSaleController::installed()) _price = sales->getCurrentPlaylistPrice(playlist);
}

int Genre::getPrice() const {
    const auto& user = SessionProxy::instance().currentUser();
    // The stored price is not touched, so it shows again once the free playlists are used up or no
    // user is signed in.
    if (user && user->getNumberOfFreePlaylistsAvailable() > 0) return 0;
    return _price;
}

Value Genre::toObject() const {
    // An empty id or name is written as null, which fillFromObject reads back as empty text.
    return Value::object({{"genreId", _id.empty() ? Value() : Value(_id)}, {"genreName", _name.empty() ? Value() : Value(_name)}});
}

std::optional<std::string> Genre::getOpenGraphUrl() const {
    if (_id.empty()) return std::nullopt;
    return getOpenGraphUrlFromId(_id);
}

std::string Genre::getOpenGraphUrlFromId(const std::string& genreId) {
    // The directory URL must bring its own trailing slash, as none is added before "playlist/". Id
    // "12" ends the link with "playlist/12/".
    return GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() + "playlist/" + genreId + "/";
}

}  // namespace qx
