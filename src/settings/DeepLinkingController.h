#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/DeepLink.h"
#include "server/DeepLinkLogIn.h"
#include "server/IDeepLinkingController.h"

namespace qx {

// Takes every link that should lead somewhere in the app: strips the app's own prefixes, runs
// the links the app handles itself (local links) once they may run, and keeps any other link as
// the pending remote link, which the next session call sends as `fromLink`. Installed for
// server code while it lives.
class DeepLinkingController final : public IDeepLinkingController {
public:
    // Makes one local link.
    using LinkFactory = std::function<std::unique_ptr<DeepLink>()>;
    // When a local link that may run is allowed to start (the intro done, and for links other
    // than the auto-login link the home screen shown): a future, null for at once.
    using RunGate = std::function<FuturePtr(const DeepLink& link)>;

    // The longest link taken; longer ones are refused.
    static constexpr std::size_t MAX_LINK_LENGTH = 2048;

    // The controller of this build, with the local link kinds [DeepLinkLogIn] and the app's run
    // gate (appRunGate).
    static std::unique_ptr<DeepLinkingController> create();
    // The intro done (on success or failure) for the auto-login link; for the others the intro
    // done and the home screen shown since log-in, both successfully. At once without a game.
    static FuturePtr appRunGate(const DeepLink& link);
    // One local link of each kind, in order.
    explicit DeepLinkingController(const std::vector<LinkFactory>& localLinkTypes);
    ~DeepLinkingController() override;
    DeepLinkingController(const DeepLinkingController&) = delete;
    DeepLinkingController& operator=(const DeepLinkingController&) = delete;

    // (token, user id or none): the auto-login link asks for a login.
    static Signal<const std::string&, const std::optional<std::string>&>& LOG_IN_DISPATCHED() {
        return DeepLinkLogIn::LOG_IN_DISPATCHED();
    }

    // Takes a link (none counts as empty). A repeat of the pending remote link or of the
    // pending local link's path is ignored. The prefix is stripped; the first local link that
    // matches is loaded and becomes the pending local link (and is tried at once); otherwise
    // the whole given link becomes the pending remote link. A link longer than MAX_LINK_LENGTH
    // or holding control characters is refused.
    void setPath(const std::optional<std::string>& link) override;
    // The given path of the local link waiting to run; none when none waits.
    const std::optional<std::string>& pendingLocalLinkPath() const override { return _pendingLocalLinkPath; }
    // The link with the first match of the app's prefixes removed, and a leading "//" made "/".
    static std::string stripPrefix(const std::string& link);

    std::optional<std::string> consumePendingRemoteLink() override;
    // Runs the pending local link when it may run now (after the run gate); it then no longer
    // waits. Nothing when it may not run: it stays pending.
    void tryConsumePendingLocalLink() override;
    void setRunGate(RunGate gate) { _runGate = std::move(gate); }

    // A tapped notification's payload: its `path`, or a link made from its `type` and sender
    // (`quavixId`, else `fromUserId`), is set as the path. Returns the app-open path to report,
    // none without one. A payload that is no object gives none; a `path` or `type` that is no
    // text, a `type` of other characters than letters, digits, ".", "_" and "-", or a sender
    // that is neither a whole number nor a text of letters, digits, "_" and "-" counts as absent.
    std::optional<std::string> ingestPushNotifArgument(const Value& payload) override;

private:
    // Stops a running game back to home, then runs the link.
    void run(DeepLink& link);

    std::vector<std::unique_ptr<DeepLink>> _localLinks;
    DeepLink* _pendingLocalLink = nullptr;
    std::optional<std::string> _pendingLocalLinkPath;
    std::optional<std::string> _pendingRemoteLink;
    RunGate _runGate;
    Lifetime _lifetime;
};

}  // namespace qx
