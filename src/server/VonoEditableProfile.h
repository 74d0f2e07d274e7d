#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "server/MyProfileSummary.h"

namespace qx {

// An editable copy of the player's own profile summary that records which fields were edited
// since the copy was made; the edit map is what callers send as the profile update.
class VonoEditableProfile : public MyProfileSummary {
public:
    // Copies the username, names, gender, location and description of me (the own summary).
    explicit VonoEditableProfile(MyProfileSummaryPtr me);

    // Each setter records the value under its field name when it differs from the copied one.
    void setLocation(const std::string& value);
    void setFirstName(const std::string& value);
    void setLastName(const std::string& value);
    void setGender(const std::string& value);
    // Sets and records the username when the profile may change it or its current username is
    // invalid; nothing for the current one (true). Returns whether the profile may change it.
    bool setUserName(const std::string& name);

    // The fields edited since the copy, by name.
    const Value& updateMap() const { return _updateMap; }

private:
    void edit(std::optional<std::string>& field, const char* name, const std::string& value);

    MyProfileSummaryPtr _source;
    Value _updateMap = Value::object();
};

}  // namespace qx
