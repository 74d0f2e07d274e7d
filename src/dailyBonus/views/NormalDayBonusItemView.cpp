/*
 * Only wires child clips into the base; clip is not moved, since the other arguments still read
 * it.
 */
#include "dailyBonus/views/NormalDayBonusItemView.h"

namespace qx {

NormalDayBonusItemView::NormalDayBonusItemView(DailyBonusItemPtr item, MovieClipPtr clip)
    : DailyBonusItemView(std::move(item), clip, childClip(clip, "reward"), childClip(clip, "reward"),
                         childClip(clip, "facedown")) {}

}  // namespace qx
