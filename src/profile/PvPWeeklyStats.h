#pragma once

#include <cstdint>
#include <vector>

#include "core/value/Value.h"
#include "platform/Object.h"
#include "profile/ChosenPlaylist.h"

namespace qx {

// One week of the head-to-head history with an opponent: both weekly scores and the playlists
// each side chose, most chosen first. Read-only once built.
class PvPWeeklyStats : public Object {
public:
    // From one entry of the reply's `history`; missing keys leave zeros and empty lists.
    explicit PvPWeeklyStats(const Value& data);

    std::int32_t weekId() const { return _weekId; }
    std::int32_t getUserScore() const { return _userScore; }
    std::int32_t getOpponentScore() const { return _opponentScore; }
    std::int32_t getMinScore() const { return _userScore < _opponentScore ? _userScore : _opponentScore; }
    std::int32_t getMaxScore() const { return _userScore > _opponentScore ? _userScore : _opponentScore; }
    const std::vector<ChosenPlaylist>& getUserPlaylists() const { return _userPlaylists; }
    const std::vector<ChosenPlaylist>& getOpponentPlaylists() const { return _opponentPlaylists; }
    // `playlistsPlayed` as received; null when absent.
    const Value& getRawPlaylists() const { return _rawPlaylists; }

    // A count sent as a number or as decimal digits: the fraction cut, clamped to 32 bits; 0
    // for anything else.
    static std::int32_t countOf(const Value& value);

private:
    std::int32_t _weekId = 0;
    Value _rawPlaylists;
    std::int32_t _userScore = 0;
    std::int32_t _opponentScore = 0;
    std::vector<ChosenPlaylist> _userPlaylists;
    std::vector<ChosenPlaylist> _opponentPlaylists;
};

}  // namespace qx
