#pragma once

namespace qx {

// The app's one badge art factory, installed with BadgeConfig::setBadgeFactory; badge views
// reach it through BadgeConfig::badgeFactory.
class IBadgeFactory {
public:
    virtual ~IBadgeFactory() = default;
    // Starts loading the built-in and rare badge art; called once after start-up.
    virtual void init() = 0;
};

}  // namespace qx
