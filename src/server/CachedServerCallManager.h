#pragma once

#include <functional>
#include <memory>

#include "core/async/TriggerFuture.h"
#include "server/CachedServerResponse.h"

namespace qx {

// The session's two cached replies: the client configuration ("clientConfig", fresh for a day)
// and the client refresh ("clientRefresh": the reply of login, sign-up and refresh). It fills
// the fields of those requests, serves the stored replies at start-up and lets features patch
// the cached refresh. Reached as instance().
class CachedServerCallManager {
public:
    using Callback = CachedServerResponse::Callback;

    CachedServerCallManager();
    CachedServerCallManager(const CachedServerCallManager&) = delete;
    CachedServerCallManager& operator=(const CachedServerCallManager&) = delete;

    // The manager, created on first use.
    static CachedServerCallManager& instance();
    // Drops the manager and its caches (tests).
    static void resetInstance();

    // Writes the login fields into data and posts it as a login (`api/v3/account/start`) or a
    // sign-up (`api/v3/account/create`); the reply becomes the cached refresh.
    void authenticate(Value data, Callback callback, Callback callbackError, bool isSignup = false);
    // Writes the refresh fields into data (`since` when lastUpdateTimestamp is not 0: a
    // difference request) and posts it; the reply becomes the cached refresh. trackNewSession
    // changes nothing on the wire.
    void refreshClient(Value data, Callback callback, Callback callbackError, double lastUpdateTimestamp,
                       bool trackNewSession = false);
    // Completes when the refresh cache's call in flight ends.
    FuturePtr waitForClientRefreshToComplete();
    // Caches the preloader's refresh reply, which carries its request as `requestData`; fails
    // trigger with "SERVER_ERROR" without it.
    void refreshClientFromPreloader(const Value& responseData, const TriggerFuturePtr& trigger);
    void refreshClientFromStoredValue(Callback callback, Callback callbackError);
    // Patches the cached refresh in place (nothing when none is cached) and stores it.
    void updateClientCache(const std::function<void(Value& cached)>& processCache);
    // The client configuration, from the cache unless forceUpdate or stale.
    void getClientConfig(Callback callback, Callback callbackError, bool forceUpdate = false);
    void getClientConfigFromStoredValue(Callback callback, Callback callbackError);
    // Purges both caches.
    void purge();

    CachedServerResponse& versionCache() { return *_versionCache; }
    CachedServerResponse& refreshCache() { return *_refreshCache; }

protected:
    static std::unique_ptr<CachedServerResponse> createVersionCachedServerResponse();
    static std::unique_ptr<CachedServerResponse> createRefreshCachedServerResponse();

private:
    std::unique_ptr<CachedServerResponse> _versionCache;
    std::unique_ptr<CachedServerResponse> _refreshCache;
};

}  // namespace qx
