/*
 * Sends the requests that can run before the main module exists: location, experiments and the
 * user refresh. init() reads the stored user and cache files, decides which requests are needed
 * and, for a known user, completes the refresh fields with device ids before sending. The on...
 * methods attach callers to the resulting MiniRequests or answer from kept data. setServices() has
 * to come before init() and installId(), since both read storage through it.
 */
#include "app/preloader/QuavixStartupLoader.h"

#include <cmath>
#include <cstdlib>

#include "app/config/BuildSettings.h"
#include "app/preloader/MiniRequest.h"
#include "app/preloader/StartupLoaderConfig.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IDeviceIdBridge.h"
#include "core/native/IFacebook.h"
#include "core/native/IStorageManager.h"
#include "core/storage/StorageCodec.h"
#include "core/util/GUID.h"
#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

const InstanceResets::Registration quavixStartupLoaderResetRegistration(InstanceResets::Game, &QuavixStartupLoader::resetInstance);

// Holding the instance in a resettable pointer lets resetInstance() destroy it; the next
// instance() call then builds a fresh loader whose init() can run again.
std::unique_ptr<QuavixStartupLoader>& theInstance() {
    static std::unique_ptr<QuavixStartupLoader> loader;
    return loader;
}

bool present(const Value& object, const char* key) { return object.isObject() && object.has(key) && !object[key].isNull(); }

// Missing, null and empty values all become none, so callers have one case to test.
std::optional<std::string> nonEmptyText(const Value& v) {
    if (v.isNull()) return std::nullopt;
    std::string text = v.toText();
    if (text.empty()) return std::nullopt;
    return text;
}

// The "development" mark counts on iOS alone, and not when it stands at the very start of the
// entitlements text; it takes precedence over an "inhouse" application id.
std::string buildKind(const std::string& applicationId, const std::string& entitlements) {
    const std::size_t development = entitlements.find("development");
    if (DeviceProfile::current().isIOS() && development != std::string::npos && development > 0) return "qx2_dev";
    if (applicationId.find("inhouse") != std::string::npos) return "qx2_inhouse";
    return "qx2_prod";
}

}  // namespace

QuavixStartupLoader& QuavixStartupLoader::instance() {
    auto& loader = theInstance();
    if (!loader) loader.reset(new QuavixStartupLoader());
    return *loader;
}

void QuavixStartupLoader::resetInstance() { theInstance().reset(); }

QuavixStartupLoader::QuavixStartupLoader() = default;

QuavixStartupLoader::~QuavixStartupLoader() = default;

void QuavixStartupLoader::setServices(Services services) { _services = std::move(services); }

// No storage, a missing key, unreadable bytes and a failed decode all give null; the last two are
// also logged. Callers therefore test the type of the result and need no error path.
Value QuavixStartupLoader::readStored(const std::string& key) const {
    const auto& storage = _services.storage;
    if (!storage || !storage->exists(key)) return Value();
    const auto bytes = storage->loadBytes(key);
    const Either decoded = bytes ? StorageCodec::decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                                 : Left(Value("unreadable"));
    if (decoded.isLeft()) {
        Logger::info("[QuavixStartupLoader]", "Failed to load local for startup loader");
        return Value();
    }
    return decoded.getRight();
}

const std::string& QuavixStartupLoader::installId() {
    if (!_installId) {
        const Value stored = readStored(INSTALL_ID);
        // The id is settled at the first call and kept for the loader's life, so the requests and
        // the session id agree on it even when it was newly generated.
        _installId = stored.isText() && !stored.text().empty() ? stored.text() : GUID::create() + "Quavix";
    }
    return *_installId;
}

bool QuavixStartupLoader::isQuavixInitPurged() const { return !_qxInit || _qxInit->hasBeenPurged(); }

bool QuavixStartupLoader::isExperimentGetPurged() const { return !_experimentGet || _experimentGet->hasBeenPurged(); }

void QuavixStartupLoader::onExperimentGet(Callback callback) {
    // A missing or used-up request is replaced first, so _experimentGet is never null at the push.
    // The new one carries the user and token that init() read, if both were there.
    if (isExperimentGetPurged()) requestExperiments(installId(), _userId, _authToken);
    _experimentGet->push(std::move(callback));
}

void QuavixStartupLoader::onQuavixInit(Callback callback) {
    // There is no request before init(), while device ids are being gathered, or when
    // chooseSince() ruled the refresh out; the caller then gets null at once. Without a stored
    // user the request is MiniRequest::failed(), which drops the callback uncalled.
    if (!_qxInit) {
        if (callback) callback(Value());
        return;
    }
    _qxInit->push(std::move(callback));
}

void QuavixStartupLoader::onGotLocation(Callback callback) {
    if (!callback) return;
    if (!_locationData.isNull()) {
        callback(_locationData);
        return;
    }
    // Before init(), or after the location request has failed, the callback is not called.
    if (_getLocationRequest) _getLocationRequest->push(std::move(callback));
}

void QuavixStartupLoader::requestExperiments(const std::string& installId, const std::optional<std::string>& userId,
                                             const std::optional<std::string>& authToken) {
    Value fields = Value::object({{"installId", installId}});
    // User and token travel as a pair; with one missing, the request names the installation alone.
    if (userId && authToken) {
        fields.set("userId", *userId);
        fields.set("authToken", *authToken);
    }
    _experimentGet = std::make_shared<MiniRequest>(StartupLoaderUrls::urlOf("api/v3/me/experiment/get"), fields, nullptr, true);
    _experimentGet->call();
}

void QuavixStartupLoader::getLocation() {
    Guard alive = _lifetime.guard();
    // This runs as the request's mapping function, so the location is kept even if nobody is
    // waiting, and the reply passes through unchanged. The request can outlive the loader, hence
    // the guard before touching the member.
    auto keep = [this, alive](const Value& reply) {
        if (!alive.expired()) _locationData = reply;
        return reply;
    };
    _getLocationRequest = std::make_shared<MiniRequest>(StartupLoaderUrls::urlOf("api/v3/device/location"), Value::object(), keep, true);
    _getLocationRequest->call();
}

void QuavixStartupLoader::init() {
    if (_initStarted) return;
    _initStarted = true;
    getLocation();

    const Value user = readStored(USER_DATA_FILE);
    _authToken = nonEmptyText(user.isObject() ? user["token"] : Value());
    _userId = nonEmptyText(user.isObject() ? user["id"] : Value());
    const bool storedExperiments = present(user, "experiments");

    const Value bonus = readStored(NEXT_DAILY_BONUS_TIME_FILE);
    // The stored time may be a bare number or an object holding it under "key"; anything else
    // leaves the member as it was.
    if (bonus.isNumber())
        _nextDailyBonusTime = bonus.toNumber();
    else if (bonus.isObject() && bonus["key"].isNumber())
        _nextDailyBonusTime = bonus["key"].toNumber();

    // Experiments are skipped here when token, user id and stored experiments are all present;
    // onExperimentGet() can still request them later.
    if (!(_authToken && _userId && storedExperiments)) requestExperiments(installId(), std::nullopt, std::nullopt);

    if (!_authToken || !_userId) {
        _qxInit = MiniRequest::failed();
        _tokenStatus = 0;
        return;
    }
    _tokenStatus = 1;

    // The sign is flipped, so a platform value of -120 is sent as 120. Offsets beyond 840 minutes,
    // the 14 hours of UTC+14, are replaced by 0.
    int timezoneOffset = -Loop::current().timezoneOffsetMinutes();
    if (std::abs(timezoneOffset) > 840) timezoneOffset = 0;
    Value fields = Value::object({{"userId", *_userId},
                                  {"authToken", *_authToken},
                                  {"appBuildKind", buildKind(_services.applicationId, _services.entitlements)},
                                  {"clientVersion", std::string(StartupLoaderConfig::APP_VERSION)},
                                  {"version", std::string(StartupLoaderConfig::APP_VERSION)},
                                  {"timezoneOffset", timezoneOffset}});
    if (_services.facebook)
        if (auto token = _services.facebook->getAccessToken()) fields.set("fbToken", *token);
    fields.set("installId", installId());

    const double now = Loop::current().epochMs() / 1000;
    const std::optional<Value> since = chooseSince(now);
    // Nothing to refresh: _qxInit stays null and no session id is set, although _tokenStatus is
    // already 1.
    if (!since) return;
    // Without a positive timestamp the field is left out and the need for a full refresh is noted.
    if (since->toNumber() > 0)
        fields.set("since", *since);
    else
        _needsFullUserRefresh = true;

    // The session id is the install id followed by whole seconds: "abc" at 1700000000.9 gives
    // "abc1700000000". It must be set before addSessionStartFields(), which dereferences it.
    _sessionId = installId() + std::to_string(static_cast<std::int64_t>(std::floor(now)));
    addSessionStartFields(fields);

    Guard alive = _lifetime.guard();
    // The callback may run at once or after a wait, so it owns a copy of the fields and checks
    // that the loader still exists. The ids go as JSON text inside one field.
    gatherDeviceIds([this, alive, fields](const Value& ids) mutable {
        if (alive.expired()) return;
        fields.set("deviceIds", Json::stringify(ids));
        _qxInit = std::make_shared<MiniRequest>(StartupLoaderUrls::urlOf("api/v3/me/refresh"), fields, nullptr, true);
        _qxInit->call();
    });
}

// Returns the server time to refresh from, 0 for a full refresh, or none for no refresh, all times
// in seconds. The order matters: at 1000, a weekly reset at 900 gives 0 even if the bonus time 950
// has passed too; with the reset at 2000 that bonus time gives none; with the bonus at 1500, a
// matching cache stamped 800 gives 800. A bonus time of -1 skips its check, and a cache without
// "_cachedVersion" passes the version check.
std::optional<Value> QuavixStartupLoader::chooseSince(double now) const {
    const Value cached = readStored(PVP_DATA_FILE);
    if (!cached.isObject()) return Value(0);
    if (present(cached, "weeklyResetTimestamp") && cached["weeklyResetTimestamp"].toNumber() < now) return Value(0);
    if (_nextDailyBonusTime != -1 && _nextDailyBonusTime < now) return std::nullopt;
    if (cached.has("_cachedVersion") && !(cached["_cachedVersion"].isNumber() && cached["_cachedVersion"].toNumber() == cachedVersion))
        return Value(0);
    if (cached["serverTimestamp"].toNumber() != 0 && present(cached, "pvp")) return cached["serverTimestamp"];
    return Value(0);
}

void QuavixStartupLoader::addSessionStartFields(Value& fields) const {
    const std::string& manufacturer = DeviceProfile::current().manufacturer;
    const auto& caps = _services.capabilities;
    fields.set("sessionId", *_sessionId);
    fields.set("deviceType", manufacturer + " " + (caps ? caps->getDeviceModel() : std::string()));
    fields.set("deviceOSVersion", caps ? caps->getOSVersion() : std::string());
    fields.set("deviceModel", caps ? caps->getMachineName() : std::string());
    if (manufacturer.find("iOS") != std::string::npos) {
        fields.set("deviceOS", "iOS");
        fields.set("deviceBrand", "Apple");
        fields.set("nativeScale", caps ? caps->getNativeScale() : 0.0);
    } else if (manufacturer.find("Android") != std::string::npos) {
        fields.set("deviceOS", "Android");
    } else if (manufacturer.find("Amazon") != std::string::npos) {
        fields.set("deviceOS", "Amazon");
    } else {
        fields.set("deviceOS", "Simulator");
        // Replaces the machine name set above.
        fields.set("deviceModel", "Simulator");
        fields.set("deviceBrand", "Simulator");
    }
    const Value pushToken = readStored(PUSH_NOTIF_KEY_FILE);
    if (pushToken.isText()) fields.set("deviceToken", pushToken.text());
}

void QuavixStartupLoader::gatherDeviceIds(Callback callback) {
    // The finished ids are kept, so later callers are answered at once. Callers arriving during
    // the gathering join the list, and _gathering keeps them from starting a second one.
    if (!_deviceIds.isNull()) {
        callback(_deviceIds);
        return;
    }
    _deviceIdsCallbacks.push_back(std::move(callback));
    if (_gathering) return;
    _gathering = true;
    _gatheringIds = Value::object();
    const auto bridge = _services.deviceIds;
    // Without a bridge the result is an empty object, not null, so it still counts as gathered.
    if (!bridge) {
        endDeviceIdGathering();
        return;
    }
    _gatheringIds.set("id", bridge->getDeviceId(BuildSettings::DEVICE_ID_SALT));
    ++_idsCounted;
    const std::string vendor = bridge->getVendorId();
    _gatheringIds.set("idfv", vendor.empty() ? Value() : Value(vendor));
    ++_idsCounted;
    // The timer and the listener are in place before the advertising id is requested, so an
    // immediate answer is heard and can cancel the timer.
    _deviceIdsTimer = Loop::current().setTimeout(DEVICE_IDS_TIMEOUT_MS, [this] { endDeviceIdGathering(); });
    bridge->advertisingIdReceived().addOnce(
        [this](const std::string& id) {
            if (!_deviceIds.isNull()) return;
            _gatheringIds.set("idfa", id.empty() ? Value() : Value(id));
            // The device id and vendor id have already counted 2, so the advertising id, even an
            // empty one, makes 3 and ends the wait. One arriving after the timeout is ignored by
            // the check above.
            if (++_idsCounted >= 3) endDeviceIdGathering();
        },
        _lifetime);
    bridge->requestAdvertisingId();
}

void QuavixStartupLoader::endDeviceIdGathering() {
    // The timer and the advertising id can both lead here; the first one wins. _deviceIds is set
    // before the callbacks run, so a callback that asks for the ids again is answered directly
    // instead of joining the list.
    if (!_deviceIds.isNull()) return;
    _deviceIdsTimer.cancel();
    _deviceIds = _gatheringIds;
    std::vector<Callback> callbacks = std::move(_deviceIdsCallbacks);
    _deviceIdsCallbacks.clear();
    for (const Callback& callback : callbacks) callback(_deviceIds);
}

}  // namespace qx
