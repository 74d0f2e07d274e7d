/*
 * Copies the profile summary it is given and collects edits beside it: an accepted change goes
 * into the copied field and into the update map under the field's name. The source summary is kept
 * unchanged, and setUserName reads the current name and the right to change it from there.
 */
#include "server/VonoEditableProfile.h"

#include <utility>

#include "core/sdk/VonoSdkFeedback.h"
#include "server/AccountService.h"

namespace qx {

VonoEditableProfile::VonoEditableProfile(MyProfileSummaryPtr me) : _source(std::move(me)) {
    if (!_source) return;
    _username = _source->username();
    _firstName = _source->firstName();
    _lastName = _source->lastName();
    _gender = _source->gender();
    _location = _source->location();
    _description = _source->description();
}

// Compares with the field's present value, not with the source: changing "A" to "B" and back
// leaves "A" in the map. An unset field differs from an empty text, so setting "" on it is
// recorded.
void VonoEditableProfile::edit(std::optional<std::string>& field, const char* name, const std::string& value) {
    if (field == value) return;
    field = value;
    _updateMap.set(name, value);
}

void VonoEditableProfile::setLocation(const std::string& value) { edit(_location, "location", value); }

void VonoEditableProfile::setFirstName(const std::string& value) { edit(_firstName, "firstName", value); }

void VonoEditableProfile::setLastName(const std::string& value) { edit(_lastName, "lastName", value); }

void VonoEditableProfile::setGender(const std::string& value) { edit(_gender, "gender", value); }

bool VonoEditableProfile::setUserName(const std::string& name) {
    const std::optional<std::string> current = _source ? _source->username() : std::nullopt;
    if (current == name) return true;
    const bool mayChange = _source && _source->canEditUsername();
    // An unset username is checked as an empty text.
    const bool currentInvalid = AccountService::validateUsername(current.value_or(std::string())) != VonoSdkFeedback::SUCCESS;
    if (mayChange || currentInvalid) {
        _username = name;
        _updateMap.set("username", name);
    }
    // False does not mean that the name was dropped: with an invalid current name and no right to
    // change it, the new name is recorded and false is returned.
    return mayChange;
}

}  // namespace qx
