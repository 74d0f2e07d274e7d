#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tracking/ITrackedPartyBadge.h"

namespace qx {

// The signed-in player's User as the tracking facade and the logs read it.
class ITrackedUser {
public:
    // One owned playlist record (UserPlaylistInfo).
    struct PlaylistInfo {
        std::string id;
        std::int32_t xp = 0;
        // Offered in games.
        bool activated = false;
    };
    // The daily-bonus calendar (DailyBonus).
    struct DailyBonusState {
        // The first card not given yet, 28 when all are given.
        std::int32_t currentDayIndex = 0;
        std::int32_t currentMonthIndex = 0;
    };

    virtual ~ITrackedUser() = default;

    // Balances and lifetime figures: User.cash, cashSpent, centSpent, tickets, powerups,
    // goodAnswersAmount and badAnswersAmount.
    virtual std::int32_t cash() const = 0;
    virtual std::int32_t cashSpent() const = 0;
    virtual std::int32_t centSpent() const = 0;
    virtual std::int32_t tickets() const = 0;
    virtual std::int32_t powerups() const = 0;
    virtual std::int32_t goodAnswersAmount() const = 0;
    virtual std::int32_t badAnswersAmount() const = 0;
    // User.getUserPlaylistInfos(): the owned playlist records, empty when none.
    virtual std::vector<PlaylistInfo> getUserPlaylistInfos() const = 0;
    // User.getMasteredPlaylistCount(): playlist records with at least 2000 XP.
    virtual std::int32_t getMasteredPlaylistCount() const = 0;
    // User.displayBadge: the badge the player displays; null when none.
    virtual std::shared_ptr<const ITrackedPartyBadge> displayBadge() const = 0;
    // User.getDailyBonus(): the calendar; none when the player has none.
    virtual std::optional<DailyBonusState> getDailyBonus() const = 0;
    // User.askedBirthYear: 0 when never asked.
    virtual std::int32_t askedBirthYear() const = 0;
    // User.askedGender: none when never asked.
    virtual std::optional<std::string> askedGender() const = 0;
    // User.hasUnlimitedTicket(): the unlimited-ticket period has not expired.
    virtual bool hasUnlimitedTicket() const = 0;

    // User.countryCode: the player's country code.
    virtual std::string countryCode() const = 0;
    // User.getCreationTimestamp(): the account's creation time in seconds since the epoch.
    virtual std::int32_t getCreationTimestamp() const = 0;
};

}  // namespace qx
