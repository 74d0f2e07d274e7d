#include "quiz/Genre.h"

#include "shop/Playlist.h"

namespace qx {

GenrePtr Genre::createFromObject(const Value& object) {
    auto genre = std::make_shared<Genre>();
    if (const Value& id = object.get("genreId"); !id.isNull()) genre->_id = id.toText();
    if (const Value& name = object.get("genreName"); !name.isNull()) genre->_name = name.toText();
    if (object.has("level")) genre->_xp = static_cast<int>(object.get("level").toInt());
    if (object.has("activated")) genre->_activated = object.get("activated").toBool();
    return genre;
}

GenrePtr Genre::createFromPlaylist(const Playlist& playlist) {
    auto genre = std::make_shared<Genre>(playlist.getId());
    genre->_name = playlist.getName();
    genre->_activated = playlist.isActivated();
    return genre;
}

}  // namespace qx
