#pragma once

#include <vector>

#include "dailyBonus/views/DailyBonusItemView.h"

namespace qx {

// The card of days 7, 14 and 21: its face-down side already shows the kind of big reward, and
// its details describe it.
class SeventhDayBonusItemViewV2 : public DailyBonusItemView {
public:
    SeventhDayBonusItemViewV2(DailyBonusItemPtr item, MovieClipPtr clip);

    void showFaceDownState() override;
    // The details; the face-down side keeps its frame.
    FuturePtr showDetails(bool now = false) override;

protected:
    void showFaceUpState() override;
    void addDetailsTweens(std::vector<TimelineItem>& group) override;
    void addReturnTweens(std::vector<TimelineItem>& group) override;
    void setFacedownDetailsTitle() override;

    // The details of a given card or of today's card, also the badge details of day 28.
    void addFaceUpDetailsTweens(std::vector<TimelineItem>& group);
    // The return of a given card or of today's card, also the badge return of day 28.
    void addFaceUpReturnTweens(std::vector<TimelineItem>& group);
    bool isThankYouBadge() const;

    // The face-down icon's vertical scale when the details of a face-down card opened.
    double _initialScale = 1;
};

}  // namespace qx
