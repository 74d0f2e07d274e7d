#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "opponents/FacebookFriend.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/ISuggestedOpponentService.h"
#include "server/ServerCallEvent.h"

namespace qx {

// The pool of Facebook friends to suggest as new opponents: friends with no standing challenge,
// all of them up to POOL_SIZE, else the server's choice of POOL_SIZE. The pool is handed out in
// turns so that each look shows the next friends. The game object makes one for the app's life
// ("suggestedOpponentService"); it installs itself as the server layer's
// ISuggestedOpponentService.
class SuggestedOpponentService final : public ISuggestedOpponentService {
public:
    // The largest pool, and the limit sent to the server.
    static constexpr std::size_t POOL_SIZE = 50;

    SuggestedOpponentService();
    ~SuggestedOpponentService() override;
    SuggestedOpponentService(const SuggestedOpponentService&) = delete;
    SuggestedOpponentService& operator=(const SuggestedOpponentService&) = delete;

    // The service made last; null when none lives.
    static SuggestedOpponentService* instance();

    // Dispatched each time a pool has been built.
    Signal<>& completed() { return _completed; }

    // Rebuilds the pool from the session's friends and challenges; the rotation stays.
    void refresh() override;
    // The next at most limit friends of the pool; advances the rotation.
    std::vector<FacebookFriendPtr> getRotatedFriends(std::size_t limit);
    // Forgets the player's friends at logout: pool, friends, rotation, and any reply still due.
    void purge();

    // The pool as built (empty entries are null).
    const std::vector<FacebookFriendPtr>& pool() const { return _pool; }
    std::size_t rotationIndex() const { return _rotationIndex; }
    // For tests: a pool as given, and a rotation position.
    void setPoolForTesting(std::vector<FacebookFriendPtr> pool, std::size_t index) {
        _pool = std::move(pool);
        _rotationIndex = index;
    }

private:
    void onRefreshSuccess(const ServerCallEventPtr& event);
    void onRefreshError(const ServerCallEventPtr& event);
    // Builds the pool from those ids, in order, then dispatches completed.
    void process(const std::vector<std::string>& facebookIds);

    Signal<> _completed;
    std::map<std::string, FacebookFriendPtr> _friendsById;
    std::vector<FacebookFriendPtr> _notPlayingFriends;
    std::vector<FacebookFriendPtr> _pool;
    std::size_t _rotationIndex = 0;
    // Raised at every purge: a reply to a request of an earlier player is dropped.
    unsigned _generation = 0;
    Lifetime _lifetime;
};

}  // namespace qx
