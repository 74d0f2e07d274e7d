/*
 * Collects analytics events, stamps them with session and time, and posts them to the server in
 * batches. trackEvent puts each event in the store and the queue; sendQueue hands the queue to
 * batchParams, which moves it in flight until the request answers and then drops or re-queues it.
 * sdkConfig must run before anything can be sent, since it supplies the server and the store;
 * events tracked earlier wait in the queue. Login, logout and focus signals drive the session id
 * through startSession, which compares the clock with the last focus-out.
 */
#include "tracking/sdk/TrackingService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/async/TriggerFuture.h"
#include "core/log/VonoLogger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/INativeApplication.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/util/GUID.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "tracking/ITrackingServerAccess.h"
#include "tracking/sdk/PerformanceMeasureService.h"
#include "tracking/sdk/VonoStandardEvents.h"

namespace qx {

namespace {
// Ties resetInstance() to the Tracking group of instance resets during static initialisation.
const InstanceResets::Registration registration(InstanceResets::Tracking, &TrackingService::resetInstance);

const std::string LOG_TITLE = "TrackingService";

// Null before the first use and again after a reset; instance() then builds a fresh service, and
// references obtained earlier dangle.
std::unique_ptr<TrackingService>& current() {
    static std::unique_ptr<TrackingService> service;
    return service;
}

// Wiring rather than state: set once by the sampler's side, so no reset drops it.
TrackingService::PerformanceMeasureFactory& performanceMeasureFactory() {
    static TrackingService::PerformanceMeasureFactory factory;
    return factory;
}

// The device clock in whole epoch seconds.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(Loop::current().epochMs() / 1000.0)); }

// A value that is not text never matches, so absent or numeric fields need no check by the caller.
bool containsText(const Value& value, std::string_view part) {
    return value.isText() && value.text().find(part) != std::string::npos;
}

Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

}  // namespace

TrackingService::TrackingService(Token) {}

TrackingService::~TrackingService() = default;

TrackingService& TrackingService::instance() {
    auto& s = current();
    if (!s) s = std::make_unique<TrackingService>(Token());
    return *s;
}

void TrackingService::resetInstance() { current().reset(); }

void TrackingService::installVonoHooks(VonoServiceHooks& hooks, std::shared_ptr<ITrackingServerAccess> server) {
    // The hooks look the service up at each call instead of capturing it, so they still reach the
    // right one after a reset.
    hooks.tracking = [] { return &instance(); };
    hooks.configureTracking = [server = std::move(server)](const std::optional<std::string>& forcedSessionId) {
        return instance().sdkConfig(vono_sdk, server, Vono::store(), forcedSessionId);
    };
}

TrackingService::PerformanceMeasureFactory TrackingService::setPerformanceMeasureFactory(
    PerformanceMeasureFactory factory) {
    // Handing back the previous factory lets a caller restore it later.
    return std::exchange(performanceMeasureFactory(), std::move(factory));
}

void TrackingService::preInitConfig(const std::optional<std::string>& given) {
    // The first call wins: an id given after sdkConfig has settled one is ignored.
    if (_installId) return;
    const auto& storage = Vono::storage();
    const std::string key(INSTALL_ID);
    std::optional<std::string> stored = storage ? storage->loadText(key) : std::nullopt;
    if (stored && stored->empty()) stored.reset();
    const bool hasGiven = given && !given->empty();
    // With "A" given and "B" stored, the id is "A" and the storage is overwritten; with an empty
    // text given, "B" stays and nothing is written. Without storage, a generated id lasts for this
    // run only.
    _installId = hasGiven ? given : stored ? stored : std::optional<std::string>(GUID::create() + "Quavix");
    if (storage && (!stored || (hasGiven && *given != *stored))) storage->storeText(key, *_installId);
}

TrackingService* TrackingService::sdkConfig(VonoSdkKey, std::shared_ptr<ITrackingServerAccess> server, Store& store,
                                            const std::optional<std::string>& forcedSessionId) {
    preInitConfig(std::nullopt);
    // Setting the focus-out time to now makes the next startSession() within 10 s keep the forced
    // id instead of replacing it.
    if (forcedSessionId && !forcedSessionId->empty()) {
        _sessionId = forcedSessionId;
        _focusOutTime = nowSeconds();
    }
    _events = std::make_unique<VonoStandardEvents>(*this);
    _store = &store;
    _server = std::move(server);

    if (_server) {
        // The check for an existing id keeps a forced or running session through the login.
        _server->loggingIn().add([this] { if (!_sessionId) startSession(); }, _lifetime);
        _server->loggedIn().add([this](const std::optional<std::string>& userId) { _userId = userId; }, _lifetime);
        _server->loggedOut().add([this] { _userId.reset(); }, _lifetime);
        _server->loggingOut().add(
            [this] {
                // The order matters: the queue leaves while the old session id is still set, and
                // clearing the id then forces startSession() to make a new one.
                sendQueue();
                _sessionId.reset();
                startSession();
            },
            _lifetime);
        // Attached to the future of this moment: it runs at most once per run.
        if (FuturePtr gotMe = _server->onGotMe()) {
            // The future may outlive the service, so the guard is tested before this is touched.
            gotMe->onSuccess([this, alive = _lifetime.guard()](const Value& userId) {
                if (!alive.expired()) onGotMe(userId);
            });
        }
    }

    const auto registry = NativeServiceRegistry::instance();
    if (const auto application = registry ? registry->nativeApplicationManager() : nullptr) {
        application->onActivate().add([this] { onFocusIn(); }, _lifetime);
        application->onDeactivate().add([this] { onFocusOut(); }, _lifetime);
    }
    return this;
}

void TrackingService::trackEvent(const std::string& name, Value data, bool forceSend) {
    // Runs before anything is stamped or stored, so a dropped report leaves no trace in the store
    // or the queue.
    if (dropsTrackingFailure(data)) return;
    if (name.empty()) {
        VonoLogger::error(LOG_TITLE, {"logged event must have a name!"});
        return;
    }
    // Must precede the envelope, which copies the session id. A sessionStarted listener that
    // tracks an event itself gets it queued ahead of this one.
    if (!_sessionId) startSession();

    Value provided;
    if (auto it = _dataProviders.find(name); it != _dataProviders.end() && it->second) provided = it->second();

    std::string eventName = name;
    // Only the first blank is replaced: "level up now" becomes "level_up now". The provider lookup
    // above used the name as given.
    if (const auto blank = eventName.find(' '); blank != std::string::npos) eventName[blank] = '_';

    const std::int64_t eventTime = nowSeconds();
    auto event = std::make_shared<VonoTrackingEvent>(eventName + std::to_string(eventTime));
    if (_store) _store->updateModel(event);

    // The provider's fields over the caller's; a provider's own object is never written to.
    Value record = data.isObject() ? data : Value::object();
    if (provided.isObject())
        for (const auto& [key, value] : *provided.asObject()) record.set(key, value);
    // Written last, so neither the caller nor a provider can override the envelope.
    record.set("eventName", eventName);
    record.set("eventTime", eventTime);
    record.set("sessionId", textOrNull(_sessionId));
    event->changeDynamicProperty("_data", record);
    // A userId from the caller or the provider takes precedence over the server's.
    if (!record.has("userId") && _server) {
        if (auto userId = _server->getUserId()) record.set("userId", *userId);
    }
    if (_store) _store->updateModel(event);

    _queue.push_back(std::move(event));
    // Without a server sendQueue() returns at once and the event simply stays queued.
    if (forceSend || !_userId) sendQueue();
}

void TrackingService::setBatchTimer(bool enabled, std::uint32_t delay) {
    // Cancelling first means a repeated call restarts the period. A delay of 0 is raised to 1 ms.
    _batchTimer.cancel();
    if (enabled)
        _batchTimer = Loop::current().setInterval(std::max<TimeMs>(1, delay), [this] { sendQueue(); });
}

void TrackingService::setSendBatchOnFocusOut(bool enabled) { _sendOnFocusOut = enabled; }

void TrackingService::setDataProviderForEvent(const std::string& eventName, DataProvider dataProvider) {
    _dataProviders[eventName] = std::move(dataProvider);
}

void TrackingService::applySessionStartParams(Value& params) const {
    const std::string manufacturer = VonoTools::getManufacturer();
    // The platforms are tested in a fixed order and exclude each other: a text holding both
    // "Android" and "Amazon" counts as Android, and one that matches none counts as a simulator.
    const bool iOS = manufacturer.find("iOS") != std::string::npos;
    const bool android = !iOS && manufacturer.find("Android") != std::string::npos;
    const bool amazon = !iOS && !android && manufacturer.find("Amazon") != std::string::npos;
    const bool simulator = !iOS && !android && !amazon;
    const auto registry = NativeServiceRegistry::instance();
    const auto capabilities = registry ? registry->deviceCapabilities() : nullptr;
    VonoTools* tools = Vono::tools();

    params.set("sessionId", textOrNull(_sessionId));
    params.set("installId", textOrNull(_installId));
    params.set("deviceType", tools ? tools->deviceType() : manufacturer);
    params.set("deviceOSVersion", capabilities ? capabilities->getOSVersion() : std::string());
    params.set("deviceModel", simulator || !capabilities ? std::string("Simulator") : capabilities->getMachineName());
    params.set("clientType", Vono::clientType());
    params.set("deviceOS", iOS ? "iOS" : android ? "Android" : amazon ? "Amazon" : "Simulator");
    if (iOS) params.set("deviceBrand", "Apple");
    if (simulator) params.set("deviceBrand", "Simulator");
    if (iOS && capabilities) params.set("nativeScale", capabilities->getNativeScale());
}

Value TrackingService::batchParams(VonoSdkKey, const FuturePtr& request) {
    // Returning null before anything is moved leaves the queue as it was.
    if (_queue.empty() || !request) return Value();
    Value records = Value::list();
    for (const auto& event : _queue) records.push(event->record());
    // Emptying the queue here sends events tracked during the request into a later batch. The
    // callback shares ownership of the batch, so its events live until the answer.
    auto batch = std::make_shared<std::vector<VonoTrackingEventPtr>>(std::exchange(_queue, {}));
    _inFlight.insert(_inFlight.end(), batch->begin(), batch->end());

    request->onResult([this, alive = _lifetime.guard(), batch](const Either& result) {
        if (alive.expired()) return;
        // Several batches can be in flight together, so just this batch's events are taken out.
        for (const auto& event : *batch) {
            if (auto it = std::find(_inFlight.begin(), _inFlight.end(), event); it != _inFlight.end())
                _inFlight.erase(it);
        }
        if (result.isRight()) {
            if (_store) {
                // Sent events leave the store, and their store signals still waiting for a
                // release go with them: nothing holds a sent event.
                for (const auto& event : *batch) {
                    _store->removeModel(vono_sdk, event);
                    Vono::signalQueue().forget(vono_sdk, Value(event));
                }
            }
            return;
        }
        // The events are not queued again, but they also stay in the store, because this callback
        // removes them only on success.
        if (result.getLeft().toText() == REQUEST_PURGED) return;
        // Behind the events tracked during the flight.
        _queue.insert(_queue.end(), batch->begin(), batch->end());
    });

    // The session id here is the one current at sending, while each record keeps the id it was
    // tracked under, so the two can differ after a retry.
    return Value::object(
        {{"eventData", Json::stringify(records)}, {"sessionId", textOrNull(_sessionId)}, {"batchTime", nowSeconds()}});
}

void TrackingService::startPerformanceMeasureService(Stage* stage, std::shared_ptr<IStorageManager> storageManager,
                                                     const std::optional<std::vector<double>>& trackingSeconds) {
    // The first sampler stays in place and the arguments of a later call are ignored.
    if (_performanceSampler) {
        VonoLogger::warn(LOG_TITLE, {"Performance measure service already started"});
        return;
    }
    if (const auto& factory = performanceMeasureFactory())
        _performanceSampler = factory(stage, std::move(storageManager), trackingSeconds);
    else
        _performanceSampler =
            std::make_shared<PerformanceMeasureService>(stage, std::move(storageManager), trackingSeconds);
}

void TrackingService::startSession() {
    const std::int64_t now = nowSeconds();
    // With a focus-out at second 1000, a return at 1009 keeps the session and one at 1010 starts a
    // new one. The absolute difference also ends the session when the clock was set back by 10 s
    // or more.
    const bool isNew = !_sessionId || std::llabs(now - _focusOutTime) >= SESSION_TIME_OUT;
    // Consumes the focus-out, even when the session is kept. Measured against epoch seconds, -10
    // is far away, so another call without a new focus-out makes a new id.
    _focusOutTime = -10;
    if (!isNew) return;
    const std::string sessionId = _installId.value_or(std::string()) + std::to_string(now);
    _sessionId = sessionId;
    // Dispatched after the id is stored, so listeners that read sessionId() see the new one.
    sessionStarted.dispatch(sessionId);
}

void TrackingService::sendQueue() {
    if (_queue.empty() || !_server) return;
    // The batch needs a future to follow before the server call exists, because its data is an
    // argument of that call. This one stands in and is then bound to the reply, or failed when
    // there is none, which puts the events back in the queue.
    auto request = std::make_shared<TriggerFuture>();
    const Value data = batchParams(vono_sdk, request);
    if (data.isNull()) return;
    if (FuturePtr reply = _server->call(std::string(EVENTS_PATH), data))
        request->bind(reply);
    else
        request->fail("no request");
}

// Keeps connection failures of the analytics request from producing ever more events about
// themselves. Data that does not match both texts passes at once.
bool TrackingService::dropsTrackingFailure(const Value& data) {
    if (!containsText(data.get("message"), "NOT_CONNECTED_ERROR") || !containsText(data.get("url"), "api/v3/analytics"))
        return false;
    const TimeMs now = Loop::current().now();
    // With the last one at 50,000 ms, a report at 60,000 is dropped and one at 60,001 goes on to
    // the queue check below.
    if (now - MIN_MS_BETWEEN_TRACKING_FAILED_TRACKING <= _lastTrackingFailedTime) return true;
    _lastTrackingFailedTime = now;
    // One such report waiting in the queue is enough, so a further one is dropped even after the
    // interval.
    return std::any_of(_queue.begin(), _queue.end(), [](const VonoTrackingEventPtr& event) {
        return containsText(event->record().get("message"), "NOT_CONNECTED_ERROR");
    });
}

void TrackingService::onGotMe(const Value& userId) {
    _userId = userId.isNull() ? std::nullopt : std::optional<std::string>(userId.toText());
    if (_store) {
        // The store keeps no order: reload in the order of tracking.
        auto stored = _store->getModelsOfType<VonoTrackingEvent>();
        std::stable_sort(stored.begin(), stored.end(), [](const VonoTrackingEventPtr& a, const VonoTrackingEventPtr& b) {
            const auto ta = a->record().get("eventTime").toInt(), tb = b->record().get("eventTime").toInt();
            // The id breaks ties between events of the same second, which gives a repeatable
            // order.
            return ta != tb ? ta < tb : a->id() < b->id();
        });
        // Events still queued or in flight are on their way already.
        for (auto& event : stored)
            if (!isQueuedOrInFlight(event)) _queue.push_back(std::move(event));
    }
    startSession();
}

void TrackingService::onFocusIn() {
    // Tracked before the session check, so the event belongs to the session that was left, even if
    // a new one starts right after.
    trackEvent(std::string(VonoStandardEvents::FOCUSED_IN));
    startSession();
}

void TrackingService::onFocusOut() {
    // The event is queued before the optional send so that it travels in that batch. The time is
    // set last, because trackEvent() may start a session, which would reset it to -10.
    trackEvent(std::string(VonoStandardEvents::FOCUSED_OUT));
    if (_sendOnFocusOut) sendQueue();
    _focusOutTime = nowSeconds();
}

bool TrackingService::isQueuedOrInFlight(const VonoTrackingEventPtr& event) const {
    // Looks for the same event object, not for an equal id.
    return std::find(_queue.begin(), _queue.end(), event) != _queue.end() ||
           std::find(_inFlight.begin(), _inFlight.end(), event) != _inFlight.end();
}

}  // namespace qx
