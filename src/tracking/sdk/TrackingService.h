#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/Future.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "tracking/sdk/VonoTrackingEvent.h"

namespace qx {

class IStorageManager;
class ITrackingServerAccess;
class Stage;
class Store;
class VonoStandardEvents;
struct VonoServiceHooks;

// The analytics sink of the in-house game SDK, reached as Vono::tracking(). It stamps every
// event with its envelope (name, time, session, player), keeps it in the SDK's store and in its
// queue, and posts the queue in batches to "api/v3/analytics/events": at every tick of the
// batch timer, on focus-out, at logout and at once while no player is signed in. A failed batch
// goes back into the queue. It owns the install id (kept in a file across runs) and the
// analytics session id that every server request carries; a session is made anew after 10 s or
// more in the background.
class TrackingService {
    // The right to construct, which only instance() has.
    struct Token {
        explicit Token() = default;
    };

public:
    // The storage key of the install id.
    static constexpr std::string_view INSTALL_ID = "vonosdkTrackingInstallId.txt";
    // Seconds in the background after which a return starts a new session.
    static constexpr std::int64_t SESSION_TIME_OUT = 10;
    // The least app time between two tracked reports of the batch request's connection failures.
    static constexpr TimeMs MIN_MS_BETWEEN_TRACKING_FAILED_TRACKING = 10000;
    // The batch timer's default period.
    static constexpr std::uint32_t DEFAULT_BATCH_DELAY = 10000;
    // The server path of the batches.
    static constexpr std::string_view EVENTS_PATH = "api/v3/analytics/events";
    // The failure text of a request dropped by the request layer: its batch is not re-queued.
    static constexpr std::string_view REQUEST_PURGED = "REQUEST_PURGED";

    // Extra fields for every event of one name.
    using DataProvider = std::function<Value()>;
    // Makes the performance sampler of startPerformanceMeasureService; the service only keeps
    // it alive.
    using PerformanceMeasureFactory = std::function<std::shared_ptr<void>(
        Stage* stage, std::shared_ptr<IStorageManager> storageManager,
        const std::optional<std::vector<double>>& trackingSeconds)>;

    TrackingService(const TrackingService&) = delete;
    TrackingService& operator=(const TrackingService&) = delete;
    // Made only by instance().
    explicit TrackingService(Token);
    ~TrackingService();

    // The single service, created on first use (also before Vono::config).
    static TrackingService& instance();
    // Drops the single service (tests).
    static void resetInstance();

    // Fills the SDK's tracking hooks: `tracking` gives the single service, and
    // `configureTracking` configures it (sdkConfig) with server, Vono::store() and the forced
    // session id. The app entry calls it on the hooks it gives Vono::setServiceHooks.
    static void installVonoHooks(VonoServiceHooks& hooks, std::shared_ptr<ITrackingServerAccess> server);
    // Sets how startPerformanceMeasureService makes the sampler (a PerformanceMeasureService when
    // none is set); returns the factory it replaces.
    static PerformanceMeasureFactory setPerformanceMeasureFactory(PerformanceMeasureFactory factory);

    // This installation's id; empty before preInitConfig.
    const std::optional<std::string>& installId() const { return _installId; }
    // The current analytics session id; empty before the first session.
    const std::optional<std::string>& sessionId() const { return _sessionId; }

    // Settles the install id once per run: the given id, else the stored one (an unreadable one
    // counts as none), else a new GUID followed by "Quavix"; stored when nothing was stored or a
    // given id differs. Later calls do nothing.
    void preInitConfig(const std::optional<std::string>& installId);

    // Wires the service for Vono::config (SDK-internal): settles the install id, adopts the
    // forced session id (kept by a session start within 10 s, without sessionStarted), makes the
    // standard events, keeps the store and hooks the login signals, the first own profile and
    // the application's focus events (of the registry's application service). Returns this.
    TrackingService* sdkConfig(VonoSdkKey, std::shared_ptr<ITrackingServerAccess> server, Store& store,
                               const std::optional<std::string>& forcedSessionId = {});

    // Records one event: the provider registered under the name adds its fields over the
    // caller's, the envelope (eventName with its first blank as "_", eventTime, sessionId) goes
    // over both, and userId is added when the record has none and a player is signed in. data
    // (an object, completed in place) becomes the record. Sent at once when forceSend or while
    // the service has no user id. An unnamed event is dropped with an SDK error.
    void trackEvent(const std::string& name, Value data = Value(), bool forceSend = false);

    // The standard events; null before sdkConfig.
    VonoStandardEvents* events() const { return _events.get(); }

    // Sets whether the batch timer runs and its period in ms; restarts it when enabled.
    void setBatchTimer(bool enabled, std::uint32_t delay = DEFAULT_BATCH_DELAY);
    // Sets whether a move to the background sends the queue.
    void setSendBatchOnFocusOut(bool enabled);
    // Registers (or replaces) the provider of extra fields for the events of that name, as the
    // caller of trackEvent writes it.
    void setDataProviderForEvent(const std::string& eventName, DataProvider dataProvider);

    // Writes the session-start fields into a request's data (sessionId, installId, deviceType,
    // deviceOSVersion, deviceModel, clientType, deviceOS, and deviceBrand and nativeScale where
    // the platform has them), over same-named keys.
    void applySessionStartParams(Value& params) const;

    // Takes the queue out into a batch whose fate follows request and returns the request data
    // (eventData, sessionId, batchTime); null when the queue is empty (SDK-internal).
    Value batchParams(VonoSdkKey, const FuturePtr& request);

    // Creates the performance sampler once per run; a second call only warns.
    void startPerformanceMeasureService(Stage* stage, std::shared_ptr<IStorageManager> storageManager,
                                        const std::optional<std::vector<double>>& trackingSeconds = {});

    // Dispatched with the new session id each time one is made.
    Signal<const std::string&> sessionStarted;

private:
    // The session rule: a new id when there is none or the focus-out lies 10 s or more away.
    void startSession();
    // Posts the queue as one batch.
    void sendQueue();
    // Whether the tracking-failure guard drops an event with this data.
    bool dropsTrackingFailure(const Value& data);
    // The first own profile: the user id, the store's events not already queued or in flight,
    // a session start.
    void onGotMe(const Value& userId);
    void onFocusIn();
    void onFocusOut();
    bool isQueuedOrInFlight(const VonoTrackingEventPtr& event) const;

    std::optional<std::string> _installId;
    std::optional<std::string> _sessionId;
    std::optional<std::string> _userId;
    std::int64_t _focusOutTime = -10;
    bool _sendOnFocusOut = false;
    TimeMs _lastTrackingFailedTime = 0;
    Store* _store = nullptr;
    std::shared_ptr<ITrackingServerAccess> _server;
    std::unique_ptr<VonoStandardEvents> _events;
    std::vector<VonoTrackingEventPtr> _queue;
    // The events of the batches whose request has not answered yet.
    std::vector<VonoTrackingEventPtr> _inFlight;
    std::map<std::string, DataProvider> _dataProviders;
    std::shared_ptr<void> _performanceSampler;
    // Runs while the batch timer is enabled.
    Timer _batchTimer;
    // Owns the hooks of sdkConfig and the callbacks of requests in flight.
    Lifetime _lifetime;
};

}  // namespace qx
