#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"

namespace qx {

// One server reply kept in memory and in local storage: fresh for a duration, shared by every
// caller while its call is in flight, stored 100 ms after the last change as a scheduler task,
// and purged at logout. The stored value is the reply with `_cachedLocalTimestamp` (the server
// time it was taken at) and `_cachedVersion` added.
class CachedServerResponse {
public:
    // The format version of stored values; a stored value of another version is dropped.
    static constexpr int cachedVersion = 2;
    // The wait after the last change before the reply is stored.
    static constexpr TimeMs STORE_DELAY_MS = 100;
    // The failure of a call in flight at a purge.
    static constexpr std::string_view PURGED = "purged client cache";

    using Callback = std::function<void(const Value&)>;
    // The server call: posts data, then calls onSuccess with the parsed reply or onError with
    // the failure.
    using CallMethod = std::function<void(const Value& data, Callback onSuccess, Callback onError)>;

    // A cache under that storage key, fresh for cacheDuration seconds (0: never fresh). It purges
    // itself when the player logs out.
    CachedServerResponse(std::string cacheKey, double cacheDuration);
    virtual ~CachedServerResponse();
    CachedServerResponse(const CachedServerResponse&) = delete;
    CachedServerResponse& operator=(const CachedServerResponse&) = delete;

    // Whether the cached reply is missing or stale.
    virtual bool shouldMakeServerCall();
    // Serves the cached reply when useCache and it is fresh; else joins the call in flight (data
    // is then not sent), unless data holds a field that call's data lacks (a deep link taken for
    // this request): it is then sent once that call has ended, with the fields of any other such
    // request meanwhile; else calls the server with data. callback gets the reply, callbackError
    // the failure.
    void getData(CallMethod callMethod, Value data, bool useCache, Callback callback, Callback callbackError = {});
    // Completes (never fails) when the call in flight ends either way; at once without one.
    FuturePtr waitForExistingCallToFinish();
    // Checks, maps, stamps and caches a reply to requestData, and settles trigger with it.
    void processAndCacheResponse(const Value& requestData, const Value& responseData, const TriggerFuturePtr& trigger);
    // The cached reply from memory or storage, without a call; callbackError gets null when
    // there is none.
    void useStoredValue(Callback callback, Callback callbackError = {});
    // Lets processCache change the cached reply in place, then stores it; nothing without one.
    void updateCache(const std::function<void(Value& cached)>& processCache);
    // Forgets the reply in memory and in storage, and fails the call in flight and the one
    // waiting for it.
    void purge();

    const std::string& cacheKey() const { return _cacheKey; }
    // The name of this cache's store task in the scheduler: "STORE_TASK_" and its number.
    const std::string& storeTaskKey() const { return _storeTaskKey; }
    // The server time at which the cached reply was taken; 0 when none.
    double lastTimeRefreshed() const { return _lastTimeRefreshed; }
    // The cached reply in memory; null when none.
    const Value& cacheData() const { return _cacheData; }

    // Numbers the instances from 0 again (tests).
    static void resetInstance();

protected:
    // The reply as it is cached; the base takes its `serverTimestamp` as the server clock.
    virtual Value mapData(const Value& data, double diffSinceTimestamp);
    // Calls callMethod and settles trigger with its outcome.
    virtual void makeServerCall(const CallMethod& callMethod, const Value& requestData, const TriggerFuturePtr& trigger);
    // The `since` of a difference request in whole seconds; 0 for a full one.
    virtual double getDiffSinceTimestamp(const Value& requestData);
    // Reads the stored value when memory holds nothing.
    virtual void loadFromCache();

    // Whether a reply is cached in memory.
    bool hasCacheData() const { return _cacheData.isObject(); }
    // Makes reply the cached one and restarts the store timer.
    void storeToCache(const Value& reply);

    Value _cacheData;
    double _lastTimeRefreshed = 0;
    std::string _cacheKey;
    double _cacheDuration;

private:
    // A request held back until the call in flight has ended.
    struct FollowUp {
        CallMethod callMethod;
        Value data;
        TriggerFuturePtr trigger;
    };
    // Whether data holds a key that sent lacks.
    static bool addsFields(const Value& data, const Value& sent);
    void startCall(const CallMethod& callMethod, const Value& data, const TriggerFuturePtr& trigger);
    void queueFollowUp(CallMethod callMethod, const Value& data, Callback callback, Callback callbackError);
    void onStoreTimer();

    std::string _storeTaskKey;
    TriggerFuturePtr _triggerFuture;
    // The data of the call in flight, as it was handed over.
    Value _inFlightData;
    std::optional<FollowUp> _followUp;
    // Counts purges: a reply to a call made before the last purge is dropped.
    unsigned _purges = 0;
    Timer _storeTimer;
    Lifetime _lifetime;
};

}  // namespace qx
