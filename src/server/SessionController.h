#pragma once

#include <optional>
#include <string>

#include "core/async/Future.h"
#include "server/AbstractController.h"

namespace qx {

class IStartupLoader;

// The session: its auth token, its logout and the handling of an unsupported client version.
class SessionController : public AbstractController {
public:
    SessionController() = default;
    ~SessionController() override = default;

    // The app's session controller, created on first use.
    static SessionController& instance();
    // Drops it (tests).
    static void resetInstance();

    // The own profile's auth token when it has one; otherwise, once the game object exists,
    // the player's server token; otherwise none.
    virtual std::optional<std::string> getServerToken() const;
    // The app-wide logout, with the reason reported as a client error when one is given. A
    // failed future while there is no game object.
    virtual FuturePtr logout(const std::optional<std::string>& errorToLog = std::nullopt);
    // The unsupported client version: logout, then the update popup whose closing sends the
    // player to the store. Nothing while it is under way.
    virtual void onDeprecatedVersionDetected();
    // Opens the app's store page and ends the unsupported-version handling.
    virtual void goToAppStore();

    // Registers the start-up loader whose early replies the session uses (not owned; it lives
    // for the process).
    void setStartupLoader(IStartupLoader* loader) { _startupLoader = loader; }
    // The start-up loader's early experiment reply: fails when the reply is none, and at once
    // when no loader is registered or its experiment request is used up.
    FuturePtr fetchExperimentDataFromPreloader();

    // Whether the unsupported-version handling is under way.
    bool deprecatedShown() const { return _deprecatedShown; }

    // Set once the player's own profile has been processed and saved in this session.
    bool processedUserData = false;

private:
    bool _deprecatedShown = false;
    IStartupLoader* _startupLoader = nullptr;
};

}  // namespace qx
