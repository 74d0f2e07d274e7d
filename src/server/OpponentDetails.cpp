/*
 * Reads an opponent from a server entry and keeps a text field showing that opponent's location.
 * The constructor takes the entry's values and any cached profile. Registering a field looks for
 * the profile again, fetches it if needed, and binds the field so that the reply can fill it in.
 * Stage events then bind the field again when it is added and release it when it is removed.
 */
#include "server/OpponentDetails.h"

#include <cmath>
#include <limits>

#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "server/IFontManager.h"
#include "server/IPvPController.h"
#include "server/ProfileService.h"

namespace qx {

namespace {

std::optional<std::string> readText(const Value& entry, std::string_view key) {
    const Value& v = entry.get(key);
    if (v.isNull()) return std::nullopt;
    return v.toText();
}

// A location part that is "ZZ" (the server's unknown) is dropped at reading.
std::optional<std::string> readPlace(const Value& entry, std::string_view key) {
    auto text = readText(entry, key);
    if (text && *text == "ZZ") return std::nullopt;
    return text;
}

// Filters placeholder texts as well as missing parts, so they never reach the location line.
bool counts(const std::optional<std::string>& part) {
    return part && *part != "ZZ" && *part != "null" && *part != "?";
}

}  // namespace

// Members are initialised in the order they are declared, so the city, region and country must be
// declared before the location computed from them. Optional keys are tested with has, which leaves
// the member's default when a key is absent.
OpponentDetails::OpponentDetails(const Value& entry)
    : _userId(readText(entry, "id")),
      _name(readText(entry, "name")),
      _fuid(readText(entry, "fuid")),
      _pictureUrl(readText(entry, "vonoPictureUrl")),
      _country(readPlace(entry, "country")),
      _region(readPlace(entry, "region")),
      _city(readPlace(entry, "city")),
      _location(computeLocation(_city, _region, _country)) {
    if (const Value::List* list = entry.get("playlists").asList()) {
        auto playlists = std::make_shared<std::vector<GenrePtr>>();
        for (const Value& object : *list) playlists->push_back(Genre::createFromObject(object));
        _playlists = std::move(playlists);
    }
    if (entry.has("isVip")) _isVip = entry.get("isVip").toBool();
    if (entry.has("lastConnection")) _lastConnection = entry.get("lastConnection").toInt();
    if (entry.has("musicCompatibility")) {
        // Rounded half up; unlike the profile details, not capped at 100.
        const double v = entry.get("musicCompatibility").toNumber(0) + 0.5;
        // 72.5 becomes 73.0 and gives 73, while 72.4 becomes 72.9 and gives 72. Non-finite or too
        // large values give 0, because casting them to int would be undefined.
        _musicCompatibility = std::isfinite(v) && std::abs(v) < std::numeric_limits<int>::max() ? static_cast<int>(v) : 0;
    }
    if (entry.has("isOnline")) _isOnline = entry.get("isOnline").toBool();
    if (entry.has("previousOpponentLastUpdate"))
        _previousOpponentLastUpdate = entry.get("previousOpponentLastUpdate").toNumber(std::nan(""));
    if (entry.has("isPreviousOpponentWeeklyScoreReset"))
        _isPreviousOpponentWeeklyScoreReset = entry.get("isPreviousOpponentWeeklyScoreReset").toBool();
    if (_userId) _profile = ProfileService::instance().getCachedProfile(*_userId);
}

// The region is used only for the US: Austin, TX, US keeps all three parts, while Lyon with a
// region and FR gives \"Lyon, FR\". With no usable part the text is empty.
std::string OpponentDetails::computeLocation(const std::optional<std::string>& city,
                                             const std::optional<std::string>& region,
                                             const std::optional<std::string>& country) {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty()) out += ", ";
        out += part;
    };
    if (counts(city)) add(*city);
    if (country && *country == "US" && counts(region)) add(*region);
    if (counts(country)) add(*country);
    return out;
}

bool OpponentDetails::getChallenged() { return getPvpStatus() != nullptr; }

// A status is kept once found; a null result is not, so the next call asks the controller again.
// An opponent without an id has no lookup.
PvPStatusPtr OpponentDetails::getPvpStatus() {
    if (_pvpStatus || !_userId) return _pvpStatus;
    if (const IPvPController* pvp = IPvPController::installed()) _pvpStatus = pvp->getPvpStatus(*_userId);
    return _pvpStatus;
}

void OpponentDetails::registerLocationTextField(const std::shared_ptr<TextField>& field) {
    if (_userId) {
        if (auto cached = ProfileService::instance().getCachedProfile(*_userId)) _profile = cached;
        // The fetch future is kept after its reply, so later registrations do not send another
        // request and rely on the cache.
        if (!_profile && !_profileFetch) {
            _profileFetch = ProfileService::instance().getProfileBatched(*_userId);
            _profileFetch->onSuccess([this, guard = _lifetime.guard()](const Value& summary) {
                if (guard.expired()) return;
                if (auto profile = summary.as<ProfileSummary>()) _profile = profile;
                // Writes to whichever field is bound when the reply arrives, which may not be the
                // one that started the fetch.
                refreshField();
            });
        }
    }
    bindField(field);
    refreshField();
}

void OpponentDetails::bindField(const std::shared_ptr<TextField>& field) {
    _boundField = field;
    // A null field just clears the binding. A field already listened to gets no second pair of
    // listeners, which matters because the added-to-stage listener comes back through here.
    if (!field || _listenedField.lock() == field) return;
    _listenedField = field;
    const std::weak_ptr<TextField> weakField = field;
    _addedListener = field->addEventListener(
        DisplayEventType::ADDED_TO_STAGE,
        [this, weakField] {
            if (auto f = weakField.lock()) registerLocationTextField(f);
        },
        field->guard());
    _removedListener = field->addEventListener(
        DisplayEventType::REMOVED_FROM_STAGE,
        [this, weakField] {
            // Releases the binding only if it still points to this field, so removing an old field
            // does not detach a newer one.
            if (_boundField.lock() == weakField.lock()) _boundField.reset();
        },
        field->guard());
}

void OpponentDetails::refreshField() {
    auto field = _boundField.lock();
    if (!field) return;
    // Shows the profile's location, not the one computed from the entry; without one, the field is
    // cleared.
    const std::string text = _profile && _profile->location() ? *_profile->location() : std::string();
    IFontManager::writeText(field, text);
}

}  // namespace qx
