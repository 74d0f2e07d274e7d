/*
 * Keeps a button in step with the video service's state and turns taps into a video or a visit to
 * the ticket shop. Service signals and the app's return to the foreground both lead to
 * updateVideoState(), which picks the frame, the tap listener and whether the charge is followed
 * on each frame. _lastState remembers what was drawn, both to skip repeats and to choose between a
 * jump and an animation. The constructor only subscribes; the first drawing comes from a signal,
 * setEnabled(true) or a direct call.
 */
#include "party/hub/HeaderVideoButtonHelper.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/INativeApplication.h"
#include "core/native/IVideoRewardService.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/Loop.h"
#include "platform/display/MouseEvent.h"
#include "server/IShopController.h"
#include "tracking/IPageTracking.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/RewardedVideoActionType.h"
#include "tracking/RewardedVideoType.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

namespace {

constexpr TimeMs FOREGROUND_CHECK_DELAY_MS = 1000;

void promoAction(const RewardedVideoActionType& interaction) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, RewardedVideoType::TICKET.toString(),
                             interaction.toString());
}

// No screen and a screen without page tracking both yield the text "null", since the cast of a
// null pointer is null too.
std::string currentPageName() {
    IScreenManager* screens = IScreenManager::installed();
    auto screen = screens ? screens->getCurrentScreen() : nullptr;
    if (auto* tracked = dynamic_cast<IPageTracking*>(screen.get())) return tracked->getTrackingName();
    return "null";
}

}  // namespace

HeaderVideoButtonHelper::HeaderVideoButtonHelper(MovieClipPtr button, std::string source)
    : _button(std::move(button)), _source(std::move(source)) {
    subscribeToState();
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->nativeApplicationManager()) {
        const auto& application = registry->nativeApplicationManager();
        // The refresh waits a second after activation and is forced: onDeactivate() stopped the
        // charge following, and an unchanged waiting state would otherwise return early and leave
        // the charge still. Binding the delayed call to _life drops it after dispose().
        _activate = application->onActivate().add([this](const EventPtr&) {
            Loop::current().callLater(FOREGROUND_CHECK_DELAY_MS, [this] { updateVideoState(true); }, _life);
        });
        _deactivate = application->onDeactivate().add([this](const EventPtr&) { onDeactivate(); });
    }
}

HeaderVideoButtonHelper::~HeaderVideoButtonHelper() { dispose(); }

IVideoRewardService* HeaderVideoButtonHelper::service() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->videoService().get() : nullptr;
}

void HeaderVideoButtonHelper::subscribeToState() {
    if (IVideoRewardService* videos = service())
        _stateChanged = videos->onStateChanged().add([this] { updateVideoState(); });
}

void HeaderVideoButtonHelper::updateVideoState(bool force) {
    IVideoRewardService* videos = service();
    // Leaves _lastState untouched, so the state still counts as new once the service is there.
    if (!videos || !_button) return;
    const std::string state = videos->state();
    if (state == _lastState && !force) return;

    if (state == IVideoRewardService::VIDEO_AVAILABLE) {
        _button->setVisible(true);
        promoAction(RewardedVideoActionType::DISPLAYED);
        const int last = _button->totalFrames();
        // Nothing was drawn before, or setEnabled(true) cleared the state, so the button goes
        // straight to its final look; otherwise it plays the change.
        if (_lastState.empty()) {
            _button->gotoAndStop(last);
            ButtonHelper::setupAlphaButton(_button);
        } else {
            std::weak_ptr<MovieClip> weak = _button;
            // Frame scripts count from 0 while gotoAndStop() counts from 1: with 10 frames the
            // script sits at index 9 and runs on frame 10. It stops the clip there and then
            // removes itself. The button holds the script, so a strong pointer here would keep the
            // button alive through itself.
            _button->addFrameScript(last - 1, [weak, last] {
                auto button = weak.lock();
                if (!button) return;
                button->stop();
                ButtonHelper::setupAlphaButton(button);
                button->addFrameScript(last - 1, nullptr);
            }, _life.guard());
            // A clip with a single frame has no frame 2, so the start is capped at the last one.
            _button->gotoAndPlay(std::min(2, last));
        }
        listenToTaps();
        stopFollowingCharge();
    } else if (state == IVideoRewardService::WAITING_FOR_TIMER) {
        _button->setVisible(true);
        // Frame 1 comes first because updateVideoRefreshTime() looks for the "charging" child on
        // the current frame.
        _button->gotoAndStop(1);
        if (_enabled) {
            listenToTaps();
            ButtonHelper::setupAlphaButton(_button);
        }
        followCharge();
        updateVideoRefreshTime();
    } else {
        removeTap();
        stopFollowingCharge();
        _button->setVisible(false);
        ButtonHelper::removeExistingHandlers(_button.get());
    }
    _lastState = state;
}

void HeaderVideoButtonHelper::listenToTaps() {
    if (!_button) return;
    _tap = _button->addEventListener(MouseEvent::CLICK, [this](Event&) { onVideoAction(); });
}

void HeaderVideoButtonHelper::removeTap() { _tap.disconnect(); }

void HeaderVideoButtonHelper::followCharge() {
    // Repeated waiting updates, such as forced ones, keep the one frame subscription instead of
    // adding another.
    if (_charge.connected()) return;
    _charge = Loop::current().enterFrame().add([this] { updateVideoRefreshTime(); });
}

void HeaderVideoButtonHelper::stopFollowingCharge() { _charge.disconnect(); }

void HeaderVideoButtonHelper::updateVideoRefreshTime() {
    if (!_button) return;
    auto charging = std::dynamic_pointer_cast<MovieClip>(_button->getChildByName("charging"));
    IVideoRewardService* videos = service();
    if (!charging || !videos) return;
    int target = 0;
    const int frames = charging->totalFrames();
    try {
        const double progress = videos->waitingProgress();
        // std::clamp() lets NaN through, and converting NaN to int is undefined. The throw lands
        // in the catch below, so it is logged like a failure of the service.
        if (!std::isfinite(progress)) throw std::domain_error("the waiting progress is not a number");
        // With 60 frames, a progress of 0.25 gives frame 15, 0.01 rounds up to frame 1, and 1.5 is
        // clamped to frame 60. A progress of 0 gives 0, and the clip then stays on its present
        // frame.
        target = static_cast<int>(std::ceil(frames * std::clamp(progress, 0.0, 1.0)));
    } catch (const std::exception& failure) {
        Logger::customError(ErrorType::DEBUG_VIDEO_REWARD_AD_TARGET_FRAME, failure.what());
        return;
    }
    if (target == 0) return;
    try {
        charging->gotoAndStop(std::min(frames, std::max(1, target)));
    } catch (const std::exception& failure) {
        Logger::customError(ErrorType::DEBUG_VIDEO_REWARD_AD_GOTO_TARGET_FRAME, failure.what());
    }
}

void HeaderVideoButtonHelper::setEnabled(bool value) {
    _enabled = value;
    if (value) {
        // Clearing the state first keeps updateVideoState() from skipping an unchanged state and
        // makes an available video appear without the animation. _enabled is already set, as the
        // waiting branch reads it before listening for taps.
        _lastState.clear();
        subscribeToState();
        updateVideoState();
    } else {
        removeTap();
        _stateChanged.disconnect();
        stopFollowingCharge();
    }
}

void HeaderVideoButtonHelper::onDeactivate() { stopFollowingCharge(); }

void HeaderVideoButtonHelper::onVideoAction() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    IVideoRewardService* videos = service();
    if (!videos) return;
    const std::string state = videos->state();
    if (state == IVideoRewardService::VIDEO_AVAILABLE) {
        // The page is named at the tap, before the video starts, and the callbacks hold copies of
        // the strings rather than this, so they work even if the helper is gone when the video
        // ends.
        const std::string pageName = currentPageName();
        const std::string source = _source;
        videos->playVideo(true)
            ->onSuccess([pageName, source] {
                if (TrackerController* tracker = TrackerController::instance())
                    tracker->grantTournamentTicketFromVideoAd(pageName, source);
            })
            ->onError([] { promoAction(RewardedVideoActionType::ERRORED); });
    } else if (state == IVideoRewardService::WAITING_FOR_TIMER) {
        if (IShopController* shop = IShopController::installed()) shop->openTicketShop(WAITING_SHOP_SOURCE);
    }
}

// The destructor calls this too, so it has to bear running twice.
void HeaderVideoButtonHelper::dispose() {
    _life.end();
    _stateChanged.disconnect();
    _activate.disconnect();
    _deactivate.disconnect();
    removeTap();
    stopFollowingCharge();
}

}  // namespace qx
