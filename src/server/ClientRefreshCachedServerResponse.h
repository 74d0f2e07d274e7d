#pragma once

#include "server/CachedServerResponse.h"

namespace qx {

// The cached reply of login, sign-up and refresh: the player and the game state. A difference
// reply (to a request with `since`) has its challenge list merged into the cached one by
// tracking id; every other key comes from the reply. A stored daily-bonus calendar is never
// used again.
class ClientRefreshCachedServerResponse : public CachedServerResponse {
public:
    // The age in seconds after which the cached refresh counts as stale.
    static constexpr double REFRESH_DURATION = 300;

    using CachedServerResponse::CachedServerResponse;

    bool shouldMakeServerCall() override;

protected:
    Value mapData(const Value& data, double diffSinceTimestamp) override;
    double getDiffSinceTimestamp(const Value& requestData) override;
    void loadFromCache() override;
};

}  // namespace qx
