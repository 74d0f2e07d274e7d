#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qx {

// A DailyBonusItem (one card of the daily-bonus calendar) as the tracking facade reads it.
class ITrackedDailyBonusItem {
public:
    virtual ~ITrackedDailyBonusItem() = default;

    // The id of the card's playlist (genre.id); none when the card has none.
    virtual std::optional<std::string> genreId() const = 0;
    // reward.amount.
    virtual std::int32_t rewardAmount() const = 0;
};

}  // namespace qx
