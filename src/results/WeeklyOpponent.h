#pragma once

#include <memory>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"

namespace qx {

class PvPStatus;

// One beaten opponent of the weekly results: name, picture and, once collected, the power-up
// badge (clip weeklyReward_WeeklyProfilePhoto).
class WeeklyOpponent {
public:
    static constexpr const char* CLIP = "weeklyReward_WeeklyProfilePhoto";

    explicit WeeklyOpponent(const PvPStatus& challenge);

    // Shows the badge, growing it from 0.3 to 0.45 in 0.2 s.
    void displayPowerUp();

    const MovieClipPtr& view() const { return _view; }

private:
    MovieClipPtr _view;
    Lifetime _lifetime;
};

}  // namespace qx
