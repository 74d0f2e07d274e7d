/*
 * Writes the VIP-minutes texts onto a day-7 overlay and names the extra parts of its art for
 * hiding and collapsing. The constructor passes the base a library clip and WithoutText, then sets
 * the texts itself; the animation work stays with the base class.
 */
#include "dailyBonus/views/VipMinutesOverlay.h"

#include <utility>

#include "platform/clips/ClipLibrary.h"

namespace qx {

VipMinutesOverlay::VipMinutesOverlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{}) {
    setupText();
}

void VipMinutesOverlay::setupText() {
    const int fullDayIndex = _card ? _card->fullDayIndex() : 0;
    const int dayIndex = _card ? _card->dayIndex() : 0;
    setKey(field("title"), "DAILY_BONUS");
    // Integer division turns the day into a week: a full day index of 13 gives 14 / 7 = 2, while
    // 12 gives 13 / 7 = 1. With no card both indexes are 0, so the texts get week 0 and day 1.
    setKey(field("subtitle"), "DAILYBONUS_YOU_COMPLETED_WEEK", Value::object({{"weekNum", Value((fullDayIndex + 1) / 7)}}));
    setKey(field("dayRewardText"), "DAILYBONUS_DAY_X_REWARD", Value::object({{"dayNum", Value(dayIndex + 1)}}));
    writeAmountDigits();
    setKey(field("minsText"), "MINS");
    setKey(field("rewardDescription.textfield"), "VIP_OVERLAY_DESCRIPTION");
}

void VipMinutesOverlay::hideStuffForAnimation() {
    hideParts({"rewardDescription", "playlistIcon", "adsIcon", "minsText", "rewardAmountText"});
    DailyBonus7Overlay::hideStuffForAnimation();
}

void VipMinutesOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target,
                 {"title", "minsText", "subtitle", "dayRewardText", "rewardAmountText", "rewardDescription", "playlistIcon",
                  "adsIcon"},
                 COLLAPSE_OFFSET_Y_SMALL, "small");
}

}  // namespace qx
