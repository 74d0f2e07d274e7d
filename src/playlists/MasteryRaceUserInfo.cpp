/*
 * Reads four race statistics into plain ints, passing each through intOf() so that odd numbers
 * cannot upset the conversion.
 */
#include "playlists/MasteryRaceUserInfo.h"

#include <cmath>
#include <limits>

namespace qx {

int MasteryRaceUserInfo::intOf(const Value& value) {
    if (!value.isNumber()) return 0;
    const double number = value.toNumber();
    // NaN would slip past both range tests below. Those must come before the cast, which is
    // undefined for a double outside int, such as 3e10.
    if (std::isnan(number)) return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (number <= lowest) return std::numeric_limits<int>::min();
    if (number >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

MasteryRaceUserInfo::MasteryRaceUserInfo(const Value& data)
    : _averageScore(intOf(data.get("averageScore"))),
      _nbRoundPlayed(intOf(data.get("roundCount"))),
      _highScore(intOf(data.get("highScore"))),
      _rank(intOf(data.get("rank"))) {}

}  // namespace qx
