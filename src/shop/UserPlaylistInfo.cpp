/*
 * Builds a player's playlist record from a stored object or an owned genre, writes it back in the
 * same "level" and "activated" form, and passes experience changes on to the stored playlist.
 */
#include "shop/UserPlaylistInfo.h"

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "quiz/Genre.h"
#include "shop/Playlist.h"

namespace qx {

UserPlaylistInfoPtr UserPlaylistInfo::createFromObject(const std::string& id, const Value& record) {
    return std::make_shared<UserPlaylistInfo>(id, static_cast<int>(record.get("level").toInt()),
                                              record.get("activated").toBool());
}

UserPlaylistInfoPtr UserPlaylistInfo::createFromOwnedGenre(const Genre& genre) {
    return std::make_shared<UserPlaylistInfo>(genre.getId(), genre.getXp(), genre.isActivated());
}

void UserPlaylistInfo::updateXp(int newXp) {
    const PlaylistPtr playlist = Vono::store().getModel<Playlist>(_id);
    // Compares against the old experience, so _xp may only be overwritten afterwards: 0 to 5 can
    // join the race, 5 to 9 cannot.
    if (_xp == 0 && newXp > 0 && playlist && playlist->reReleaseStarted())
        playlist->changeProperty("_hasJoinedMasteryRace", Value(true));
    if (playlist) playlist->updateFromUserInfo(*this);
    _xp = newXp;
}

Value UserPlaylistInfo::toObject() const { return Value::object({{"level", _xp}, {"activated", _activated}}); }

}  // namespace qx
