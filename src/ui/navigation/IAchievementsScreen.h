#pragma once

#include "core/value/Value.h"

namespace qx {

// The achievements screen, given its list when it arrives.
class IAchievementsScreen {
public:
    virtual ~IAchievementsScreen() = default;

    virtual void setAchievementsList(const Value& achievements) = 0;
};

}  // namespace qx
