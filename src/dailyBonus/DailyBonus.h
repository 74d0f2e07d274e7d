#pragma once

#include <memory>
#include <vector>

#include "core/value/Value.h"
#include "dailyBonus/DailyBonusItem.h"
#include "platform/Object.h"

namespace qx {

class Date;
class DailyBonus;
using DailyBonusPtr = std::shared_ptr<DailyBonus>;

// The player's daily-bonus calendar, as the server sends it in the player object: the month's
// cards, the next reward and deadline times and the streak state. Times are epoch seconds on
// the server clock. Replaced as a whole, never merged; shared by the views that show it.
class DailyBonus : public Object {
public:
    // The number of cards of a full month.
    static constexpr int DAYS_IN_MONTH = 28;

    DailyBonus();
    ~DailyBonus() override;

    // A new calendar read from a daily-bonus object.
    static DailyBonusPtr getFromObject(const Value& data);
    // Reads a daily-bonus object; cards already held read their element in place. Marks
    // today's card when one is due.
    void updateFromObject(const Value& data);

    // The first open card when a card is due by the session's daily-bonus time; else null.
    DailyBonusItemPtr getRewardToGrant() const;
    // The card before the first open card; null when that is the first or every card is given.
    DailyBonusItemPtr getLastGivenReward() const;
    // The dayIndex of the first open card; 28 when every card has been given.
    int currentDayIndex() const;
    // item's dayIndex minus currentDayIndex.
    int getDaysBeforeItem(const DailyBonusItem& item) const { return item.dayIndex() - currentDayIndex(); }
    // Every card has been given (also for an empty calendar).
    bool isComplete() const;

    // The object's `lastUpdateDate`, or the server time when it has none; epoch seconds.
    double lastUpdateTimestamp() const { return _lastUpdateTimestamp; }
    // The object's `nextRewardDate`; epoch seconds.
    double nextRewardTimestamp() const { return _nextRewardTimestamp; }
    // The same moment as a date.
    const std::shared_ptr<Date>& nextRewardDate() const { return _nextRewardDate; }
    // The object's `deadline`: when the current card had to be claimed.
    double rewardDeadlineTimestamp() const { return _rewardDeadlineTimestamp; }
    bool canReviveForFree() const { return _canReviveForFree; }
    bool hasBrokenStreak() const { return _hasBrokenStreak; }
    int currentMonthIndex() const { return _currentMonthIndex; }
    const std::vector<DailyBonusItemPtr>& calendar() const { return _calendar; }

private:
    // The first card not given yet; null when all are.
    DailyBonusItemPtr firstOpenCard() const;

    double _nextRewardTimestamp = 0;
    std::shared_ptr<Date> _nextRewardDate;
    bool _canReviveForFree = false;
    bool _hasBrokenStreak = false;
    double _lastUpdateTimestamp = 0;
    double _rewardDeadlineTimestamp = 0;
    int _currentMonthIndex = 0;
    std::vector<DailyBonusItemPtr> _calendar;
};

}  // namespace qx
