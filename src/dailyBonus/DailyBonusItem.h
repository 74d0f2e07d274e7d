#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "dailyBonus/DailyBonusItemFullReward.h"
#include "dailyBonus/DailyBonusItemReward.h"
#include "platform/Object.h"

namespace qx {

class Genre;
class DailyBonusItem;
using DailyBonusItemPtr = std::shared_ptr<DailyBonusItem>;

// One card of the daily-bonus calendar, read from the server's card object. Screens, views and
// a claim in flight share it with the calendar.
class DailyBonusItem : public Object {
public:
    // The reward type names.
    static constexpr const char* TYPE_UNKNOWN_PLAYLIST = "freePlaylist";
    static constexpr const char* TYPE_KNOWN_PLAYLIST = "playlist";
    static constexpr const char* TYPE_COINS = "cash";
    static constexpr const char* TYPE_VIP = "vipDays";
    static constexpr const char* TYPE_TICKETS = "tickets";
    static constexpr const char* TYPE_POWERUPS = "powerups";
    static constexpr const char* TYPE_STREAK = "masteryBonusTier";
    static constexpr const char* TYPE_GOLD_RUSH = "goldRush";
    static constexpr const char* TYPE_VIP_MINUTES = "vipMinutes";
    static constexpr const char* TYPE_PARTY_TIME = "partyTime";
    static constexpr const char* TYPE_THANK_YOU_BADGE = "thankYouBadge";
    static constexpr const char* TYPE_MASTERY_BADGE = "masteryBadge";
    // The known types, in the order a reward object's key is looked for.
    static constexpr std::array<const char*, 12> TYPES = {
        TYPE_UNKNOWN_PLAYLIST, TYPE_KNOWN_PLAYLIST, TYPE_COINS,     TYPE_VIP,           TYPE_TICKETS,
        TYPE_POWERUPS,         TYPE_STREAK,         TYPE_GOLD_RUSH, TYPE_VIP_MINUTES,   TYPE_PARTY_TIME,
        TYPE_THANK_YOU_BADGE,  TYPE_MASTERY_BADGE};

    DailyBonusItem();
    ~DailyBonusItem() override;

    // A new card read from a card object; its positions are set by the calendar.
    static DailyBonusItemPtr getFromObject(const Value& obj);
    // Reads a card object: rewards, second pick, extra cards, the trade, then the claim.
    void updateFromObject(const Value& obj);
    // Sets the base and VIP rewards from their reward objects (a null vipReward: none).
    void applyReward(const Value& baseReward, const Value& vipReward = {});

    // The first known type a reward object holds; empty when it holds none.
    static std::string knownKeyOf(const Value& rewardObject);
    // The icon of a local reminder for that reward; none for a playlist or an unknown type.
    static std::optional<std::string> getPushNotificationIconPath(const DailyBonusItemReward& reward);

    // The card was claimed (collected, doubled or picked again).
    void setAsGiven() { _hasBeenGiven = true; }
    // The card was traded: it shows and grants its trade value.
    void setAsTraded();

    // The reward shown and granted, made on first use.
    const std::shared_ptr<DailyBonusItemFullReward>& reward();
    // The reward of a second pick; null without one.
    const DailyBonusItemRewardPtr& redoReward() const { return _redoReward; }
    // The faces of the other cards of a pick; none without them.
    const std::optional<std::vector<DailyBonusItemRewardPtr>>& extraCards() const { return _extraCards; }

    int tradeValue() const { return _tradeValue; }
    const std::string& tradeCurrency() const { return _tradeCurrency; }
    bool isTodaysItem() const { return _isTodaysItem; }
    void setIsTodaysItem(bool value) { _isTodaysItem = value; }
    bool hasBeenGiven() const { return _hasBeenGiven; }
    bool hasBeenTraded() const { return _hasBeenTraded; }
    // The playlist of a playlist reward; null when the server names none.
    const std::shared_ptr<Genre>& genre() const { return _genre; }
    // The position in its month, 0 to 27.
    int dayIndex() const { return _dayIndex; }
    void setDayIndex(int value) { _dayIndex = value; }
    // The position over all months: month × 28 + position.
    int fullDayIndex() const { return _fullDayIndex; }
    void setFullDayIndex(int value) { _fullDayIndex = value; }

private:
    // The doubled mark of a claimed card, comparing its claim with its base (then VIP) reward.
    void checkDoubleReward(const Value& obj);

    int _tradeValue = 0;
    std::string _tradeCurrency;
    bool _isTodaysItem = false;
    bool _hasBeenGiven = false;
    bool _hasBeenTraded = false;
    std::shared_ptr<Genre> _genre;
    int _dayIndex = 0;
    int _fullDayIndex = 0;
    std::shared_ptr<DailyBonusItemFullReward> _reward;
    DailyBonusItemRewardPtr _redoReward;
    std::optional<std::vector<DailyBonusItemRewardPtr>> _extraCards;
};

}  // namespace qx
