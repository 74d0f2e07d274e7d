/*
 * Builds a player's short display name and works out the VIP time left by the server clock, never
 * less than zero.
 */
#include "core/sdk/VonoUtil.h"

#include <cmath>

#include "core/util/TimeUtil.h"

namespace qx {

namespace {

// Seconds from the server clock to the end date, cut to an integer.
std::int64_t secondsLeft(double endDateMs) {
    const double endSeconds = std::trunc(endDateMs / 1000.0);
    return static_cast<std::int64_t>(std::trunc(endSeconds - TimeUtil::serverTime()));
}

std::int64_t remaining(std::optional<double> endDateMs, std::int64_t unit) {
    // Rejects NaN and infinities as well as a missing date, because casting them to an integer is
    // undefined.
    if (!endDateMs || !std::isfinite(*endDateMs)) return 0;
    const std::int64_t seconds = secondsLeft(*endDateMs);
    // Division drops a started unit: 119 seconds left give 1 minute and 0 days.
    return seconds > 0 ? seconds / unit : 0;
}

}  // namespace

std::optional<std::string> VonoUtil::getVonoDisplayName(const std::string& firstName, const std::string& lastName,
                                                        const std::string& shortName, bool forceNotNull) {
    std::string initial;
    if (!lastName.empty()) {
        // UTF-8 continuation bytes look like 10xxxxxx, so the loop takes in the whole first
        // character: for "Éa" n grows from 1 to 2 and stops at the "a".
        std::size_t n = 1;
        while (n < lastName.size() && (static_cast<unsigned char>(lastName[n]) & 0xC0) == 0x80) ++n;
        initial = lastName.substr(0, n) + ".";
    }
    if (!firstName.empty()) return initial.empty() ? firstName : firstName + " " + initial;
    if (!initial.empty()) return initial;
    if (forceNotNull) return shortName;
    return std::nullopt;
}

std::int64_t VonoUtil::getRemainingVipDays(std::optional<double> vipEndDateMs) {
    return remaining(vipEndDateMs, TimeUtil::SECONDS_IN_A_DAY);
}

std::int64_t VonoUtil::getRemainingVipMinutes(std::optional<double> vipEndDateMs) { return remaining(vipEndDateMs, 60); }

}  // namespace qx
