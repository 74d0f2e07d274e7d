#pragma once

#include <memory>
#include <string>

#include "platform/Signal.h"
#include "server/AbstractController.h"
#include "server/MyProfileSummary.h"

namespace qx {

// The single entry through which a player signs in and out, and the four signals through which
// sign-in and sign-out reach the rest of the app.
class MobileAuthController : public AbstractController {
    struct Token {};

public:
    explicit MobileAuthController(Token) {}
    MobileAuthController(const MobileAuthController&) = delete;
    MobileAuthController& operator=(const MobileAuthController&) = delete;

    // The controller, created on first use.
    static MobileAuthController& instance();
    // Drops the controller and its listeners (tests).
    static void resetInstance();

    // The password hash the server expects: SHA-256 of the password's UTF-8 bytes followed by
    // the build's password salt, as 64 lowercase hexadecimal digits.
    static std::string hash(const std::string& password);

    // A login's token or session-start step begins.
    Signal<> loggingIn;
    // The session start has processed the player's own profile.
    Signal<const MyProfileSummaryPtr&> loggedIn;
    // The first step of a logout, before its request.
    Signal<> loggingOut;
    // The logout request completed or failed; true when the account was deleted.
    Signal<bool> loggedOut;
};

}  // namespace qx
