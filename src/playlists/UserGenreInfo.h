#pragma once

#include <optional>
#include <string>

#include "playlists/MasteryRaceUserInfo.h"

namespace qx {

// One page of the playlist details: whose mastery, ownership, saved state and race statistics
// it shows.
struct UserGenreInfo {
    int xp = 0;
    bool ownsGenre = false;
    bool savedGenre = false;
    std::optional<MasteryRaceUserInfo> masteryInfo;
    std::optional<std::string> fbId;
    std::optional<std::string> userId;
};

}  // namespace qx
