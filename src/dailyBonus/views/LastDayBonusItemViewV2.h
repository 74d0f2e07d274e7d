#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dailyBonus/views/SeventhDayBonusItemViewV2.h"

namespace qx {

// The card of day 28: a streak boost, a mastery badge, VIP minutes or a thank-you badge. Its
// face-down side shows the kind of reward and "+" with the amount; its details and return
// follow the face-down side's frame ("normal": the streak, "masteryBadge" or "vip": the badge).
// It shares the face-up details and return of the seventh-day card.
class LastDayBonusItemViewV2 : public SeventhDayBonusItemViewV2 {
public:
    LastDayBonusItemViewV2(DailyBonusItemPtr item, MovieClipPtr clip);

    void showFaceDownState() override;

protected:
    void showFaceUpState() override;
    void addDetailsTweens(std::vector<TimelineItem>& group) override;
    void addReturnTweens(std::vector<TimelineItem>& group) override;
    void setFacedownDetailsTitle() override;
    void setNotYetText(const std::shared_ptr<TextField>& field) override;

    void addStreakDetailsTweens(std::vector<TimelineItem>& group);
    void addMasteryDetailsTweens(std::vector<TimelineItem>& group);
    void addStreakReturnTweens(std::vector<TimelineItem>& group);
    void addMasteryReturnTweens(std::vector<TimelineItem>& group);

private:
    // The marks of the given and not-given states.
    void updateGivenState();
    std::string faceDownLabel() const;
};

}  // namespace qx
