/*
 * Serves one cached reply and lets callers share the call that renews it. getData answers from the
 * cache, joins the call in flight, queues a follow-up or starts a call; the reply then goes
 * through processAndCacheResponse, which caches it before settling the trigger the callers wait
 * on. _triggerFuture holds the state: while it is incomplete, a call is in flight. _purges marks
 * the session a call belongs to, so late replies can be told apart. Writing to storage is delayed
 * by a timer and then left to a scheduler task.
 */
#include "server/CachedServerResponse.h"

#include <utility>

#include "core/async/Scheduler.h"
#include "core/log/Error.h"
#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/reflect/TypeUtility.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "platform/InstanceResets.h"
#include "server/MobileAuthController.h"
#include "server/ServerCallEvent.h"

namespace qx {

namespace {

const InstanceResets::Registration cachedServerResponseResetRegistration(InstanceResets::Game, &CachedServerResponse::resetInstance);

// Gives each cache its own task name, "STORE_TASK_0", then "STORE_TASK_1", so that cancelling by
// name does not hit another cache's store.
int& instanceCount() {
    static int count = 0;
    return count;
}

const std::string SERVER_ERROR = "SERVER_ERROR";

// A failure as the callers get it: an I/O error event becomes its error id.
Value failureOf(const Value& failure) {
    // Callers thus get a plain id to compare; any other failure is passed on unchanged.
    if (auto event = failure.as<ServerCallEvent>()) return Value(event->errorID);
    return failure;
}

}  // namespace

CachedServerResponse::CachedServerResponse(std::string cacheKey, double cacheDuration)
    : _cacheKey(std::move(cacheKey)),
      _cacheDuration(cacheDuration),
      _storeTaskKey("STORE_TASK_" + std::to_string(instanceCount()++)),
      _triggerFuture(TriggerFuture::completed()) {
    // Bound to _lifetime, because the listener captures this.
    MobileAuthController::instance().loggingOut.add([this] { purge(); }, _lifetime);
}

CachedServerResponse::~CachedServerResponse() = default;

void CachedServerResponse::resetInstance() { instanceCount() = 0; }

bool CachedServerResponse::shouldMakeServerCall() {
    if (_cacheDuration == 0) return true;
    if (!hasCacheData()) return true;
    // Age must exceed the duration: with 86400 seconds, a reply aged exactly 86400 is still fresh
    // and one aged 86401 is stale.
    return static_cast<double>(TimeUtil::getCurrentTimestampInSeconds()) - _lastTimeRefreshed > _cacheDuration;
}

void CachedServerResponse::getData(CallMethod callMethod, Value data, bool useCache, Callback callback,
                                   Callback callbackError) {
    if (useCache) {
        loadFromCache();
        // A fresh reply is delivered before getData returns, so callers must be ready for the
        // callback at once.
        if (!shouldMakeServerCall()) {
            if (callback) callback(_cacheData);
            return;
        }
    }
    if (_triggerFuture && !_triggerFuture->isComplete()) {
        // Only keys are compared, not values. With {a, b} in flight, a request with {a} joins and
        // its own value of a is not sent, while {a, c} is held back for c.
        if (addsFields(data, _inFlightData)) {
            queueFollowUp(std::move(callMethod), data, std::move(callback), std::move(callbackError));
            return;
        }
        _triggerFuture->onSuccess(std::move(callback));
        _triggerFuture->onError(std::move(callbackError));
        return;
    }
    auto trigger = std::make_shared<TriggerFuture>();
    startCall(callMethod, data, trigger);
    // The trigger may already be settled here, since a missing callMethod fails it inside
    // startCall.
    trigger->onSuccess(std::move(callback));
    trigger->onError(std::move(callbackError));
}

bool CachedServerResponse::addsFields(const Value& data, const Value& sent) {
    // Data that is not an object has no fields to lose, so such a request can join.
    if (!data.isObject()) return false;
    for (const std::string& key : data.keys())
        if (!sent.has(key)) return true;
    return false;
}

// Records the trigger and the data before calling out, so that a getData made from within
// callMethod already finds this call in flight.
void CachedServerResponse::startCall(const CallMethod& callMethod, const Value& data, const TriggerFuturePtr& trigger) {
    _triggerFuture = trigger;
    // A copy: the call may complete the data in place.
    _inFlightData = data.isObject() ? data.deepCopy() : Value::object();
    makeServerCall(callMethod, data, trigger);
}

void CachedServerResponse::queueFollowUp(CallMethod callMethod, const Value& data, Callback callback,
                                         Callback callbackError) {
    // The first held request supplies the callMethod and the hook on the call in flight; later
    // ones only merge their fields, the newer value winning. {a: 1} followed by {a: 3, b: 2} is
    // sent as {a: 3, b: 2}, and all of them share one trigger.
    if (!_followUp) {
        _followUp = FollowUp{std::move(callMethod), data.deepCopy(), std::make_shared<TriggerFuture>()};
        // Sent once the call in flight has ended, either way; a purge fails it first.
        _triggerFuture->onResult([this, alive = _lifetime.guard(), purges = _purges] {
            // The guard comes first, as the other tests read members. The purge count stops a hook
            // from an earlier session from sending a follow-up queued after the purge.
            if (alive.expired() || purges != _purges || !_followUp) return;
            // Taken out before the call starts, so a request arriving during startCall queues a
            // new follow-up instead of adding fields to one already sent.
            FollowUp next = std::move(*_followUp);
            _followUp.reset();
            startCall(next.callMethod, next.data, next.trigger);
        });
    } else {
        // Another request meanwhile: its fields join the one waiting.
        for (const std::string& key : data.keys()) _followUp->data.set(key, data.get(key));
    }
    _followUp->trigger->onSuccess(std::move(callback));
    _followUp->trigger->onError(std::move(callbackError));
}

FuturePtr CachedServerResponse::waitForExistingCallToFinish() {
    if (!_triggerFuture || _triggerFuture->isComplete()) return Future::completed();
    // Success and failure both map to an empty Right. Only the current call is waited for, not a
    // follow-up queued behind it.
    return _triggerFuture->mapResult([](const Either&) { return Right(); });
}

void CachedServerResponse::makeServerCall(const CallMethod& callMethod, const Value& requestData,
                                          const TriggerFuturePtr& trigger) {
    if (!callMethod) {
        trigger->fail(Value(SERVER_ERROR));
        return;
    }
    // The success callback compares this copy with the member to notice a purge made while the
    // call was under way. The failure callback touches only the trigger it holds and so needs no
    // guard.
    const unsigned purges = _purges;
    callMethod(
        requestData,
        [this, alive = _lifetime.guard(), purges, requestData, trigger](const Value& reply) {
            if (alive.expired()) return;
            // The purge has failed this call's callers already; its reply belongs to a session
            // that has ended, so it is neither cached nor stored.
            if (purges != _purges) {
                Logger::warn("[CachedServerResponse.makeServerCall()]", "dropped a reply after a purge: " + _cacheKey);
                return;
            }
            processAndCacheResponse(requestData, reply, trigger);
        },
        [trigger](const Value& failure) { trigger->fail(failureOf(failure)); });
}

void CachedServerResponse::processAndCacheResponse(const Value& requestData, const Value& responseData,
                                                   const TriggerFuturePtr& trigger) {
    // After a restart memory is empty, so the stored reply is loaded first: a difference needs it
    // as its base.
    loadFromCache();
    const double diffSinceTimestamp = getDiffSinceTimestamp(requestData);
    // With a `since` of 1700000000 and nothing cached, the reply holds only changes and cannot be
    // made whole, so it is refused. The base class reports 0 and never takes this branch.
    if (diffSinceTimestamp > 0 && !hasCacheData()) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_DIFF_WITH_NO_CACHE, "Received diff with no cache to apply it to");
        if (trigger) trigger->fail(Value(SERVER_ERROR));
        return;
    }
    if (!trigger) {
        Logger::customError(ErrorType::ERROR_PROCESSING_AND_CACHING_SERVER_RESPONSE,
                            "Null triggerFuture in processAndCacheResponse");
        return;
    }
    if (responseData.isNull()) {
        Logger::customError(ErrorType::ERROR_PROCESSING_AND_CACHING_SERVER_RESPONSE,
                            "Null response to server request in processAndCacheResponse");
        trigger->fail(Value(SERVER_ERROR));
        return;
    }
    if (responseData.has("error")) {
        // Only memory is cleared. The stored value stays, and the next loadFromCache may read it
        // back.
        _cacheData = Value();
        const Value& error = responseData.get("error");
        trigger->fail(error.isSet() ? error : Value(SERVER_ERROR));
        return;
    }
    Value reply = mapData(responseData, diffSinceTimestamp);
    if (!reply.isObject()) {
        auto error = std::make_shared<Error>("Error setting _cachedLocalTimestamp on object of type: " +
                                             TypeUtility::getShortClassName(reply));
        Logger::caughtError(*error);
        trigger->fail(Value(error));
        return;
    }
    // Read after mapData, which may just have set the server clock from this very reply.
    _lastTimeRefreshed = TimeUtil::serverTime();
    reply.set("_cachedLocalTimestamp", _lastTimeRefreshed);
    storeToCache(reply);
    // Completed last, so callbacks already find the new reply in the cache.
    trigger->complete(reply);
}

Value CachedServerResponse::mapData(const Value& data, double) {
    const Value& serverTimestamp = data.get("serverTimestamp");
    // A missing, zero, negative or non-numeric timestamp leaves the clock alone.
    if (serverTimestamp.isNumber() && serverTimestamp.toNumber() > 0) TimeUtil::setServerTime(serverTimestamp.toNumber());
    return data;
}

double CachedServerResponse::getDiffSinceTimestamp(const Value&) { return 0; }

void CachedServerResponse::loadFromCache() {
    // Memory wins over storage, which may lag behind it until the delayed store has run.
    if (hasCacheData()) return;
    const auto& storage = Vono::storage();
    Value stored = storage ? storage->loadObject(_cacheKey) : Value();
    if (!stored.isNull() && !stored.isObject()) {
        Logger::warn("[CachedServerResponse.loadFromCache()]", "dropped the stored " + _cacheKey + ": not an object");
        stored = Value();
    } else if (const Value& version = stored.get("_cachedVersion");
               !version.isNull() && !(version.isNumber() && version.toNumber() == cachedVersion)) {
        // The text is built before stored is replaced, as version may refer into it. Version 1 or
        // a version held as text is dropped here, while a value without any version is accepted.
        Logger::warn("[CachedServerResponse.loadFromCache()]",
                     "dropped the stored " + _cacheKey + " of version " + version.toText());
        stored = Value();
    }
    _cacheData = stored;
    _lastTimeRefreshed = stored.isObject() ? stored.get("_cachedLocalTimestamp").toNumber() : 0;
}

void CachedServerResponse::useStoredValue(Callback callback, Callback callbackError) {
    // Freshness is not checked: a stale reply is served as well.
    loadFromCache();
    if (hasCacheData()) {
        if (callback) callback(_cacheData);
    } else if (callbackError) {
        callbackError(Value());
    }
}

void CachedServerResponse::updateCache(const std::function<void(Value& cached)>& processCache) {
    loadFromCache();
    if (!hasCacheData() || !processCache) return;
    Value cached = _cacheData;
    processCache(cached);
    // The time of the last refresh is not renewed, so a patch does not make an old reply count as
    // fresh.
    storeToCache(cached);
}

void CachedServerResponse::storeToCache(const Value& reply) {
    _cacheData = reply;
    // Each change restarts the wait: changes at 0, 60 and 90 ms lead to one timer firing at 190
    // ms.
    _storeTimer = Loop::current().setTimeout(STORE_DELAY_MS, [this] { onStoreTimer(); });
}

void CachedServerResponse::onStoreTimer() {
    if (!hasCacheData()) return;
    _cacheData.set("_cachedVersion", cachedVersion);
    // Replaces a store task that is still queued. The task reads _cacheData when it runs, so it
    // writes the latest reply, and it checks again because the cache may have been emptied by
    // then.
    Scheduler::cancelByName(_storeTaskKey);
    Scheduler::schedule(
        [this] {
            const auto& storage = Vono::storage();
            if (storage && hasCacheData()) storage->storeObject(_cacheKey, _cacheData);
        },
        _storeTaskKey, _lifetime.guard());
}

void CachedServerResponse::purge() {
    _lastTimeRefreshed = 0;
    _cacheData = Value();
    // A store still waiting would write the purged reply back.
    _storeTimer.cancel();
    Scheduler::cancelByName(_storeTaskKey);
    if (const auto& storage = Vono::storage()) storage->storeObject(_cacheKey, Value());
    // Raised before any trigger fails, so the follow-up hook and late replies see that their
    // session is over.
    ++_purges;
    TriggerFuturePtr inFlight = std::move(_triggerFuture);
    auto purged = std::make_shared<TriggerFuture>();
    purged->fail(Value(PURGED));
    // An already failed future stands in before the callers hear of the purge. A callback that
    // reacts by calling getData therefore starts a new call instead of joining the old one.
    _triggerFuture = purged;
    // Also taken out first, so a follow-up queued by one of those callbacks is not failed along
    // with the old one.
    std::optional<FollowUp> waiting = std::exchange(_followUp, std::nullopt);
    if (inFlight && !inFlight->isComplete()) inFlight->fail(Value(PURGED));
    if (waiting) waiting->trigger->fail(Value(PURGED));
}

}  // namespace qx
