#include "server/MobileAuthController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/config/BuildSettings.h"
#include "app/config/GameConfig.h"
#include "app/experiments/ExperimentUtil.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/log/VonoLogger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkErrors.h"
#include "core/sdk/VonoSdkFeedback.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/util/Digest.h"
#include "core/util/KoreanParticle.h"
#include "core/util/TextPattern.h"
#include "core/util/TextUtil.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "server/CachedServerCallManager.h"
#include "server/DeepLinkLogIn.h"
#include "server/IDeepLinkingController.h"
#include "server/IDeviceConsentManager.h"
#include "server/IFacebookUserService.h"
#include "server/IGameHost.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/AccountService.h"
#include "server/VonoReminder.h"
#include "shop/vip/VipData.h"
#include "tracking/DurationTracker.h"
#include "tracking/IAttributionDataProvider.h"
#include "tracking/sdk/TrackingService.h"
#include "tracking/sdk/VonoStandardEvents.h"

namespace qx {

namespace {

const InstanceResets::Registration registration(InstanceResets::Game, &MobileAuthController::resetInstance);

constexpr const char* EXISTING_USER_LOADING_SCREEN = "ExistingUserLoadingScreen";
constexpr const char* BROKEN_RECORD = "brokenRecord";
constexpr const char* NEW_USER_LOADING_SCREEN = "NewUserLoadingScreen";
constexpr const char* CONFIRM_EMAIL_POPUP = "ConfirmEmailPopUp";

std::unique_ptr<MobileAuthController>& current() {
    static std::unique_ptr<MobileAuthController> controller;
    return controller;
}

TriggerFuturePtr& deviceInit() {
    static TriggerFuturePtr future = std::make_shared<TriggerFuture>();
    return future;
}

IGameHost* host() { return IGameHost::installed(); }

// A sign-up failure that showed nothing: the new-user sequence has no way on, so the player is
// told and, once the popup closes, taken back to the screen before it.
bool leaveFailedSignup(const Value&) {
    IGameHost* h = host();
    if (!h) return false;
    h->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"), Translations::getText("SERVER_ERROR_POPUP_BODY"), [] {
        if (IGameHost* now = host()) now->showPreviousScreen();
    });
    return true;
}

std::shared_ptr<ISharedData> sharedData() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->sharedData() : nullptr;
}

std::shared_ptr<IQXFacebook> facebook() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->facebook() : nullptr;
}

void applyDeviceIds(Value& data) {
    if (VonoTools* tools = Vono::tools()) tools->applyDeviceIDs(data);
}

void removeLoadingScreen() {
    if (IGameHost* h = host()) h->removeLoadingScreen();
}

// The translated text of key with the first occurrence of placeholder replaced (a Korean particle
// after it takes the form the replacement calls for).
std::string textReplacingFirst(const std::string& key, const std::string& placeholder, const std::string& replacement) {
    std::string text = Translations::getText(key);
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), replacement);
        KoreanParticle::resolveAfter(text, at + replacement.size());
    }
    return text;
}

// The signed-in player's id as the session knows it.
std::string sessionUserId() {
    std::optional<std::string> id;
    if (SessionProxy::exists())
        id = SessionProxy::instance().getUserId();
    else if (auto me = ProfileService::me())
        id = me->id();
    return id.value_or(std::string());
}

}  // namespace

MobileAuthController::MobileAuthController(Token) {}

MobileAuthController::~MobileAuthController() = default;

MobileAuthController& MobileAuthController::instance() {
    if (!current()) {
        current() = std::make_unique<MobileAuthController>(Token{});
        MobileAuthController& controller = *current();
        DeepLinkLogIn::LOG_IN_DISPATCHED().add(
            [&controller](const std::string& token, const std::optional<std::string>& userId) {
                controller.loginFromEmailSSO(token, userId);
            },
            controller._lifetime);
    }
    return *current();
}

void MobileAuthController::resetInstance() {
    current().reset();
    deviceInit() = std::make_shared<TriggerFuture>();
}

std::string MobileAuthController::hash(const std::string& password) {
    std::string text = password;
    text += BuildSettings::PASSWORD_SALT;
    return Digest::sha256Hex(text);
}

bool MobileAuthController::isValidEmailAddress(const std::string& email) {
    if (email.find_first_of("\r\n") != std::string::npos) return false;
    static const TextPattern rule(R"(^[A-Za-z0-9].*@[A-Za-z0-9].*\.\w{2,4}$)");
    return rule.matches(email);
}

FuturePtr MobileAuthController::validateEmail(const std::string& email, bool checkAvailability) {
    if (email.empty()) return Future::failed(Value(VonoSdkFeedback::NO_FEEDBACK));
    if (!isValidEmailAddress(email)) return Future::failed(Value(VonoSdkErrors::INVALID_EMAIL));
    if (!checkAvailability) return Future::completed(Value("success"));
    Value data = Value::object({{"email", email}});
    if (auto fb = facebook()) {
        if (std::optional<std::string> token = fb->getAccessToken()) data.set("fbToken", *token);
    }
    data.set("appBuildKind", Vono::clientType());
    data.set("timezoneOffset", TimeUtil::getTimezoneOffset());
    return QXVonoServerRequest::call("api/v3/account/email/check", data);
}

FuturePtr MobileAuthController::deviceInitComplete() { return deviceInit(); }

// --- The pipeline

FuturePtr MobileAuthController::runLoginPipeline(Value data, const std::string& loginMethod, bool isSignup) {
    MyProfileSummaryPtr me = ProfileService::me();
    const bool holdsToken = me && me->authToken() && !me->authToken()->empty() && me->id() && !me->id()->empty();
    if (isSignup || holdsToken) {
        if (holdsToken) writeSharedCredentials();
        return startSession(std::move(data), loginMethod, isSignup);
    }
    const Guard guard = _lifetime.guard();
    return checkOrFetchToken(data)->chain([this, guard, data, loginMethod] {
        if (guard.expired()) return Future::failed(Value("login abandoned"));
        return startSession(data, loginMethod, false);
    });
}

FuturePtr MobileAuthController::checkOrFetchToken(const Value& data) {
    loggingIn.dispatch();
    const Guard guard = _lifetime.guard();
    return QXVonoServerRequest::call("api/v3/account/token", data)->map([this, guard](const Value& reply) {
        ProfileService::instance().processMeData(reply);
        ProfileService::instance().storeMeDataNow();
        if (!guard.expired()) writeSharedCredentials();
        return reply;
    });
}

FuturePtr MobileAuthController::startSession(Value data, const std::string& loginMethod, bool isSignup) {
    loggingIn.dispatch();
    if (!data.isObject()) data = Value::object();
    TrackingService::instance().applySessionStartParams(data);
    applyDeviceIds(data);
    if (auto fb = facebook())
        if (std::optional<std::string> token = fb->getAccessToken()) data.set("fbToken", *token);
    if (IDeepLinkingController* links = IDeepLinkingController::installed())
        if (std::optional<std::string> link = links->consumePendingRemoteLink()) data.set("fromLink", *link);
    if (NativeServiceRegistryPtr registry = NativeServiceRegistry::instance(); registry && registry->pushNotificationManager())
        if (std::optional<std::string> token = registry->pushNotificationManager()->token()) data.set("deviceToken", *token);
    if (MyProfileSummaryPtr me = ProfileService::me(); me && me->vip())
        if (std::optional<double> end = me->vip()->endDate()) data.set("vonoVipEndDate", *end / 1000.0);
    if (isSignup) {
        if (VonoTools* tools = Vono::tools()) data.set("locale", tools->getDeviceLocale());
        if (IGameHost* h = host()) {
            const Value answers = h->takeAgeGenderPopUpData();
            for (const char* key : {"askedBirthYear", "askedGender"})
                if (answers.isObject() && answers.has(key) && !answers.get(key).isNull()) data.set(key, answers.get(key));
        }
    }
    auto result = std::make_shared<TriggerFuture>();
    CachedServerCallManager::instance().authenticate(
        data, [result](const Value& reply) { result->complete(reply); }, [result](const Value& error) { result->fail(error); },
        isSignup);
    trackLogin(loginMethod, result);
    return result;
}

void MobileAuthController::trackLogin(const std::string& loginMethod, const FuturePtr& operation) {
    auto events = [] {
        TrackingService* tracking = Vono::tracking();
        return tracking ? tracking->events() : nullptr;
    };
    if (VonoStandardEvents* e = events()) e->loginAttempt(loginMethod);
    operation->onResult([events, loginMethod](const Either& result) {
        VonoStandardEvents* e = events();
        if (!e) return;
        if (result.isRight()) {
            e->loginSuccess(loginMethod, sessionUserId());
        } else {
            const Value& error = result.getLeft();
            e->loginError(loginMethod, error.isText() ? error.text() : std::string("unknown error"));
        }
    });
}

void MobileAuthController::writeSharedCredentials() {
    MyProfileSummaryPtr me = ProfileService::me();
    std::shared_ptr<ISharedData> shared = sharedData();
    if (!me || !shared) return;
    Value record = Value::object();
    record.set("userId", me->id().value_or(std::string()));
    if (std::optional<std::string> token = SessionController::instance().getServerToken()) record.set("authToken", *token);
    record.set("lastConnectionTime", static_cast<std::int64_t>(std::floor(Loop::current().epochMs())));
    record.set("version", std::string(GameConfig::APP_VERSION));
    for (const auto& [key, value] : {std::pair{"username", me->username()}, std::pair{"firstName", me->firstName()},
                                     std::pair{"lastName", me->lastName()}, std::pair{"pictureUrl", me->pictureUrl()}})
        if (value) record.set(key, *value);
    if (!me->emails().empty()) record.set("email", me->emails().front());
    std::string text;
    try {
        text = Json::stringify(record);
    } catch (const std::exception&) {
        VonoLogger::error("error attempting to save login credentials");
        return;
    }
    shared->setLoginCredentials(text + CREDENTIALS_SUFFIX);
}

// --- Login paths

FuturePtr MobileAuthController::facebookSignIn() {
    auto result = std::make_shared<TriggerFuture>();
    std::shared_ptr<IQXFacebook> fb = facebook();
    if (!fb) {
        result->fail(Value(VonoSdkErrors::FACEBOOK_ERROR));
        return result;
    }
    fb->loginWithFacebook([result] { result->complete(); },
                          [result] { result->fail(Value(VonoSdkErrors::CANCELLED_BY_USER)); },
                          [result](const std::string& error) {
                              result->fail(Value(error == "APPLICATION_TURNED_OFF" ? VonoSdkErrors::CANCELLED_BY_SYSTEM
                                                                                    : VonoSdkErrors::FACEBOOK_ERROR));
                          });
    return result;
}

FuturePtr MobileAuthController::loginWithFacebook(const std::optional<std::string>& existingToken) {
    if (IGameHost* h = host()) h->showLoadingScreen();
    std::shared_ptr<IQXFacebook> fb = facebook();
    const Guard guard = _lifetime.guard();
    if (!fb || !fb->isLogIn()) {
        // The sign-in's own failures end the path without the error handlers.
        FuturePtr path = facebookSignIn()->chain([this, guard] {
            if (guard.expired()) return Future::failed(Value("login abandoned"));
            return loginWithFacebook();
        });
        path->onResult([] { removeLoadingScreen(); });
        return path;
    }
    FuturePtr session = SessionController::instance().loginAndGetFullUser([this, guard, existingToken] {
        if (guard.expired()) return Future::failed(Value("login abandoned"));
        Value data = Value::object();
        std::optional<std::string> token = existingToken;
        if (!token)
            if (auto service = facebook()) token = service->getAccessToken();
        if (token) data.set("fbToken", *token);
        return runLoginPipeline(data, LOGIN_METHOD_FACEBOOK, false);
    });
    FuturePtr path = session->chain([] {
        if (IFacebookUserService* users = IFacebookUserService::installed()) return users->fetchCurrentUserInfo();
        return Future::completed();
    });
    path->onResult([] { removeLoadingScreen(); });
    path->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleFacebookLoginError(e); },
                     [this](const Value& e) { return handleNetworkIssue(e); }},
                    error);
    });
    path->onSuccess([this, guard] {
        if (!guard.expired()) trackRegistrationCompletion("login_facebook");
    });
    return path;
}

FuturePtr MobileAuthController::loginWithEmail(const std::string& email, const std::string& password,
                                               std::function<void()> onImmediateSuccess,
                                               std::function<void(const Value&)> onImmediateFailure) {
    Logger::warn("[Login][MobileAuthController.loginWithEmail()]");
    DurationTracker::instance().startStartupTracking();
    const Guard guard = _lifetime.guard();
    FuturePtr path = SessionController::instance().loginAndGetFullUser([this, guard, email, password] {
        if (guard.expired()) return Future::failed(Value("login abandoned"));
        if (!isValidEmailAddress(email)) return Future::failed(Value(VonoSdkErrors::INVALID_EMAIL));
        Value data = Value::object({{"email", email}});
        if (!password.empty()) data.set("passwordHash", hash(password));
        return runLoginPipeline(data, LOGIN_METHOD_EMAIL, false);
    });
    path->onSuccess([this, guard, onImmediateSuccess = std::move(onImmediateSuccess)] {
        if (onImmediateSuccess) onImmediateSuccess();
        if (!guard.expired()) trackRegistrationCompletion("login_email");
    });
    path->onError([this, guard, email, onImmediateFailure = std::move(onImmediateFailure)](const Value& error) {
        if (onImmediateFailure) onImmediateFailure(error);
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleEmailValidationError(e); },
                     [this, email](const Value& e) { return handleEmailLoginError(e, email); },
                     [this](const Value& e) { return handleNetworkIssue(e); }},
                    error);
    });
    return path;
}

FuturePtr MobileAuthController::loginWithSSO(const VonoPotentialAccountPtr& account, bool skipLoader,
                                             std::function<void(const Value&)> onImmediateFailure) {
    Logger::warn("[Login][MobileAuthController.loginWithSSO()]");
    DurationTracker::instance().startStartupTracking();
    if (!skipLoader)
        if (IGameHost* h = host()) h->showScreen(EXISTING_USER_LOADING_SCREEN, false);
    const Guard guard = _lifetime.guard();
    FuturePtr path = SessionController::instance().loginAndGetFullUser([this, guard, account] {
        if (guard.expired()) return Future::failed(Value("login abandoned"));
        if (!account || account->authToken().empty()) {
            VonoLogger::warn("VonoPotentialAccount( " + (account ? account->id() : std::string()) +
                             " ) has no login information!");
            return Future::failed(Value(VonoSdkErrors::INVALID_INPUT));
        }
        Value data = Value::object({{"userId", account->id()}, {"authToken", account->authToken()}});
        return runLoginPipeline(data, LOGIN_METHOD_SSO, false);
    });
    path->onError([this, guard, onImmediateFailure = std::move(onImmediateFailure)](const Value& error) {
        if (onImmediateFailure) onImmediateFailure(error);
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleSSOError(e); },
                     [this](const Value& e) { return handleNetworkIssue(e); }},
                    error);
    });
    path->onSuccess([this, guard] {
        if (!guard.expired()) trackRegistrationCompletion("login_sso");
    });
    return path;
}

FuturePtr MobileAuthController::loginFromEmailSSO(const std::string& emailToken, const std::optional<std::string>& userId) {
    Logger::warn("[Login][MobileAuthController.loginFromEmailSSO()]");
    DurationTracker::instance().startStartupTracking();
    if (emailToken.empty()) {
        Logger::customError(ErrorType::ERROR_SSO_LOGIN, "missing email token in sso-email login");
        return Future::failed(Value(VonoSdkErrors::INVALID_INPUT));
    }
    Value data = Value::object({{"authToken", emailToken}});
    if (userId) data.set("userId", *userId);
    if (IGameHost* h = host()) h->showScreen(EXISTING_USER_LOADING_SCREEN, false);
    const Guard guard = _lifetime.guard();
    FuturePtr path = SessionController::instance().loginAndGetFullUser([this, guard, data] {
        if (guard.expired()) return Future::failed(Value("login abandoned"));
        return runLoginPipeline(data, LOGIN_METHOD_SSO_EMAIL, false);
    });
    path->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleSSOError(e); },
                     [this](const Value& e) { return handleNetworkIssue(e); }},
                    error);
    });
    path->onSuccess([this, guard] {
        if (!guard.expired()) trackRegistrationCompletion("login_sso_email");
    });
    return path;
}

bool MobileAuthController::loginWithPotentialAccount(const VonoPotentialAccountPtr& account) {
    if (!account) return false;
    if (!account->facebookId().empty()) {
        loginWithFacebook();
        return true;
    }
    if (!account->canLoginWithSSO()) return false;
    const Guard guard = _lifetime.guard();
    const std::string email = account->email();
    // The sign-up screens come back before the error handlers, so that their popups stay.
    loginWithSSO(account, false, [this, guard, email](const Value&) {
        if (guard.expired()) return;
        currentEmailInput = email.empty() ? std::nullopt : std::optional<std::string>(email);
        if (IGameHost* h = host()) h->showSignupScreen();
    });
    return true;
}

void MobileAuthController::trackRegistrationCompletion(const std::string& method) {
    if (IGameHost* h = host())
        if (IAttributionDataProvider* attribution = h->attributionDataProvider()) attribution->trackRegistrationCompletion(method);
}

// --- Error tables

bool MobileAuthController::handleFacebookLoginError(const Value& error) {
    const std::string text = ServerError::textOf(error);
    Logger::customError(ErrorType::ERROR_FACEBOOK_AUTH, text);
    IGameHost* h = host();
    if (text == VonoSdkErrors::CANCELLED_BY_USER) return true;
    if (text == VonoSdkErrors::CANCELLED_BY_SYSTEM) {
        if (h)
            h->showNativeErrorPopup(Translations::getText("FB_CANCELLED_BY_SYSTEM_POPUP_TITLE"),
                                    textReplacingFirst("FB_CANCELLED_BY_SYSTEM_POPUP_BODY", "{break}", "\n\n"), {});
        return true;
    }
    if (text == VonoSdkErrors::FACEBOOK_ERROR || text == VonoSdkErrors::INVALID_FB_TOKEN) {
        if (h) {
            const Guard guard = _lifetime.guard();
            h->showTwoButtonPopup(
                Translations::getText("FB_ERROR_POPUP_TITLE"), Translations::getText("FB_ERROR_POPUP_BODY"),
                [this, guard] {
                    if (!guard.expired()) loginWithFacebook();
                },
                {}, Translations::getText("RETRY_BTN"), Translations::getText("CANCEL_BTN"), BROKEN_RECORD);
        }
        return true;
    }
    if (text == VonoSdkErrors::USER_NOT_FOUND) {
        signupWithFacebook();
        return true;
    }
    if (text == VonoSdkErrors::ACCOUNT_CONFLICT) {
        showErrorPopup("FB_ERROR_POPUP_TITLE", "FB_ERROR_POPUP_BODY");
        return true;
    }
    return false;
}

bool MobileAuthController::handleEmailLoginError(const Value& error, const std::string& email) {
    const std::string text = ServerError::textOf(error);
    IGameHost* h = host();
    if (text == VonoSdkErrors::INVALID_PASSWORD) {
        if (h) h->removeLoadingScreen();
        return true;
    }
    if (text == VonoSdkErrors::TOO_FREQUENT_ATTEMPTS) {
        showErrorPopup("LOGIN_TOO_FREQUENT_ATTEMPTS_ERROR_POP_TITLE", "LOGIN_TOO_FREQUENT_ATTEMPTS_ERROR_POP_BODY");
        return true;
    }
    if (text == VonoSdkErrors::USER_NOT_FOUND) {
        if (h)
            h->showTwoButtonPopup(
                Translations::getText("EMAIL_DOESNT_EXIST_ERROR_POPUP_TITLE"),
                Translations::getText("EMAIL_DOESNT_EXIST_ERROR_POPUP_BODY"),
                [] {
                    if (IGameHost* now = host()) now->showSignupScreen();
                },
                {}, "", "", BROKEN_RECORD);
        return true;
    }
    if (text == VonoSdkErrors::ACCOUNT_CONFLICT) {
        if (h) {
            const Guard guard = _lifetime.guard();
            h->showTwoButtonPopup(
                Translations::getText("ACCOUNT_CONFLICT_EMAIL_ERROR_POPUP_TITLE"),
                textReplacingFirst("ACCOUNT_CONFLICT_EMAIL_ERROR_POPUP_BODY", "{email}", email),
                [this, guard] {
                    if (!guard.expired()) loginWithFacebook();
                },
                {}, "", "", BROKEN_RECORD);
        }
        return true;
    }
    return false;
}

bool MobileAuthController::handleSSOError(const Value& error) {
    Logger::log("Error login with SSO", ServerError::textOf(error), LogLevel::ERROR);
    if (std::shared_ptr<ISharedData> shared = sharedData()) shared->removeLoginCredentials();
    return false;
}

// --- Potential accounts

FuturePtr MobileAuthController::getPotentialAccounts() {
    auto result = std::make_shared<TriggerFuture>();
    Value fields = Value::object();
    applyDeviceIds(fields);
    TrackingService::instance().applySessionStartParams(fields);
    std::shared_ptr<ISharedData> shared = sharedData();
    if (!shared || !shared->isSupported()) {
        postDeviceInit(fields, result);
        return result;
    }
    const Guard guard = _lifetime.guard();
    shared->getLoginCredentials([this, guard, fields, result](const std::string& text) mutable {
        if (guard.expired()) return result->fail(Value("device init abandoned"));
        readSharedCredentials(text, fields);
        postDeviceInit(fields, result);
    });
    return result;
}

void MobileAuthController::readSharedCredentials(const std::string& text, Value& fields) {
    if (text.size() < 2) return;
    std::string_view json = text;
    if (json.ends_with(CREDENTIALS_SUFFIX)) json.remove_suffix(2);
    Either parsed = Json::parse(json);
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        // The parser's message may quote the text, so only a fixed one is logged.
        VonoLogger::error("could not convert credentials");
        Logger::caughtError(Error("the shared credentials are not a JSON object"));
        return;
    }
    Value credentials = parsed.getRight();
    if (credentials.has("facebookId")) {
        VonoLogger::warn("removing facebookId from sso data");
        credentials.remove("facebookId");
    }
    const Value& token = credentials.get("authToken");
    if (token.isSet()) {
        fields.set("authToken", token);
        if (token.toText().find(UNBOUND_TOKEN_MARK) == std::string::npos && credentials.get("userId").isSet())
            fields.set("userId", credentials.get("userId"));
    }
    processPotentialAccountData(vono_sdk, credentials);
}

void MobileAuthController::postDeviceInit(const Value& fields, const TriggerFuturePtr& result) {
    const Guard guard = _lifetime.guard();
    QXVonoServerRequest::call("api/v3/device/init", fields)->onResult([this, guard, result](const Either& outcome) {
        if (outcome.isLeft()) return result->fail(outcome.getLeft());
        if (guard.expired()) return result->fail(Value("device init abandoned"));
        const Value& reply = outcome.getRight();
        if (!deviceInit()->isComplete()) deviceInit()->complete();
        if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->gotLocationData(reply);
        if (const Value::List* accounts = reply.get("accounts").asList())
            for (const Value& account : *accounts) processPotentialAccountData(vono_sdk, account);
        Vono::signalQueue().releaseSignalDispatchQueue();
        Value list = Value::list();
        for (const VonoPotentialAccountPtr& account : getCachedPotentialAccounts()) list.push(Value(account));
        result->complete(list);
    });
}

std::vector<VonoPotentialAccountPtr> MobileAuthController::getCachedPotentialAccounts(bool sortByLastConnectionTime) const {
    std::vector<VonoPotentialAccountPtr> accounts = Vono::store().getModelsOfType<VonoPotentialAccount>();
    if (sortByLastConnectionTime)
        std::stable_sort(accounts.begin(), accounts.end(), [](const VonoPotentialAccountPtr& a, const VonoPotentialAccountPtr& b) {
            return a->lastConnectionTime() > b->lastConnectionTime();
        });
    return accounts;
}

VonoPotentialAccountPtr MobileAuthController::processPotentialAccountData(VonoSdkKey, const Value& acctData) {
    if (!acctData.isObject() || !acctData.get("userId").isSet()) return nullptr;
    const std::string id = acctData.get("userId").toText();
    Store& store = Vono::store();
    VonoPotentialAccountPtr account = store.getModel<VonoPotentialAccount>(id);
    if (!account) {
        account = std::make_shared<VonoPotentialAccount>(id);
        store.updateModel(account);
    }
    for (const auto& [key, field] : {std::pair{"username", "_username"}, std::pair{"firstName", "_firstName"},
                                     std::pair{"lastName", "_lastName"}, std::pair{"pictureUrl", "_pictureURL"},
                                     std::pair{"facebookId", "_facebookId"}, std::pair{"email", "_email"},
                                     std::pair{"lastConnectionTime", "_lastConnectionTime"},
                                     std::pair{"authToken", "_authToken"}})
        if (acctData.has(key)) account->changeProperty(field, acctData.get(key));
    if (acctData.has("loginMethods")) account->changeIterableProperty("_loginMethods", acctData.get("loginMethods"), true);
    store.updateModel(account);
    return account;
}

// --- Sign-up

FuturePtr MobileAuthController::signupWithFacebook() {
    if (IGameHost* h = host()) h->showLoadingScreen();
    DurationTracker::instance().startStartupTracking();
    const Guard guard = _lifetime.guard();
    std::shared_ptr<IQXFacebook> fb = facebook();
    if (!fb || !fb->isLogIn()) {
        FuturePtr path = facebookSignIn()->chain([this, guard] {
            if (guard.expired()) return Future::failed(Value("sign-up abandoned"));
            return signupWithFacebook();
        });
        path->onResult([] { removeLoadingScreen(); });
        return path;
    }
    IGameHost* h = host();
    if (h && ExperimentUtil::hasNewUserAgeGenderExperimentEnabled() && !h->ageGenderPopUpWasDisplayedAndAccepted()) {
        return h->showAgeGenderPopUp()->chainResult([this, guard] {
            if (guard.expired()) return Future::failed(Value("sign-up abandoned"));
            return signupWithFacebook();
        });
    }
    return signupWithFacebookSession();
}

FuturePtr MobileAuthController::signupWithFacebookSession() {
    if (IGameHost* h = host()) h->showScreen(NEW_USER_LOADING_SCREEN, true);
    const Guard guard = _lifetime.guard();
    FuturePtr session = SessionController::instance().loginAndGetFullUser([this, guard] {
        if (guard.expired()) return Future::failed(Value("sign-up abandoned"));
        Value data = Value::object();
        if (auto fb = facebook())
            if (std::optional<std::string> token = fb->getAccessToken()) data.set("fbToken", *token);
        return runLoginPipeline(data, LOGIN_METHOD_FACEBOOK, true);
    });
    FuturePtr path = withPendingEmails(session);
    path->onResult([] { removeLoadingScreen(); });
    path->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleNetworkIssue(e); }, leaveFailedSignup}, error);
    });
    path->onSuccess([this, guard] {
        if (!guard.expired()) trackRegistrationCompletion("new_facebook");
    });
    return path;
}

FuturePtr MobileAuthController::signupWithEmail(const std::string& email) {
    const Guard guard = _lifetime.guard();
    FuturePtr session = validateEmail(email, true)->chain([this, guard, email] {
        if (guard.expired()) return Future::failed(Value("sign-up abandoned"));
        DurationTracker::instance().startStartupTracking();
        return SessionController::instance().loginAndGetFullUser([this, guard, email] {
            if (guard.expired()) return Future::failed(Value("sign-up abandoned"));
            return runLoginPipeline(Value::object({{"email", email}}), LOGIN_METHOD_EMAIL, true);
        });
    });
    FuturePtr path = withPendingEmails(session);
    path->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleEmailValidationError(e); },
                     [this](const Value& e) { return handleUsernameValidationError(e); },
                     [this](const Value& e) { return handleNetworkIssue(e); }, leaveFailedSignup},
                    error);
    });
    path->onSuccess([this, guard] {
        if (!guard.expired()) trackRegistrationCompletion("new_email");
    });
    return path;
}

FuturePtr MobileAuthController::withPendingEmails(const FuturePtr& session) {
    // The fetch completes the SDK's initialize future; its own failure does not undo the sign-up.
    return session->chain([](const Value& reply) {
        return Vono::fetchPendingEmails()->mapResult([reply] { return Either(Right(reply)); });
    });
}

// --- Facebook linking

FuturePtr MobileAuthController::pairWithFacebook() {
    if (IGameHost* h = host()) h->showLoadingScreen();
    const Guard guard = _lifetime.guard();
    AccountService* account = Vono::accountService();
    FuturePtr linked = account ? account->pairFacebook() : Future::failed(Value(VonoSdkErrors::FACEBOOK_ERROR));
    FuturePtr outcome = linked->chain([guard] {
        if (guard.expired()) return Future::failed(Value("linking abandoned"));
        return SessionController::instance().authenticateAndGetFullUser();
    });
    outcome->onResult([] { removeLoadingScreen(); });
    outcome->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleFacebookLoginError(e); }}, error);
    });
    return checkTwoAccounts(outcome);
}

FuturePtr MobileAuthController::checkTwoAccounts(const FuturePtr& outcome) {
    auto result = std::make_shared<TriggerFuture>();
    const Guard guard = _lifetime.guard();
    outcome->onResult([this, guard, result](const Either& either) {
        if (either.isRight()) return result->completeEither(either);
        const std::string text = ServerError::textOf(either.getLeft());
        Logger::customError(ErrorType::ERROR_FACEBOOK_AUTH, text);
        IGameHost* h = host();
        if (guard.expired() || !h ||
            (text != VonoSdkErrors::LINKED_TO_ANOTHER_ACCOUNT && text != VonoSdkErrors::ACCOUNT_CONFLICT))
            return result->completeEither(either);
        h->showTwoButtonPopup(
            Translations::getText("TWO_ACCOUNT_USER_ERROR_POPUP_TITLE"),
            Translations::getText("TWO_ACCOUNT_USER_ERROR_POPUP_BODY"),
            [this, guard, result] {
                if (guard.expired()) return result->fail(Value("linking abandoned"));
                switchToFacebookAccount()->onResult([result](const Either& end) { result->completeEither(end); });
            },
            [result] {
                if (auto fb = facebook()) fb->logout();
                result->fail();
                if (IGameHost* now = host()) now->showPreviousScreen();
            },
            Translations::getText("YES_BTN"), Translations::getText("NO_BTN"), BROKEN_RECORD);
    });
    return result;
}

FuturePtr MobileAuthController::switchToFacebookAccount() {
    const Guard guard = _lifetime.guard();
    FuturePtr path = logOut()->chainResult([this, guard](const Either& loggedOutResult) {
        removeLoadingScreen();
        if (loggedOutResult.isLeft()) return Future::failed(loggedOutResult.getLeft());
        if (guard.expired()) return Future::failed(Value("linking abandoned"));
        return facebookSignIn()->chain([this, guard] {
            if (guard.expired()) return Future::failed(Value("linking abandoned"));
            return loginWithFacebook();
        });
    });
    if (IGameHost* h = host()) h->showLoadingScreen();
    ProfileService::instance().onLogOut();
    if (IGameHost* h = host()) h->purgeDataOnLogout();
    return path;
}

// --- E-mail linking

FuturePtr MobileAuthController::pairEmail(const std::string& email, bool showPopupOnSuccess) {
    if (IGameHost* h = host()) h->showLoadingScreen();
    std::optional<std::string> replace;
    if (VonoReminderPtr pending = SessionController::instance().getLastPendingEmail())
        // Re-linking the pending address itself must not unlink it afterwards.
        if (!TextUtil::isEquivalentEmail(pending->content(), email)) replace = pending->content();
    const Guard guard = _lifetime.guard();
    auto declined = std::make_shared<bool>(false);
    FuturePtr checked = validateEmail(email, true);
    checked->onResult([] { removeLoadingScreen(); });
    FuturePtr confirmed = checked->chain([email, declined] {
        IGameHost* h = host();
        FuturePtr answer = h ? h->showPopUpWithFuture(CONFIRM_EMAIL_POPUP, {Value(email)}) : Future::failed();
        return answer->mapResult([email, declined](const Either& either) {
            if (either.isRight()) return Either(Right(Value(email)));
            *declined = true;
            return Either(Left(Value(email)));
        });
    });
    FuturePtr sent = confirmed->chain([this, guard, email, replace] {
        if (guard.expired()) return Future::failed(Value("linking abandoned"));
        if (IGameHost* h = host()) h->showLoadingScreen();
        AccountService* account = Vono::accountService();
        FuturePtr linked = account ? account->pairEmail(email, replace) : Future::failed(Value("no account service"));
        return linked
            ->mapResult([](const Either& either) {
                if (either.isLeft() && ServerError::textOf(either.getLeft()) == VonoSdkErrors::ALREADY_LINKED)
                    return Either(Right(Value()));
                return either;
            })
            ->chain([this, guard, email] {
                if (guard.expired()) return Future::failed(Value("linking abandoned"));
                return sendValidationEmail(email);
            });
    });
    sent->onResult([this, guard, declined, showPopupOnSuccess](const Either& result) {
        if (*declined) return;
        removeLoadingScreen();
        if (guard.expired()) return;
        if (result.isLeft()) {
            handleError({[this](const Value& e) { return handleEmailValidationError(e); },
                         [this](const Value& e) { return handleEmailLinkingError(e); }},
                        result.getLeft());
            return;
        }
        if (IGameHost* h = host(); h && showPopupOnSuccess)
            h->showOneButtonPopup(Translations::getText("EMAIL_SENT_POPUP_TITLE"), Translations::getText("EMAIL_SENT_POPUP_MSG"),
                                  {}, Translations::getText("OK_BTN"));
    });
    return sent;
}

bool MobileAuthController::handleEmailLinkingError(const Value& error) {
    const std::string text = ServerError::textOf(error);
    if (text == VonoSdkErrors::LINKED_TO_ANOTHER_ACCOUNT) {
        showErrorPopup("EMAIL_ALREADY_EXIST_ERROR_POPUP_TITLE", "EMAIL_ALREADY_EXIST_ERROR_POPUP_BODY");
        return true;
    }
    if (text == VonoSdkErrors::TOO_MANY_EMAILS) {
        showErrorPopup("TOO_MANY_EMAILS_ERROR_POPUP_TITLE", "TOO_MANY_EMAILS_ERROR_POPUP_BODY");
        return true;
    }
    return false;
}

FuturePtr MobileAuthController::swapPrimaryEmail(const std::string& email) {
    MyProfileSummaryPtr me = ProfileService::me();
    if (!me || me->emails().empty() || !isValidEmailAddress(email)) return Future::failed();
    const std::string oldPrimary = me->emails().front();
    if (TextUtil::isEquivalentEmail(oldPrimary, email)) return Future::failed();
    AccountService* account = Vono::accountService();
    if (!account) return Future::failed();
    if (IGameHost* h = host()) h->showLoadingScreen();
    const Guard guard = _lifetime.guard();
    FuturePtr path = account->selectMainEmail(email)->chain([guard, oldPrimary] {
        AccountService* now = Vono::accountService();
        if (guard.expired() || !now) return Future::failed(Value("swap abandoned"));
        return now->unpairEmail(oldPrimary);
    });
    path->onResult([] { removeLoadingScreen(); });
    return path;
}

FuturePtr MobileAuthController::sendValidationEmail(const std::string& email, bool welcome) {
    auto result = std::make_shared<TriggerFuture>();
    Value data = Value::object(
        {{"email", email}, {"userId", sessionUserId()}, {"mailType", std::string(welcome ? "welcome" : "verify")}});
    const Guard guard = _lifetime.guard();
    ServerCallManager::instance().sendValidationEmail(
        std::move(data),
        [this, guard, result, email](const ServerCallEventPtr& event) {
            Value error;
            Either parsed = Json::parse(event ? event->target.data : std::string());
            if (parsed.isLeft())
                error = Value(VonoSdkErrors::VERIFICATION_SENDING_FAILED);
            else if (parsed.getRight().isObject() && parsed.getRight().has("error"))
                error = parsed.getRight().get("error");
            if (error.isNull()) return result->complete();
            if (!guard.expired() && !handleGenericError(error))
                if (IGameHost* h = host())
                    h->showErrorPopup(Translations::getText("VERIFICATION_SENDING_FAILED_ERROR_POPUP_TITLE"),
                                      textReplacingFirst("VERIFICATION_SENDING_FAILED_ERROR_POPUP_BODY", "{email}", email),
                                      {});
            result->fail(error);
        },
        // Without this the future would wait for good after the request layer's popup.
        [result](const ServerCallEventPtr& event) { result->fail(Value(event)); });
    return result;
}

// --- Logout

FuturePtr MobileAuthController::logOut(bool didDeleteAccount) {
    loggingOut.dispatch();
    Value data = Value::object({{"userId", sessionUserId()}});
    if (VonoTools* tools = Vono::tools()) data.set("deviceType", tools->deviceType());
    applyDeviceIds(data);
    FuturePtr request = QXVonoServerRequest::call("api/v3/account/logout", data);
    const Guard guard = _lifetime.guard();
    request->onResult([this, guard, didDeleteAccount] {
        if (!guard.expired()) loggedOut.dispatch(didDeleteAccount);
    });
    if (std::shared_ptr<ISharedData> shared = sharedData()) shared->removeLoginCredentials();
    Vono::reset(vono_sdk);
    return request;
}

}  // namespace qx
