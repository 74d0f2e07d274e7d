/*
 * Fills the gold rush art with its own texts and digits, and tells the shared collapse which of
 * them it has to deal with.
 */
#include "dailyBonus/views/GoldRushOverlay.h"

#include <utility>

#include "platform/clips/ClipLibrary.h"

namespace qx {

GoldRushOverlay::GoldRushOverlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{}) {
    // A virtual call from the base's constructor could not reach this class's setupText, so the
    // base is built without text and the call is made here.
    setupText();
}

void GoldRushOverlay::setupText() {
    setKey(field("title"), "DAILY_BONUS");
    setKey(field("subtitle"), "DAILYBONUS_COMEBACK");
    // dayIndex counts from 0: index 6 is shown as day 7. Without a card the text says day 1.
    setKey(field("dayRewardText"), "DAILYBONUS_DAY_X_REWARD",
           Value::object({{"dayNum", Value(_card ? _card->dayIndex() + 1 : 1)}}));
    writeAmountDigits();
    setKey(field("description.textfield"), "GOLD_RUSH_DESCRIPTION");
    setKey(field("minsText"), "MINS");
}

void GoldRushOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target, {"title", "minsText", "subtitle", "dayRewardText", "rewardAmountText"},
                 COLLAPSE_OFFSET_Y_SMALL);
}

}  // namespace qx
