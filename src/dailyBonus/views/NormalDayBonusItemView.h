#pragma once

#include "dailyBonus/views/DailyBonusItemView.h"

namespace qx {

// The card of an ordinary day: its "reward" is the face-up side and the icon clip, its
// "facedown" the face-down side.
class NormalDayBonusItemView : public DailyBonusItemView {
public:
    NormalDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip);
};

}  // namespace qx
