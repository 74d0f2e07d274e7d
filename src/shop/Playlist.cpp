#include "shop/Playlist.h"

namespace qx {

Playlist::Playlist(const Value& object) {
    if (const Value& id = object.get("id"); !id.isNull()) _id = id.toText();
    if (const Value& name = object.get("name"); !name.isNull()) _name = name.toText();
    if (object.has("activated")) _activated = object.get("activated").toBool();
    if (const Value& url = object.get("dynamicPicUrl"); url.isText()) _dynamicPicUrl = url.text();
}

}  // namespace qx
