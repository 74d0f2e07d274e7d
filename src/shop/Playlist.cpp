#include "shop/Playlist.h"

namespace qx {

PlaylistPtr Playlist::fromObject(const Value& object) {
    const Value& id = object.get("id");
    auto playlist = std::make_shared<Playlist>(id.isNull() ? std::string() : id.toText());
    if (const Value& name = object.get("name"); !name.isNull()) playlist->_name = name.toText();
    for (auto [key, field] : {std::pair{"picUrl", &Playlist::_picUrl}, std::pair{"dynamicPicUrl", &Playlist::_dynamicPicUrl}})
        if (const Value& v = object.get(key); !v.isNull()) (*playlist).*field = v.toText();
    if (object.has("activated")) playlist->_activated = object.get("activated").toBool();
    if (const Value& price = object.get("basePrice"); price.isNumber())
        playlist->_basePrice = static_cast<std::int32_t>(price.toNumber());
    return playlist;
}

const ModelFields& Playlist::fields() const {
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_name", &Playlist::_name)
                                         .add("_activated", &Playlist::_activated)
                                         .add("_hidden", &Playlist::_hidden)
                                         .add("_picUrl", &Playlist::_picUrl)
                                         .add("_dynamicPicUrl", &Playlist::_dynamicPicUrl)
                                         .add("_userXP", &Playlist::_userXP)
                                         .add("_basePrice", &Playlist::_basePrice);
    return table;
}

}  // namespace qx
