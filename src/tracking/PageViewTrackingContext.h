#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qx {

// What a screen adds to its page view: the game, party or playlist it belongs to and an inbox
// count. Immutable.
class PageViewTrackingContext {
public:
    explicit PageViewTrackingContext(std::optional<std::string> gameId, std::optional<std::string> tournamentId = {},
                                     std::int32_t inboxCount = -1, std::optional<std::string> playlistId = {});

    // The game the page belongs to.
    const std::optional<std::string>& gameId() const { return _gameId; }
    // The party (tournament) the page belongs to.
    const std::optional<std::string>& tournamentId() const { return _tournamentId; }
    // A count of inbox items; -1 means none.
    std::int32_t inboxCount() const { return _inboxCount; }
    // The playlist the page shows.
    const std::optional<std::string>& playlistId() const { return _playlistId; }

private:
    std::optional<std::string> _gameId;
    std::optional<std::string> _tournamentId;
    std::int32_t _inboxCount;
    std::optional<std::string> _playlistId;
};

}  // namespace qx
