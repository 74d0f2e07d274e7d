/*
 * Answers questions about a catalogue playlist and combines its own fields with the signed-in
 * player's records. Those records are looked up on the current user at each call, so answers can
 * change with sign-in. Race questions build on one another: the start time decides whether a
 * re-release has begun, which in turn helps decide whether the player counts as joined. The list
 * setters rebuild a lookup set beside each list, and plain fields are reached by name through the
 * table in fields().
 */
#include "shop/Playlist.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/config/GameConfig.h"
#include "core/util/TimeUtil.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {

namespace {

const std::vector<std::string>& noTexts() {
    static const std::vector<std::string> none;
    return none;
}

// The signed-in player; null when there is none.
std::shared_ptr<User> playlistCurrentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

// The race starts this long before its time.
constexpr double RACE_LEAD_SECONDS = 10;

}  // namespace

std::string Playlist::PIC_URL_PREFIX() { return GameConfig::PLAYLIST_DIR_URL(); }

Playlist::Playlist(std::string id, bool iterablePropertyShouldBeNull) : VonoModel(std::move(id)) {
    if (!iterablePropertyShouldBeNull) {
        // Both members share one empty list; the setters replace the pointer and never edit the
        // list behind it.
        _categories = std::make_shared<const std::vector<std::string>>();
        _locales = _categories;
    }
}

PlaylistPtr Playlist::fromObject(const Value& object) {
    const Value& id = object.get("id");
    auto playlist = std::make_shared<Playlist>(id.isNull() ? std::string() : id.toText());
    if (const Value& name = object.get("name"); !name.isNull()) playlist->_name = name.toText();
    for (auto [key, field] : {std::pair{"picUrl", &Playlist::_picUrl}, std::pair{"dynamicPicUrl", &Playlist::_dynamicPicUrl}})
        if (const Value& v = object.get(key); !v.isNull()) (*playlist).*field = v.toText();
    if (object.has("activated")) playlist->_activated = object.get("activated").toBool();
    // Clamped before narrowing, so a price of 3000000000 becomes 2147483647 instead of wrapping to
    // a negative number.
    if (const Value& price = object.get("basePrice"); price.isNumber())
        playlist->_basePrice = static_cast<std::int32_t>(std::clamp<std::int64_t>(price.toInt(), INT32_MIN, INT32_MAX));
    return playlist;
}

std::string Playlist::picUrl() const { return PIC_URL_PREFIX() + _picUrl; }

const std::vector<std::string>& Playlist::categories() const { return _categories ? *_categories : noTexts(); }

void Playlist::setCategories(VonoSdkKey, std::vector<std::string> categories) {
    // Copied into the set first, because the next line moves the strings away.
    _categorySet = std::unordered_set<std::string>(categories.begin(), categories.end());
    _categories = std::make_shared<const std::vector<std::string>>(std::move(categories));
}

const std::vector<std::string>& Playlist::locales() const { return _locales ? *_locales : noTexts(); }

void Playlist::setLocales(VonoSdkKey, std::shared_ptr<const std::vector<std::string>> locales) {
    _locales = std::move(locales);
    // Cleared apart from the insert, so that a null list also leaves hasLocale false for every
    // tag.
    _localeSet.clear();
    if (_locales) _localeSet.insert(_locales->begin(), _locales->end());
}

double Playlist::masteryRaceTimestamp() const {
    // -1 means no race time of its own; the display time used instead may be NaN.
    return _masteryRaceTimestamp != -1 ? static_cast<double>(_masteryRaceTimestamp) : _displayTimestamp;
}

bool Playlist::reReleaseStarted() const {
    const double start = masteryRaceTimestamp();
    // With a start of 1000 and a re-release scheduled, this turns true at 990; without a start
    // time it stays false.
    return _reReleaseScheduled && !std::isnan(start) && TimeUtil::serverTime() >= start - RACE_LEAD_SECONDS;
}

bool Playlist::hasJoinedMasteryRace() const {
    // A race with no re-release scheduled counts as joined for everyone, without a look at the
    // player.
    if ((_hasMasteryRace && !_reReleaseScheduled) || _hasJoinedMasteryRace) return true;
    if (!reReleaseStarted()) return false;
    const std::shared_ptr<User> user = playlistCurrentUser();
    const auto record = user ? user->getUserPlaylistInfo(getId()) : nullptr;
    // Once a re-release has started, having no player, no record or 0 experience counts as joined;
    // a player with earlier experience needs the joined flag tested above.
    return !record || record->xp() == 0;
}

int Playlist::userXP() const {
    const std::shared_ptr<User> user = playlistCurrentUser();
    // The true argument asks for a missing record to be made, so the result is used without a null
    // check and this getter can add a record.
    return user ? user->getUserPlaylistInfo(getId(), true)->xp() : 0;
}

bool Playlist::getIsActivated() const {
    const std::shared_ptr<User> user = playlistCurrentUser();
    if (const auto owned = user ? user->getOwnedPlaylistInfo(getId()) : nullptr) return owned->activated();
    return _activated;
}

void Playlist::setIsActivated(bool activated) {
    // Written even when an owned record exists, since getIsActivated falls back to it once there
    // is no such record.
    _activated = activated;
    const std::shared_ptr<User> user = playlistCurrentUser();
    if (const auto owned = user ? user->getOwnedPlaylistInfo(getId()) : nullptr) owned->setActivated(activated);
}

void Playlist::updateFromUserInfo(const UserPlaylistInfo& record) { _activated = record.activated(); }

const ModelFields& Playlist::fields() const {
    // Built once and shared by all playlists, as it holds member pointers and not values.
    // Categories and locales are not in it; they change through setters that also rebuild their
    // lookup sets.
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_name", &Playlist::_name)
                                         .add("_picUrl", &Playlist::_picUrl)
                                         .add("_dynamicPicUrl", &Playlist::_dynamicPicUrl)
                                         .add("_basePrice", &Playlist::_basePrice)
                                         .add("_buyCount", &Playlist::_buyCount)
                                         .add("_international", &Playlist::_international)
                                         .add("_hidden", &Playlist::_hidden)
                                         .add("_newRelease", &Playlist::_newRelease)
                                         .add("_releaseDate", &Playlist::_releaseDate)
                                         .add("_newReleaseOrder", &Playlist::_newReleaseOrder)
                                         .add("_displayTimestamp", &Playlist::_displayTimestamp)
                                         .add("_masteryRaceTimestamp", &Playlist::_masteryRaceTimestamp)
                                         .add("_hasMasteryRace", &Playlist::_hasMasteryRace)
                                         .add("_hasJoinedMasteryRace", &Playlist::_hasJoinedMasteryRace)
                                         .add("_reReleaseScheduled", &Playlist::_reReleaseScheduled)
                                         .add("_description", &Playlist::_description)
                                         .add("_activated", &Playlist::_activated);
    return table;
}

}  // namespace qx
