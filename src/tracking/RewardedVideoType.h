#pragma once

#include <string>
#include <string_view>

namespace qx {

// What a rewarded video pays for, sent as the promoName of rewarded-video promotion actions.
// The constants are the only instances.
class RewardedVideoType {
public:
    // A party ticket (header video button, ticket shop).
    static const RewardedVideoType TICKET;
    // Reserved; nothing sends it.
    static const RewardedVideoType POWER_UP_OFFER;
    // The featured playlist of the fourth slot.
    static const RewardedVideoType FEATURED_PLAYLIST;
    // Doubling a daily-bonus reward.
    static const RewardedVideoType DOUBLE;
    // Redoing the daily-bonus pick.
    static const RewardedVideoType REDO;
    // Reviving the daily-bonus streak.
    static const RewardedVideoType REVIVE;

    // The text sent as promoName.
    std::string toString() const { return std::string(_text); }

    friend bool operator==(const RewardedVideoType& a, const RewardedVideoType& b) { return a._text == b._text; }

private:
    constexpr explicit RewardedVideoType(std::string_view text) : _text(text) {}

    std::string_view _text;
};

}  // namespace qx
