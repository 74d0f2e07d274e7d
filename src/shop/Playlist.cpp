#include "shop/Playlist.h"

namespace qx {

PlaylistPtr Playlist::fromObject(const Value& object) {
    const Value& id = object.get("id");
    auto playlist = std::make_shared<Playlist>(id.isNull() ? std::string() : id.toText());
    if (const Value& name = object.get("name"); !name.isNull()) playlist->_name = name.toText();
    if (object.has("activated")) playlist->_activated = object.get("activated").toBool();
    if (const Value& url = object.get("dynamicPicUrl"); url.isText()) playlist->_dynamicPicUrl = url.text();
    return playlist;
}

const ModelFields& Playlist::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_name", &Playlist::_name)
                                         .add("_activated", &Playlist::_activated)
                                         .add("_hidden", &Playlist::_hidden)
                                         .add("_dynamicPicUrl", &Playlist::_dynamicPicUrl);
    return table;
}

}  // namespace qx
