/*
 * Decides once whether a Facebook request is due, sends it and settles a single future with the
 * outcome. start checks the conditions and calls send, which invites a known friend, challenges
 * the opponent's id, or looks up an invitable friend by name. Request callbacks and the time-out
 * meet in onAnswer, which accepts one answer for the latest send. A cancelled dialog opens a
 * popup: yes sends again, and any other close fails the future through confirmCancellation.
 */
#include "results/FacebookRequestSender.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TimeUtil.h"
#include "opponents/FacebookFriend.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizStateEvent.h"
#include "server/IShareController.h"
#include "server/SessionController.h"
#include "tracking/DurationTracker.h"
#include "ui/UIUtils.h"
#include "ui/popups/CancelPopup.h"

namespace qx {

namespace {

constexpr const char* CALLBACK_LOG = "Facebook invite callback";

// An empty id becomes a missing one, so later code need only test whether a value is present.
std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

// The dialog was cancelled: a params text holding "cancel" after its first character, or a
// true cancel value.
bool isCancelled(const Value& data) {
    if (!data.isObject()) return false;
    const Value& params = data.get("params");
    if (params.isText()) {
        const std::size_t at = params.toText().find("cancel");
        // "x=cancel" is found at 2 and counts as cancelled; "cancel=x" is found at 0 and falls
        // through to the cancel value.
        if (at != std::string::npos && at > 0) return true;
    }
    const Value& cancel = data.get("cancel");
    return cancel.isBool() && cancel.toBool();
}

}  // namespace

FacebookRequestSender::FacebookRequestSender(std::shared_ptr<PvPStatus> pvpStatus,
                                             std::shared_ptr<QuizPresenter> quizPresenter,
                                             std::weak_ptr<DisplayObjectContainer> popupContainer)
    : _pvpStatus(std::move(pvpStatus)), _presenter(std::move(quizPresenter)), _popupContainer(std::move(popupContainer)) {}

FacebookRequestSender::~FacebookRequestSender() = default;

void FacebookRequestSender::start() {
    if (_started) return;
    _started = true;

    std::optional<double> sinceUpdateMs;
    // A last update of NaN or 0 means the time is unknown. The elapsed time then stays empty,
    // which makes the request not due.
    if (_pvpStatus && !std::isnan(_pvpStatus->lastUpdate) && _pvpStatus->lastUpdate != 0)
        sinceUpdateMs = std::floor((TimeUtil::serverTime() - _pvpStatus->lastUpdate) * 1000);

    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    const auto& facebook = registry ? registry->facebook() : nullptr;
    const bool due = facebook && facebook->isLogIn() && _pvpStatus && _pvpStatus->nudgeWithFacebook() && _presenter &&
                     !_presenter->hasSentFacebookRequest && sinceUpdateMs && *sinceUpdateMs > DUE_AFTER_MS;
    if (!due) {
        // Completing without a value lets whoever waits on the future go on when nothing is to be
        // sent.
        _future->complete();
        return;
    }

    _durationLog = DurationTracker::instance().startDurationTracking(DurationType::QUIZ_RESULTS_SEND_FACEBOOK_CHALLENGE);
    const std::optional<std::string> opponentFacebookId = nonEmpty(_presenter->opponentFacebookId());
    const std::shared_ptr<FacebookFriend> friendToInvite = _presenter->invitableFriend();
    const bool frictionless = !friendToInvite && opponentFacebookId && facebook->isFrictionlessRecipient(*opponentFacebookId);
    send(opponentFacebookId, friendToInvite, _pvpStatus->getFullOpponentName(), _presenter->getIsFirstChallenge());
    // For a frictionless recipient the wait ends as soon as the request is out. A later answer
    // finds the future complete and changes nothing.
    if (frictionless && !_future->isComplete()) _future->complete();
}

void FacebookRequestSender::completeDurationLog() {
    // The exchange empties the member first, so a second call finds null and does not complete the
    // log again.
    if (auto log = std::exchange(_durationLog, nullptr)) log->completeWithSuccess();
}

void FacebookRequestSender::send(std::optional<std::string> opponentFacebookId,
                                 std::shared_ptr<FacebookFriend> friendToInvite, const std::string& fullName,
                                 bool isFirstChallenge) {
    _opponentFacebookId = std::move(opponentFacebookId);
    _friendToInvite = std::move(friendToInvite);
    // Each send gets a new number that its callbacks carry, so an answer to an earlier send is
    // recognised and dropped.
    const std::uint64_t send = ++_send;
    // Cleared before the request goes out, because its callback may run before
    // sendChallengeRequest returns. The test ahead of the time-out then sees the answer and sets
    // no timer.
    _answered = false;
    TimeMs timeout = TIMEOUT_MS;
    const Guard alive = _lifetime.guard();

    if (_friendToInvite) {
        inviteFriend(_friendToInvite);
    } else if (_opponentFacebookId) {
        if (DeviceUtil::isAndroid() && !isFirstChallenge) {
            // No request is made in this branch; the timer set below is what ends the wait.
            timeout = ANDROID_TIMEOUT_MS;
        } else if (IShareController* share = IShareController::installed()) {
            share->sendChallengeRequest(*_opponentFacebookId, false, [this, alive, send](const Value& data) {
                if (!alive.expired()) onAnswer(send, data, false);
            });
        }
    } else {
        SessionController::instance().getInvitableFacebookFriend(fullName)->onResult([this, alive, send](const Either& result) {
            // The lookup may finish after this object is gone, after a newer send or after the
            // future is settled; each case makes its result void.
            if (alive.expired() || send != _send || _future->isComplete()) return;
            const auto found = result.isRight() ? result.getRight().as<FacebookFriend>() : nullptr;
            if (found)
                inviteFriend(found);
            else
                confirmCancellation();
        });
    }

    // Only a send to the opponent's own id has a time-out; an invitation waits for the dialog.
    if (!_friendToInvite && _opponentFacebookId && send == _send && !_answered)
        _timeout = Loop::current().setTimeout(timeout, [this, alive, send] {
            if (!alive.expired()) onAnswer(send, Value(), true);
        });
}

void FacebookRequestSender::inviteFriend(std::shared_ptr<FacebookFriend> friendToInvite) {
    // Kept for the final result, and so that a retry invites this friend directly instead of
    // repeating the lookup.
    _friendToInvite = std::move(friendToInvite);
    IShareController* share = IShareController::installed();
    if (!share) return;
    // Uses the current number without raising it, because the invitation belongs to the send that
    // led here.
    const std::uint64_t send = _send;
    const Guard alive = _lifetime.guard();
    share->sendChallengeRequest(_friendToInvite->getFacebookId(), true, [this, alive, send](const Value& data) {
        if (!alive.expired()) onAnswer(send, data, false);
    });
}

void FacebookRequestSender::onAnswer(std::uint64_t send, const Value& data, bool isTimeout) {
    // Whichever comes first, callback or time-out, wins; the other is ignored.
    if (send != _send || _answered) return;
    _timeout.cancel();
    _answered = true;
    if (_future->isComplete()) return;
    if (!isTimeout && isCancelled(data)) {
        Logger::warn(CALLBACK_LOG, "Confirm invite popup");
        showConfirmationPopup();
        return;
    }
    Logger::warn(CALLBACK_LOG, isTimeout ? "Go to next screen with timeout" : "Go to next screen from request");
    // Stays an empty value after a time-out or when the answer has no request id, so the result
    // has the same two keys either way.
    Value requestId;
    if (!isTimeout && data.isObject() && data.has("request") && !data.get("request").isNull())
        requestId = data.get("request");
    _future->complete(Value::object({{"requestId", requestId}, {"friend", Value(_friendToInvite)}}));
}

void FacebookRequestSender::showConfirmationPopup() {
    const Guard alive = _lifetime.guard();
    auto onYes = [this, alive] {
        if (alive.expired()) return;
        // Cleared before sending, so that a close reported after yes finds no popup in onNo and is
        // not taken as a refusal.
        _popup.reset();
        // A cancelled request had a friend or an opponent id, and both are stored, so the lookup
        // by name is not needed again.
        send(_opponentFacebookId, _friendToInvite);
    };
    // Any close but yes counts as no.
    auto onNo = [this, alive] {
        if (alive.expired() || !_popup) return;
        _popup.reset();
        confirmCancellation();
    };
    _popup = std::make_shared<CancelPopup>(
        UIUtils::translate("CANCEL_FACEBOOK_REQUEST"),
        UIUtils::translate(_opponentFacebookId ? "CONFIRM_CANCEL_FACEBOOK_REQUEST" : "CONFIRM_DELETE_FACEBOOK_REQUEST"),
        UIUtils::translate("SEND_BTN"), onYes, UIUtils::translate("DELETE_BTN"), onNo);
    const auto container = _popupContainer.lock();
    // With nowhere to show the question, the answer is no and the future fails instead of staying
    // open. onNo acts only while _popup is set, which is why the popup is built before this check.
    if (!container) {
        Logger::warn(CALLBACK_LOG, "no container for the confirmation popup");
        onNo();
        return;
    }
    // The overlay is added first so that the popup lies above it.
    if (const auto& overlay = _popup->overlay()) container->addChild(overlay);
    container->addChild(_popup);
    container->setMouseEnabled(true);
    container->setMouseChildren(true);
}

void FacebookRequestSender::confirmCancellation() {
    // A future that is already settled, as after a frictionless send, leaves the refusal
    // unrecorded.
    if (_future->isComplete()) return;
    // Recorded before the failure, so listeners to the future run with the refusal already noted.
    if (_pvpStatus) _pvpStatus->rememberDontSendInvite();
    _future->fail();
}

}  // namespace qx
