#include "quiz/Genre.h"

#include "shop/Playlist.h"

namespace qx {

GenrePtr Genre::createFromObject(const Value& data) {
    auto genre = std::make_shared<Genre>();
    if (const Value& id = data.get("genreId"); !id.isNull()) genre->_id = id.toText();
    if (const Value& name = data.get("genreName"); !name.isNull()) genre->_name = name.toText();
    if (data.has("level")) genre->_xp = static_cast<int>(data.get("level").toInt());
    if (data.has("activated")) genre->_activated = data.get("activated").toBool();
    return genre;
}

GenrePtr Genre::createFromPlaylist(const Playlist& playlist) {
    auto genre = std::make_shared<Genre>(playlist.getId());
    genre->_name = playlist.getName();
    genre->_activated = playlist.isActivated();
    return genre;
}

}  // namespace qx
