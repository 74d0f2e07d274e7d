/*
 * Runs one rewarded video object through load, show and close, and turns its signals into the
 * outcome of a play. A load asked for before the ad manager has started waits for that start; a
 * failed load goes straight back into loadRewardVideo until the attempts run out, and a closed
 * video asks for the next one. playVideo stores the future that the later callbacks settle. The
 * compensation state decides what a play does when the video is not ready: ENABLED opens a loading
 * screen, LOADING means that screen is waiting, and DISABLED makes the play fail.
 */
#include "interstitials/ads/VideoRewardManager.h"

#include "app/config/GameConfig.h"
#include "core/native/AdEvent.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IAdManager.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/IScreenManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/InterstitialScreen.h"
#include "ui/navigation/LoadingScreen.h"
#include "ui/ITranslationManager.h"

namespace qx {

namespace {

// Picks the build's ad unit by platform and by tablet or phone; the constructor falls back to it
// when it is given an empty zone.
std::string rewardedVideoZone() {
    if (DeviceUtil::isiOS())
        return std::string(DeviceUtil::isiPad() ? GameConfig::MOPUB_IOS_TABLET_REWARDED_VIDEO_ZONE_ID
                                                : GameConfig::MOPUB_IOS_PHONE_REWARDED_VIDEO_ZONE_ID);
    return std::string(DeviceUtil::isTablet() ? GameConfig::MOPUB_ANDROID_TABLET_REWARDED_VIDEO_ZONE_ID
                                              : GameConfig::MOPUB_ANDROID_PHONE_REWARDED_VIDEO_ZONE_ID);
}

// Without a translation manager the key itself is the text, so a failed play still carries a
// message.
std::string textOf(const char* key) {
    auto* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : std::string(key);
}

Value errorText(const char* key) { return Value(textOf(key)); }

}  // namespace

VideoRewardManager::VideoRewardManager(std::shared_ptr<IAdMediationBridge> bridge, std::shared_ptr<IAdManager> adManager,
                                       std::string zoneId)
    : BaseAd("mopub", TYPE_REWARD_VIDEO, *this),
      _bridge(std::move(bridge)),
      _adManager(std::move(adManager)),
      _rewardVideoZoneId(zoneId.empty() ? rewardedVideoZone() : std::move(zoneId)) {}

VideoRewardManager::~VideoRewardManager() = default;

Value VideoRewardManager::attempts() const { return Value(static_cast<std::int64_t>(_attemptCount)); }

// Before the first load has created the video there is no fill. After that, ENABLED counts as fill
// even with no video ready, because a play can then be served by the compensation interstitial.
bool VideoRewardManager::hasFill() {
    if (!_rewardedVideo) return false;
    return _rewardedVideo->isReady() || _firstRewardCompensationState == COMP_STATE_ENABLED;
}

// May be called at any time: a call while a video is ready or loading starts no second load. The
// attempt count grows here and goes back to zero on a successful load or when the reset timer
// fires.
void VideoRewardManager::loadRewardVideo() {
    // Without an ad SDK the start never comes: nothing is queued on it.
    if (!_bridge || !_bridge->isSupported() || !_adManager) return;
    if (!_adManager->initializedFuture()->isComplete()) {
        // One waiting callback is enough, however many calls come before the start; it runs this
        // method again from the top.
        if (_waitingForStart) return;
        _waitingForStart = true;
        const Guard alive = _lifetime.guard();
        _adManager->initializedFuture()->onSuccess([this, alive] {
            if (alive.expired()) return;
            _waitingForStart = false;
            loadRewardVideo();
        });
        return;
    }
    // A refusal here uses up no attempt and schedules no retry, so loading resumes with a later
    // call.
    if (!_adManager->getAdShouldLoad()) {
        _handleEvent(AdEvent::LOAD_FAILURE, Value::object({{"error", Value("Ad loading disabled")}, {"attemptCount", attempts()}}));
        return;
    }
    // The video object is made once and reused for later loads, so its signals are attached once
    // too; attaching again would run each handler twice.
    if (!_rewardedVideo) {
        _rewardedVideo = _bridge->createRewardedVideo(_rewardVideoZoneId);
        if (!_rewardedVideo) return;
        attach();
    }
    if (!_rewardedVideo->isReady() && !_loading && _attemptCount < MAX_ATTEMPTS) {
        _cleanup();
        _currentAdZone = _rewardVideoZoneId;
        // Set before load(), so a call made from an event handler or during the load itself finds
        // the load under way. The count is raised before WILL_LOAD, so the first load reports
        // attempt 1.
        _loading = true;
        _lastError.clear();
        ++_attemptCount;
        _adShowing = false;
        _adManager->setAdIsLoading(true);
        _handleEvent(AdEvent::WILL_LOAD, Value::object({{"attemptCount", attempts()}}));
        _rewardedVideo->load();
    } else if (_attemptCount >= MAX_ATTEMPTS) {
        _handleEvent(AdEvent::LOAD_FAILURE,
                     Value::object({{"error", Value("Attempt count reached max (8), will not load video. (attempt count = " +
                                                    std::to_string(_attemptCount) + ")")}}));
    }
}

// Ties the video's signals to this object through _lifetime. The handlers for completed,
// playFailed and disappeared are the ones that settle the future stored by playVideo.
void VideoRewardManager::attach() {
    _rewardedVideo->loaded.add([this] { onLoaded(); }, _lifetime);
    _rewardedVideo->loadFailed.add([this](const std::string& error) { onLoadFailed(error); }, _lifetime);
    // The appear time is the start of the watch time that onDisappeared measures.
    _rewardedVideo->appeared.add([this] {
        _adShowing = true;
        _adAppearTime = Loop::current().now();
    }, _lifetime);
    _rewardedVideo->completed.add([this] {
        if (!_rewardedVideoCompleted) return _handleEvent(AdEvent::ERROR, Value::object({{"error", Value("_rewardedVideoCompleted == null on _didComplete")}}));
        // A play that is already settled, for example by the forced completion after a close, is
        // not completed or reported a second time.
        if (_rewardedVideoCompleted->isComplete()) return;
        _rewardedVideoCompleted->complete();
        _handleEvent(AdEvent::WAS_COMPLETED);
    }, _lifetime);
    _rewardedVideo->playFailed.add([this](const std::string& error) {
        _handleEvent(AdEvent::SHOW_FAILED, Value::object({{"error", Value(error)}}));
        if (_rewardedVideoCompleted) _rewardedVideoCompleted->fail(errorText("REWARDED_VIDEO_ERROR_MESSAGE_DEFAULT"));
    }, _lifetime);
    _rewardedVideo->tapped.add([this] { _handleEvent(AdEvent::WAS_CLICKED); }, _lifetime);
    _rewardedVideo->disappeared.add([this] { onDisappeared(); }, _lifetime);
}

// A load that ends while the loading screen is up serves the waiting play with the real video
// instead of the compensation interstitial.
void VideoRewardManager::onLoaded() {
    _adManager->setAdIsLoading(false);
    _loading = false;
    _adEventData = _rewardedVideo->data();
    _handleEvent(AdEvent::LOAD_SUCCESS, Value::object({{"attemptCount", attempts()}}));
    // Cleared after the event, so LOAD_SUCCESS still reports how many attempts the load took.
    _attemptCount = 0;
    const unsigned previous = _firstRewardCompensationState;
    // Must change before closeLoadingScreen: the close callback takes LOADING to mean that the
    // player gave up and would fail the play this video is about to serve.
    _firstRewardCompensationState = COMP_STATE_DISABLED;
    if (previous == COMP_STATE_LOADING) {
        closeLoadingScreen();
        _handleEvent(AdEvent::WILL_SHOW);
        _rewardedVideo->show();
    }
}

// Retries at once while attempts are left. After failures 1 to 7 loadRewardVideo sends the next
// load; after the eighth the count is 8, so it only reports the limit and the timer below takes
// over.
void VideoRewardManager::onLoadFailed(const std::string& error) {
    _adManager->setAdIsLoading(false);
    _loading = false;
    _lastError = error;
    _adEventData = _rewardedVideo->data();
    _handleEvent(AdEvent::LOAD_FAILURE, Value::object({{"error", Value(error)}, {"attemptCount", attempts()}}));
    _cleanup();
    loadRewardVideo();
    // Only once the attempts are spent and no load went out: the ninth load then comes a
    // minute after the eighth failure.
    if (!_loading && _attemptCount >= MAX_ATTEMPTS && !_resetTimeout.active()) {
        _resetTimeout = Loop::current().setTimeout(RESET_ATTEMPTS_MS, [this] {
            // The count has to be zero before the call, since loadRewardVideo starts nothing at
            // MAX_ATTEMPTS.
            _attemptCount = 0;
            _resetTimeout.detach();
            loadRewardVideo();
        });
    }
}

// Settles a play whose video closed without a completed signal, then loads the next video. The
// decision waits CLOSE_GRACE_MS, so that a completed signal arriving just after the close still
// wins.
void VideoRewardManager::onDisappeared() {
    _adShowing = false;
    _handleEvent(AdEvent::WAS_CLOSED);
    // Taken now and not in the timer, so the grace period does not count as watch time.
    const TimeMs closedAt = Loop::current().now();
    if (auto result = _rewardedVideoCompleted; result && !result->isComplete()) {
        // The timer refers to the play that was closed, not to whatever _rewardedVideoCompleted
        // holds when it fires, and does not keep that play alive.
        std::weak_ptr<TriggerFuture> weak = result;
        _closeGrace = Loop::current().setTimeout(CLOSE_GRACE_MS, [this, weak, closedAt] {
            auto pending = weak.lock();
            if (!pending || pending->isComplete()) return;
            // Watching for the threshold earns the reward even without a completed signal. With
            // 25000 ms and an appear time of 10000, a close at 35000 completes the play and one at
            // 34999 fails it.
            if (closedAt >= _adAppearTime + _adWatchTimeThreshold) {
                pending->complete();
                _handleEvent(AdEvent::WAS_FORCE_COMPLETED);
            } else {
                pending->fail(errorText("REWARDED_VIDEO_ERROR_MESSAGE_CLOSED_TOO_SOON"));
                _handleEvent(AdEvent::WAS_CANCELED);
            }
        });
    }
    _cleanup();
    loadRewardVideo();
}

// The returned future settles later through the video's signals or the compensation path, or at
// once when nothing can be shown.
FuturePtr VideoRewardManager::playVideo() {
    // A play while one runs joins it: the video is not shown again, and both callers learn its
    // one outcome.
    if (_rewardedVideoCompleted && !_rewardedVideoCompleted->isComplete()) return _rewardedVideoCompleted;
    auto result = std::make_shared<TriggerFuture>();
    // Stored before anything is shown, because the signal handlers and failPlay reach the play
    // through this field.
    _rewardedVideoCompleted = result;
    if (!_rewardedVideo) {
        _handleEvent(AdEvent::CANNOT_SHOW);
        result->fail(errorText("REWARDED_VIDEO_ERROR_MESSAGE_DEFAULT"));
    } else if (!_rewardedVideo->isReady()) {
        const bool compensation = _firstRewardCompensationState == COMP_STATE_ENABLED;
        _handleEvent(AdEvent::NOT_READY, Value::object({{"rewardCompensationActive", Value(compensation)}}));
        if (compensation)
            startCompensation();
        else
            result->fail(errorText("REWARDED_VIDEO_ERROR_MESSAGE_DEFAULT"));
    } else {
        _handleEvent(AdEvent::WILL_SHOW);
        _rewardedVideo->show();
    }
    return result;
}

// Covers the wait for an interstitial with a loading screen. Three things can end it: the player
// closes it, the video finishes loading, or the interstitial's load result arrives.
void VideoRewardManager::startCompensation() {
    auto screen = std::make_shared<Sprite>();
    screen->addChild(std::make_shared<LoadingScreen>());
    auto closeButton = ClipLibrary::instance().create(InterstitialScreen::CLOSE_BUTTON_LINKAGE);
    auto message = std::make_shared<TextField>();
    if (closeButton) {
        closeButton->setScaleX(UIUtils::scaleRatio);
        closeButton->setScaleY(UIUtils::scaleRatio);
        closeButton->setX(UIUtils::stageWidth() - closeButton->width());
        closeButton->setY(MobileDeviceUtil::getPossibleTopOffset());
        screen->addChild(closeButton);
    }
    TextFormat format;
    format.font = "Booster Next FY Bold";
    format.size = 42;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.align = TextAlign::Center;
    message->setDefaultTextFormat(format);
    message->setMultiline(true);
    message->setWordWrap(true);
    message->setWidth(UIUtils::stageWidth() * 0.75);
    message->setHeight(UIUtils::stageHeight());
    message->setX((UIUtils::stageWidth() - message->width()) / 2);
    // Leaves one button height free under the close button: with the button at y 20 and 50 high,
    // the text starts at 120.
    message->setY(closeButton ? closeButton->y() + 2 * closeButton->height() : MobileDeviceUtil::getPossibleTopOffset());
    message->setText(textOf("INTERSTITIAL_LOADING_LABEL"));
    message->setVisible(false);
    screen->addChild(message);
    // The text stays hidden at first and appears only if the wait lasts COMPENSATION_MESSAGE_MS.
    _messageTimer = Loop::current().setTimeout(COMPENSATION_MESSAGE_MS, [message] { message->setVisible(true); });

    std::weak_ptr<Sprite> weakScreen = screen;
    // Holds the screen weakly and removes the popup only if it is still this screen, so another
    // popup shown since then stays up.
    _closeLoadingScreen = [this, weakScreen] {
        _messageTimer.cancel();
        if (auto* screens = IScreenManager::installed(); screens && weakScreen.lock() && screens->currentPopUp() == weakScreen.lock())
            screens->removePopup();
        // Still LOADING means the player closed the screen: the play fails, and the state returns
        // to ENABLED so that the next play can try the compensation again. Callers that go on to
        // show an ad set DISABLED first.
        if (_firstRewardCompensationState == COMP_STATE_LOADING) {
            _firstRewardCompensationState = COMP_STATE_ENABLED;
            failPlay("REWARDED_VIDEO_ERROR_MESSAGE_DEFAULT");
        }
    };
    if (closeButton)
        closeButton->addEventListener(MouseEvent::CLICK, [this] { closeLoadingScreen(); }, _lifetime);
    if (auto* screens = IScreenManager::installed()) screens->setCurrentPopUp(screen, true);
    // Needed before the next step, because showCompensationInterstitial does nothing in another
    // state.
    _firstRewardCompensationState = COMP_STATE_LOADING;

    if (_adManager->isInterstitialReady()) return showCompensationInterstitial();
    // Listens before forcing the load, so a result sent during that call is not missed. The
    // result's value is ignored: after a failed load showInterstitial is still asked, and its
    // outcome settles the play.
    _adManager->onInterstitialLoadResult().addOnce([this](bool) { showCompensationInterstitial(); }, _lifetime);
    _adManager->forceLoadInterstitials();
}

// A load result can arrive after the player has closed the screen or the video has taken over; the
// state check drops it.
void VideoRewardManager::showCompensationInterstitial() {
    if (_firstRewardCompensationState != COMP_STATE_LOADING) return;
    // Set before the close, so the play is not failed, and final: ENABLED is restored only from
    // LOADING, so a compensation that got this far is not offered again by this object.
    _firstRewardCompensationState = COMP_STATE_DISABLED;
    closeLoadingScreen();
    // The play now takes its outcome from the interstitial.
    if (_rewardedVideoCompleted) _rewardedVideoCompleted->bind(_adManager->showInterstitial());
}

void VideoRewardManager::closeLoadingScreen() {
    // Taken out first: the close may replace it.
    if (auto close = std::move(_closeLoadingScreen)) {
        // A moved-from std::function may still hold something; clearing it makes a second close do
        // nothing.
        _closeLoadingScreen = nullptr;
        close();
    }
}

void VideoRewardManager::failPlay(const char* key) {
    if (_rewardedVideoCompleted) _rewardedVideoCompleted->fail(errorText(key));
}

}  // namespace qx
