/*
 * Carries up to two optional ids between their object form and callers, and compares the player id
 * with the signed-in player's or asks the bot service about it.
 */
#include "server/ProfileId.h"

#include "server/IBotService.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

// A null value stays unset, while an empty text counts as set and is written by toObject.
std::optional<std::string> textOf(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.toText();
}

}  // namespace

ProfileId::ProfileId(const Value& object)
    : _profileId(textOf(object.get("profileId"))), _profileFbId(textOf(object.get("profileFbId"))) {}

ProfileId ProfileId::createFromId(const std::string& id) {
    ProfileId profile;
    profile._profileId = id;
    return profile;
}

Value ProfileId::toObject() const {
    Value object = Value::object();
    if (_profileId) object.set("profileId", *_profileId);
    if (_profileFbId) object.set("profileFbId", *_profileFbId);
    return object;
}

bool ProfileId::getIsUserProfile() const {
    if (!_profileId) return false;
    // Asking makes no session: before one exists, the own profile is the signed-in player.
    if (SessionProxy::exists()) return SessionProxy::instance().getUserId() == _profileId;
    auto me = ProfileService::me();
    return me && me->id() == _profileId;
}

bool ProfileId::getIsBot() const {
    const IBotService* bots = IBotService::installed();
    // Without a player id or an installed bot service the answer is false; the id is tested before
    // it is dereferenced.
    return _profileId && bots && bots->isPracticeBot({*_profileId});
}

}  // namespace qx
