#pragma once

#include <memory>

#include "party/round/ILevelXPView.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/tween/Timeline.h"

namespace qx {

class DisplayObject;

// The party level meter on a clip: "meter" (one frame per step of the bar, frame 1 empty),
// "levelText", "textfield" (the XP) and the next reward ("nextRewardIcon", "nextRewardText").
// With showXP the XP text shows and the next reward hides.
class LevelXPView : public Object, public ILevelXPView {
public:
    LevelXPView(std::shared_ptr<MovieClip> clip, std::shared_ptr<TextField> levelText = nullptr, bool showXP = false);
    ~LevelXPView() override;
    LevelXPView(const LevelXPView&) = delete;
    LevelXPView& operator=(const LevelXPView&) = delete;

    void setData(const MyPartyDataPtr& data) override;
    void animateToData(const MyPartyDataPtr& data) override;
    void dispose() override;

    // The bar's share shown now, 0 to 1.
    double shownProgress() const;
    // The level shown; -1 before any data.
    int shownLevel() const { return _level; }
    const std::shared_ptr<MovieClip>& meter() const { return _meter; }
    const std::shared_ptr<TextField>& xpText() const { return _xpText; }
    const Timeline& timeline() const { return _timeline; }

private:
    void showLevel(int level);
    void showXP(const MyPartyData& data);
    void showProgress(double progress);
    double frameOf(double progress) const;

    std::shared_ptr<MovieClip> _clip;
    std::shared_ptr<MovieClip> _meter;
    std::shared_ptr<TextField> _levelText;
    std::shared_ptr<TextField> _xpText;
    bool _showXP;
    int _level = -1;
    Timeline _timeline;
    bool _disposed = false;
    Lifetime _life;
};

}  // namespace qx
