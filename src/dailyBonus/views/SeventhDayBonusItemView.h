#pragma once

#include <vector>

#include "dailyBonus/views/DailyBonusItemView.h"

namespace qx {

// The first-design card of a seventh day: the card clip carries its parts itself (no face-down
// side); turning it opens its details instead.
class SeventhDayBonusItemView : public DailyBonusItemView {
public:
    SeventhDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip);

    void showFaceDownState() override;
    FuturePtr doFlipAnimation() override;

protected:
    void updateIcon() override;
    void addDetailsTweens(std::vector<TimelineItem>& group) override;
    void addReturnTweens(std::vector<TimelineItem>& group) override;
};

}  // namespace qx
