#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/async/TriggerFuture.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "server/MyProfileSummary.h"
#include "server/VonoPotentialAccount.h"

namespace qx {

// The single entry through which a player signs in and out, and the four signals through which
// sign-in and sign-out reach the rest of the app. Every login path proves who the player is
// (the token step, `api/v3/account/token`, unless a token is held) and then starts the session
// (`api/v3/account/start`) as the data fetch of the session controller's login. It also keeps
// the login credentials shared with the maker's other apps and the accounts known on the
// device. Tokens, password hashes and the credentials text never reach a log.
class MobileAuthController : public AbstractController {
    struct Token {};

public:
    // The login methods sent in analytics events.
    static constexpr const char* LOGIN_METHOD_FACEBOOK = "facebook";
    static constexpr const char* LOGIN_METHOD_EMAIL = "email";
    static constexpr const char* LOGIN_METHOD_SSO = "sso";
    static constexpr const char* LOGIN_METHOD_SSO_EMAIL = "sso_email";
    // What follows the JSON of the shared credentials.
    static constexpr const char* CREDENTIALS_SUFFIX = "v3";
    // A token holding this is not sent with its user id at device init.
    static constexpr const char* UNBOUND_TOKEN_MARK = "|Quavix|";

    explicit MobileAuthController(Token);
    MobileAuthController(const MobileAuthController&) = delete;
    MobileAuthController& operator=(const MobileAuthController&) = delete;
    ~MobileAuthController() override;

    // The controller, created on first use; that first use also makes it follow the auto-login
    // link's LOG_IN_DISPATCHED with loginFromEmailSSO.
    static MobileAuthController& instance();
    // Drops the controller and its listeners and renews deviceInitComplete (tests).
    static void resetInstance();

    // The password hash the server expects: SHA-256 of the password's UTF-8 bytes followed by
    // the build's password salt, as 64 lowercase hexadecimal digits.
    static std::string hash(const std::string& password);
    // A whole address without line breaks: an ASCII letter or digit first, an at sign later
    // followed by an ASCII letter or digit, and a last part of two to four word characters
    // after a dot.
    static bool isValidEmailAddress(const std::string& email);
    // Fails "noFeedback" for an empty address and "INVALID_EMAIL" for one that breaks the rule;
    // else, with checkAvailability, the server's check (`api/v3/account/email/check`: its reply,
    // or its ServerError, "EMAIL_TAKEN" for an address in use), without it "success" at once.
    static FuturePtr validateEmail(const std::string& email, bool checkAvailability = true);
    // Pending until the first device-init reply of the run, then complete for good.
    static FuturePtr deviceInitComplete();

    // The token step: loggingIn, then `api/v3/account/token` with the login data; its reply
    // becomes the own profile and the shared credentials are written. A future of the reply.
    FuturePtr checkOrFetchToken(const Value& data);

    // The login paths. Each future completes when the session start has completed and fails
    // with the first error of the pipeline, after the path's error handlers ran.
    // With the device's Facebook session (signing in there first when there is none).
    FuturePtr loginWithFacebook(const std::optional<std::string>& existingToken = std::nullopt);
    // With an address and a password; onImmediateSuccess runs on success before the
    // attribution event, onImmediateFailure on failure before the error handlers (so that the
    // caller's screen is current when their popups open).
    FuturePtr loginWithEmail(const std::string& email, const std::string& password,
                             std::function<void()> onImmediateSuccess = {},
                             std::function<void(const Value&)> onImmediateFailure = {});
    // With the id and token of an account known on the device; onImmediateFailure as above.
    FuturePtr loginWithSSO(const VonoPotentialAccountPtr& account, bool skipLoader = false,
                           std::function<void(const Value&)> onImmediateFailure = {});
    // With the token of an e-mailed login link (and its user id when the link has one).
    FuturePtr loginFromEmailSSO(const std::string& emailToken, const std::optional<std::string>& userId = std::nullopt);
    // The path for an account the player tapped: Facebook with a Facebook id, else SSO when it
    // can (a failure prefills the welcome screen's address and opens it); false when neither.
    bool loginWithPotentialAccount(const VonoPotentialAccountPtr& account);
    // The Facebook sign-up, which a Facebook login of an unknown player turns into: the
    // Facebook sign-in first when the device has no session, the age-and-gender popup first
    // when its experiment is on and it was not accepted in this run, then the new-user loading
    // screen and the session start as a sign-up (`api/v3/account/create`).
    FuturePtr signupWithFacebook();
    // The e-mail sign-up: the address and its availability checked, then the session start as a
    // sign-up with the address alone (no password).
    FuturePtr signupWithEmail(const std::string& email);

    // Links the device's Facebook account to the signed-in player and fetches the player afresh.
    // When that account belongs to another player the two-account popup asks whether to switch
    // to it: yes logs out and signs in with Facebook (the future ends with that login), no logs
    // out of Facebook, goes back and fails the future without an error value.
    FuturePtr pairWithFacebook();
    // Links an address (replacing the pending, not yet verified one) once the player confirmed
    // it, then mails its verification. "ALREADY_LINKED" counts as success; a declined
    // confirmation fails with the address and sends nothing. With showPopupOnSuccess a success
    // shows the mail-sent popup.
    FuturePtr pairEmail(const std::string& email, bool showPopupOnSuccess = true);
    // Makes an address the primary one and unlinks the old primary. Fails at once, without a
    // request and without an error value, when the player has no address, the new one breaks
    // the address rule or is equivalent to the current primary.
    FuturePtr swapPrimaryEmail(const std::string& email);
    // Posts `api/v3/account/email/verify` (mail type "welcome" or "verify"); completes with
    // nothing, or fails with the reply's error after its popup, or with the transport's error
    // after the request layer's popup.
    FuturePtr sendValidationEmail(const std::string& email, bool welcome = false);

    // The logout every path goes through: loggingOut, `api/v3/account/logout`, loggedOut once
    // that request ends either way; meanwhile the shared credentials are removed and the SDK is
    // reset. A future of the logout request.
    FuturePtr logOut(bool didDeleteAccount = false);

    // The Facebook login's error table (each error also sent as a client error); whether it
    // took the error.
    bool handleFacebookLoginError(const Value& error);
    // The SSO paths' handler: logs the failure and removes the shared credentials; never takes
    // the error, so the network handler after it still runs.
    bool handleSSOError(const Value& error);

    // Reads the shared credentials, posts `api/v3/device/init` (always) and stores the accounts
    // of both; a future of getCachedPotentialAccounts() as a list. A failed request fails it
    // and leaves deviceInitComplete pending.
    FuturePtr getPotentialAccounts();
    // Every potential account in the store; newest lastConnectionTime first when sorting.
    std::vector<VonoPotentialAccountPtr> getCachedPotentialAccounts(bool sortByLastConnectionTime = true) const;
    // Creates or updates the account of acctData's `userId` in the store, its signals queued;
    // null without `userId` (SDK-internal).
    VonoPotentialAccountPtr processPotentialAccountData(VonoSdkKey, const Value& acctData);

    // The e-mail address of an account whose SSO login failed; the welcome screen reads it once
    // to prefill its field and clears it.
    std::optional<std::string> currentEmailInput;

    // A login's token or session-start step begins.
    Signal<> loggingIn;
    // The session start has processed the player's own profile.
    Signal<const MyProfileSummaryPtr&> loggedIn;
    // The first step of a logout, before its request.
    Signal<> loggingOut;
    // The logout request completed or failed; true when the account was deleted.
    Signal<bool> loggedOut;

private:
    // The token step unless a token is held (or for a sign-up), then the session start step.
    FuturePtr runLoginPipeline(Value data, const std::string& loginMethod, bool isSignup);
    // The session start step: its fields added to data, then the cached login or sign-up call.
    FuturePtr startSession(Value data, const std::string& loginMethod, bool isSignup);
    // The login analytics of one session start.
    void trackLogin(const std::string& loginMethod, const FuturePtr& operation);
    // The device's Facebook sign-in dialog.
    FuturePtr facebookSignIn();
    // Writes the shared credentials record of the own profile, when there is a bridge.
    void writeSharedCredentials();
    bool handleEmailLoginError(const Value& error, const std::string& email);
    // The e-mail linking table: whether it took the error.
    bool handleEmailLinkingError(const Value& error);
    // The Facebook linking outcome through the two-account check.
    FuturePtr checkTwoAccounts(const FuturePtr& outcome);
    // Logs out, then signs in and logs in with Facebook.
    FuturePtr switchToFacebookAccount();
    // The step of the Facebook sign-up after the sign-in and the age-and-gender popup.
    FuturePtr signupWithFacebookSession();
    // The sign-up's session start followed by the pending-e-mail fetch; the start's outcome.
    FuturePtr withPendingEmails(const FuturePtr& session);
    void trackRegistrationCompletion(const std::string& method);
    // The account from the shared credentials text (the device-init fields filled from it).
    void readSharedCredentials(const std::string& text, Value& fields);
    void postDeviceInit(const Value& fields, const TriggerFuturePtr& result);

    // Owns the auto-login listener and the callbacks of requests under way.
    Lifetime _lifetime;
};

}  // namespace qx
