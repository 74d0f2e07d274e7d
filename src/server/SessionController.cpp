/*
 * Brings up the player's session from stored replies, the startup loader or the server, and deals
 * with failures through retries, popups and logout. The loader and server routes hand a fetch
 * function to fetchFullUserData, which processes the reply and attaches the shared success and
 * error handlers; the callers then add their own. The disk route processes its stored reply
 * directly and marks the session data as outdated. The retry count and the processedUserData flag
 * carry over between fetches until a logout or a later result resets them. Game services are
 * looked up through installed() and may be absent, so their results are checked before use.
 */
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
#include "server/SessionControllerHelpers.h"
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

// Registers only the address of resetInstance, so no controller is created during static
// initialisation.
const InstanceResets::Registration sessionControllerResetRegistration(InstanceResets::Game, &SessionController::resetInstance);

// The holder is a function-local static, so it exists by the first call whatever the order of
// static initialisation. It may hold null: callers that must not create a controller test it here
// instead of calling instance().
std::unique_ptr<SessionController>& sessionControllerCurrent() {
    static std::unique_ptr<SessionController> controller;
    return controller;
}

using session_helpers::deviceSeconds;

// The empty last argument means that closing this popup triggers nothing here. Without an
// installed game host the call does nothing.
void showServerErrorPopupWithoutAction() {
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"), Translations::getText("SERVER_ERROR_POPUP_BODY"),
                             {});
}

}  // namespace

// The subscription is tied to _lifetime because the handler captures this; it must not outlive the
// controller.
SessionController::SessionController(Token) {
    ProfileService::updatedMe().add([this](const MyProfileSummaryPtr& me) { onMeUpdated(me); }, _lifetime);
}

SessionController::~SessionController() = default;

// Creates the controller on demand, so a call after resetInstance builds a fresh one with its
// counters and flags at their starting values. Don't keep the reference across a reset.
SessionController& SessionController::instance() {
    if (!sessionControllerCurrent()) sessionControllerCurrent() = std::make_unique<SessionController>(Token{});
    return *sessionControllerCurrent();
}

void SessionController::resetInstance() { sessionControllerCurrent().reset(); }

// The profile's token wins when it is present and not empty; otherwise the session user's token is
// used. An empty token counts as none in both places, so a caller that gets a value has a
// non-empty one.
std::optional<std::string> SessionController::getServerToken() const {
    if (auto me = ProfileService::me(); me && me->authToken() && !me->authToken()->empty()) return me->authToken();
    // Tested before SessionProxy is touched: without a game host there is no fallback token.
    if (!IGameHost::installed()) return std::nullopt;
    const std::string& token = SessionProxy::instance().getUser()->serverToken();
    if (token.empty()) return std::nullopt;
    return token;
}

// The retry count and the per-player flags are cleared first, even when no host is there to do the
// logout, so the next player starts with a full set of fetch attempts.
FuturePtr SessionController::logout(const std::optional<std::string>& errorToLog) {
    _retryCount = 0;
    _newUserTracked = false;
    processedUserData = false;
    IGameHost* host = IGameHost::installed();
    if (!host) return Future::failed(Value("no game to log out of"));
    FuturePtr done = host->logout(errorToLog);
    // A host that returns no future counts as having logged out at once, so callers can attach
    // handlers without a null check.
    return done ? done : Future::completed();
}

// Repeated detections are dropped while the flag is set, which avoids a second logout and a second
// popup. goToAppStore clears the flag, so a later detection shows the popup again.
void SessionController::onDeprecatedVersionDetected() {
    if (_deprecatedShown) return;
    _deprecatedShown = true;
    // The popup waits for the logout to settle and uses onResult, so it appears whether the logout
    // succeeded or failed.
    logout(std::string("SessionController.onDeprecatedVersionDetected"))->onResult([] {
        IGameHost* host = IGameHost::installed();
        if (!host) return;
        host->showOneButtonPopup(Translations::getText("UNSUPPORTED_VERSION_POPUP_TITLE"),
                                 Translations::getText("UNSUPPORTED_VERSION_POPUP_BODY"),
                                 [] { SessionController::instance().goToAppStore(); }, Translations::getText("UPDATE_BTN"));
    });
}

// Picks the link by platform, and on Android by whether the device model contains "Amazon". Other
// platforms get the web host's address.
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
    // Cleared even when no link could be opened, so that the next detection can ask the player
    // again.
    _deprecatedShown = false;
}

// --- Start

void SessionController::forceInitializeVonoSdk() {
    // Without an account service there is nothing to initialise, and the SDK's future is left
    // alone.
    if (!Vono::accountService()) return;
    TriggerFuturePtr init = Vono::initialize();
    // The completeness check makes repeated calls harmless: the login routes call this before the
    // fetch when a profile is known, and again after success.
    if (init && !init->isComplete()) init->complete();
}

// Before a first login there is no profile, so this does nothing and the success handler of the
// login does the initialisation.
void SessionController::configVonoSdkApp() {
    if (ProfileService::me()) forceInitializeVonoSdk();
}

void SessionController::displaySpecialEventIfNecessary() {
    if (ISpecialEventScreenController* events = ISpecialEventScreenController::installed())
        events->displaySpecialEventIfNecessary();
}

// Applies just the experiments of the stored reply, wrapped in a new object, so nothing else in
// that reply reaches the user config. A missing stored reply is ignored.
void SessionController::getExperimentsFromDisk() {
    CachedServerCallManager::instance().refreshClientFromStoredValue(
        [this](const Value& stored) {
            if (stored.has("experiments")) updateUserConfig(Value::object({{"experiments", stored.get("experiments")}}));
        },
        {});
}

// Shows the game from the stored reply before any server answer. The returned future fails when
// there is no stored reply, when it has expired, or when its PvP data can't be processed; the
// session is started only after all these checks.
FuturePtr SessionController::getFullUserFromDisk() {
    auto result = std::make_shared<TriggerFuture>();
    CachedServerCallManager& cached = CachedServerCallManager::instance();
    cached.refreshClientFromStoredValue(
        [this, result](const Value& stored) {
            Value reply = stored;
            // The player shown comes from the stored player file, never from the stored reply.
            reply.remove("user");
            const double now = deviceSeconds();
            // A reset time that is absent doesn't matter, but one in the past makes the reply
            // stale: with now at 1000, a weeklyResetTimestamp of 999 rejects the reply and 1000
            // still passes. serverTimestamp is required.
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
            // Marks the session as running on old data. The error handlers of the server and
            // preloader fetches call stopUsingOutdatedData, so a failed refresh ends that state.
            SessionProxy::instance().useOutdatedData();
            result->complete(reply);
        },
        [result](const Value&) { result->fail(Value("no stored reply")); });
    // The config is read independently of the user reply: its failure handler is empty, and the
    // returned future doesn't wait for it or depend on it.
    cached.getClientConfigFromStoredValue([this](const Value& config) { updateClientConfig(config); }, {});
    return result;
}

// Applies the stored client config first, then fetches through the startup loader. Unlike
// getFullAuthenticatedUser, a failure here starts no retry.
FuturePtr SessionController::getFullAuthenticatedUserFromPreloader(std::function<void()> successCallback) {
    CachedServerCallManager::instance().getClientConfigFromStoredValue([this](const Value& config) { updateClientConfig(config); },
                                                                       {});
    FuturePtr fetch = fetchFullUserData([this] { return fetchQuavixUserDataFromPreloader(); });
    fetch->onSuccess([this, guard = _lifetime.guard(), callback = std::move(successCallback)] {
        // The guard expires with the controller, so a late reply doesn't reach a destroyed object
        // through this.
        if (guard.expired()) return;
        if (callback) callback();
        displaySpecialEventIfNecessary();
    });
    fetch->onError([] { SessionProxy::instance().stopUsingOutdatedData(); });
    return fetch;
}

// Fetches with a since value of 0 and retries on failure. The returned future belongs to this
// first attempt alone: a retry makes its own future, so a caller can see a failure although a
// later attempt succeeds.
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
    // Once user data has been processed the player already has something to work with, so a failed
    // refresh neither retries nor shows a popup from here.
    if (processedUserData) return;
    // The increment comes before the test, so the first fetch counts as an attempt. With a limit
    // of 5, failures one to four each start another fetch, and the fifth resets the count and goes
    // on to the popups.
    if (++_retryCount < MAX_FULL_FETCH_ATTEMPTS) {
        getFullAuthenticatedUser();
        return;
    }
    _retryCount = 0;
    Logger::warn("Tried to load user 5 times and failed");
    // An authentication failure gets its own popup, whose action logs the player out, and returns
    // before the connection check and the general server-error popup.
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
    // An active quiz is not interrupted by the popup.
    if (!quiz || !quiz->isActive()) showServerErrorPopupWithoutAction();
}

// The common core of the fetch routes. It runs the given fetch, turns the raw reply into a
// processed one or a failure, and returns the processed future, so handlers added by callers see
// success only when the reply was also usable.
FuturePtr SessionController::fetchFullUserData(const FetchFunction& quavixUserDataMethod) {
    // While refreshing is disabled this reports success without fetching anything, so success
    // handlers of the callers still run. Don't take success as proof of new data.
    if (!SessionProxy::instance().getRefreshEnabled()) {
        Logger::warn("can't refresh session");
        return Future::completed();
    }
    FuturePtr fetched = quavixUserDataMethod ? quavixUserDataMethod() : Future::failed(Value("no fetch"));
    // refine may turn a successful fetch into a failure: ended() gives the failure for a destroyed
    // controller, and processedOrFailed decides for a live one.
    FuturePtr processed = fetched->refine([this, guard = _lifetime.guard()](const Value& data) {
        return guard.expired() ? ended() : processedOrFailed(data);
    });
    processed->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        onSessionStarted();
        onUserDataUpdatedFromServer();
    });
    // A single error can pass through all three handlers: the general one, the one for
    // "UnknownUser", and the connection check, which looks at the network state and not at the
    // error.
    processed->onError([this, guard = _lifetime.guard()](const Value& error) {
        if (guard.expired()) return;
        handleGenericError(error);
        handleUnknownUserError(error);
        showNotConnectedPopUpIfError();
    });
    return processed;
}

// Fails at once without a loader or when its experiment reply has been purged; otherwise the
// future settles when the loader delivers, and a null reply counts as a failure.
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

// Applies each part of the config that is there and leaves the others as they are. The disk
// callers pass no result; when one is given it completes with a null value after all parts have
// been applied.
void SessionController::updateClientConfig(const Value& data, const TriggerFuturePtr& result) {
    if (data.has("sales"))
        if (IPackSaleController* sales = IPackSaleController::installed()) sales->updateSale(data.get("sales"));
    GameConstants::update(data);
    // An empty list counts: the server turns the rotation off with it.
    if (const Value& interstitials = data.get("interstitials"); !interstitials.isNull()) {
        if (IInterstitialManager* manager = IInterstitialManager::installed()) {
            IGameHost* host = IGameHost::installed();
            // Without a host the player is treated as not being VIP.
            manager->updateInterstitialsFromBackend(interstitials, host && host->isCurrentUserVip());
            NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
            // The zone ids are read after the manager's update above, so the ad manager gets the
            // ids that belong to the new list.
            if (registry && registry->adManager()) registry->adManager()->updateInterstitialAdId(manager->getInterstitialZoneIds());
        }
    }
    // Unlike the interstitials, an empty carousel is skipped and the current one stays.
    if (Value carousel = data.get("carousel"); !carousel.isNull() && !carousel.empty()) {
        Value views = carousel.get("views");
        if (!views.isList()) {
            views = Value::list();
            carousel.set("views", views);
        }
        // Makes sure these sale views are present. If the server lists only "TicketSaleView", the
        // other three are appended with priority 1, while the server's entry keeps its own
        // priority.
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

// The full login: fetch and process the reply, check that it leaves a signed-in player, then load
// the client config. A failure at any stage fails the pipeline. The handlers inside
// fetchFullUserData hang on the first stage, so the session can be started there even if the
// profile check then fails.
FuturePtr SessionController::loginAndGetFullUser(const FetchFunction& dataFetchFunc) {
    configVonoSdkApp();
    FuturePtr pipeline = fetchFullUserData(dataFetchFunc)
                             ->refine([this, guard = _lifetime.guard()](const Value& data) {
                                 if (guard.expired()) return ended();
                                 // A reply that leaves nobody signed in fails as an unreadable one.
                                 const MyProfileSummaryPtr me = processLoginData(data);
                                 // Both a non-empty id and a non-empty token are needed; a profile
                                 // with just one of them would let the login pass without a usable
                                 // session.
                                 if (me && me->id() && !me->id()->empty() && me->authToken() && !me->authToken()->empty())
                                     return Right(data);
                                 Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA, "login reply without the own profile");
                                 // This error has no type, so its text form is "" and the message
                                 // is found through data().
                                 return Left(Value(std::make_shared<ServerError>(std::nullopt, Value("no own profile"))));
                             })
                             ->chain([this, guard = _lifetime.guard()] {
                                 // The config is requested only after the profile check, and its
                                 // future becomes the pipeline's result: a failed config request
                                 // also keeps the main screen from being shown.
                                 return guard.expired() ? Future::failed(ended().getLeft()) : getClientConfig();
                             });
    pipeline->onSuccess([this, guard = _lifetime.guard()] {
        if (guard.expired()) return;
        // Needed here for a first login, where configVonoSdkApp above found no profile.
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
                // Looks at the holder instead of calling instance(), since the screen may change
                // after a reset and this must not create a new controller.
                if (sessionControllerCurrent()) sessionControllerCurrent()->displaySpecialEventIfNecessary();
            });
        }
    });
    // Runs on success and on failure, so the loading screen never stays up after a failed login,
    // and startup tracking records which of the two it was. It uses no member and so needs no
    // guard.
    pipeline->onResult([](const Either& outcome) {
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        DurationTracker::instance().completeStartupTracking(true, false, outcome.isRight());
    });
    return pipeline;
}

// The shorter login: it loads no client config, shows no screen and doesn't check the profile, so
// callers must handle those themselves.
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
        // The new profile has to be processed before me() is read below, or the login signal would
        // carry the earlier one. Storing it at once keeps it for the next start.
        ProfileService::instance().processMeData(requestData.get("meData"));
        ProfileService::instance().storeMeDataNow();
    }
    MyProfileSummaryPtr me = ProfileService::me();
    // Dispatched for a profile already known too, even when the reply has no meData. Without a
    // profile nobody is told and the caller gets null.
    if (me) MobileAuthController::instance().loggedIn.dispatch(me);
    return me;
}

void SessionController::onVonoSessionStarted(const std::string& sessionId) {
    Logger::debug("[SessionController.onVonoSessionStarted]", sessionId);
    UserCounterController::instance().incrementCounter("counter_numSessions");
    UserStatusService::onQuavixUserDataUpdated();
    if (IExperimentManager* experiments = IExperimentManager::installed()) experiments->onNewSession();
}

// Reacts to this one error text; other errors pass through untouched. The popup's action logs the
// player out.
void SessionController::handleUnknownUserError(const Value& error) {
    if (ServerError::textOf(error) != "UnknownUser") return;
    showErrorPopup("AUTHENTICATION_ERROR_POPUP_TITLE", "AUTHENTICATION_ERROR_POPUP_BODY",
                   [] { SessionController::instance().logout(std::string("SessionController.handleUnknownUserError")); });
}

void SessionController::showNotConnectedPopUpIfError() {
    IGameHost* host = IGameHost::installed();
    if (host && !host->hasInternetConnection()) host->showNoInternetConnectionPopup();
}

// While this is off, fetchFullUserData returns a completed future and no request goes out,
// whichever route asked for it.
void SessionController::disableSessionRefreshOnFocusIn() { SessionProxy::instance().setRefreshEnabled(false); }

void SessionController::enableSessionRefreshOnFocusIn() { SessionProxy::instance().setRefreshEnabled(true); }

// --- Fetch functions

Value SessionController::createRefreshData() {
    Value data = Value::object();
    if (IDeepLinkingController* links = IDeepLinkingController::installed())
        if (std::optional<std::string> link = links->consumePendingRemoteLink()) data.set("fromLink", *link);
    // The end date is sent divided by 1000: 1700000000000 becomes 1700000000. Without a VIP end
    // date the field is left out.
    if (MyProfileSummaryPtr me = ProfileService::me(); me && me->vip())
        if (std::optional<double> end = me->vip()->endDate()) data.set("vonoVipEndDate", *end / 1000.0);
    return data;
}

FuturePtr SessionController::fetchQuavixUserData(double since) {
    auto result = std::make_shared<TriggerFuture>();
    TrackerController* tracker = TrackerController::instance();
    // Both outcomes are passed on to the returned future. Without a tracker the new-session
    // argument is false.
    CachedServerCallManager::instance().refreshClient(
        createRefreshData(), [result](const Value& reply) { result->complete(reply); },
        [result](const Value& error) { result->fail(error); }, since, tracker && tracker->shouldTrackNewSession());
    return result;
}

FuturePtr SessionController::fetchQuavixUserDataFromPreloader() {
    auto result = std::make_shared<TriggerFuture>();
    // Without a loader the cached manager is given a null reply straight away and settles the same
    // future, so callers need no separate case.
    if (!_startupLoader) {
        CachedServerCallManager::instance().refreshClientFromPreloader(Value(), result);
        return result;
    }
    _startupLoader->onQuavixInit(
        [result](const Value& reply) { CachedServerCallManager::instance().refreshClientFromPreloader(reply, result); });
    return result;
}

// Builds the request from whatever is known. Without a profile, only the Facebook token and the
// pending link can be in it.
FuturePtr SessionController::fetchOrCreateQuavixUserData() {
    Value data = Value::object();
    if (MyProfileSummaryPtr me = ProfileService::me()) {
        std::optional<std::string> email;
        // A confirmed address is preferred; a pending one is used only when there is none. With no
        // confirmed address and a pending "a@b", email is "a@b" and validatedEmail is null.
        if (!me->emails().empty()) {
            email = me->emails().front();
        } else if (VonoReminderPtr newest = getLastPendingEmail()) {
            email = newest->content();
        }
        data.set("email", email ? Value(*email) : Value());
        data.set("validatedEmail", me->emails().empty() ? Value() : Value(me->emails().front()));
        // Unknown details are written as null instead of being left out, so these keys are present
        // whenever there is a profile.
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

// --- Identity

std::string SessionController::getUserPictureUrl(const std::string& userId) const {
    return SessionProxy::instance().getPicUrl(userId);
}

VonoReminderPtr SessionController::getLastPendingEmail() const {
    AccountService* account = Vono::accountService();
    if (!account) return nullptr;
    VonoReminderPtr newest;
    // Takes the reminder with the latest deadline. The comparison is strict, so of two equal
    // deadlines the first in the list stays; null entries are skipped.
    for (const VonoReminderPtr& reminder : account->getCachedRemindersOfType(std::string(VonoReminder::TYPE_EMAIL)))
        if (reminder && (!newest || reminder->deadline() > newest->deadline())) newest = reminder;
    return newest;
}

bool SessionController::isCurrentUserDummy() const {
    MyProfileSummaryPtr me = ProfileService::me();
    // A player with only a pending address doesn't count as a dummy.
    return !me || (me->emails().empty() && !getLastPendingEmail());
}

// Logs out only after the player confirms, and without an error text; the other button just closes
// the popup.
void SessionController::askConfirmationForLogout() {
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    host->showTwoButtonPopup(
        Translations::getText("LOG_OUT_POPUP_TITLE"), Translations::getText("LOG_OUT_POPUP_BODY"),
        [] { SessionController::instance().logout(); },
        [] {
            if (IGameHost* sessionControllerCurrent = IGameHost::installed()) sessionControllerCurrent->removePopup();
        },
        Translations::getText("YES_BTN"), Translations::getText("NO_BTN"), "logOut");
}

}  // namespace qx
