#pragma once

#include "core/value/Value.h"

namespace qx {

// A profile screen, told whose profile it shows before it is shown.
class IProfileScreen {
public:
    virtual ~IProfileScreen() = default;

    virtual void setProfileId(const Value& profileId) = 0;
};

}  // namespace qx
