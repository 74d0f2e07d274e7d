/*
 * Feeds the crash reporter from one state object that is created on first use and shared by all
 * the static operations. A timer and the game's signals write keys to the reporter, while an
 * announced crash goes through the device id provider and then to the game. Subscriptions bind to
 * the reporter and game held when they are made, so setUp has to come before initCrashListener and
 * start.
 */
#include "tracking/CrashlyticsController.h"

#include <cmath>
#include <cstdint>
#include <map>

#include "core/native/DeviceUtil.h"
#include "core/native/ICrashlyticsBridge.h"
#include "core/native/IDeviceIdProvider.h"
#include "core/native/VonoTools.h"
#include "core/native/desktop/DesktopCrashlyticsBridge.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "tracking/ICrashReportGameAccess.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Tracking, &CrashlyticsController::resetInstance);

// What the controller keeps for the run.
struct ReporterState {
    // Never null: setUp also falls back to the desktop bridge, so callers use it unchecked.
    std::shared_ptr<ICrashlyticsBridge> reporter = std::make_shared<DesktopCrashlyticsBridge>();
    std::shared_ptr<ICrashReportGameAccess> game;
    std::map<std::string, std::int32_t> counters;
    bool started = false;
    // Seconds since start.
    std::int32_t elapsedSeconds = 0;
    // Members are destroyed in reverse order, so the lifetime and this timer go before the
    // reporter and game their callbacks use.
    Timer elapsedTimer;
    Lifetime lifetime;
};

std::unique_ptr<ReporterState>& current() {
    static std::unique_ptr<ReporterState> state;
    return state;
}

// The reference holds only until resetInstance; callbacks therefore call this again instead of
// capturing it.
ReporterState& state() {
    auto& s = current();
    if (!s) s = std::make_unique<ReporterState>();
    return *s;
}

Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

// The player's id and the analytics session id, while an own profile is held.
void updateIdentity() {
    ReporterState& s = state();
    const auto id = s.game ? s.game->getMyId() : std::nullopt;
    if (!id) return;
    s.reporter->setUserIdentifier(*id);
    s.reporter->setString(CrashlyticsController::USER_ID, *id);
    // A missing session id is written as empty text.
    s.reporter->setString(CrashlyticsController::SESSION_ID, TrackingService::instance().sessionId().value_or(""));
}

// The crash record of the previous run, built now.
Value buildCrashRecord(IDeviceIdProvider& deviceIdProvider, const Value& reporterData) {
    ReporterState& s = state();
    Value record = Value::object();
    record.set("eventTime", TimeUtil::getCurrentTimestampInSeconds());
    const auto idfa = deviceIdProvider.getIDFA();
    if (idfa && !idfa->empty()) record.set("device_idfa", *idfa);
    VonoTools* tools = Vono::tools();
    // Unknown platform, version and device name stay in the record as null, whereas an absent
    // device_idfa is left out.
    record.set("osPlatform", tools ? Value(tools->os()) : Value());
    record.set("osVersion", textOrNull(s.game ? s.game->mobileOSVersion() : std::nullopt));
    record.set("deviceName", textOrNull(s.game ? s.game->mobileDeviceModel() : std::nullopt));
    // The reporter's own data counts on iOS only.
    if (DeviceUtil::isiOS() && reporterData.isObject())
        for (const std::string& key : reporterData.keys()) record.set(key, reporterData[key]);
    // Whole seconds, rounded down: 1700000000999 ms becomes 1700000000. Set after the reporter's
    // data, so the game's date wins over one found there.
    if (const auto installDate = s.game ? s.game->getMyInstallDate() : std::nullopt)
        record.set("installDate", static_cast<std::int64_t>(std::floor(*installDate / 1000.0)));
    // Here the order of preference is reversed: a userId from the reporter's data is kept.
    if (const auto userId = s.game ? s.game->getUserId() : std::nullopt)
        if (!record.has("userId")) record.set("userId", *userId);
    return record;
}

}  // namespace

void CrashlyticsController::setUp(std::shared_ptr<ICrashlyticsBridge> reporter,
                                  std::shared_ptr<ICrashReportGameAccess> game) {
    ReporterState& s = state();
    s.reporter = reporter ? std::move(reporter) : std::make_shared<DesktopCrashlyticsBridge>();
    s.game = std::move(game);
}

void CrashlyticsController::setGameAccess(std::shared_ptr<ICrashReportGameAccess> game) { state().game = std::move(game); }

void CrashlyticsController::start() {
    ReporterState& s = state();
    // A second pass would add another timer and count every finished round twice.
    if (s.started) return;
    s.started = true;
    s.reporter->start(false);
    setAppInFocus(true);
    s.elapsedTimer = Loop::current().setInterval(1000, [] {
        ReporterState& st = state();
        // Counts timer ticks, not clock time; the first tick writes 1.
        st.reporter->setInt(ELAPSED_TIME, ++st.elapsedSeconds);
    });
    // The started flag is already set, so a game supplied after this point gets no subscriptions
    // from another start.
    if (!s.game) return;
    s.game->quizFinished().add([] { incrementCounter(QUIZ_PLAYED); }, s.lifetime);
    s.game->updatedMe().add([] { updateIdentity(); }, s.lifetime);
    s.game->loggedOut().add([] { updateIdentity(); }, s.lifetime);
}

void CrashlyticsController::setAppInFocus(bool isInFocus) {
    if (DeviceUtil::isiOS()) state().reporter->setBool(APP_IN_FOCUS, isInFocus);
}

void CrashlyticsController::incrementCounter(const std::string& key) {
    ReporterState& s = state();
    // A new key begins at 0, so its first call writes 1 and the next 2.
    const std::int32_t value = ++s.counters[key];
    s.reporter->setInt(key, value);
}

void CrashlyticsController::initCrashListener(std::shared_ptr<IDeviceIdProvider> deviceIdProvider) {
    ReporterState& s = state();
    if (!deviceIdProvider) return;
    s.reporter->crashDetected().add(
        [deviceIdProvider, guard = s.lifetime.guard()](const Value& data) {
            // Copied because the ids may arrive after the signal's reference has gone.
            Value reporterData = data;
            // Weak: the provider's own future holds this callback.
            std::weak_ptr<IDeviceIdProvider> weakProvider = deviceIdProvider;
            deviceIdProvider->init()->onSuccess([weakProvider, reporterData, guard] {
                const auto provider = weakProvider.lock();
                // Checked before state() is touched, which would otherwise create a fresh state
                // after a reset.
                if (guard.expired() || !provider) return;
                const Value record = buildCrashRecord(*provider, reporterData);
                // The game is looked up at sending time, so one given through setGameAccess after
                // listening began is used.
                if (const auto& game = state().game) game->sendCrashId(record);
            });
        },
        s.lifetime);
}

void CrashlyticsController::resetInstance() { current().reset(); }

}  // namespace qx
