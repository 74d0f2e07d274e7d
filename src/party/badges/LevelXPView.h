#pragma once

#include <memory>
#include <optional>
#include <string>

#include "party/round/ILevelXPView.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/tween/ITweenTarget.h"
#include "platform/tween/Timeline.h"

namespace qx {

class DisplayObject;

// The party level meter on a clip: "meter" (frame 1 before any progress, frames 2 to the last
// a growing fill) and "levelText", and where the clip has them "textfield" (the XP),
// "rewardIcon" (a frame per resource type), "rewardAmountText" and "rewardText". The header
// form shows the next reward, the XP form (showXP) the XP. Its tweens drive currentProgress
// and currentXP.
class LevelXPView : public Object, public ILevelXPView, public ITweenTarget {
public:
    // Design units between the reward icon and the amount's text.
    static constexpr double REWARD_ICON_GAP = 8;

    // levelText is the owner's field; the meter writes the clip's own "levelText".
    LevelXPView(std::shared_ptr<MovieClip> clip, std::shared_ptr<TextField> levelText = nullptr, bool showXP = false);
    ~LevelXPView() override;
    LevelXPView(const LevelXPView&) = delete;
    LevelXPView& operator=(const LevelXPView&) = delete;

    // Shows the data at once; none hides the meter clip.
    void setData(const MyPartyDataPtr& data) override;
    // Animates from the shown data to data, across a level-up too, on one timeline.
    void animateToData(const MyPartyDataPtr& data) override;
    void dispose() override;

    void setLevelText(const std::string& text) override;
    void setXPToNextLevelText(const std::string& text) override;
    void setCurrentProgress(double progress) override;
    void setLevelReward(const std::optional<LevelRewardData>& reward) override;
    void setLevelDataVisible(bool visible) override;

    double currentProgress() const { return _currentProgress; }
    int currentXP() const { return _currentXP; }
    // Shows the XP as "PARTY_SHORT_XP_COUNT".
    void setCurrentXP(int xp);

    // The bar's share shown now, 0 to 1.
    double shownProgress() const { return _currentProgress; }
    // The level shown; -1 before any data.
    int shownLevel() const { return _data ? _data->level() : -1; }
    const std::shared_ptr<MovieClip>& clip() const { return _clip; }
    const std::shared_ptr<MovieClip>& meter() const { return _meter; }
    const std::shared_ptr<TextField>& xpText() const { return _xpText; }
    const Timeline& timeline() const { return _timeline; }

    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

private:
    void showData(const MyPartyData& data);

    std::shared_ptr<MovieClip> _clip;
    std::shared_ptr<MovieClip> _meter;
    std::shared_ptr<TextField> _levelText;
    std::shared_ptr<TextField> _xpText;
    std::shared_ptr<DisplayObject> _rewardIcon;
    std::shared_ptr<TextField> _rewardAmount;
    std::shared_ptr<TextField> _rewardText;
    bool _showXP;
    MyPartyDataPtr _data;
    int _currentXP = 0;
    double _currentProgress = 0;
    Timeline _timeline;
    bool _disposed = false;
    Lifetime _life;
};

}  // namespace qx
