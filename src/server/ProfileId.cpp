#include "server/ProfileId.h"

namespace qx {

namespace {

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

}  // namespace qx
