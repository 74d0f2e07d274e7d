// The authentication controller's sign-up: new accounts through Facebook or an e-mail address.

#include "server/MobileAuthController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/experiments/ExperimentUtil.h"
#include "core/sdk/Vono.h"
#include "core/util/Translations.h"
#include "server/IGameHost.h"
#include "server/MobileAuthControllerHelpers.h"
#include "server/SessionController.h"
#include "tracking/DurationTracker.h"

namespace qx {

namespace {

using namespace auth_helpers;

constexpr const char* NEW_USER_LOADING_SCREEN = "NewUserLoadingScreen";

// A sign-up failure that showed nothing: the new-user sequence has no way on, so the player is
// told and, once the popup closes, taken back to the screen before it.
bool leaveFailedSignup(const Value&) {
    // Without a host no popup can be shown, so the failure is reported as not handled. The host is
    // looked up again when the popup closes, since it may have gone by then.
    IGameHost* h = host();
    if (!h) return false;
    h->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"), Translations::getText("SERVER_ERROR_POPUP_BODY"), [] {
        if (IGameHost* now = host()) now->showPreviousScreen();
    });
    return true;
}

}  // namespace

// Calls itself again after each missing step, so every pass tests the conditions afresh. A player
// without a Facebook session who also has to see the age and gender popup goes through three
// passes: the first signs in, the second shows the popup, the third reaches
// signupWithFacebookSession. The loading screen and startup tracking are started again on each
// pass.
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
        // chainResult goes on however the popup ended. The next pass checks acceptance again, so a
        // popup that closed without it is shown once more.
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
    // The login is handed over as a callback, and the access token is read only when that callback
    // runs. Without a token the pipeline still runs, with data that has no \"fbToken\" key.
    FuturePtr session = SessionController::instance().loginAndGetFullUser([this, guard] {
        if (guard.expired()) return Future::failed(Value("sign-up abandoned"));
        Value data = Value::object();
        if (auto fb = facebook())
            if (std::optional<std::string> token = fb->getAccessToken()) data.set("fbToken", *token);
        return runLoginPipeline(data, LOGIN_METHOD_FACEBOOK, true);
    });
    FuturePtr path = withPendingEmails(session);
    path->onResult([] { removeLoadingScreen(); });
    // leaveFailedSignup stands last because it takes any error as long as there is a host; placed
    // earlier, it would hide the more specific network message.
    path->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleNetworkIssue(e); }, leaveFailedSignup}, error);
    });
    path->onSuccess([this, guard] {
        if (!guard.expired()) trackRegistrationCompletion("new_facebook");
    });
    return path;
}

// The address is validated before startup tracking and the session begin, so a rejected address
// starts neither. Its error still reaches the handlers below, where the specific ones come before
// the general leaveFailedSignup.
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
    // Attached to the path that includes the pending e-mail fetch, so the registration is tracked
    // only after that fetch has ended, whether it succeeded or not.
    path->onSuccess([this, guard] {
        if (!guard.expired()) trackRegistrationCompletion("new_email");
    });
    return path;
}

// Yields the session's own reply, not the fetched e-mails, so callers see the same value as
// without the fetch. A failed session skips the fetch and keeps its error.
FuturePtr MobileAuthController::withPendingEmails(const FuturePtr& session) {
    // The fetch completes the SDK's initialize future; its own failure does not undo the sign-up.
    return session->chain([](const Value& reply) {
        return Vono::fetchPendingEmails()->mapResult([reply] { return Either(Right(reply)); });
    });
}

}  // namespace qx
