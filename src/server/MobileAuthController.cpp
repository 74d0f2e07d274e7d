/*
 * Signs the player in by Facebook, by e-mail and password or by a saved token, and signs them out.
 * Each login path gives SessionController a login step that enters one pipeline: fetch a token if
 * none is held, then start the session. Failures go through handlers that show popups, retry or
 * switch to sign-up. Separately, getPotentialAccounts reads the credentials saved on the device,
 * sends device init and fills the store with accounts to choose from. Continuations that use the
 * controller after a wait check a guard first, because resetInstance may have destroyed it.
 */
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
#include "server/MobileAuthControllerHelpers.h"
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

using namespace auth_helpers;

const InstanceResets::Registration mobileAuthControllerResetRegistration(InstanceResets::Game, &MobileAuthController::resetInstance);

constexpr const char* EXISTING_USER_LOADING_SCREEN = "ExistingUserLoadingScreen";

std::unique_ptr<MobileAuthController>& mobileAuthControllerCurrent() {
    static std::unique_ptr<MobileAuthController> controller;
    return controller;
}

// The future is kept outside the controller, so deviceInitComplete and postDeviceInit reach the
// same one through this function. The shared pointer is returned by reference because
// resetInstance replaces it.
TriggerFuturePtr& deviceInit() {
    static TriggerFuturePtr future = std::make_shared<TriggerFuture>();
    return future;
}

// Null without a registry, and possibly null with one, so callers test the result before they use
// the shared storage.
std::shared_ptr<ISharedData> sharedData() {
    NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->sharedData() : nullptr;
}

void mobileAuthControllerApplyDeviceIds(Value& data) {
    if (VonoTools* tools = Vono::tools()) tools->applyDeviceIDs(data);
}

}  // namespace

MobileAuthController::MobileAuthController(Token) {}

MobileAuthController::~MobileAuthController() = default;

MobileAuthController& MobileAuthController::instance() {
    if (!mobileAuthControllerCurrent()) {
        mobileAuthControllerCurrent() = std::make_unique<MobileAuthController>(Token{});
        MobileAuthController& controller = *mobileAuthControllerCurrent();
        // Added only when the controller is created, so repeated calls of instance do not add a
        // second listener. The lambda holds a bare reference to the controller, which is why the
        // subscription is tied to _lifetime.
        DeepLinkLogIn::LOG_IN_DISPATCHED().add(
            [&controller](const std::string& token, const std::optional<std::string>& userId) {
                controller.loginFromEmailSSO(token, userId);
            },
            controller._lifetime);
    }
    return *mobileAuthControllerCurrent();
}

// Destroying the controller expires its guards, so logins still waiting end with "login abandoned"
// instead of touching it. The device-init future is renewed as well: one obtained before the reset
// is not the one that a later device init completes.
void MobileAuthController::resetInstance() {
    mobileAuthControllerCurrent().reset();
    deviceInit() = std::make_shared<TriggerFuture>();
}

// The salt is appended after the password and the SHA-256 of both is returned as hex.
// loginWithEmail sends this as passwordHash, so a change to the salt or the order changes what is
// sent for the same password.
std::string MobileAuthController::hash(const std::string& password) {
    std::string text = password;
    text += BuildSettings::PASSWORD_SALT;
    return Digest::sha256Hex(text);
}

bool MobileAuthController::isValidEmailAddress(const std::string& email) {
    // Line breaks are refused before the pattern runs, so the result does not depend on how the
    // pattern treats them.
    if (email.find_first_of("\r\n") != std::string::npos) return false;
    static const TextPattern rule(R"(^[A-Za-z0-9].*@[A-Za-z0-9].*\.\w{2,4}$)");
    return rule.matches(email);
}

// The checks run from cheap to costly: an empty text and a malformed address fail without a
// request, and a well-formed one completes at once with "success" unless availability is wanted.
// Only then is the server asked, and the future carries its reply.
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
    // Token and id must both be present and not empty; a profile with just one of them counts as
    // holding no token and goes through the token request.
    const bool holdsToken = me && me->authToken() && !me->authToken()->empty() && me->id() && !me->id()->empty();
    // A sign-up goes straight to the session start, with or without a token. The shared
    // credentials are written here only when a token is held; on the other route checkOrFetchToken
    // writes them once the reply has been processed.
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
    // Dispatched again by startSession, so a login that has to fetch a token signals loggingIn
    // twice and listeners must tolerate the repeat.
    loggingIn.dispatch();
    const Guard guard = _lifetime.guard();
    return QXVonoServerRequest::call("api/v3/account/token", data)->map([this, guard](const Value& reply) {
        // The order matters: the reply has to be in the profile before it is stored, and
        // writeSharedCredentials reads the profile and the session token. The first two calls go
        // to a singleton and run even if this controller is gone; the last is a member call and
        // needs the guard.
        ProfileService::instance().processMeData(reply);
        ProfileService::instance().storeMeDataNow();
        if (!guard.expired()) writeSharedCredentials();
        return reply;
    });
}

FuturePtr MobileAuthController::startSession(Value data, const std::string& loginMethod, bool isSignup) {
    loggingIn.dispatch();
    // Anything that is not an object, null included, is replaced by an empty one, because the
    // steps below set keys on it.
    if (!data.isObject()) data = Value::object();
    TrackingService::instance().applySessionStartParams(data);
    mobileAuthControllerApplyDeviceIds(data);
    // A token from the Facebook service replaces any fbToken that the caller already put into
    // data.
    if (auto fb = facebook())
        if (std::optional<std::string> token = fb->getAccessToken()) data.set("fbToken", *token);
    // The link is asked for with a consuming call at this point, so it travels with this session
    // start; a login that fails earlier, at the token request, does not reach it.
    if (IDeepLinkingController* links = IDeepLinkingController::installed())
        if (std::optional<std::string> link = links->consumePendingRemoteLink()) data.set("fromLink", *link);
    if (NativeServiceRegistryPtr registry = NativeServiceRegistry::instance(); registry && registry->pushNotificationManager())
        if (std::optional<std::string> token = registry->pushNotificationManager()->token()) data.set("deviceToken", *token);
    // The end date is divided by 1000 as a double, so 1700000000000 is sent as 1700000000 and 1500
    // as 1.5. Without an end date the key is left out.
    if (MyProfileSummaryPtr me = ProfileService::me(); me && me->vip())
        if (std::optional<double> end = me->vip()->endDate()) data.set("vonoVipEndDate", *end / 1000.0);
    if (isSignup) {
        if (VonoTools* tools = Vono::tools()) data.set("locale", tools->getDeviceLocale());
        if (IGameHost* h = host()) {
            // Taken from the host only on a sign-up. An answer that is missing or null is not
            // sent, whereas a value such as 0 is.
            const Value answers = h->takeAgeGenderPopUpData();
            for (const char* key : {"askedBirthYear", "askedGender"})
                if (answers.isObject() && answers.has(key) && !answers.get(key).isNull()) data.set(key, answers.get(key));
        }
    }
    // Turns the two callbacks of authenticate into one future, which trackLogin observes and the
    // caller receives. The callbacks share ownership of it, so it outlives this method until an
    // answer comes.
    auto result = std::make_shared<TriggerFuture>();
    CachedServerCallManager::instance().authenticate(
        data, [result](const Value& reply) { result->complete(reply); }, [result](const Value& error) { result->fail(error); },
        isSignup);
    trackLogin(loginMethod, result);
    return result;
}

// Reports the attempt at once and the outcome later. It is called from startSession, so a login
// that fails at the token request is not reported here.
void MobileAuthController::trackLogin(const std::string& loginMethod, const FuturePtr& operation) {
    // Looked up anew for the outcome instead of being kept, since tracking may have been taken
    // down or replaced while the login ran. The listener captures nothing of this controller and
    // so needs no guard.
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
            // Errors that are not plain text, such as objects, are reported as "unknown error".
            e->loginError(loginMethod, error.isText() ? error.text() : std::string("unknown error"));
        }
    });
}

// Saves a JSON record that readSharedCredentials reads back at a later device init. Apart from
// version, its keys are the ones that processPotentialAccountData and readSharedCredentials look
// up, so a key renamed here must be renamed there. Without a profile or shared storage nothing is
// written.
void MobileAuthController::writeSharedCredentials() {
    MyProfileSummaryPtr me = ProfileService::me();
    std::shared_ptr<ISharedData> shared = sharedData();
    if (!me || !shared) return;
    Value record = Value::object();
    record.set("userId", me->id().value_or(std::string()));
    if (std::optional<std::string> token = SessionController::instance().getServerToken()) record.set("authToken", *token);
    // Whole milliseconds; getCachedPotentialAccounts sorts by this value after it has been read
    // back.
    record.set("lastConnectionTime", static_cast<std::int64_t>(std::floor(Loop::current().epochMs())));
    record.set("version", std::string(GameConfig::APP_VERSION));
    for (const auto& [key, value] : {std::pair{"username", me->username()}, std::pair{"firstName", me->firstName()},
                                     std::pair{"lastName", me->lastName()}, std::pair{"pictureUrl", me->pictureUrl()}})
        if (value) record.set(key, *value);
    // Only the first address is kept when the profile has several.
    if (!me->emails().empty()) record.set("email", me->emails().front());
    std::string text;
    // If the record cannot be turned into text, the method gives up before the write, and whatever
    // was saved earlier stays in place.
    try {
        text = Json::stringify(record);
    } catch (const std::exception&) {
        VonoLogger::error("error attempting to save login credentials");
        return;
    }
    // The suffix marks the end of the text. The reader strips exactly two characters when it finds
    // it, so the constant must stay two characters long.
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
                              // A switched-off application is reported as a cancellation by the
                              // system, which has its own popup in handleFacebookLoginError; other
                              // errors become FACEBOOK_ERROR.
                              result->fail(Value(error == "APPLICATION_TURNED_OFF" ? VonoSdkErrors::CANCELLED_BY_SYSTEM
                                                                                    : VonoSdkErrors::FACEBOOK_ERROR));
                          });
    return result;
}

// Works in up to two passes. When Facebook is not signed in, the first pass signs in and calls
// this method again; the second starts the session. The call without an argument makes the second
// pass take the token from the service, not from existingToken.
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
    // The login step is handed over as a function that SessionController runs, so it checks the
    // guard itself and reads the Facebook token at that time if none was given.
    FuturePtr session = SessionController::instance().loginAndGetFullUser([this, guard, existingToken] {
        if (guard.expired()) return Future::failed(Value("login abandoned"));
        Value data = Value::object();
        std::optional<std::string> token = existingToken;
        if (!token)
            if (auto service = facebook()) token = service->getAccessToken();
        if (token) data.set("fbToken", *token);
        return runLoginPipeline(data, LOGIN_METHOD_FACEBOOK, false);
    });
    // The path ends with the Facebook user info, so a failure of that fetch also fails the path
    // and reaches the error handlers below, although the session has already been started.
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
        // Checked inside the login step rather than before it, so that a malformed address takes
        // the same failure path as a server error and reaches handleEmailValidationError.
        if (!isValidEmailAddress(email)) return Future::failed(Value(VonoSdkErrors::INVALID_EMAIL));
        Value data = Value::object({{"email", email}});
        // With an empty password the key is left out altogether, instead of sending the hash of
        // the salt alone.
        if (!password.empty()) data.set("passwordHash", hash(password));
        return runLoginPipeline(data, LOGIN_METHOD_EMAIL, false);
    });
    path->onSuccess([this, guard, onImmediateSuccess = std::move(onImmediateSuccess)] {
        // The caller's callback runs even if this controller is gone; just the tracking depends on
        // the guard. The failure branch below is built the same way.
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
        // An account without a token cannot be signed in this way, so the step fails with
        // INVALID_INPUT before any request. The null test comes first because the warning still
        // wants the id.
        if (!account || account->authToken().empty()) {
            VonoLogger::warn("VonoPotentialAccount( " + (account ? account->id() : std::string()) +
                             " ) has no login information!");
            return Future::failed(Value(VonoSdkErrors::INVALID_INPUT));
        }
        Value data = Value::object({{"userId", account->id()}, {"authToken", account->authToken()}});
        return runLoginPipeline(data, LOGIN_METHOD_SSO, false);
    });
    path->onError([this, guard, onImmediateFailure = std::move(onImmediateFailure)](const Value& error) {
        // Runs before the error handlers, so a screen that the callback brings up is already there
        // when they open a popup; loginWithPotentialAccount relies on this.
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
    // Tested before the loading screen is shown, so that a link without a token does not bring
    // that screen up.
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

// The result tells whether a login was started, not whether it succeeded; the futures of both
// paths are dropped. Null, or an account with neither a Facebook id nor a usable token, gives
// false.
bool MobileAuthController::loginWithPotentialAccount(const VonoPotentialAccountPtr& account) {
    if (!account) return false;
    // Facebook wins when both ways are possible. An account known just from the shared credentials
    // takes the other way, since readSharedCredentials removes its facebookId.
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
        // Keeps the account's address for the sign-up screen; an empty one is stored as no value
        // rather than as an empty text.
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
    // The player closed the dialog on purpose, so the error is logged above but nothing is shown.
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
                    // The popup may stay open for long, so the guard is checked when the button is
                    // pressed, not when the popup is built.
                    if (!guard.expired()) loginWithFacebook();
                },
                {}, Translations::getText("RETRY_BTN"), Translations::getText("CANCEL_BTN"), BROKEN_RECORD);
        }
        return true;
    }
    // A Facebook user unknown to the server is signed up directly, without asking.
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
    // Shows no popup: loginWithEmail has already passed the error to the caller's
    // onImmediateFailure, and what remains is to take the loading screen away.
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
                    // The host is looked up again on the press, because the pointer taken when the
                    // popup opened may no longer be valid.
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
    // Done for whatever error arrives, so the next device init does not offer the same saved token
    // again. The method returns false every time, which leaves the message to the network handler
    // listed after it.
    if (std::shared_ptr<ISharedData> shared = sharedData()) shared->removeLoginCredentials();
    return false;
}

// --- Potential accounts

FuturePtr MobileAuthController::getPotentialAccounts() {
    auto result = std::make_shared<TriggerFuture>();
    Value fields = Value::object();
    mobileAuthControllerApplyDeviceIds(fields);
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
    // Too short to hold even an empty JSON object, so nothing was saved. Like unreadable text,
    // this leaves fields as they were and device init goes out without credentials.
    if (text.size() < 2) return;
    std::string_view json = text;
    // A text of 40 characters that ends in the suffix is parsed as 38; one without the suffix is
    // parsed whole.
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
        // A token that contains the mark is sent without a user id; for other tokens the saved id
        // goes along if there is one.
        if (token.toText().find(UNBOUND_TOKEN_MARK) == std::string::npos && credentials.get("userId").isSet())
            fields.set("userId", credentials.get("userId"));
    }
    // Puts the saved account into the store before the server replies, so it is part of the list
    // that postDeviceInit returns. A record without a userId adds nothing.
    processPotentialAccountData(vono_sdk, credentials);
}

void MobileAuthController::postDeviceInit(const Value& fields, const TriggerFuturePtr& result) {
    const Guard guard = _lifetime.guard();
    QXVonoServerRequest::call("api/v3/device/init", fields)->onResult([this, guard, result](const Either& outcome) {
        // A failed request fails just this result and leaves the shared device-init future open,
        // so a later attempt can still complete it.
        if (outcome.isLeft()) return result->fail(outcome.getLeft());
        if (guard.expired()) return result->fail(Value("device init abandoned"));
        const Value& reply = outcome.getRight();
        // Device init can run more than once, and the future is completed the first time. This
        // happens before the accounts below are stored, so its completion does not mean that they
        // are available.
        if (!deviceInit()->isComplete()) deviceInit()->complete();
        if (IDeviceConsentManager* consent = IDeviceConsentManager::installed()) consent->gotLocationData(reply);
        if (const Value::List* accounts = reply.get("accounts").asList())
            for (const Value& account : *accounts) processPotentialAccountData(vono_sdk, account);
        // Released after the accounts are in the store, so that listeners to the queued signals
        // find them there.
        Vono::signalQueue().releaseSignalDispatchQueue();
        Value list = Value::list();
        // The list comes from the whole store: it also holds accounts from the shared credentials
        // or an earlier call, not just those in this reply.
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

// Merges a record into the account of that id, creating it if needed. The record may come from the
// shared credentials or from the server, and both use the same keys. Without an object or a userId
// it returns null and changes nothing.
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

// --- Logout

FuturePtr MobileAuthController::logOut(bool didDeleteAccount) {
    loggingOut.dispatch();
    Value data = Value::object({{"userId", sessionUserId()}});
    if (VonoTools* tools = Vono::tools()) data.set("deviceType", tools->deviceType());
    mobileAuthControllerApplyDeviceIds(data);
    FuturePtr request = QXVonoServerRequest::call("api/v3/account/logout", data);
    const Guard guard = _lifetime.guard();
    // Runs on success and failure alike, so listeners hear of the logout even if the server could
    // not be reached, provided that the controller still exists.
    request->onResult([this, guard, didDeleteAccount] {
        if (!guard.expired()) loggedOut.dispatch(didDeleteAccount);
    });
    // Does not wait for the reply: the saved login is removed from the device even when the
    // request fails later.
    if (std::shared_ptr<ISharedData> shared = sharedData()) shared->removeLoginCredentials();
    Vono::reset(vono_sdk);
    return request;
}

}  // namespace qx
