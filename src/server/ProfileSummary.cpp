/*
 * Merges partial server objects into a player's profile and writes the known fields back under the
 * same keys, so that update can read a stored profile again. Texts pass through one reader and one
 * writer, while the VIP record and the badge are handled separately. The name methods fall back
 * step by step, so they give some text even for an empty profile.
 */
#include "server/ProfileSummary.h"

namespace qx {

namespace {

bool missing(const std::optional<std::string>& name) { return !name || name->empty(); }

}  // namespace

// An absent key and a null differ: {} keeps the first name, {"firstName": null} clears it.
bool ProfileSummary::readText(const Value& data, std::string_view key, std::optional<std::string>& field) {
    if (!data.has(key)) return false;
    const Value& v = data.get(key);
    if (v.isNull())
        field.reset();
    else
        field = v.toText();
    return true;
}

void ProfileSummary::writeText(Value& out, std::string_view key, const std::optional<std::string>& field) {
    // Empty texts are dropped, so a field that held one comes back unset.
    if (field && !field->empty()) out.set(key, *field);
}

void ProfileSummary::update(const Value& data) {
    readText(data, "birthdate", _birthdate);
    readText(data, "description", _description);
    readText(data, "facebookId", _facebookId);
    readText(data, "firstName", _firstName);
    readText(data, "lastName", _lastName);
    readText(data, "gender", _gender);
    readText(data, "location", _location);
    readText(data, "locale", _locale);
    readText(data, "pictureUrl", _pictureUrl);
    if (const Value& vip = data.get("vip"); vip.isObject()) {
        // An existing record is updated in place, so its other holders see the change.
        if (!_vip) _vip = std::make_shared<VipData>();
        _vip->update(vip);
    }
    readText(data, "userId", _userId);
    readText(data, "username", _username);
    if (const Value& badge = data.get("displayBadge"); badge.isObject()) {
        const Value& id = badge.get("badgeId");
        const Value& level = badge.get("badgeLevel");
        // With one half missing the earlier badge stays; 1 and 0 are fixed, so id and level are
        // all that toObject has to keep.
        if (id.isSet() && level.isSet())
            _displayBadge = std::make_shared<PartyBadge>(id.toText(), 1, 0, static_cast<int>(level.toInt()));
    }
}

Value ProfileSummary::toObject() const {
    Value out = Value::object();
    writeText(out, "birthdate", _birthdate);
    writeText(out, "description", _description);
    writeText(out, "facebookId", _facebookId);
    writeText(out, "firstName", _firstName);
    writeText(out, "lastName", _lastName);
    writeText(out, "gender", _gender);
    writeText(out, "location", _location);
    writeText(out, "locale", _locale);
    writeText(out, "pictureUrl", _pictureUrl);
    writeText(out, "userId", _userId);
    writeText(out, "username", _username);
    if (_vip) out.set("vip", _vip->toObject());
    if (_displayBadge)
        out.set("displayBadge",
                Value::object({{"badgeId", _displayBadge->genreId()}, {"badgeLevel", _displayBadge->badgeLevel()}}));
    return out;
}

std::string ProfileSummary::shortName() const {
    if (!missing(_firstName)) return *_firstName;
    if (!missing(_lastName)) return *_lastName;
    if (!missing(_username)) return *_username;
    return "?";
}

std::string ProfileSummary::displayName() const {
    if (missing(_firstName) || missing(_lastName)) return shortName();
    return *_firstName + " " + *_lastName;
}

std::string ProfileSummary::anonName() const {
    if (missing(_firstName) || missing(_lastName)) return shortName();
    // The last name's first character, whole when it is a multi-byte one.
    std::size_t length = 1;
    // The name is not empty here, so [0] exists. In UTF-8 the first byte tells the length: "Öz"
    // starts with 0xC3, so two bytes are taken, and "Ana" with "Öz" becomes "Ana Ö.".
    const auto lead = static_cast<unsigned char>((*_lastName)[0]);
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    return *_firstName + " " + _lastName->substr(0, length) + ".";
}

}  // namespace qx
