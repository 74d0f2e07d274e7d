/*
 * Builds the request data for login, sign-up, refresh and client configuration and hands it to two
 * caches, which decide whether a call goes out. Login, sign-up and refresh share the refresh
 * cache, so one of them can join or wait for another that is in flight. Tokens, device fields and
 * tracking fields are read anew for each request. Nothing about a request is kept here: callbacks
 * and replies pass straight on to the caches.
 */
#include "server/CachedServerCallManager.h"

#include <cmath>
#include <cstdint>

#include "app/config/GameConstants.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "platform/InstanceResets.h"
#include "server/ClientRefreshCachedServerResponse.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

const InstanceResets::Registration cachedServerCallManagerResetRegistration(InstanceResets::Game, &CachedServerCallManager::resetInstance);

// The holder is a function-local static, so it is constructed on first use and does not depend on
// the order in which the globals of different files are initialised.
std::unique_ptr<CachedServerCallManager>& current() {
    static std::unique_ptr<CachedServerCallManager> manager;
    return manager;
}

// In seconds, the unit CachedServerResponse expects: 24 * 60 * 60 = 86400.
constexpr double CONFIG_DURATION = 86400;

// A registry call of the future kind, as a cache's server call.
using Operation = FuturePtr (ServerCallManager::*)(Value, ServerCallManager::ValueCallback,
                                                   ServerCallManager::ValueCallback);

// Adapts a member function of ServerCallManager to the CallMethod a cache takes. The instance is
// looked up when the call is made, so a request that was held back uses the manager current at
// that time. The returned future is dropped, as the outcome arrives through the two callbacks.
CachedServerResponse::CallMethod callMethodOf(Operation operation) {
    return [operation](const Value& data, CachedServerResponse::Callback onSuccess,
                       CachedServerResponse::Callback onError) {
        (ServerCallManager::instance().*operation)(data, std::move(onSuccess), std::move(onError));
    };
}

NativeServiceRegistryPtr registry() { return NativeServiceRegistry::instance(); }

// An unset value leaves the key out instead of sending a null. That matters to the caches too:
// they compare keys, so an added key can keep a request from joining the call in flight.
void setWhenSet(Value& data, std::string_view key, const std::optional<std::string>& value) {
    if (value) data.set(key, *value);
}

void applyDeviceToken(Value& data) {
    auto r = registry();
    if (r && r->pushNotificationManager()) setWhenSet(data, "deviceToken", r->pushNotificationManager()->token());
}

void applyFbToken(Value& data) {
    auto r = registry();
    if (r && r->facebook()) setWhenSet(data, "fbToken", r->facebook()->getAccessToken());
}

// A whole number goes as an integer ("1000", not "1000.0").
Value numberValue(double number) {
    // 1000.0 equals its truncation and goes as the integer 1000, while 1000.5 stays a double. NaN
    // fails the comparison and infinity fails the bound, so neither reaches the cast. The bound
    // lies just under 2^53 (about 9.007e15), below which a double holds whole numbers exactly.
    const double whole = std::trunc(number);
    if (whole == number && std::abs(number) < 9.0e15) return Value(static_cast<std::int64_t>(whole));
    return Value(number);
}

void applyDeviceIds(Value& data) {
    auto r = registry();
    if (r && r->deviceUtil()) r->deviceUtil()->applyDeviceIDs(data);
}

}  // namespace

CachedServerCallManager::CachedServerCallManager()
    : _versionCache(createVersionCachedServerResponse()), _refreshCache(createRefreshCachedServerResponse()) {}

CachedServerCallManager& CachedServerCallManager::instance() {
    if (!current()) current() = std::make_unique<CachedServerCallManager>();
    return *current();
}

void CachedServerCallManager::resetInstance() { current().reset(); }

std::unique_ptr<CachedServerResponse> CachedServerCallManager::createVersionCachedServerResponse() {
    return std::make_unique<CachedServerResponse>("clientConfig", CONFIG_DURATION);
}

// Duration 0 means never fresh. The cached reply still serves useStoredValue and
// updateClientCache.
std::unique_ptr<CachedServerResponse> CachedServerCallManager::createRefreshCachedServerResponse() {
    return std::make_unique<ClientRefreshCachedServerResponse>("clientRefresh", 0);
}

// Fields written here replace the caller's values under the same keys. Data that is not an object
// is replaced by an empty one first, so that the fields can be set.
void CachedServerCallManager::authenticate(Value data, Callback callback, Callback callbackError, bool isSignup) {
    if (!data.isObject()) data = Value::object();
    // Login and sign-up send the server token as "token", whereas the refresh and the
    // configuration request send it as "authToken".
    setWhenSet(data, "token", SessionController::instance().getServerToken());
    applyDeviceToken(data);
    data.set("clientVersion", Vono::clientVersion());
    applyFbToken(data);
    data.set("appBuildKind", Vono::clientType());
    data.set("timezoneOffset", TimeUtil::getTimezoneOffset());
    // Only a login names the Facebook id of the own profile, and only when both the profile and
    // the id are there.
    if (!isSignup) {
        if (auto me = ProfileService::me()) setWhenSet(data, "fuid", me->facebookId());
    }
    applyDeviceIds(data);
    TrackingService::instance().applySessionStartParams(data);
    // Passing false for useCache skips the cached reply but not the call in flight. A login
    // carrying "token", which refreshClient does not write, waits for a running refresh to end
    // instead of joining it.
    _refreshCache->getData(callMethodOf(isSignup ? &ServerCallManager::create : &ServerCallManager::authenticate), data,
                           false, std::move(callback), std::move(callbackError));
}

void CachedServerCallManager::refreshClient(Value data, Callback callback, Callback callbackError,
                                            double lastUpdateTimestamp, bool) {
    if (!data.isObject()) data = Value::object();
    applyDeviceIds(data);
    TrackingService::instance().applySessionStartParams(data);
    applyDeviceToken(data);
    setWhenSet(data, "authToken", SessionController::instance().getServerToken());
    data.set("clientVersion", Vono::clientVersion());
    applyFbToken(data);
    data.set("appBuildKind", Vono::clientType());
    data.set("timezoneOffset", TimeUtil::getTimezoneOffset());
    // The calendar is asked for unless the current user already holds a daily bonus. exists() is
    // tested first, so instance() is reached only when there is a session proxy.
    const bool hasCalendar =
        SessionProxy::exists() && SessionProxy::instance().currentUser() && SessionProxy::instance().currentUser()->getDailyBonus();
    if (!hasCalendar) data.set("forceGetCalendar", true);
    setWhenSet(data, "installId", TrackingService::instance().installId());
    // 0 leaves `since` out, which asks for the full state. A timestamp of 1700000000.0 goes as the
    // integer 1700000000.
    if (lastUpdateTimestamp != 0) data.set("since", numberValue(lastUpdateTimestamp));
    _refreshCache->getData(callMethodOf(&ServerCallManager::refreshClient), data, false, std::move(callback),
                           std::move(callbackError));
}

FuturePtr CachedServerCallManager::waitForClientRefreshToComplete() {
    return _refreshCache->waitForExistingCallToFinish();
}

// The reply goes straight to processing, without joining or replacing a call in flight. Its
// request is needed there to tell a difference from a full reply.
void CachedServerCallManager::refreshClientFromPreloader(const Value& responseData, const TriggerFuturePtr& trigger) {
    if (responseData.has("requestData")) {
        _refreshCache->processAndCacheResponse(responseData.get("requestData"), responseData, trigger);
    } else if (trigger) {
        trigger->fail(Value("SERVER_ERROR"));
    }
}

void CachedServerCallManager::refreshClientFromStoredValue(Callback callback, Callback callbackError) {
    _refreshCache->useStoredValue(std::move(callback), std::move(callbackError));
}

void CachedServerCallManager::updateClientCache(const std::function<void(Value& cached)>& processCache) {
    _refreshCache->updateCache(processCache);
}

void CachedServerCallManager::getClientConfig(Callback callback, Callback callbackError, bool forceUpdate) {
    Value data = Value::object();
    setWhenSet(data, "authToken", SessionController::instance().getServerToken());
    data.set("clientVersion", Vono::clientVersion());
    data.set("deviceOS", GameConstants::mobileOSVersion);
    // The data counts only when a call is made: a fresh cached reply is served without comparing
    // it with this request. Even with forceUpdate, a call already in flight is joined if it has
    // the same keys.
    _versionCache->getData(callMethodOf(&ServerCallManager::getClientConfig), data, !forceUpdate, std::move(callback),
                           std::move(callbackError));
}

void CachedServerCallManager::getClientConfigFromStoredValue(Callback callback, Callback callbackError) {
    _versionCache->useStoredValue(std::move(callback), std::move(callbackError));
}

void CachedServerCallManager::purge() {
    _versionCache->purge();
    _refreshCache->purge();
}

}  // namespace qx
