#pragma once

#include "core/value/Value.h"

namespace qx {

// A list screen of one profile (current opponents, badges), told whose before it is shown.
class IProfileListScreen {
public:
    virtual ~IProfileListScreen() = default;

    virtual void setProfileDetails(const Value& profileId) = 0;
};

}  // namespace qx
