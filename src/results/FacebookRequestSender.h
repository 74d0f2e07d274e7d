#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "tracking/DurationLog.h"

namespace qx {

class CancelPopup;
class FacebookFriend;
class PvPStatus;
class QuizPresenter;

// The social request after a first turn: a challenge request to an opponent who is a Facebook
// friend, or an invitation to a friend who does not play yet, when the challenge was last
// updated more than 14 days ago. Its future succeeds once with the data of the
// "facebookRequestSent" event to pass on (none, or {requestId, friend}), or fails once, without
// an error value, when the player confirmed the cancellation.
class FacebookRequestSender {
public:
    // A request is due only after more than this since the challenge's last update.
    static constexpr double DUE_AFTER_MS = 14.0 * 86'400'000;
    // How long a send to the opponent's own Facebook id waits for the dialog.
    static constexpr TimeMs TIMEOUT_MS = 10'000;
    // On Android a challenge that is not the first sends nothing and only waits this long.
    static constexpr TimeMs ANDROID_TIMEOUT_MS = 1'000;

    FacebookRequestSender(std::shared_ptr<PvPStatus> pvpStatus, std::shared_ptr<QuizPresenter> quizPresenter,
                          std::weak_ptr<DisplayObjectContainer> popupContainer);
    ~FacebookRequestSender();
    FacebookRequestSender(const FacebookRequestSender&) = delete;
    FacebookRequestSender& operator=(const FacebookRequestSender&) = delete;

    // The outcome; settles once.
    const TriggerFuturePtr& future() const { return _future; }
    // Decides and, when a request is due, sends it; answers at once when none is due. Once.
    void start();
    // Completes the duration log with success, once, when a request started one.
    void completeDurationLog();

    // The confirmation popup while it is shown; null otherwise.
    const std::shared_ptr<CancelPopup>& confirmationPopup() const { return _popup; }

private:
    void send(std::optional<std::string> opponentFacebookId, std::shared_ptr<FacebookFriend> friendToInvite,
              const std::string& fullName = {}, bool isFirstChallenge = false);
    void inviteFriend(std::shared_ptr<FacebookFriend> friendToInvite);
    void onAnswer(std::uint64_t send, const Value& data, bool isTimeout);
    void showConfirmationPopup();
    void confirmCancellation();

    std::shared_ptr<PvPStatus> _pvpStatus;
    std::shared_ptr<QuizPresenter> _presenter;
    std::weak_ptr<DisplayObjectContainer> _popupContainer;
    TriggerFuturePtr _future = std::make_shared<TriggerFuture>();
    DurationLogPtr _durationLog;
    std::optional<std::string> _opponentFacebookId;
    std::shared_ptr<FacebookFriend> _friendToInvite;
    Timer _timeout;
    // The number of the current send; an answer to an older one is ignored.
    std::uint64_t _send = 0;
    bool _answered = false;
    bool _started = false;
    std::shared_ptr<CancelPopup> _popup;
    Lifetime _lifetime;
};

}  // namespace qx
