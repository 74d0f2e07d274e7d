/*
 * Turns one week's reply entry into typed scores and two playlist lists. The constructor passes
 * each number through countOf and splits every playlist into a user and an opponent entry before
 * sorting both lists.
 */
#include "profile/PvPWeeklyStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qx {

std::int32_t PvPWeeklyStats::countOf(const Value& value) {
    double number = 0;
    if (value.isNumber()) {
        number = value.toNumber();
    } else if (value.isText()) {
        const std::string& text = value.text();
        // strtod leaves end at the first character it could not read, so trailing text voids the
        // whole number: "12.7" ends as 12, "12abc" as 0.
        char* end = nullptr;
        number = text.empty() ? 0 : std::strtod(text.c_str(), &end);
        if (text.empty() || !end || *end != '\0') number = 0;
    }
    // This goes before the clamp and cast, because clamping leaves NaN as it is and casting NaN to
    // an integer is undefined.
    if (!std::isfinite(number)) return 0;
    number = std::trunc(number);
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(number, low, high));
}

PvPWeeklyStats::PvPWeeklyStats(const Value& data)
    : _weekId(countOf(data.get("weekId"))),
      _rawPlaylists(data.get("playlistsPlayed")),
      _userScore(countOf(data.get("userScore"))),
      _opponentScore(countOf(data.get("opponentScore"))) {
    if (_rawPlaylists.isObject()) {
        for (const std::string& key : _rawPlaylists.keys()) {
            const Value& playlist = _rawPlaylists.get(key);
            const std::string name = playlist.get("name").toText();
            // A playlist with user 3 and opponent 0 enters the user list only.
            if (const std::int32_t user = countOf(playlist.get("user")); user > 0) _userPlaylists.emplace_back(name, user);
            if (const std::int32_t opponent = countOf(playlist.get("opponent")); opponent > 0)
                _opponentPlaylists.emplace_back(name, opponent);
        }
    }
    const auto byCount = [](const ChosenPlaylist& a, const ChosenPlaylist& b) { return a.count > b.count; };
    // The stable sort keeps playlists with equal counts in key order.
    std::stable_sort(_userPlaylists.begin(), _userPlaylists.end(), byCount);
    std::stable_sort(_opponentPlaylists.begin(), _opponentPlaylists.end(), byCount);
}

}  // namespace qx
