#pragma once

#include "party/badges/IBadgeFactory.h"

namespace qx {

// The badge art factory the app entry creates while it is constructed.
class BadgeFactory : public IBadgeFactory {
public:
    BadgeFactory() = default;
    // The badge art files load with the badge views; until then there is nothing to start.
    void init() override;
};

}  // namespace qx
