/*
 * Turns a server card object into the state of one card: its base and VIP rewards, second pick,
 * extra faces, trade and claim. A reward object is recognised by which known type name it has as a
 * key, and the value under that key is the amount. The claim is read last, because it replaces the
 * rewards already read and is compared with them to tell a traded or doubled card. Trading a card
 * locally reaches the same given and traded marks without the server's object.
 */
#include "dailyBonus/DailyBonusItem.h"

#include <cmath>
#include <cstdint>

#include "quiz/Genre.h"

namespace qx {

namespace {

// The amount under a reward's key: 0 for a value that is not a number.
int amountOf(const Value& rewardObject, const std::string& key) {
    if (key.empty()) return 0;
    const Value& value = rewardObject.get(key);
    if (!value.isNumber()) return 0;
    const double number = value.toNumber();
    // The cast drops fractions, so 2.9 becomes 2.
    return std::isfinite(number) ? static_cast<int>(number) : 0;
}

}  // namespace

DailyBonusItem::DailyBonusItem() = default;
DailyBonusItem::~DailyBonusItem() = default;

DailyBonusItemPtr DailyBonusItem::getFromObject(const Value& obj) {
    auto item = std::make_shared<DailyBonusItem>();
    item->updateFromObject(obj);
    return item;
}

std::string DailyBonusItem::knownKeyOf(const Value& rewardObject) {
    if (!rewardObject.isObject()) return {};
    // The order of TYPES decides when several keys are present: an object with both "freePlaylist"
    // and "playlist" counts as the former.
    for (const char* type : TYPES)
        if (rewardObject.has(type)) return type;
    return {};
}

const std::shared_ptr<DailyBonusItemFullReward>& DailyBonusItem::reward() {
    if (!_reward) _reward = std::make_shared<DailyBonusItemFullReward>();
    return _reward;
}

void DailyBonusItem::applyReward(const Value& baseReward, const Value& vipReward) {
    std::string baseType = knownKeyOf(baseReward);
    // Keeps the key as sent, because baseType is renamed below while the amount is still looked up
    // under the original key.
    const std::string baseKey = baseType;
    if (baseType == TYPE_UNKNOWN_PLAYLIST) {
        baseType = TYPE_KNOWN_PLAYLIST;
    } else if (baseType == TYPE_KNOWN_PLAYLIST) {
        if (const Value& playlist = baseReward.get(TYPE_KNOWN_PLAYLIST); playlist.isSet())
            _genre = Genre::createFromObject(playlist);
    }
    const std::string vipType = vipReward.isNull() ? std::string() : knownKeyOf(vipReward);
    const auto& full = reward();
    full->setBaseType(baseType);
    full->setVipType(vipType);
    // A playlist not named before the claim carries no amount of its own.
    full->setBaseAmount(baseKey == TYPE_UNKNOWN_PLAYLIST ? 0 : amountOf(baseReward, baseKey));
    if (!vipType.empty()) full->setVipAmount(amountOf(vipReward, vipType));
    // Comes last to override the amounts set above. A named playlist's value is what the genre is
    // built from, not a count, so a card showing a playlist counts as one.
    if (full->type() == TYPE_KNOWN_PLAYLIST) full->setBaseAmount(1);
}

void DailyBonusItem::updateFromObject(const Value& obj) {
    applyReward(obj.get("baseReward"), obj.get("vipReward"));
    if (const Value& redo = obj.get("redoPick"); obj.has("redoPick")) {
        if (!_redoReward) _redoReward = std::make_shared<DailyBonusItemReward>();
        const std::string key = knownKeyOf(redo);
        _redoReward->setType(key);
        _redoReward->setAmount(amountOf(redo, key));
    }
    if (const Value& extra = obj.get("extraCards"); obj.has("extraCards")) {
        std::vector<DailyBonusItemRewardPtr> faces;
        for (std::size_t i = 0; i < extra.size() && extra.isList(); ++i) {
            const std::string key = knownKeyOf(extra.at(i));
            faces.push_back(std::make_shared<DailyBonusItemReward>(key, amountOf(extra.at(i), key)));
        }
        // Replaced as a whole. Even an empty list leaves the optional set, which is what
        // checkDoubleReward tests.
        _extraCards = std::move(faces);
    }
    if (obj.has("tradeValue")) {
        if (const Value& trade = obj.get("tradeValue"); trade.isSet()) {
            _tradeCurrency = knownKeyOf(trade);
            _tradeValue = amountOf(trade, _tradeCurrency);
        }
        // A tradeValue key ends the read even when its value is unset; claimedReward is read only
        // from objects without that key.
        return;
    }
    if (!obj.has("claimedReward")) return;
    _hasBeenGiven = true;
    // Copied before applyReward replaces the reward. A card that showed "playlist" and was claimed
    // as "cash" is thereby recognised as traded.
    const std::string shownBefore = reward()->type();
    applyReward(obj.get("claimedReward"));
    checkDoubleReward(obj);
    if (reward()->type() != shownBefore) _hasBeenTraded = true;
}

void DailyBonusItem::checkDoubleReward(const Value& obj) {
    if (!obj.has("baseReward") || !obj.has("claimedReward")) return;
    // An amount comparison says nothing about a playlist, and cards with extra faces are left out
    // as well.
    if (reward()->type() == TYPE_KNOWN_PLAYLIST || _extraCards) return;
    const Value& claimed = obj.get("claimedReward");
    const auto doubles = [&claimed](const Value& original) {
        for (const char* type : TYPES) {
            if (!original.has(type) || !claimed.has(type)) continue;
            // The first type found in both objects decides: 100 cash claimed as 200 is doubled,
            // claimed as 100 it is not.
            return claimed.get(type).toNumber() == 2 * original.get(type).toNumber();
        }
        return false;
    };
    if (doubles(obj.get("baseReward"))) {
        reward()->setDouble(true);
        return;
    }
    // Tried when the base does not match: with base 100, VIP 300 and a claim of 600, 600 is not 2
    // * 100 but is 2 * 300.
    if (obj.has("vipReward") && doubles(obj.get("vipReward"))) reward()->setDouble(true);
}

void DailyBonusItem::setAsTraded() {
    _hasBeenGiven = true;
    _hasBeenTraded = true;
    // If no trade was read, the type becomes empty and the amount 0.
    reward()->setType(_tradeCurrency);
    reward()->setAmount(_tradeValue);
}

std::optional<std::string> DailyBonusItem::getPushNotificationIconPath(const DailyBonusItemReward& reward) {
    const std::string type = reward.type();
    if (type == TYPE_COINS) return "qx2_daily_bonus_cash";
    if (type == TYPE_VIP) return "qx2_daily_bonus_vip";
    if (type == TYPE_VIP_MINUTES) return "qx2_daily_bonus_vip_minutes";
    if (type == TYPE_TICKETS) return "qx2_daily_bonus_tickets";
    if (type == TYPE_POWERUPS) return "qx2_daily_bonus_powerups";
    // The tier is part of the name, so tier 3 gives "qx2_daily_bonus_streak3".
    if (type == TYPE_STREAK) return "qx2_daily_bonus_streak" + std::to_string(reward.amount());
    if (type == TYPE_GOLD_RUSH) return "qx2_daily_bonus_gold_rush";
    if (type == TYPE_PARTY_TIME) return "qx2_daily_bonus_party_time";
    if (type == TYPE_THANK_YOU_BADGE) return "qx2_daily_bonus_thank_you_badge";
    if (type == TYPE_MASTERY_BADGE) return "qx2_daily_bonus_mastery_badge";
    return std::nullopt;
}

}  // namespace qx
