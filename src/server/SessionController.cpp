#include "server/SessionController.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "app/config/BuildSettings.h"
#include "app/config/GameConstants.h"
#include "core/IStartupLoader.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IAdManager.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/IQXFacebook.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkErrors.h"
#include "core/util/Translations.h"
#include "opponents/FacebookFriend.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "pvp/PvPStatus.h"
#include "server/AccountService.h"
#include "server/CachedServerCallManager.h"
#include "server/IBestMatchesClockUIManager.h"
#include "server/ICarouselController.h"
#include "server/IChatController.h"
#include "server/IChatContactsProcessor.h"
#include "server/IDeepLinkingController.h"
#include "server/IDeviceConsentManager.h"
#include "server/IExperimentManager.h"
#include "server/IFacebookUserService.h"
#include "server/IGDPRConsentPopUp.h"
#include "server/IGameHost.h"
#include "server/IGlobalPackController.h"
#include "server/IInterstitialController.h"
#include "server/IInterstitialManager.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "server/IPreviousOpponentsScreen.h"
#include "server/IPowerupPackController.h"
#include "server/IPvPController.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "server/ISuggestedOpponentService.h"
#include "server/ISpecialEventScreenController.h"
#include "server/IUSAConsentPopUp.h"
#include "server/IVipTimeUIManager.h"
#include "server/IWeeklyTournamentController.h"
#include "server/MobileAuthController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "server/VonoReminder.h"
#include "shop/vip/VipData.h"
#include "tracking/DurationTracker.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Game, &SessionController::resetInstance);

std::unique_ptr<SessionController>& current() {
    static std::unique_ptr<SessionController> controller;
    return controller;
}

// The device clock in whole seconds.
double deviceSeconds() { return std::floor(Loop::current().epochMs() / 1000.0); }

bool startsWith(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::optional<std::string> textOrNone(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.toText();
}

void showServerErrorPopupWithoutAction() {
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"), Translations::getText("SERVER_ERROR_POPUP_BODY"),
                             {});
}

}  // namespace

SessionController::SessionController(Token) {
    ProfileService::updatedMe().add([this](const MyProfileSummaryPtr& me) { onMeUpdated(me); }, _lifetime);
}

SessionController::~SessionController() = default;

SessionController& SessionController::instance() {
    if (!current()) current() = std::make_unique<SessionController>(Token{});
    return *current();
}

void SessionController::resetInstance() { current().reset(); }

std::optional<std::string> SessionController::getServerToken() const {
    if (auto me = ProfileService::me(); me && me->authToken() && !me->authToken()->empty()) return me->authToken();
    if (!IGameHost::installed()) return std::nullopt;
    const std::string& token = SessionProxy::instance().getUser()->serverToken();
    if (token.empty()) return std::nullopt;
    return token;
}

FuturePtr SessionController::logout(const std::optional<std::string>& errorToLog) {
    _retryCount = 0;
    _newUserTracked = false;
    processedUserData = false;
    IGameHost* host = IGameHost::installed();
    if (!host) return Future::failed(Value("no game to log out of"));
    FuturePtr done = host->logout(errorToLog);
    return done ? done : Future::completed();
}

void SessionController::onDeprecatedVersionDetected() {
    if (_deprecatedShown) return;
    _deprecatedShown = true;
    logout(std::string("SessionController.onDeprecatedVersionDetected"))->onResult([] {
        IGameHost* host = IGameHost::installed();
        if (!host) return;
        host->showOneButtonPopup(Translations::getText("UNSUPPORTED_VERSION_POPUP_TITLE"),
                                 Translations::getText("UNSUPPORTED_VERSION_POPUP_BODY"),
                                 [] { SessionController::instance().goToAppStore(); }, Translations::getText("UPDATE_BTN"));
    });
}

void SessionController::goToAppStore() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    IDeviceCapabilities* capabilities = registry ? registry->deviceCapabilities().get() : nullptr;
    if (capabilities) {
        std::string url;
        if (DeviceUtil::isAndroid())
            url = capabilities->getDeviceModel().find("Amazon") != std::string::npos ? std::string(BuildSettings::FREE_AMAZON_APP_URL)
                                                                                     : std::string(BuildSettings::STORE_LINK_ANDROID);
        else if (DeviceUtil::isiOS())
            url = std::string(BuildSettings::STORE_LINK_IOS);
        else
            url = "https://" + std::string(BuildSettings::WEB_HOST);
        capabilities->openURL(url);
    }
    _deprecatedShown = false;
}

// --- Start

void SessionController::forceInitializeVonoSdk() {
    if (!Vono::accountService()) return;
    TriggerFuturePtr init = Vono::initialize();
    if (init && !init->isComplete()) init->complete();
}

void SessionController::configVonoSdkApp() {
    if (ProfileService::me()) forceInitializeVonoSdk();
}

void SessionController::displaySpecialEventIfNecessary() {
    if (ISpecialEventScreenController* events = ISpecialEventScreenController::installed())
        events->displaySpecialEventIfNecessary();
}

void SessionController::getExperimentsFromDisk() {
    CachedServerCallManager::instance().refreshClientFromStoredValue(
        [this](const Value& stored) {
            if (stored.has("experiments")) updateUserConfig(Value::object({{"experiments", stored.get("experiments")}}));
        },
        {});
}

FuturePtr SessionController::getFullUserFromDisk() {
    auto result = std::make_shared<TriggerFuture>();
    CachedServerCallManager& cached = CachedServerCallManager::instance();
    cached.refreshClientFromStoredValue(
        [this, result](const Value& stored) {
            Value reply = stored;
            // The player shown comes from the stored player file, never from the stored reply.
            reply.remove("user");
            const double now = deviceSeconds();
            const bool usable = (!reply.has("weeklyResetTimestamp") || reply.get("weeklyResetTimestamp").toNumber() >= now) &&
                                (!reply.has("dailySpinTimestamp") || reply.get("dailySpinTimestamp").toNumber() >= now) &&
                                reply.has("serverTimestamp");
            if (!usable) {
                result->fail(Value("stored reply not usable"));
                return;
            }
            if (processQuavixPvpsData(reply).isNull()) {
                result->fail(Value("stored reply not usable"));
                return;
            }
            onSessionStarted();
            displaySpecialEventIfNecessary();
            SessionProxy::instance().useOutdatedData();
            result->complete(reply);
        },
        [result](const Value&) { result->fail(Value("no stored reply")); });
    cached.getClientConfigFromStoredValue([this](const Value& config) { updateClientConfig(config); }, {});
    return result;
}

FuturePtr SessionController::getFullAuthenticatedUserFromPreloader(std::function<void()> successCallback) {
    CachedServerCallManager::instance().getClientConfigFromStoredValue([this](const Value& config) { updateClientConfig(config); },
                                                                       {});
    FuturePtr fetch = fetchFullUserData([this] { return fetchQuavixUserDataFromPreloader(); });
    fetch->onSuccess([this, guard = _lifetime.guard(), callback = std::move(successCallback)] {
        if (guard.expired()) return;
        if (callback) callback();
        displaySpecialEventIfNecessary();
    });
    fetch->onError([] { SessionProxy::instance().stopUsingOutdatedData(); });
    return fetch;
}

FuturePtr SessionController::getFullAuthenticatedUser() {
    FuturePtr fetch = fetchFullUserData([this] { return fetchQuavixUserData(0); });
    fetch->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        _retryCount = 0;
        displaySpecialEventIfNecessary();
    });
    fetch->onError([this, guard = _lifetime.guard()](const Value& error) {
        if (guard.expired()) return;
        SessionProxy::instance().stopUsingOutdatedData();
        retryGetUserIfNecessary(error);
    });
    return fetch;
}

void SessionController::retryGetUserIfNecessary(const Value& error) {
    const std::string text = ServerError::textOf(error);
    if (processedUserData) return;
    if (++_retryCount < MAX_FULL_FETCH_ATTEMPTS) {
        getFullAuthenticatedUser();
        return;
    }
    _retryCount = 0;
    Logger::warn("Tried to load user 5 times and failed");
    if (VonoSdkErrors::isAuthenticationFailure(text)) {
        showErrorPopup("AUTHENTICATION_ERROR_POPUP_TITLE", "AUTHENTICATION_ERROR_POPUP_BODY",
                       [] { SessionController::instance().logout(std::string("Logging out after auth error in retryGetUserIfNecessary")); });
        return;
    }
    // Without a network each failed fetch has told the player so; it is no server error.
    if (IGameHost* host = IGameHost::installed(); host && !host->hasInternetConnection()) return;
    IQuizController* quiz = IQuizController::installed();
    // Without a network the no-network popup of the failed fetches tells it.
    IGameHost* host = IGameHost::installed();
    if (host && !host->hasInternetConnection()) return;
    if (!quiz || !quiz->isActive()) showServerErrorPopupWithoutAction();
}

FuturePtr SessionController::fetchFullUserData(const FetchFunction& quavixUserDataMethod) {
    if (!SessionProxy::instance().getRefreshEnabled()) {
        Logger::warn("can't refresh session");
        return Future::completed();
    }
    FuturePtr fetched = quavixUserDataMethod ? quavixUserDataMethod() : Future::failed(Value("no fetch"));
    FuturePtr processed = fetched->refine([this, guard = _lifetime.guard()](const Value& data) {
        return guard.expired() ? ended() : processedOrFailed(data);
    });
    processed->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        onSessionStarted();
        onUserDataUpdatedFromServer();
    });
    processed->onError([this, guard = _lifetime.guard()](const Value& error) {
        if (guard.expired()) return;
        handleGenericError(error);
        handleUnknownUserError(error);
        showNotConnectedPopUpIfError();
    });
    return processed;
}

FuturePtr SessionController::fetchExperimentDataFromPreloader() {
    if (!_startupLoader || _startupLoader->isExperimentGetPurged()) return Future::failed();
    auto result = std::make_shared<TriggerFuture>();
    _startupLoader->onExperimentGet([result](const Value& reply) {
        if (reply.isNull())
            result->fail();
        else
            result->complete(reply);
    });
    return result;
}

FuturePtr SessionController::getClientConfig(bool forceRefresh) {
    Logger::info("client config");
    auto result = std::make_shared<TriggerFuture>();
    CachedServerCallManager::instance().getClientConfig(
        [this, guard = _lifetime.guard(), result](const Value& config) {
            if (!guard.expired()) updateClientConfig(config, result);
        },
        [result](const Value& error) { result->fail(error); }, forceRefresh);
    return result;
}

void SessionController::updateClientConfig(const Value& data, const TriggerFuturePtr& result) {
    if (data.has("sales"))
        if (IPackSaleController* sales = IPackSaleController::installed()) sales->updateSale(data.get("sales"));
    GameConstants::update(data);
    // An empty list counts: the server turns the rotation off with it.
    if (const Value& interstitials = data.get("interstitials"); !interstitials.isNull()) {
        if (IInterstitialManager* manager = IInterstitialManager::installed()) {
            IGameHost* host = IGameHost::installed();
            manager->updateInterstitialsFromBackend(interstitials, host && host->isCurrentUserVip());
            NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
            if (registry && registry->adManager()) registry->adManager()->updateInterstitialAdId(manager->getInterstitialZoneIds());
        }
    }
    if (Value carousel = data.get("carousel"); !carousel.isNull() && !carousel.empty()) {
        Value views = carousel.get("views");
        if (!views.isList()) {
            views = Value::list();
            carousel.set("views", views);
        }
        for (const char* id : {"CoinsTicketsSaleView", "PowerUpSaleView", "TicketSaleView", "PlaylistSaleView"}) {
            const Value::List& items = *views.asList();
            const bool listed =
                std::any_of(items.begin(), items.end(), [id](const Value& view) { return view.get("id").toText() == id; });
            if (!listed) views.push(Value::object({{"id", id}, {"priority", 1}}));
        }
        if (ICarouselController* controller = ICarouselController::installed()) controller->updateCarouselFromBackend(carousel);
    }
    if (result) result->complete(Value());
}

FuturePtr SessionController::loginAndGetFullUser(const FetchFunction& dataFetchFunc) {
    configVonoSdkApp();
    FuturePtr pipeline = fetchFullUserData(dataFetchFunc)
                             ->refine([this, guard = _lifetime.guard()](const Value& data) {
                                 if (guard.expired()) return ended();
                                 // A reply that leaves nobody signed in fails as an unreadable one.
                                 const MyProfileSummaryPtr me = processLoginData(data);
                                 if (me && me->id() && !me->id()->empty() && me->authToken() && !me->authToken()->empty())
                                     return Right(data);
                                 Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA, "login reply without the own profile");
                                 return Left(Value(std::make_shared<ServerError>(std::nullopt, Value("no own profile"))));
                             })
                             ->chain([this, guard = _lifetime.guard()] {
                                 return guard.expired() ? Future::failed(ended().getLeft()) : getClientConfig();
                             });
    pipeline->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        forceInitializeVonoSdk();
        SessionProxy& session = SessionProxy::instance();
        session.getUser()->loadLocalSettingsFromFile();
        session.getUserConfig();
        if (IShopController* shop = IShopController::installed()) shop->refreshOffersListsIfNecessary(false, true);
        if (IGDPRConsentPopUp* gdpr = IGDPRConsentPopUp::installed(); gdpr && gdpr->wasDisplayedAndAccepted())
            UserStatusService::setDidAcceptGDPRPrivacy();
        if (IUSAConsentPopUp* usa = IUSAConsentPopUp::installed(); usa && usa->wasDisplayedAndAccepted())
            UserStatusService::setDidAcceptUSAPrivacy();
        if (IGameHost* host = IGameHost::installed()) {
            host->showMainScreen();
            host->onNextScreenChange([] {
                if (current()) current()->displaySpecialEventIfNecessary();
            });
        }
    });
    pipeline->onResult([](const Either& outcome) {
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        DurationTracker::instance().completeStartupTracking(true, false, outcome.isRight());
    });
    return pipeline;
}

FuturePtr SessionController::authenticateAndGetFullUser() {
    configVonoSdkApp();
    FuturePtr fetch = fetchFullUserData([this] { return fetchOrCreateQuavixUserData(); });
    fetch->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        forceInitializeVonoSdk();
        SessionProxy::instance().getUser()->loadLocalSettingsFromFile();
    });
    return fetch;
}

std::shared_ptr<MyProfileSummary> SessionController::processLoginData(const Value& requestData) {
    if (requestData.has("meData")) {
        ProfileService::instance().processMeData(requestData.get("meData"));
        ProfileService::instance().storeMeDataNow();
    }
    MyProfileSummaryPtr me = ProfileService::me();
    if (me) MobileAuthController::instance().loggedIn.dispatch(me);
    return me;
}

void SessionController::onVonoSessionStarted(const std::string& sessionId) {
    Logger::debug("[SessionController.onVonoSessionStarted]", sessionId);
    UserCounterController::instance().incrementCounter("counter_numSessions");
    UserStatusService::onQuavixUserDataUpdated();
    if (IExperimentManager* experiments = IExperimentManager::installed()) experiments->onNewSession();
}

void SessionController::handleUnknownUserError(const Value& error) {
    if (ServerError::textOf(error) != "UnknownUser") return;
    showErrorPopup("AUTHENTICATION_ERROR_POPUP_TITLE", "AUTHENTICATION_ERROR_POPUP_BODY",
                   [] { SessionController::instance().logout(std::string("SessionController.handleUnknownUserError")); });
}

void SessionController::showNotConnectedPopUpIfError() {
    IGameHost* host = IGameHost::installed();
    if (host && !host->hasInternetConnection()) host->showNoInternetConnectionPopup();
}

void SessionController::disableSessionRefreshOnFocusIn() { SessionProxy::instance().setRefreshEnabled(false); }

void SessionController::enableSessionRefreshOnFocusIn() { SessionProxy::instance().setRefreshEnabled(true); }

// --- Fetch functions

Value SessionController::createRefreshData() {
    Value data = Value::object();
    if (IDeepLinkingController* links = IDeepLinkingController::installed())
        if (std::optional<std::string> link = links->consumePendingRemoteLink()) data.set("fromLink", *link);
    if (MyProfileSummaryPtr me = ProfileService::me(); me && me->vip())
        if (std::optional<double> end = me->vip()->endDate()) data.set("vonoVipEndDate", *end / 1000.0);
    return data;
}

FuturePtr SessionController::fetchQuavixUserData(double since) {
    auto result = std::make_shared<TriggerFuture>();
    TrackerController* tracker = TrackerController::instance();
    CachedServerCallManager::instance().refreshClient(
        createRefreshData(), [result](const Value& reply) { result->complete(reply); },
        [result](const Value& error) { result->fail(error); }, since, tracker && tracker->shouldTrackNewSession());
    return result;
}

FuturePtr SessionController::fetchQuavixUserDataFromPreloader() {
    auto result = std::make_shared<TriggerFuture>();
    if (!_startupLoader) {
        CachedServerCallManager::instance().refreshClientFromPreloader(Value(), result);
        return result;
    }
    _startupLoader->onQuavixInit(
        [result](const Value& reply) { CachedServerCallManager::instance().refreshClientFromPreloader(reply, result); });
    return result;
}

FuturePtr SessionController::fetchOrCreateQuavixUserData() {
    Value data = Value::object();
    if (MyProfileSummaryPtr me = ProfileService::me()) {
        std::optional<std::string> email;
        if (!me->emails().empty()) {
            email = me->emails().front();
        } else if (VonoReminderPtr newest = getLastPendingEmail()) {
            email = newest->content();
        }
        data.set("email", email ? Value(*email) : Value());
        data.set("validatedEmail", me->emails().empty() ? Value() : Value(me->emails().front()));
        data.set("locale", me->location() ? Value(*me->location()) : Value());
        data.set("fuid", me->facebookId() ? Value(*me->facebookId()) : Value());
        data.set("username", me->username() ? Value(*me->username()) : Value());
        data.set("fbName", me->username() ? Value(*me->username()) : Value());
        data.set("gender", me->gender() ? Value(*me->gender()) : Value());
        data.set("birthdate", me->birthdate() ? Value(*me->birthdate()) : Value());
        if (me->vip())
            if (std::optional<double> end = me->vip()->endDate()) data.set("vonoVipEndDate", *end / 1000.0);
    }
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (registry && registry->facebook())
        if (std::optional<std::string> token = registry->facebook()->getAccessToken()) data.set("fbToken", *token);
    if (IDeepLinkingController* links = IDeepLinkingController::installed())
        if (std::optional<std::string> link = links->consumePendingRemoteLink()) data.set("fromLink", *link);
    auto result = std::make_shared<TriggerFuture>();
    CachedServerCallManager::instance().authenticate(
        data, [result](const Value& reply) { result->complete(reply); }, [result](const Value& error) { result->fail(error); });
    return result;
}

// --- Refresh and processing

FuturePtr SessionController::getUpdateOfAuthenticatedUser() {
    SessionProxy& session = SessionProxy::instance();
    if (!session.needSessionRefresh()) return Future::completed();
    const double now = deviceSeconds();
    const double weeklyReset = IWeeklyTournamentController::installed()
                                   ? IWeeklyTournamentController::installed()->weeklyScoreResetTimestamp()
                                   : 0;
    double since = 0;
    if ((session.dailyBonusTimestamp > 0 && session.dailyBonusTimestamp < now) || (weeklyReset > 0 && weeklyReset < now))
        since = 0;
    else if (session.lastRefreshTimestamp() > 0)
        since = session.lastRefreshTimestamp();
    session.startRefreshInProgress();
    FuturePtr processed = fetchQuavixUserData(since)->refine([this, guard = _lifetime.guard()](const Value& data) {
        return guard.expired() ? ended() : processedOrFailed(data);
    });
    processed->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        onSessionStarted();
        onUserDataUpdatedFromServer();
        displaySpecialEventIfNecessary();
    });
    processed->onError([this, guard = _lifetime.guard()](const Value& error) {
        if (guard.expired()) return;
        SessionProxy::instance().stopUsingOutdatedData();
        handleGenericError(error);
        handleUnknownUserError(error);
    });
    processed->onResult([] {
        if (SessionProxy::exists()) SessionProxy::instance().stopRefreshInProgress();
    });
    return processed;
}

Either SessionController::ended() {
    return Left(Value(std::make_shared<ServerError>(std::nullopt, Value("the session controller has ended"))));
}

Either SessionController::processedOrFailed(const Value& data) {
    const Value processed = processVonoSdkData(data);
    if (!processed.isNull()) return Right(processed);
    // As an unreadable reply fails: no error type of the server's, so nobody is signed out.
    return Left(Value(std::make_shared<ServerError>(std::nullopt, Value("the player data cannot be processed"))));
}

Value SessionController::processVonoSdkData(const Value& data) {
    // A reply that cannot be processed whole changes nothing.
    if (!data.has("user")) return refuseReply("data.user does not exist");
    if (!data.has("pvp")) return refuseReply("data.pvp does not exist");
    Store& store = Vono::store();
    const bool hasReminders = data.has("pendingReminders");
    if (hasReminders) store.flagGarbage(std::type_index(typeid(VonoReminder)));
    if (const Value& users = data.get("users"); users.isList()) {
        for (const Value& profile : *users.asList()) ProfileService::instance().processProfileData(profile);
    } else if (users.isObject()) {
        for (const std::string& id : users.keys()) {
            Value profile = users.get(id);
            if (!profile.isObject()) continue;
            profile.set("userId", id);
            ProfileService::instance().processProfileData(profile);
        }
    }
    if (const Value& contacts = data.get("contacts"); contacts.isList())
        if (IChatContactsProcessor* chat = IChatContactsProcessor::installed())
            for (const Value& contact : *contacts.asList()) chat->processContact(contact);
    if (hasReminders) {
        const Value& reminders = data.get("pendingReminders");
        AccountService* account = reminders.empty() ? nullptr : Vono::accountService();
        for (const std::string& id : reminders.keys()) {
            Value reminder = reminders.get(id);
            if (!reminder.isObject()) continue;
            if (!reminder.has("id")) reminder.set("id", id);
            if (account) account->processReminderData(vono_sdk, reminder);
        }
    }
    store.willTakeOut.dispatch();
    if (hasReminders) store.takeOut(std::type_index(typeid(VonoReminder)));
    return processQuavixUserData(data);
}

Value SessionController::refuseReply(const std::string& message) {
    Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA, message);
    return Value();
}

Value SessionController::processQuavixUserData(const Value& data) {
    if (!data.has("user")) return refuseReply("data.user does not exist");
    if (!data.has("pvp")) return refuseReply("data.pvp does not exist");
    SessionProxy& session = SessionProxy::instance();
    session.updateUser(data.get("user"));
    const std::shared_ptr<User>& user = session.currentUser();
    Logger::debug("[SessionController.processQuavixUserData]",
                  Vono::environment() + ", " + session.getUserId().value_or("") + ", " + (user ? user->getEmail() : std::string()));
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (registry && registry->pushNotificationManager()) registry->pushNotificationManager()->updateTrackingInfoForPushNotif();
    return processQuavixPvpsData(data);
}

Value SessionController::processQuavixPvpsData(const Value& data) {
    if (!data.has("pvp")) return refuseReply("data.pvp does not exist");
    UserCounterController::instance().initializeCounters();
    if (IInterstitialController* interstitials = IInterstitialController::installed()) interstitials->onVipStatusChange();
    UserStatusService::onQuavixUserDataUpdated();
    SessionProxy& session = SessionProxy::instance();
    updatePvps(session.getUserId().value_or(""), data.get("pvp"));
    updateUserConfig(data);
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (registry && registry->adManager()) registry->adManager()->setupUserInfo();
    if (registry && registry->pushNotificationManager())
        if (IQuizController* quiz = IQuizController::installed())
            registry->pushNotificationManager()->setBadgeNumberValue(quiz->getPendingChallengeNumber());
    if (data.has("dailySpinTimestamp")) session.dailyBonusTimestamp = data.get("dailySpinTimestamp").toNumber();
    if (data.has("serverTimestamp")) session.setLastRefreshTimestamp(data.get("serverTimestamp").toNumber());
    if (data.has("lastPurchaseTimestamp")) session.getUser()->setLastPurchaseTimestamp(data.get("lastPurchaseTimestamp").toNumber());
    trackQuavixSession(ProfileService::newUserReceivedThisAppSession() && !_newUserTracked, data.get("isNewPlayer").toBool());
    Logger::info("processQuavixPvpsData-SUCCESS");
    return data;
}

void SessionController::updatePvps(const std::string& userId, const Value& rawPvpStatusArray) {
    const double now = deviceSeconds();
    IPvPController* pvpController = IPvPController::installed();
    IChatController* chat = IChatController::installed();
    const Value nudged = chat ? chat->nudgedFriends() : Value();
    std::vector<PvPStatusPtr> kept;
    std::vector<std::string> opponentIds;
    if (const Value::List* entries = rawPvpStatusArray.asList()) {
        kept.reserve(entries->size());
        opponentIds.reserve(entries->size());
        for (const Value& raw : *entries) {
            auto status = std::make_shared<PvPStatus>();
            status->initWithObject(raw);
            const std::string& key = status->getOpponentId().empty() ? status->getPvpId() : status->getOpponentId();
            if (pvpController) {
                auto& deleted = pvpController->deletedPvps();
                if (auto it = deleted.find(key); it != deleted.end()) {
                    if (now - it->second > DELETION_WINDOW_SECONDS)
                        deleted.erase(it);
                    else
                        status->setDeleterId(userId);
                }
            }
            if (status->isShownToUser(userId)) {
                if (!status->getOpponentId().empty())
                    if (const Value& nudgeTime = nudged.get(status->getOpponentId()); nudgeTime.isNumber())
                        status->updateLastNotification(nudgeTime.toNumber());
                kept.push_back(status);
            }
            if (!status->getOpponentId().empty()) opponentIds.push_back(status->getOpponentId());
        }
    }
    SessionProxy& session = SessionProxy::instance();
    const std::shared_ptr<User>& user = session.currentUser();
    const bool recentFirst = !user || user->getLocalSettings().showRecentPvpFirst;
    auto order = recentFirst ? &PvPStatus::sortOnPriority : &PvPStatus::sortOnPriorityReversed;
    std::stable_sort(kept.begin(), kept.end(), [order](const PvPStatusPtr& a, const PvPStatusPtr& b) { return order(*a, *b) < 0; });
    Value::List list;
    list.reserve(kept.size());
    for (PvPStatusPtr& status : kept) list.emplace_back(std::move(status));
    session.setPvpStatusArray(Value::list(std::move(list)));
    // Profiles already asked for come with their own reply.
    ProfileService& profiles = ProfileService::instance();
    std::vector<std::string> missing = profiles.getMissingUserDataIds(opponentIds);
    std::erase_if(missing, [&profiles](const std::string& id) { return profiles.isProfileRequested(id); });
    if (!missing.empty()) profiles.getProfiles(missing);
}

void SessionController::updateUserConfig(const Value& data) {
    if (data.has("experiments"))
        if (IExperimentManager* experiments = IExperimentManager::installed())
            experiments->processFullExperimentsData(data.get("experiments"));
    if (data.has("config")) SessionProxy::instance().updateUserConfig(data.get("config"));
    if (data.has("weeklyResetTimestamp"))
        if (IWeeklyTournamentController* weekly = IWeeklyTournamentController::installed())
            weekly->setWeeklyScoreResetTimestamp(data.get("weeklyResetTimestamp").toInt());
    if (data.has("bestMatchesDate"))
        if (IBestMatchesClockUIManager* clock = IBestMatchesClockUIManager::installed())
            clock->initClock(data.get("bestMatchesDate").toNumber());
    if (data.has("quizToCreate"))
        if (IQuizController* quiz = IQuizController::installed())
            quiz->setRemainingGamesUserCanCreate(static_cast<int>(data.get("quizToCreate").toInt()));
    IGameHost* host = IGameHost::installed();
    if (data.has("showYoutubeVideo") && host) host->processYouTubePermalink(data.get("showYoutubeVideo").toText());
    if (data.has("showBonus") && host)
        host->showBonusPopUp(data.get("showBonus").toText(), static_cast<int>(data.get("bonusAmount").toInt()));
    if (const Value& start = data.get("startChallenge"); start.has("opponentId"))
        tryStartingChallengeFromDeepLink(textOrNone(start.get("userId")), textOrNone(start.get("opponentId")));
    if (IGlobalPackController* global = IGlobalPackController::installed()) global->updatePack(data.get("globalPack"));
    if (IPowerupPackController* powerups = IPowerupPackController::installed()) powerups->updatePack(data.get("powerupPack"));
}

bool SessionController::tryStartingChallengeFromDeepLink(const std::optional<std::string>& userId,
                                                         const std::optional<std::string>& opponentId) {
    IGameHost* host = IGameHost::installed();
    if (!host || !host->canDisplayReferralScreen()) return false;
    if (userId && !userId->empty() && userId != SessionProxy::instance().getUserId()) return false;
    bool taken = true;
    if (opponentId) {
        const std::string& id = *opponentId;
        Logger::warn("start challenge from deep link", "opponentId = " + id);
        IPvPController* pvp = IPvPController::installed();
        static constexpr std::string_view QUAVIX_PREFIX = "quavixId_";
        static constexpr std::string_view FACEBOOK_PREFIX = "facebookId_";
        PvPStatusPtr status;
        std::string startId;
        bool prefixed = true;
        // A prefix counts only at the start of the id.
        if (startsWith(id, QUAVIX_PREFIX)) {
            startId = id.substr(QUAVIX_PREFIX.size());
            status = pvp ? pvp->getPvpStatus(startId) : nullptr;
        } else if (startsWith(id, FACEBOOK_PREFIX)) {
            status = pvp ? pvp->getPvPStatusFromFacebookId(id.substr(FACEBOOK_PREFIX.size())) : nullptr;
            if (status) startId = status->getOpponentId();
        } else {
            prefixed = false;
            startId = id;
            status = pvp ? pvp->getPvpStatus(id) : nullptr;
            if (!status || !status->getIsUserTurn()) Logger::warn("v3 client didn't get quavix id in challenge deeplink");
        }
        if (!status) {
            if (prefixed) {
                taken = false;
                Logger::warn("couldnt find pvp status from deep link, opponentId = " + id);
            }
        } else if (!status->getIsUserTurn()) {
            taken = false;
            Logger::warn("not user turn, opponentId = " + id);
        } else if (IQuizController* quiz = IQuizController::installed()) {
            quiz->playChallengeWithUserId(startId);
        }
    }
    Logger::warn(std::string("linkProcess = ") + (taken ? "true" : "false"));
    return taken;
}

void SessionController::trackQuavixSession(bool isNewUser, bool isNewPlayer) {
    TrackerController* tracker = TrackerController::instance();
    if (!tracker) return;
    if (_analyticsFirstTime) {
        _analyticsFirstTime = false;
        tracker->setLegacyUserId(SessionProxy::instance().getUserId().value_or(""));
        if (MyProfileSummaryPtr me = ProfileService::me(); me && me->birthdate()) {
            const std::string& birthdate = *me->birthdate();
            if (std::count(birthdate.begin(), birthdate.end(), '-') == 2) {
                const std::time_t seconds = static_cast<std::time_t>(deviceSeconds());
                std::tm date{};
                gmtime_r(&seconds, &date);
                const int birthYear = static_cast<int>(Value(birthdate.substr(0, birthdate.find('-'))).toInt());
                tracker->setLegacyUserInfo(date.tm_year + 1900 - birthYear, me->gender().value_or(""));
            }
        }
    }
    tracker->startQuavixSession();
    if (isNewUser) {
        tracker->newUserInventoryGrantedTransaction();
        _newUserTracked = true;
    }
    if (isNewPlayer) tracker->returningUserInventoryGrantedTransaction("log in", "pair");
}

void SessionController::onSessionStarted() {
    if (UserStatusService::getShouldFetchCountryCode())
        if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->getLocation();
    if (IDeepLinkingController* links = IDeepLinkingController::installed()) links->tryConsumePendingLocalLink();
    if (IPvPController* pvp = IPvPController::installed()) pvp->fetchAndProcessBestMatchesDetails();
    if (IMusicShopController* catalogue = IMusicShopController::installed()) catalogue->preFetchPlaylistsCatalog();
    if (ProfileService::me())
        if (IGameHost* host = IGameHost::installed()) host->clearFacebookRequests();
    userDataUpdated.dispatch();
    if (IFacebookUserService* friends = facebookUserService()) friends->refreshFriendsList();
}

void SessionController::onUserDataUpdatedFromServer() {
    if (!SessionProxy::exists()) return;
    userDataUpdatedFromServer.dispatch(SessionProxy::instance().getUser());
}

void SessionController::onMeUpdated(const std::shared_ptr<MyProfileSummary>& me) {
    if (!me || !me->vip()) return;
    IVipTimeUIManager* clock = IVipTimeUIManager::installed();
    if (!clock) return;
    const VipDataPtr& vip = me->vip();
    const VipSubscriptionPtr& subscription = vip->subscription();
    const bool renews = subscription && subscription->nextBillDate() &&
                        subscription->state() == std::optional<std::string>(VipSubscription::STATE_ACTIVE);
    clock->initClock(vip->endTimestamp(), renews);
}

// --- Previous opponents

void SessionController::showPreviousOpponents() {
    if (IGameHost* host = IGameHost::installed()) _previousOpponentsScreen = host->showPreviousOpponentsScreen();
    loadPreviousOpponents();
}

bool SessionController::loadPreviousOpponents(std::function<void()> timeOutCallback) {
    _previousOpponentsTimeOutCallback = std::move(timeOutCallback);
    IPvPController* pvp = IPvPController::installed();
    if (!pvp || !pvp->forceLoadPreviousOpponents()) return false;
    const int listStart = _previousOpponentsRequestIndex;
    ServerCallManager::instance().getPreviousOpponents(
        SessionProxy::instance().getUserId().value_or(""), listStart, PREVIOUS_OPPONENTS_REQUEST_SIZE,
        [this, guard = _lifetime.guard(), listStart, generation = _previousOpponentsGeneration](const Value& page) {
            if (!guard.expired()) onPreviousOpponentsPage(page, listStart, generation);
        },
        [this, guard = _lifetime.guard()](const ServerCallEventPtr&) {
            if (!guard.expired()) onPreviousOpponentsFailed();
        });
    _previousOpponentsTimer.cancel();
    _previousOpponentsTimer =
        Loop::current().setTimeout(PREVIOUS_OPPONENTS_TIMEOUT_MS, [this] { onPreviousOpponentsTimeOut(); });
    return true;
}

void SessionController::stopPreviousOpponentsTimer() { _previousOpponentsTimer.cancel(); }

void SessionController::registerPreviousOpponentsScreen(const std::weak_ptr<IPreviousOpponentsScreen>& screen) {
    _previousOpponentsScreen = screen;
}

void SessionController::unregisterPreviousOpponentsScreen(const IPreviousOpponentsScreen* screen) {
    if (_previousOpponentsScreen.lock().get() == screen) _previousOpponentsScreen.reset();
}

void SessionController::onPreviousOpponentsPage(const Value& page, int listStart, unsigned generation) {
    // A late reply to a page already appended (or asked again) would repeat or skip entries.
    if (generation != _previousOpponentsGeneration || listStart != _previousOpponentsRequestIndex) {
        Logger::info("SessionController.onPreviousOpponentsPage", "dropped the late page from " + std::to_string(listStart));
        return;
    }
    const Value pvps = page.isList() ? page : Value::list();
    IPvPController* pvp = IPvPController::installed();
    if (pvp) pvp->addPreviousPvps(pvps);
    if (pvps.size() == static_cast<std::size_t>(PREVIOUS_OPPONENTS_REQUEST_SIZE)) {
        _previousOpponentsRequestIndex += PREVIOUS_OPPONENTS_REQUEST_SIZE;
    } else {
        _previousOpponentsRequestIndex = 0;
        if (pvp) pvp->setForceLoadPreviousOpponents(false);
    }
    if (std::shared_ptr<IPreviousOpponentsScreen> screen = _previousOpponentsScreen.lock()) screen->updatePreviousOpponents();
}

void SessionController::onPreviousOpponentsFailed() {
    const std::string text = Translations::getText("PREVIOUS_OPPONENTS_ERROR_POPUP_BODY");
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    IPvPController* pvp = IPvPController::installed();
    if (!pvp || pvp->previousPVPStatuses().empty()) host->showPreviousScreen();
    host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"), text, {});
}

void SessionController::onPreviousOpponentsTimeOut() {
    _previousOpponentsTimer.cancel();
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"),
                             Translations::getText("PREVIOUS_OPPONENTS_TIMEOUT_POPUP_BODY"), {});
    if (_previousOpponentsTimeOutCallback) {
        std::function<void()> callback = _previousOpponentsTimeOutCallback;
        callback();
    }
}

// --- Profiles of the challenge list

void SessionController::refreshUserInfo(const std::vector<std::string>& userIds, std::function<void()> callback,
                                        std::function<void(const Value&)> errorCallback) {
    std::vector<std::string> ids;
    for (std::string& id : ProfileService::instance().getMissingUserDataIds(userIds)) {
        if (id.empty()) continue;
        if (std::find(_refreshingUserIds.begin(), _refreshingUserIds.end(), id) != _refreshingUserIds.end()) continue;
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(std::move(id));
    }
    if (ids.empty() || !ProfileService::me()) {
        if (callback) callback();
        return;
    }
    _refreshingUserIds.insert(_refreshingUserIds.end(), ids.begin(), ids.end());
    FuturePtr fetch = ProfileService::instance().getProfiles(ids);
    fetch->onSuccess([this, guard = _lifetime.guard(), ids, callback](const Value&) {
        if (guard.expired()) return;
        // Every id asked for is done, also one the reply left out, so a later call may ask again.
        for (const std::string& id : ids)
            if (auto it = std::find(_refreshingUserIds.begin(), _refreshingUserIds.end(), id); it != _refreshingUserIds.end())
                _refreshingUserIds.erase(it);
        if (const Value::List* pvps = SessionProxy::instance().getPvpStatusArray().asList()) {
            for (const Value& item : *pvps) {
                std::shared_ptr<PvPStatus> status = item.as<PvPStatus>();
                if (!status || status->getOpponentId().empty()) continue;
                if (ProfileSummaryPtr profile = ProfileService::instance().getCachedProfile(status->getOpponentId()))
                    status->setProfile(profile);
            }
        }
        if (callback) callback();
    });
    fetch->onError([this, guard = _lifetime.guard(), callback, errorCallback](const Value& error) {
        if (guard.expired()) return;
        _refreshingUserIds.clear();
        if (errorCallback)
            errorCallback(error);
        else if (callback)
            callback();
    });
}

FuturePtr SessionController::refreshUserInfoWithFuture(const std::vector<std::string>& userIds, int timesToRetry) {
    auto result = std::make_shared<TriggerFuture>();
    refreshUserInfoAttempt(userIds, result, timesToRetry);
    return result;
}

void SessionController::refreshUserInfoAttempt(const std::vector<std::string>& userIds, const TriggerFuturePtr& result,
                                               int timesToRetry) {
    refreshUserInfo(
        userIds, [result] { result->complete(); },
        [this, userIds, result, timesToRetry](const Value& error) {
            if (timesToRetry < 1) {
                Logger::deprecatedError("refreshVonoInfo failed: " + ServerError::textOf(error));
                result->fail(error);
                return;
            }
            Logger::debug("refreshVonoInfo failed, retrying", ServerError::textOf(error));
            refreshUserInfoAttempt(userIds, result, timesToRetry - 1);
        });
}

// --- Friends

IFacebookUserService* SessionController::facebookUserService() {
    IFacebookUserService* service = IFacebookUserService::installed();
    if (service && (service != _followedFriendsService || !_friendsListRefreshed.connected())) {
        _followedFriendsService = service;
        _friendsListRefreshed = service->friendsListRefreshed().add([] {
            if (ISuggestedOpponentService* suggestions = ISuggestedOpponentService::installed()) suggestions->refresh();
        });
    }
    return service;
}

void SessionController::showFriendList() {
    IFacebookUserService* friends = facebookUserService();
    IGameHost* host = IGameHost::installed();
    if (!friends || !host || !friends->isFacebookUser()) return;
    host->showFriendListScreen();
    host->showLoadingScreen();
    friends->fetchFacebookFriendsDataIfNeeeded({}, {})->onResult([] {
        if (IGameHost* current = IGameHost::installed()) current->removeLoadingScreen();
    });
}

FuturePtr SessionController::fetchFacebookFriendsData(std::function<void(const Value&)> callback, std::function<void()> closeCallback) {
    IFacebookUserService* friends = facebookUserService();
    if (!friends) return Future::failed(Value("no friends service"));
    return friends->fetchFacebookFriendsDataIfNeeeded(std::move(callback), std::move(closeCallback));
}

FuturePtr SessionController::getInvitableFacebookFriend(const std::string& facebookFullName) {
    IFacebookUserService* friends = facebookUserService();
    if (!friends) return Future::completed(Value());
    return friends->getInvitableFacebookFriend(facebookFullName);
}

std::shared_ptr<FacebookFriend> SessionController::checkNewPvpIsAnAlreadyPlayingFriend(const PvPStatus& pvpStatus) const {
    const std::string& facebookId = pvpStatus.getOpponentFacebookId();
    if (facebookId.empty()) return nullptr;
    if (const Value::List* friends = SessionProxy::instance().getFriendsArray().asList())
        for (const Value& item : *friends)
            if (std::shared_ptr<FacebookFriend> candidate = item.as<FacebookFriend>(); candidate && candidate->getFacebookId() == facebookId)
                return candidate;
    return nullptr;
}

ISuggestedOpponentService* SessionController::getSuggestedOpponentService() const { return ISuggestedOpponentService::installed(); }

FuturePtr SessionController::fetchFacebookUserInfo() {
    IFacebookUserService* friends = facebookUserService();
    if (!friends) return Future::failed(Value("GENERIC_ERROR"));
    return friends->fetchCurrentUserInfo();
}

// --- Identity

std::string SessionController::getUserPictureUrl(const std::string& userId) const {
    return SessionProxy::instance().getPicUrl(userId);
}

VonoReminderPtr SessionController::getLastPendingEmail() const {
    AccountService* account = Vono::accountService();
    if (!account) return nullptr;
    VonoReminderPtr newest;
    for (const VonoReminderPtr& reminder : account->getCachedRemindersOfType(std::string(VonoReminder::TYPE_EMAIL)))
        if (reminder && (!newest || reminder->deadline() > newest->deadline())) newest = reminder;
    return newest;
}

bool SessionController::isCurrentUserDummy() const {
    MyProfileSummaryPtr me = ProfileService::me();
    return !me || (me->emails().empty() && !getLastPendingEmail());
}

void SessionController::askConfirmationForLogout() {
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    host->showTwoButtonPopup(
        Translations::getText("LOG_OUT_POPUP_TITLE"), Translations::getText("LOG_OUT_POPUP_BODY"),
        [] { SessionController::instance().logout(); },
        [] {
            if (IGameHost* current = IGameHost::installed()) current->removePopup();
        },
        Translations::getText("YES_BTN"), Translations::getText("NO_BTN"), "logOut");
}

}  // namespace qx
