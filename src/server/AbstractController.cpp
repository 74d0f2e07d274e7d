/*
 * Turns the error values of failed calls into a translated popup, a logout, a return to the main
 * screen or a removed loading screen. handleError tries the app-wide handling first and then the
 * caller's handlers, stopping at the first that answers true. True means that the error was
 * recognised, even when no host was installed to show anything.
 */
#include "server/AbstractController.h"

#include "core/sdk/VonoSdkErrors.h"
#include "core/sdk/VonoSdkFeedback.h"
#include "core/util/Translations.h"
#include "core/value/ClassName.h"
#include "server/Errors.h"
#include "server/IGameHost.h"
#include "server/ServerError.h"
#include "server/SessionController.h"

namespace qx {

void AbstractController::showErrorPopup(const std::string& titleKey, const std::string& messageKey,
                                        std::function<void()> onClose) {
    // Without a host, onClose is dropped and not run, so nothing that must happen may depend on
    // it.
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText(titleKey), Translations::getText(messageKey), std::move(onClose));
}

Either AbstractController::ignoreErrors(const Either& result) { return result.isLeft() ? Right(Value()) : result; }

bool AbstractController::handleError(const std::vector<ErrorHandler>& handlers, const Value& error) {
    // The app-wide codes come first, so a caller's handler cannot override them unless
    // handleGenericError itself is overridden.
    if (handleGenericError(error)) return true;
    for (const ErrorHandler& handler : handlers)
        if (handler && handler(error)) return true;
    return false;
}

bool AbstractController::handleGenericError(const Value& error) {
    const std::string text = ServerError::textOf(error);
    if (text == Errors::DEPRECATED_VERSION) {
        SessionController::instance().onDeprecatedVersionDetected();
        return true;
    }
    auto showMainScreen = [] {
        if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    };
    if (text == VonoSdkErrors::DEPRECATED_API_VERSION) {
        showErrorPopup("UNSUPPORTED_VERSION_POPUP_TITLE", "UNSUPPORTED_VERSION_POPUP_BODY", showMainScreen);
        return true;
    }
    if (text == VonoSdkErrors::NOT_CONNECTED) {
        if (IGameHost* host = IGameHost::installed()) host->showNoInternetConnectionPopup();
        return true;
    }
    if (VonoSdkErrors::isAuthenticationFailure(text)) {
        // The text is built now and captured by value. The popup may be closed long after this
        // call, and its callback then needs nothing from this controller.
        const std::string reason = "Logging out after auth error in  " + ClassName::shortName(*this);
        showErrorPopup("AUTHENTICATION_ERROR_POPUP_TITLE", "AUTHENTICATION_ERROR_POPUP_BODY",
                       [reason] { SessionController::instance().logout(reason); });
        return true;
    }
    if (text == VonoSdkErrors::SERVER_ERROR) {
        showErrorPopup("SERVER_ERROR_POPUP_TITLE", "SERVER_ERROR_POPUP_BODY", showMainScreen);
        return true;
    }
    return false;
}

bool AbstractController::handleUsernameValidationError(const Value& error) {
    const std::string text = ServerError::textOf(error);
    if (text == VonoSdkFeedback::USERNAME_TOO_SHORT_ERROR || text == VonoSdkFeedback::USERNAME_TOO_LONG_ERROR) {
        showErrorPopup("USERNAME_INVALID_POPUP_TITLE", "USERNAME_INVALID_LENGTH_ERROR");
        return true;
    }
    if (text == VonoSdkFeedback::USERNAME_FIRST_CHARACTER_ERROR) {
        showErrorPopup("USERNAME_INVALID_POPUP_TITLE", "USERNAME_LEADING_LETTER_ERROR");
        return true;
    }
    if (text == VonoSdkFeedback::USERNAME_DEFAULT_FORMAT_ERROR) {
        showErrorPopup("USERNAME_INVALID_POPUP_TITLE", "USERNAME_INVALID_CHARACTERS_ERROR");
        return true;
    }
    // These two codes count as handled without a popup; only the loading screen goes away.
    if (text == VonoSdkFeedback::ALREADY_TAKEN || text == VonoSdkFeedback::USERNAME_VONO__RESERVED_ERROR) {
        if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
        return true;
    }
    return false;
}

bool AbstractController::handleEmailValidationError(const Value& error) {
    if (ServerError::textOf(error) != VonoSdkErrors::INVALID_EMAIL) return false;
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    return true;
}

bool AbstractController::handleNetworkIssue(const Value& error) {
    // Unlike the other handlers, this one compares the raw text value, so a ServerError whose text
    // form is "2032" does not match.
    if (!error.isText() || error.text() != "2032") return false;
    IGameHost* host = IGameHost::installed();
    if (!host) return true;
    FuturePtr logout = host->logout(std::string("Logging out in handleNetworkIssue"));
    if (logout) {
        // The screens follow only a successful logout. The host is fetched again inside the
        // callback because the installed one may have changed or gone by then.
        logout->onSuccess([] {
            IGameHost* h = IGameHost::installed();
            if (!h) return;
            h->showSignupScreen();
            h->showServerErrorPopup("");
        });
    }
    return true;
}

}  // namespace qx
