/*
 * Fills and collapses the overlay of a mastery badge. The constructor hands the base a clip and a
 * title writer, then writes the texts itself; the thank-you line takes the player's month number
 * as its "num".
 */
#include "dailyBonus/views/MasteryBadgeOverlay.h"

#include <utility>

#include "server/SessionProxy.h"
#include "server/User.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"

namespace qx {

namespace {

// The player's month, counted from 1.
int monthNumber() {
    // Without a user or a calendar the index counts as 0, so the line names month 1; an index of 4
    // gives 5.
    const auto& user = SessionProxy::instance().currentUser();
    const auto calendar = user ? user->getDailyBonus() : nullptr;
    return (calendar ? calendar->currentMonthIndex() : 0) + 1;
}

}  // namespace

MasteryBadgeOverlay::MasteryBadgeOverlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {
    // Called here because a virtual call made inside the base constructor could not reach this
    // override.
    setupText();
}

void MasteryBadgeOverlay::setupText() {
    DailyBonus7Overlay::setupText();
    setKey(field("thankYouText.textfield"), THANK_YOU_KEY, Value::object({{"num", Value(monthNumber())}}));
}

void MasteryBadgeOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target, {"title", "subtitle", "dayRewardText", "thankYouText"}, COLLAPSE_OFFSET_Y_SMALL,
                 "small");
}

}  // namespace qx
