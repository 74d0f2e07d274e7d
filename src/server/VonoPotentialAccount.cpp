/*
 * Works out a picture address and a name to show for a known account from whichever stored texts
 * are not empty, and maps the members to their stored names. Nothing derived is kept, so the
 * results follow the fields when these change.
 */
#include "server/VonoPotentialAccount.h"

#include "app/config/BuildSettings.h"

namespace qx {

// With no stored address, a Facebook id of "42" gives the picture host followed by "/42/picture".
std::string VonoPotentialAccount::pictureURL() const {
    if (!_pictureURL.empty()) return _pictureURL;
    if (_facebookId.empty()) return {};
    return std::string(BuildSettings::SOCIAL_PICTURE_HOST) + "/" + _facebookId + "/picture";
}

// Joining only two non-empty names avoids a stray space: an empty first name with the last name
// "B" gives "B" through shortName.
std::string VonoPotentialAccount::displayName() const {
    if (!_firstName.empty() && !_lastName.empty()) return _firstName + " " + _lastName;
    return shortName();
}

std::string VonoPotentialAccount::shortName() const {
    if (!_firstName.empty()) return _firstName;
    if (!_lastName.empty()) return _lastName;
    if (!_username.empty()) return _username;
    // This last resort means that neither shortName nor displayName returns an empty text.
    return "?";
}

const ModelFields& VonoPotentialAccount::fields() const {
    // Built on the first call and shared by all accounts, so it must not depend on the values of
    // one object.
    static const ModelFields table = ModelFields::extending(VonoModel::fields())
                                         .add("_authToken", &VonoPotentialAccount::_authToken)
                                         .add("_username", &VonoPotentialAccount::_username)
                                         .add("_firstName", &VonoPotentialAccount::_firstName)
                                         .add("_lastName", &VonoPotentialAccount::_lastName)
                                         .add("_pictureURL", &VonoPotentialAccount::_pictureURL)
                                         .add("_facebookId", &VonoPotentialAccount::_facebookId)
                                         .add("_email", &VonoPotentialAccount::_email)
                                         .add("_lastConnectionTime", &VonoPotentialAccount::_lastConnectionTime)
                                         .add("_loginMethods", &VonoPotentialAccount::_loginMethods);
    return table;
}

}  // namespace qx
