#include "server/ProfileSummary.h"

namespace qx {

bool ProfileSummary::readText(const Value& data, std::string_view key, std::optional<std::string>& field) {
    if (!data.has(key)) return false;
    const Value& v = data.get(key);
    if (v.isNull())
        field.reset();
    else
        field = v.toText();
    return true;
}

void ProfileSummary::update(const Value& data) {
    readText(data, "facebookId", _facebookId);
    readText(data, "firstName", _firstName);
    readText(data, "lastName", _lastName);
    readText(data, "pictureUrl", _pictureUrl);
    readText(data, "userId", _userId);
    readText(data, "username", _username);
}

}  // namespace qx
