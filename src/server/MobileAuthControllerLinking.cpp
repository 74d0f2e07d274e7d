// The authentication controller's account linking: a Facebook account paired with the player's, and
// e-mail addresses paired, swapped and sent their validation e-mail.

#include "server/MobileAuthController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkErrors.h"
#include "core/util/TextUtil.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "server/AccountService.h"
#include "server/IGameHost.h"
#include "server/MobileAuthControllerHelpers.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionController.h"

namespace qx {

namespace {

using namespace auth_helpers;

constexpr const char* CONFIRM_EMAIL_POPUP = "ConfirmEmailPopUp";

}  // namespace

// Starts with the Facebook pairing and, once that succeeds, signs the session in again to load the
// full user, so a success here means both steps passed. A missing account service is turned into a
// failed future, which takes the same path as a refused pairing. The caller gets the future from
// checkTwoAccounts, not the raw outcome, so an account conflict can still end in success after the
// player answers its popup.
FuturePtr MobileAuthController::pairWithFacebook() {
    if (IGameHost* h = host()) h->showLoadingScreen();
    const Guard guard = _lifetime.guard();
    AccountService* account = Vono::accountService();
    FuturePtr linked = account ? account->pairFacebook() : Future::failed(Value(VonoSdkErrors::FACEBOOK_ERROR));
    FuturePtr outcome = linked->chain([guard] {
        // The callbacks can run after the controller is gone. The guard is tested before the next
        // request starts, and the chain ends in a failure instead.
        if (guard.expired()) return Future::failed(Value("linking abandoned"));
        return SessionController::instance().authenticateAndGetFullUser();
    });
    // Needs no guard, because the helper looks the host up itself and touches nothing of the
    // controller. The loading screen thus goes away even when the controller no longer exists.
    outcome->onResult([] { removeLoadingScreen(); });
    outcome->onError([this, guard](const Value& error) {
        if (guard.expired()) return;
        handleError({[this](const Value& e) { return handleFacebookLoginError(e); }}, error);
    });
    return checkTwoAccounts(outcome);
}

// Passes the outcome through unchanged unless it failed with one of the two conflict texts while
// the controller and a host still exist. In that case the returned future stays open until the
// player picks a button: yes settles it with the result of switching accounts, no fails it. Every
// failure is logged first, conflict or not.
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
                // Declining drops the Facebook session, so the device does not stay signed in to
                // an account that belongs to another player. The future then fails without a
                // value, unlike the other failures here, which carry an error.
                if (auto fb = facebook()) fb->logout();
                result->fail();
                if (IGameHost* now = host()) now->showPreviousScreen();
            },
            Translations::getText("YES_BTN"), Translations::getText("NO_BTN"), BROKEN_RECORD);
    });
    return result;
}

// Logs the current player out, signs in to Facebook, then logs in with that session; each step
// starts only if the one before it succeeded.
FuturePtr MobileAuthController::switchToFacebookAccount() {
    const Guard guard = _lifetime.guard();
    // chainResult, unlike chain, also runs after a failed logout, which is needed to take the
    // loading screen down in both cases. The logout's own error is then handed on, and no Facebook
    // sign-in is attempted.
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
    // Runs as soon as the logout has been started, without waiting for its result. The profile
    // service and the host are therefore told of the logout even if the request later fails.
    ProfileService::instance().onLogOut();
    if (IGameHost* h = host()) h->purgeDataOnLogout();
    return path;
}

// --- E-mail linking

FuturePtr MobileAuthController::pairEmail(const std::string& email, bool showPopupOnSuccess) {
    // The loading screen is up twice: during validation, then again from the player's confirmation
    // until the validation e-mail has been dealt with. It is down in between so that the
    // confirmation popup can be used.
    if (IGameHost* h = host()) h->showLoadingScreen();
    std::optional<std::string> replace;
    if (VonoReminderPtr pending = SessionController::instance().getLastPendingEmail())
        // Re-linking the pending address itself must not unlink it afterwards.
        if (!TextUtil::isEquivalentEmail(pending->content(), email)) replace = pending->content();
    const Guard guard = _lifetime.guard();
    // Shared between two callbacks: the confirmation step sets it and the final handler reads it.
    // It tells a player who said no from a real failure, since both arrive as a failed future.
    auto declined = std::make_shared<bool>(false);
    FuturePtr checked = validateEmail(email, true);
    checked->onResult([] { removeLoadingScreen(); });
    FuturePtr confirmed = checked->chain([email, declined] {
        IGameHost* h = host();
        FuturePtr answer = h ? h->showPopUpWithFuture(CONFIRM_EMAIL_POPUP, {Value(email)}) : Future::failed();
        // Either answer is replaced by the address itself. A missing host counts as a refusal too,
        // because its failed future passes through here, so the attempt then ends without an error
        // popup.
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
                // An address already paired with this account counts as success, so asking again
                // still sends the validation e-mail. Other errors skip that step and go to the
                // final handler.
                if (either.isLeft() && ServerError::textOf(either.getLeft()) == VonoSdkErrors::ALREADY_LINKED)
                    return Either(Right(Value()));
                return either;
            })
            ->chain([this, guard, email] {
                if (guard.expired()) return Future::failed(Value("linking abandoned"));
                return sendValidationEmail(email);
            });
    });
    // Covers a failure from any stage, including the first validation, which is why both
    // validation and linking handlers are offered. A refusal returns early: the loading screen is
    // already down and there is nothing to report.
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

// Returns true only for the two errors it has a popup for; false means nothing was shown.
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

// The first entry of the profile's e-mail list is taken as the primary one. Fails without a value,
// before anything is shown or sent, when there is no profile, no current address, an invalid new
// one, or one equivalent to the current primary.
FuturePtr MobileAuthController::swapPrimaryEmail(const std::string& email) {
    MyProfileSummaryPtr me = ProfileService::me();
    if (!me || me->emails().empty() || !isValidEmailAddress(email)) return Future::failed();
    const std::string oldPrimary = me->emails().front();
    if (TextUtil::isEquivalentEmail(oldPrimary, email)) return Future::failed();
    AccountService* account = Vono::accountService();
    if (!account) return Future::failed();
    if (IGameHost* h = host()) h->showLoadingScreen();
    const Guard guard = _lifetime.guard();
    // The new address is made primary before the old one is unpaired, so a failed selection leaves
    // the old address in place. If only the unpairing fails, the returned future fails although
    // the new primary has already been accepted.
    FuturePtr path = account->selectMainEmail(email)->chain([guard, oldPrimary] {
        // The service is looked up again, because the pointer checked earlier may no longer hold
        // by the time the reply arrives.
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
            // Stays null for success. A reply that cannot be parsed gets the general sending
            // error, while an object with an \"error\" key supplies its own. A parsed reply
            // without that key, or with a null under it, completes the future.
            Value error;
            Either parsed = Json::parse(event ? event->target.data : std::string());
            if (parsed.isLeft())
                error = Value(VonoSdkErrors::VERIFICATION_SENDING_FAILED);
            else if (parsed.getRight().isObject() && parsed.getRight().has("error"))
                error = parsed.getRight().get("error");
            if (error.isNull()) return result->complete();
            // The popup is shown only if the generic handler did not take the error; the future
            // fails with that error either way.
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

}  // namespace qx
