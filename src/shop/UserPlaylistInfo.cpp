#include "shop/UserPlaylistInfo.h"

#include "quiz/Genre.h"

namespace qx {

UserPlaylistInfoPtr UserPlaylistInfo::createFromObject(const std::string& id, const Value& record) {
    return std::make_shared<UserPlaylistInfo>(id, static_cast<int>(record.get("level").toInt()),
                                              record.get("activated").toBool());
}

UserPlaylistInfoPtr UserPlaylistInfo::createFromOwnedGenre(const Genre& genre) {
    return std::make_shared<UserPlaylistInfo>(genre.getId(), genre.getXp(), genre.isActivated());
}

Value UserPlaylistInfo::toObject() const { return Value::object({{"level", _xp}, {"activated", _activated}}); }

}  // namespace qx
