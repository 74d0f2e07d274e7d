/*
 * Moves the given ids into an object without setters; an id left out stays an empty optional, and
 * an inbox count left out is -1.
 */
#include "tracking/PageViewTrackingContext.h"

#include <utility>

namespace qx {

PageViewTrackingContext::PageViewTrackingContext(std::optional<std::string> gameId,
                                                 std::optional<std::string> tournamentId, std::int32_t inboxCount,
                                                 std::optional<std::string> playlistId)
    : _gameId(std::move(gameId)),
      _tournamentId(std::move(tournamentId)),
      _inboxCount(inboxCount),
      _playlistId(std::move(playlistId)) {}

}  // namespace qx
