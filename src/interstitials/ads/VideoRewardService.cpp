/*
 * Decides whether the free-ticket video can be offered and runs a play through to the ticket
 * claim. The state is worked out on demand from the server's wait time, the network, the player's
 * status and the video's fill, at most once per COMPUTE_STATE_INTERVAL, and listeners hear of
 * changes only. A play goes through an optional first-time popup, the video and then the server
 * claim, each step chained on the future of the one before. Callbacks hold a guard on _lifetime,
 * since the service may be gone when they run.
 */
#include "interstitials/ads/VideoRewardService.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/native/INetworkInfo.h"
#include "core/native/NativeServiceRegistry.h"
#include "server/IGameHost.h"
#include "server/MobileAuthController.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "server/UserStatusService.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

VideoRewardService::VideoRewardService(std::shared_ptr<IVideoRewardManager> videoAdNetwork)
    : _videoAdNetwork(std::move(videoAdNetwork)) {
    // After a logout the service counts as uninitialized until updateFromServer runs again, and
    // the new-player check is asked afresh for the next user.
    MobileAuthController::instance().loggedOut.add([this](bool) {
        _initialized = false;
        _isNewToParty = true;
        computeState();
        _refreshStateTimer.cancel();
    }, _lifetime);
}

VideoRewardService::~VideoRewardService() = default;

// Wall-clock seconds, the unit of _nextVideoAvailableTime; the throttle in computeState runs on
// the loop's milliseconds instead.
double VideoRewardService::now() const { return Loop::current().epochMs() / 1000.0; }

void VideoRewardService::loadRewardVideo() {
    if (_videoAdNetwork) _videoAdNetwork->loadRewardVideo();
}

// Turns the server's relative wait into a point in time, so the countdown needs no further
// updates.
void VideoRewardService::updateFromServer(const Value& data) {
    _intervalBetweenVideoAds = data["intervalBetweenVideoAds"].toNumber(_intervalBetweenVideoAds);
    const double candidate = now() + data["timeToNextVideoAd"].toNumber(0);
    // The time only moves later. With now at 1000 and the next video at 1300, a reply of 200 gives
    // 1200 and is ignored; a reply of 400 moves it to 1400.
    if (candidate > _nextVideoAvailableTime) _nextVideoAvailableTime = candidate;
    Logger::info("VideoRewardService", "time to next video ad: " + data["timeToNextVideoAd"].toText());
    _initialized = true;
    computeState();
}

// The first matching check names the state, so the order matters: a running wait is reported
// before missing fill, and the countdown shows even when no video is loaded.
void VideoRewardService::computeState() const {
    const std::int64_t clock = Loop::current().now();
    // Calls closer together than the interval keep the last state, which can therefore be up to
    // two seconds old. A call exactly 2000 ms after the last one passes, so the refresh timer's
    // own ticks are not swallowed.
    if (_lastComputeStateTime >= 0 && clock - _lastComputeStateTime < COMPUTE_STATE_INTERVAL) return;
    _lastComputeStateTime = clock;
    if (!_initialized) return setState(NOT_INITIALIZED);
    auto registry = NativeServiceRegistry::instance();
    const auto network = registry ? registry->networkInfo() : nullptr;
    // Without a registry or network info the device is taken to be connected.
    if (network && !network->isConnected()) return setState(NO_VIDEO_AVAILABLE);
    // Asked again only while the answer is yes; once it is no, it holds until logout.
    if (_isNewToParty) _isNewToParty = UserStatusService::isNewToParty();
    if (_isNewToParty) return setState(NO_VIDEO_AVAILABLE);
    if (now() < _nextVideoAvailableTime) return setState(WAITING_FOR_TIMER);
    if (!_videoAdNetwork || !_videoAdNetwork->hasFill()) return setState(NO_VIDEO_AVAILABLE);
    setState(VIDEO_AVAILABLE);
}

// NO_VIDEO_AVAILABLE is the one state that polls, because this class gets no signal when the
// network or the fill comes back. Any other state stops the timer.
void VideoRewardService::setState(const std::string& state) const {
    if (state == _currentState) return;
    // Stored before the dispatch, so a listener that reads state() sees the new value.
    _currentState = state;
    if (state == NO_VIDEO_AVAILABLE) {
        if (!_refreshStateTimer.active())
            _refreshStateTimer = Loop::current().setInterval(COMPUTE_STATE_INTERVAL, [this] { computeState(); });
    } else {
        _refreshStateTimer.cancel();
    }
    const_cast<VideoRewardService*>(this)->onStateChanged().dispatch();
}

std::string VideoRewardService::state() const {
    computeState();
    return _currentState;
}

double VideoRewardService::getSecondsLeftBeforeAvailable() {
    computeState();
    if (_currentState != WAITING_FOR_TIMER) return 0;
    // The state may be slightly older than the clock, so the wait can already be over; the floor
    // keeps the result from going negative.
    return std::max(0.0, _nextVideoAvailableTime - now());
}

// The share of the wait already passed: with an interval of 300 and 75 seconds left it is 0.75.
// The call for the seconds left also refreshes _currentState, so it has to come first.
double VideoRewardService::waitingProgress() const {
    const double left = const_cast<VideoRewardService*>(this)->getSecondsLeftBeforeAvailable();
    if (_currentState == VIDEO_AVAILABLE) return 1;
    // No interval from the server: no share of a wait to show.
    if (_currentState != WAITING_FOR_TIMER || !(_intervalBetweenVideoAds > 0)) return 0;
    // The time left can exceed the interval, which would give a negative share without the clamp.
    return std::clamp(1 - left / _intervalBetweenVideoAds, 0.0, 1.0);
}

bool VideoRewardService::hasFill() { return _videoAdNetwork && _videoAdNetwork->hasFill(); }

bool VideoRewardService::canPlayAd() {
    if (UserStatusService::isNewToParty(5)) return false;
    computeState();
    return _currentState == VIDEO_AVAILABLE;
}

FuturePtr VideoRewardService::playVideo(bool showFirstTimePopup) {
    // A play while one runs joins it: one video, one claim.
    if (_playing && !_playing->isComplete()) return _playing;
    // canPlayAd may answer from a state up to two seconds old, so the fill is asked for directly
    // as well.
    if (!canPlayAd() || !hasFill()) return Future::failed();
    const auto& user = SessionProxy::instance().currentUser();
    FuturePtr result;
    if (showFirstTimePopup && user && !user->hasFlag(VIDEO_AD_BUTTON_HIT_FLAG)) {
        // Set before the popup opens, so a later play by this user goes straight to the video.
        UserFlagsController::instance().setFlag(VIDEO_AD_BUTTON_HIT_FLAG);
        auto* manager = ScreenManager::installedManager();
        FuturePtr explained = manager ? manager->showFirstTimeVideoAdPopUp() : Future::completed();
        auto out = std::make_shared<TriggerFuture>();
        const Guard alive = _lifetime.guard();
        // The popup's outcome is not looked at: the video follows however it was closed.
        explained->onResult([this, alive, out] {
            if (alive.expired()) return out->fail();
            out->bind(playAndClaim());
        });
        result = out;
    } else {
        result = playAndClaim();
    }
    const Guard alive = _lifetime.guard();
    result->onResult([this, alive] {
        // The frame rate is restored even if the service is gone by then; only the state needs the
        // guard.
        UIUtils::resetToDefaultFrameRate();
        if (!alive.expired()) computeState();
    });
    // Kept only while unfinished, for later calls to join.
    if (!result->isComplete()) _playing = result;
    return result;
}

// The ticket is claimed only after the video's future succeeds; a failed video passes its error on
// and no request is sent.
FuturePtr VideoRewardService::playAndClaim() {
    if (!_videoAdNetwork) return Future::failed();
    auto out = std::make_shared<TriggerFuture>();
    const Guard alive = _lifetime.guard();
    _videoAdNetwork->playVideo()->onResult([this, alive, out](const Either& played) {
        if (played.isLeft()) return out->completeEither(played);
        if (alive.expired()) return out->fail();
        out->bind(claimTicket());
    });
    return out;
}

// Session refresh on focus is held off while the claim runs. The reply turns it on again for
// success and refusal alike, outside the guard, so the pair stays balanced if the service is
// destroyed meanwhile.
FuturePtr VideoRewardService::claimTicket() {
    SessionController::instance().disableSessionRefreshOnFocusIn();
    auto out = std::make_shared<TriggerFuture>();
    const Guard alive = _lifetime.guard();
    QXVonoServerRequest::call(CLAIM_PATH, Value::object({{"shouldConfirm", Value(false)}}))
        ->onResult([this, alive, out](const Either& reply) {
            if (reply.isRight()) {
                if (!alive.expired()) onTicketAwardedSuccess(reply.getRight());
            } else if (auto* host = IGameHost::installed()) {
                // The code is for the log, not for the player.
                Logger::warn("VideoRewardService", "ticket award refused: " + ServerError::textOf(reply.getLeft()));
                host->showServerErrorPopup("");
            }
            SessionController::instance().enableSessionRefreshOnFocusIn();
            // Last, so whoever waits on the play finds the tickets updated and the session refresh
            // back on.
            out->completeEither(reply);
        });
    return out;
}

// A reply without tickets leaves the player's count alone but still shows the popup. The play does
// not wait for that popup to close.
void VideoRewardService::onTicketAwardedSuccess(const Value& ticketData) {
    if (ticketData.isObject() && ticketData.has("tickets"))
        if (const auto& user = SessionProxy::instance().currentUser()) user->updateTickets(ticketData["tickets"]);
    auto* manager = ScreenManager::installedManager();
    if (!manager) return;
    const Guard alive = _lifetime.guard();
    manager->showGotFreeTicketPopUp()->onResult([this, alive] {
        if (!alive.expired()) computeState();
    });
}

}  // namespace qx
