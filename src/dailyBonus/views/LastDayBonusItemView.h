#pragma once

#include <memory>
#include <vector>

#include "dailyBonus/views/DailyBonusItemView.h"

namespace qx {

// The first-design card of day 28, showing a streak boost whose tier is the reward amount: the
// card clip carries its parts itself (no face-down side); turning it puts it into its details
// at once.
class LastDayBonusItemView : public DailyBonusItemView {
public:
    LastDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip);

    void showFaceDownState() override;
    FuturePtr doFlipAnimation() override;

protected:
    void showFaceUpState() override;
    void setNotYetText(const std::shared_ptr<TextField>& field) override;
    void setFacedownDetailsTitle() override {}
    void addDetailsTweens(std::vector<TimelineItem>& group) override;
    void addReturnTweens(std::vector<TimelineItem>& group) override;

private:
    void updateGivenState();
};

}  // namespace qx
