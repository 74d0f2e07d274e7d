/*
 * Reads the server's calendar object into cards and times, and answers which card is open, which
 * was given last and whether one is due. These answers rest on a scan of the cards' given marks,
 * so a claim that marks a card changes them at once. Whether a card is due depends on the
 * session's daily-bonus time and the server clock, not on the calendar's own reward time.
 */
#include "dailyBonus/DailyBonus.h"

#include <cmath>

#include "core/util/TimeUtil.h"
#include "core/value/Date.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

// A number of the object, 0 when it is missing or not a finite number.
double numberOf(const Value& data, const char* key) {
    const Value& value = data.get(key);
    if (!value.isNumber()) return 0;
    const double number = value.toNumber();
    // Casting NaN or infinity to int is undefined, and the month index is cast straight from this
    // result.
    return std::isfinite(number) ? number : 0;
}

}  // namespace

DailyBonus::DailyBonus() : _nextRewardDate(std::make_shared<Date>(0)) {}
DailyBonus::~DailyBonus() = default;

DailyBonusPtr DailyBonus::getFromObject(const Value& data) {
    auto bonus = std::make_shared<DailyBonus>();
    bonus->updateFromObject(data);
    return bonus;
}

void DailyBonus::updateFromObject(const Value& data) {
    _currentMonthIndex = static_cast<int>(numberOf(data, "currentMonthIndex"));
    if (const Value& cards = data.get("calendar"); cards.isList()) {
        for (std::size_t position = 0; position < cards.size(); ++position) {
            if (position < _calendar.size()) {
                _calendar[position]->updateFromObject(cards.at(position));
                continue;
            }
            DailyBonusItemPtr item = DailyBonusItem::getFromObject(cards.at(position));
            // Month 2, position 5 gives 2 * 28 + 5 = 61, so the month index has to be read before
            // the cards.
            item->setFullDayIndex(_currentMonthIndex * DAYS_IN_MONTH + static_cast<int>(position));
            item->setDayIndex(static_cast<int>(position));
            _calendar.push_back(std::move(item));
        }
    }
    _nextRewardTimestamp = numberOf(data, "nextRewardDate");
    _rewardDeadlineTimestamp = numberOf(data, "deadline");
    _canReviveForFree = data.get("canReviveForFree").toBool();
    _hasBrokenStreak = data.get("hasBrokenStreak").toBool();
    // Without its own time a calendar counts as made now by the server's clock: the device's
    // clock may run ahead of it, which would put this copy above every later one.
    const double lastUpdate = numberOf(data, "lastUpdateDate");
    _lastUpdateTimestamp = lastUpdate != 0 ? lastUpdate : std::floor(TimeUtil::serverTime());
    // Date takes milliseconds while the field holds seconds. The same Date object is changed in
    // place, so holders of the shared pointer see the new time.
    _nextRewardDate->setTime(_nextRewardTimestamp * 1000);
    if (DailyBonusItemPtr today = getRewardToGrant()) today->setIsTodaysItem(true);
}

DailyBonusItemPtr DailyBonus::firstOpenCard() const {
    for (const DailyBonusItemPtr& item : _calendar)
        if (!item->hasBeenGiven()) return item;
    return nullptr;
}

DailyBonusItemPtr DailyBonus::getRewardToGrant() const {
    const double due = SessionProxy::exists() ? SessionProxy::instance().dailyBonusTimestamp : 0;
    // A time of 0 means no session or no time yet, and nothing is due.
    if (due <= 0 || due > TimeUtil::serverTime()) return nullptr;
    return firstOpenCard();
}

DailyBonusItemPtr DailyBonus::getLastGivenReward() const {
    for (std::size_t i = 0; i < _calendar.size(); ++i) {
        if (_calendar[i]->hasBeenGiven()) continue;
        // With cards 0 to 4 given and card 5 open, this returns card 4.
        return i == 0 ? nullptr : _calendar[i - 1];
    }
    return nullptr;
}

int DailyBonus::currentDayIndex() const {
    const DailyBonusItemPtr open = firstOpenCard();
    return open ? open->dayIndex() : DAYS_IN_MONTH;
}

bool DailyBonus::isComplete() const { return firstOpenCard() == nullptr; }

}  // namespace qx
