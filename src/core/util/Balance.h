#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "core/value/Value.h"

namespace qx {

// A balance (coins, power-ups, tickets, the VIP end time) as server data gives it. A count
// changes only to a whole number from 0 to MAX, the VIP end only to a time in seconds from 0 to
// MAX_SECONDS; anything else a reply holds there is refused with a logged error and the balance
// is left as it was:
//
//   if (const auto cash = Balance::read(reply, "cash")) user->updateAndCacheCoins(*cash);
class Balance {
public:
    Balance() = delete;

    // The largest balance: what a 32-bit count holds.
    static constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    // The latest end time, in seconds: its milliseconds still whole in a double.
    static constexpr double MAX_SECONDS = 9007199254740.0;

    // The balance under key when data holds one; nothing (silently) when the key is absent, and
    // nothing with an error logged when its value is not a whole number from 0 to MAX.
    static std::optional<std::int32_t> read(const Value& data, std::string_view key);
    // The balance a value holds: an integer, or a real of a whole number; nothing for any other
    // value (null, a fraction, a number out of range or not finite, a text, even of digits, a
    // Boolean, a list or an object), with an error logged naming what it is.
    static std::optional<std::int32_t> of(const Value& value, std::string_view what);
    // The end time a value holds, in seconds since the epoch: a finite number from 0 to
    // MAX_SECONDS, a fraction kept; nothing otherwise, with an error logged as above.
    static std::optional<double> secondsOf(const Value& value, std::string_view what);
};

}  // namespace qx
