#pragma once

#include <memory>
#include <optional>
#include <string>

#include "party/logic/MyPartyData.h"

namespace qx {

class MovieClip;
class TextField;

// The party level meter as the round screens use it; the badges folder registers the view
// under CLASS_NAME and create() builds it by that name.
class ILevelXPView {
public:
    static constexpr const char* CLASS_NAME = "LevelXPView";

    virtual ~ILevelXPView() = default;

    // The level text.
    virtual void setLevelText(const std::string& text) = 0;
    // The XP text.
    virtual void setXPToNextLevelText(const std::string& text) = 0;
    // The bar at a share from 0 to 1.
    virtual void setCurrentProgress(double progress) = 0;
    // The next level's reward (its first resource); none hides it.
    virtual void setLevelReward(const std::optional<LevelRewardData>& reward) = 0;
    // Shows or hides the whole meter.
    virtual void setLevelDataVisible(bool visible) = 0;

    // Shows the level, the bar and the XP of the data at once; null data hides the meter.
    virtual void setData(const MyPartyDataPtr& data) = 0;
    // Runs the bar and the XP text to the data on the view's own timeline.
    virtual void animateToData(const MyPartyDataPtr& data) = 0;
    // Stops the view's timeline; the view does nothing afterwards.
    virtual void dispose() = 0;

    // The view registered under CLASS_NAME on the meter clip (levelText: a field of the owner's
    // that the meter leaves alone; showXP: the XP text instead of the next reward); null,
    // logged, when no class is registered.
    static std::shared_ptr<ILevelXPView> create(const std::shared_ptr<MovieClip>& clip,
                                                const std::shared_ptr<TextField>& levelText = nullptr,
                                                bool showXP = false);
};

using ILevelXPViewPtr = std::shared_ptr<ILevelXPView>;

}  // namespace qx
