#pragma once

#include <functional>
#include <vector>

#include "core/value/Either.h"
#include "core/value/Value.h"

namespace qx {

// The base of the feature controllers: the shared handling of the app-wide error codes of a
// failed server or SDK call (popups with translated texts, a logout, a return home). An error
// handler takes the error value (a code text or a ServerError, compared by its text form) and
// answers whether it recognised the error and acted on it; none throws or fails a future.
class AbstractController {
public:
    using ErrorHandler = std::function<bool(const Value& error)>;

    AbstractController() = default;
    virtual ~AbstractController() = default;

    // "DeprecatedVersion": the session's unsupported-version handling. "DEPRECATED_API_VERSION"
    // and "SERVER_ERROR": their error popups, then the home screen. "NOT_CONNECTED_ERROR": the
    // no-network popup. "AUTHENTICATION_FAILED" (or the server's "AuthenticationFailed"): its
    // error popup, and once it is closed the session's logout ("Logging out after auth error
    // in  " and this controller's class name).
    virtual bool handleGenericError(const Value& error);

protected:
    // A failure becomes a success with null; a success is returned unchanged.
    virtual Either ignoreErrors(const Either& result);
    // handleGenericError, then each handler in order, up to the first that recognises error.
    virtual bool handleError(const std::vector<ErrorHandler>& handlers, const Value& error);
    // The username validation codes: their popups, or only the loading screen removed.
    virtual bool handleUsernameValidationError(const Value& error);
    // "INVALID_EMAIL": the loading screen removed.
    virtual bool handleEmailValidationError(const Value& error);
    // The text "2032" itself (a stream error): logout, then the sign-up screen and the
    // server-error popup.
    virtual bool handleNetworkIssue(const Value& error);

    // The error popup of two translation keys; onClose runs when it is dismissed.
    void showErrorPopup(const std::string& titleKey, const std::string& messageKey, std::function<void()> onClose = {});
};

}  // namespace qx
