#include "quiz/Genre.h"

namespace qx {

GenrePtr Genre::createFromObject(const Value& data) {
    auto genre = std::make_shared<Genre>();
    if (data.has("genreId")) genre->_id = data.get("genreId").toText();
    if (data.has("genreName")) genre->_name = data.get("genreName").toText();
    if (data.has("level")) genre->_xp = static_cast<int>(data.get("level").toInt());
    if (data.has("activated")) genre->_activated = data.get("activated").toBool();
    return genre;
}

}  // namespace qx
