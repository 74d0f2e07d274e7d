/*
 * Connects the platform's push bridge to the app: it registers the device, keeps the token and
 * permission state in storage, and sends the token to the server. init() attaches the handlers for
 * tokens and notifications, while initForLocalNotifications() attaches those for login, logout and
 * permission changes. Permission queries share a cached answer that goes stale when the app is
 * deactivated. Registration is repeated when the device's answer differs from the stored state.
 * Asynchronous callbacks that use the manager are tied to a lifetime or check a guard first.
 */
#include "settings/PushNotificationManager.h"

#include "app/Game.h"
#include "app/NativeServiceFactories.h"
#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "app/config/NotificationBuildSettings.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IDeviceIdProvider.h"
#include "core/native/INativeApplication.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/PushNotificationCategory.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "core/util/TextUtil.h"
#include "core/util/Translations.h"
#include "core/value/Either.h"
#include "core/value/Json.h"
#include "platform/Loop.h"
#include "server/IDeepLinkingController.h"
#include "server/IGameHost.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"
#include "tracking/ClientLog.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// These two texts are the content of PERMISSION_STATE_FILE, so changing one makes states already
// stored on devices unreadable to lastKnownEnabled().
constexpr const char* ENABLED = "enabled";
constexpr const char* DISABLED = "disabled";

// The app's push manager over the platform's bridge.
const bool pushNotificationManagerRegistered [[maybe_unused]] = NativeServiceFactories::registerPushNotificationManager(
    [](std::shared_ptr<IPushNotificationBridge> bridge) -> std::shared_ptr<IPushNotificationManager> {
        return std::make_shared<PushNotificationManager>(std::move(bridge));
    });

// The signed-in player's record; null without one or without an id.
std::shared_ptr<User> player() {
    const std::shared_ptr<User>& user = SessionProxy::instance().currentUser();
    // A record with an empty id counts as no player, so callers have one null check for both
    // cases.
    return user && !user->getUserId().empty() ? user : nullptr;
}

std::shared_ptr<NativeServiceRegistry> registry() { return NativeServiceRegistry::instance(); }

}  // namespace

PushNotificationManager::PushNotificationManager(std::shared_ptr<IPushNotificationBridge> bridge)
    : _bridge(std::move(bridge)) {}

PushNotificationManager::~PushNotificationManager() = default;

std::shared_ptr<IStorageManager> PushNotificationManager::storage() const {
    // Looked up at each call and not kept, so a storage that is set later is found. The result may
    // be null.
    if (const auto& s = Vono::storage()) return s;
    const auto services = registry();
    return services ? services->storage() : nullptr;
}

bool PushNotificationManager::fileExists(const char* key) const {
    const auto store = storage();
    // Without storage this is false, which callers cannot tell from a file that was never written.
    return store && store->exists(key);
}

void PushNotificationManager::writeFile(const char* key, const std::string& text) {
    // Without storage the text is dropped silently.
    if (const auto store = storage()) store->storeText(key, text);
}

bool PushNotificationManager::lastKnownEnabled() const {
    const auto store = storage();
    // A missing file counts as disabled, so a device with no stored state is treated like one
    // whose notifications were off.
    return store && store->loadText(PERMISSION_STATE_FILE).value_or("") == ENABLED;
}

void PushNotificationManager::init() {
    Logger::warn("PushNotificationManager()");
    // Without a bridge no handler is attached; the other methods check for it themselves.
    if (!_bridge) return;
    _bridge->tokenReceived.add([this](const std::string& token) { onToken(token); }, _lifetime);
    // Both signals lead to onReceived(); the second argument alone tells a received notification
    // (true) from one that launched the app (false).
    _bridge->notificationReceived.add([this](const Value& payload) { onReceived(payload, true); }, _lifetime);
    _bridge->launchedByNotification.add([this](const Value& payload) { onReceived(payload, false); }, _lifetime);
    _bridge->appSettingsRequested.add(
        [] {
            if (IDeepLinkingController* links = IDeepLinkingController::installed())
                links->ingestPushNotifArgument(Value::object({{"path", "/app_notification_settings"}}));
        },
        _lifetime);
    _bridge->issueReported.add(
        [](const std::string& message) {
            debugClientLog("PushNotificationManager.onLogIssue :: " + (message.empty() ? std::string("Unknown") : message));
        },
        _lifetime);
    _bridge->starterNotification.add([this](const Value& payload) { onStarter(payload); }, _lifetime);
    // Called after the handlers above are attached, so that a request it raises finds its handler
    // in place.
    _bridge->checkPendingAppSettingsRequest();
    if (const auto services = registry(); services && services->nativeApplicationManager())
        services->nativeApplicationManager()->onDeactivate().add([this](const EventPtr&) { _permissionStale = true; },
                                                                 _lifetime);
}

// Reads the token that onToken() stored, so it is available after a restart, before the platform
// sends one again. None without storage or before the first token.
std::optional<std::string> PushNotificationManager::token() {
    const auto store = storage();
    if (!store || !store->exists(TOKEN_FILE)) return std::nullopt;
    return store->loadText(TOKEN_FILE);
}

// Six of these seven ids are channel ids in androidChannels() as well; "signup" has no channel
// there. A change to a shared id has to be made in both lists.
std::vector<IPushNotificationBridge::Category> PushNotificationManager::iosCategories() {
    const std::string dict = "LocalizableDict";
    return {
        {"dailyBonus", {"DAILY_BONUS", "MORE_DAILY_BONUS"}, {dict, dict}, "claimDailyBonus", "CLAIM_DAILY_BONUS"},
        {"PvP_yourTurn", {"CHALLENGES", "MORE_CHALLENGES"}, {dict, dict}, "showChallenge", "PLAY_YOUR_TURN"},
        {"chat", {"MORE_MESSAGES", "MORE_MESSAGES_FROM"}, {dict, dict}, "showChat", "REPLY_IN_QUAVIX"},
        {"playlist", {"PLAYLISTS", "MORE_PLAYLISTS"}, {dict, dict}, "showPlaylist", "CHECK_IT_OUT"},
        {"party", {"PARTIES", "MORE_PARTIES"}, {dict, dict}, "showParty", "CHECK_IT_OUT"},
        {"specialEvent", {"EVENTS", "MORE_EVENTS"}, {dict, dict}, "showEvent", "CHECK_IT_OUT"},
        {"signup", {"", ""}, {"", ""}, "playNow", "PLAY_NOW"},
    };
}

// The names are plain texts handed to the bridge, unlike the categories above, which hold text
// keys.
std::vector<IPushNotificationBridge::Channel> PushNotificationManager::androidChannels() {
    return {{"chat", "Chat"},           {"party", "Party"},           {"playlist", "Playlist"},
            {"specialEvent", "Special Events"}, {"dailyBonus", "Daily Bonus"}, {"PvP_yourTurn", "Challenges"}};
}

void PushNotificationManager::registerForPushNotifications() {
    Logger::warn("PushNotificationManager.registerForPushNotifications()");
    // Written before the bridge check, so the device is marked as asked even when there is no
    // bridge. retryRegisterForPushNotificationsIfNeeded() registers whenever this mark is missing.
    if (!fileExists(HAS_ASKED_FILE)) writeFile(HAS_ASKED_FILE, "OK");
    if (!_bridge) return;
    _bridge->registerForNotifications(std::string(NotificationBuildSettings::PUSH_SENDER_NUMBER), iosCategories());
    _bridge->createChannels(androidChannels());
}

void PushNotificationManager::retryRegisterForPushNotificationsIfNeeded() {
    // Marked stale first, so that the query below asks the device and does not return the cached
    // answer. An answer already awaited is shared.
    _permissionStale = true;
    nativeNotificationsEnabled()->onSuccess([this, guard = _lifetime.guard()](const Value& enabled) {
        if (guard.expired()) return;
        const bool known = lastKnownEnabled();
        // The first two parts together mean that the device's answer differs from the stored
        // state. Enabled on the device with "disabled" stored registers; enabled in both, with the
        // asked mark present and no retry pending, does nothing.
        if ((enabled.toBool() && !known) || (!enabled.toBool() && known) || _retry || !fileExists(HAS_ASKED_FILE))
            registerForPushNotifications();
    });
}

void PushNotificationManager::onPermissionChanged(bool enabled) {
    TrackerController* tracker = TrackerController::instance();
    // Read before the new state is written, since the write overwrites it. A page action is sent
    // only on a real change: enabled after enabled sends none, and neither does a first
    // "disabled", because a missing state already counts as disabled.
    const bool wasEnabled = lastKnownEnabled();
    if (enabled) {
        Logger::debug("Notif settings ENABLED");
        if (!wasEnabled && tracker) tracker->pageAction("PushNotificationManager", "notificationsEnabled");
        writeFile(PERMISSION_STATE_FILE, ENABLED);
        // Only a permission that is on, or a token arriving in onToken(), ends the retry; a
        // disabled state leaves it pending.
        _retry = false;
    } else {
        if (wasEnabled && tracker) tracker->pageAction("PushNotificationManager", "notificationsDisabled");
        writeFile(PERMISSION_STATE_FILE, DISABLED);
        Logger::debug("Notif settings DISABLED");
    }
}

void PushNotificationManager::onToken(const std::string& token) {
    _retry = false;
    if (!fileExists(HAS_ACCEPTED_FILE)) writeFile(HAS_ACCEPTED_FILE, "OK");
    // Stored before it is sent, so the token is kept even when setPushToken() refuses it because
    // nobody is logged in.
    writeFile(TOKEN_FILE, token);
    setPushToken(token);
}

FuturePtr PushNotificationManager::setPushToken(const std::string& token) {
    // Without a server token nothing is sent and the returned future has already failed, so a
    // caller that needs the token registered has to try again after login.
    if (!SessionController::instance().getServerToken()) {
        Logger::warn("Tried to send push token before logged in");
        return Future::failed(Value("not logged in"));
    }
    Value data = Value::object({{"deviceToken", token}, {"appBuildKind", Vono::clientType()}});
    std::string osVersion;
    if (const auto services = registry(); services && services->deviceCapabilities())
        osVersion = services->deviceCapabilities()->getOSVersion();
    // Without tools the request goes out without a device type; the OS version is set in any case,
    // as an empty text when the capabilities are not available.
    if (VonoTools* tools = Vono::tools()) {
        tools->applyDeviceIDs(data);
        data.set("deviceType", tools->deviceType());
    }
    data.set("deviceOSVersion", osVersion);
    return QXVonoServerRequest::call(DEVICE_TOKEN_PATH, data);
}

void PushNotificationManager::setBadgeNumberValue(int value) {
    if (!_bridge) return;
    // The bridge returns an error text on failure and none on success. The error is only logged,
    // so callers do not learn of it.
    if (const std::optional<std::string> error = _bridge->setBadgeNumber(value))
        Logger::customError(ErrorType::ERROR_SETTING_BADGE_NUMBER_VALUE, *error);
}

void PushNotificationManager::setIsAppInForeground(bool inForeground) {
    Logger::debug(std::string("PushNotificationManager.setIsAppInForeground(") + (inForeground ? "true" : "false") + ")");
    if (_bridge) _bridge->setIsAppInForeground(inForeground, GameConstants::appGroupId);
}

std::string PushNotificationManager::deliveryReportUrl() const {
    std::string url = GameConfig::SERVER_URL() + DELIVERY_REPORT_PATH;
    // The version is always present and opens the query with "?", so each later part can start
    // with "&" whether or not the ones between are there.
    url += "?appVersion=" + TextUtil::escape(GameConfig::APP_VERSION);
    url += DeviceUtil::isiOS() ? "&deviceOS=iOS" : "&deviceOS=Android";
    if (const auto& session = TrackingService::instance().sessionId()) url += "&sessionId=" + TextUtil::escape(*session);
    // The auth token and the user id are added together or not at all: both need a profile with an
    // id and a server token.
    if (const auto me = ProfileService::me(); me && me->id()) {
        if (const std::optional<std::string> authToken = SessionController::instance().getServerToken()) {
            url += "&authToken=" + TextUtil::escape(*authToken);
            url += "&userId=" + *me->id();
        }
    }
    if (const auto services = registry(); services && services->deviceIDProvider()) {
        // An absent or empty device id is left out, so the address has no parameter without a
        // value.
        if (const std::optional<std::string> idfa = services->deviceIDProvider()->getIDFA(); idfa && !idfa->empty())
            url += "&device_idfa=" + TextUtil::escape(*idfa);
        if (const std::string idfv = services->deviceIDProvider()->getIDFV(); !idfv.empty())
            url += "&device_idfv=" + TextUtil::escape(idfv);
    }
    return url;
}

void PushNotificationManager::updateTrackingInfoForPushNotif() {
    // The address holds the player's auth token: it goes to the bridge only, never to a log.
    if (_bridge) _bridge->storeDeliveryReportUrl(deliveryReportUrl(), GameConstants::appGroupId);
}

FuturePtr PushNotificationManager::nativeNotificationsEnabled() {
    auto answer = std::make_shared<TriggerFuture>();
    // An unsupported device gives false, just like one whose notifications are off. Callers that
    // treat the two differently check isSupported() themselves.
    if (!_bridge || !_bridge->isSupported()) {
        answer->complete(Value(false));
        return answer;
    }
    if (!_permissionStale) {
        answer->complete(Value(_cachedPermission));
        return answer;
    }
    // Calls while the device's answer is awaited all wait for that one answer.
    TriggerFuturePtr pending = _permissionAnswer;
    if (!pending) {
        // The shared future is stored before the device is asked, so an answer that comes at once
        // still finds it. The local copy keeps it alive for the bind below, even after the
        // callback has cleared the member.
        pending = _permissionAnswer = std::make_shared<TriggerFuture>();
        _bridge->areNotificationsEnabled()->onResult([this, guard = _lifetime.guard()](const Either& asked) {
            if (guard.expired()) return;
            // A failed query counts as disabled, so waiting callers get an answer and not a
            // failure.
            const bool enabled = asked.isRight() && asked.getRight().toBool();
            _cachedPermission = enabled;
            // The cache is made valid and the shared future detached before it completes. A
            // listener that asks again from its callback then gets the cached answer and does not
            // join a finished wait.
            _permissionStale = false;
            if (TriggerFuturePtr waiting = std::exchange(_permissionAnswer, nullptr)) waiting->complete(Value(enabled));
        });
    }
    // Each caller gets a future of its own that follows the shared one.
    answer->bind(pending);
    return answer;
}

bool PushNotificationManager::isNativeChannelEnabled(const std::string& channelId) {
    return _bridge && _bridge->isChannelEnabled(channelId);
}

FuturePtr PushNotificationManager::canGetPartyNotifications() {
    auto answer = std::make_shared<TriggerFuture>();
    nativeNotificationsEnabled()->onSuccess([this, answer, guard = _lifetime.guard()](const Value& enabled) {
        if (guard.expired()) return;
        const std::shared_ptr<User> user = player();
        // Without a player there is no category setting to respect, so the category counts as on
        // and the device alone decides.
        const bool categoryOn = !user || user->getLocalSettings().isPartyCategoryEnabled();
        const bool supported = _bridge && _bridge->isSupported();
        // Support is checked again here because the permission is false on an unsupported device
        // too, and there it must not block. Supported with permission on but the party channel off
        // gives false; unsupported with the category on gives true.
        const bool deviceLets = !supported || (enabled.toBool() && isNativeChannelEnabled(PushNotificationCategory::CATEGORY_PARTY));
        answer->complete(Value(categoryOn && deviceLets));
    });
    return answer;
}

void PushNotificationManager::openDeviceNotificationSettings(const std::optional<std::string>& channelId) {
    if (_bridge) _bridge->openSettings(channelId);
}

FuturePtr PushNotificationManager::checkShouldShowNotifSettingsBadge(bool updateSettingsIfNotifsOff) {
    auto answer = std::make_shared<TriggerFuture>();
    nativeNotificationsEnabled()->onSuccess(
        [this, answer, updateSettingsIfNotifsOff, guard = _lifetime.guard()](const Value& enabled) {
        if (guard.expired()) return;
        const std::shared_ptr<User> user = player();
        // The badge setting belongs to the player record, so without a player there is nothing to
        // show or store.
        if (!user) {
            answer->complete(Value(false));
            return;
        }
        UserSettings& settings = user->getLocalSettings();
        const bool supported = _bridge && _bridge->isSupported();
        // An unsupported device does not count as off, although its permission answer is false;
        // legacy settings count as off whatever the device says.
        const bool off = settings.hasLegacySettings() || (supported && !enabled.toBool());
        bool changed = false;
        // With notifications on, the flag is cleared and saved, so the badge does not return by
        // itself when they are turned off later.
        if (!off && settings.shouldShowNotifSettingsBadge) {
            settings.shouldShowNotifSettingsBadge = false;
            changed = true;
        }
        if (updateSettingsIfNotifsOff) {
            settings.shouldShowNotifSettingsBadge = true;
            changed = true;
        }
        // The record is saved only when the flag was written, which spares a store on plain
        // queries.
        if (changed) user->storeLocally();
        // The flag alone is not enough: the badge needs notifications to be off as well.
        answer->complete(Value(off && settings.shouldShowNotifSettingsBadge));
    });
    return answer;
}

FuturePtr PushNotificationManager::checkDeviceNotifSettingsWithPopup() {
    // There is no permission to ask about here, so the caller gets a future that is already
    // complete.
    if (!_bridge || !_bridge->isSupported()) return Future::completed();
    auto done = std::make_shared<TriggerFuture>();
    nativeNotificationsEnabled()->onSuccess([this, done, guard = _lifetime.guard()](const Value& enabled) {
        // The guard comes first because the lines below use this. The future completes on this
        // path as well, so a caller waiting to go on is not held up when no popup is needed.
        if (guard.expired() || enabled.toBool()) return done->complete();
        if (_bridge->canOpenSettings()) return showSettingsPrompt(true, done);
        // Tied to _lifetime because the delayed call uses this.
        Loop::current().callLater(
            1, [this, done] { showSettingsPrompt(false, done); }, _lifetime);
    });
    return done;
}

void PushNotificationManager::showSettingsPrompt(bool canOpenSettings, const TriggerFuturePtr& done) {
    Game* game = Game::current();
    ScreenManager* screens = game ? game->screenManager().get() : nullptr;
    // Without a screen manager no popup can be shown, and done must still complete for the waiting
    // caller.
    if (!screens) return done->complete();
    const auto text = [](const char* key) { return Translations::getText(key); };
    // The first popup leads on to the device's settings; the second, for a device where they
    // cannot be opened from here, only makes the suggestion. Both share the text of the "no"
    // button.
    FuturePtr answer =
        canOpenSettings
            ? screens->showTwoButtonPopupWithFuture(text("DEVICE_NOTIF_SETTINGS_POPUP_TITLE"),
                                                    text("DEVICE_NOTIF_SETTINGS_POPUP_MESSAGE"),
                                                    text("DEVICE_NOTIF_SETTINGS_POPUP_YES_BTN"),
                                                    text("DEVICE_NOTIF_SETTINGS_POPUP_NO_BTN"), std::nullopt, true)
            : screens->showTwoButtonPopupWithFuture(text("NOTIF_SETTINGS_SUGGEST_TITLE"),
                                                    text("NOTIF_SETTINGS_SUGGEST_MESSAGE"), text("OK_BTN"),
                                                    text("DEVICE_NOTIF_SETTINGS_POPUP_NO_BTN"), std::nullopt, true);
    answer->onSuccess([this, canOpenSettings, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        // Makes the next retryRegisterForPushNotificationsIfNeeded() register even if the device's
        // answer still matches the stored state.
        _retry = true;
        if (!token()) {
            // Without a token the asked mark is removed too. Unlike _retry, its absence lasts
            // across a restart, so registration is still repeated if the app is closed in the
            // meantime.
            if (const auto store = storage(); store && store->exists(HAS_ASKED_FILE)) store->remove(HAS_ASKED_FILE);
        }
        if (canOpenSettings) openDeviceNotificationSettings();
    });
    // onResult covers success and failure, so the caller goes on whatever becomes of the popup.
    answer->onResult([done] { done->complete(); });
}

void PushNotificationManager::initForLocalNotifications() {
    // Drops the handlers of an earlier call, so running this again does not attach them twice. The
    // handlers from init() hang on _lifetime and are not affected.
    _localLifetime.end();
    MobileAuthController& auth = MobileAuthController::instance();
    // Local notifications belong to the signed-in player: they are cancelled at logout and loaded
    // at the next login.
    auth.loggedOut.add([this](bool) { cancelAllLocalNotifications(); }, _localLifetime);
    auth.loggedIn.add([this](const MyProfileSummaryPtr&) { loadLocal(); }, _localLifetime);
    // If a profile is already there, its login signal may have come before the handler was
    // attached, so the loading is done here.
    if (ProfileService::me()) loadLocal();
    // Attached here and not in init(), so permission changes are recorded only once this method
    // has run.
    if (_bridge) _bridge->permissionChanged.add([this](bool enabled) { onPermissionChanged(enabled); }, _localLifetime);
}

}  // namespace qx
