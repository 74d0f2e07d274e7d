// DailyBonusScreen: the missed day, the free and video revives, the revive animation, and the
// reset that turns the given cards back and rebuilds the screen.
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/DailyBonusTimerCountdownV2.h"
#include "dailyBonus/DailyBonusTimerExpiredV2.h"
#include "dailyBonus/MasteryBonusView.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/ThirdDayBonusItemView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"
#include "quiz/SoundBundler.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/DailyBonus7Overlay.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// A part that was not found arrives here as null and is skipped, so callers can pass lookup
// results straight in.
void dailyBonusScreenMissedDayShowPart(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

// Does nothing for a null object or one that is already detached, so it can be called twice on the
// same object.
void removeFromParent(const DisplayObjectPtr& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

}  // namespace

// --- The missed day

std::optional<std::string> DailyBonusScreen::setupMissedDay() {
    // The returned string is the reason the missed day could not be set up, and std::nullopt means
    // success. Nothing on the screen has been touched yet when this early return is taken.
    if (!_bonusToCollect || !_data) return std::string("a broken streak without a card in focus");
    if (auto reward = part("dayRewardText")) reward->setAlpha(0);
    // dayIndex() counts from zero, so the drop starts with the eighth day: index 6 gives 0, index
    // 7 gives STREAK_LATER_WEEKS_DROP. It is added to the stored _streakY and _streakTextY, not to
    // the current position, so running this again does not push the row further down.
    const double drop = _bonusToCollect->dayIndex() >= 7 ? STREAK_LATER_WEEKS_DROP : 0;
    if (auto row = part("streakBoosts")) row->setY(_streakY + drop);
    if (auto text = part("streakBoostsText")) text->setY(_streakTextY + drop);
    const bool free = _data->canReviveForFree();
    // The free revive takes precedence. The video is offered only in the first month (index 0) and
    // only while the day index is below VIDEO_REVIVE_DAYS; otherwise the footer offers the reset
    // alone.
    const bool video = !free && _data->currentMonthIndex() == 0 && _data->currentDayIndex() < VIDEO_REVIVE_DAYS;
    if (free)
        showFreeReviveButton();
    else
        showResetButtons(video);
    if (_startingView) {
        alignDayText();
        addMissedDayOverlay();
    }
    showReviveText();
    showExpiredClock();
    // The promo is reported only when a revive is really on offer, not when the player can only
    // reset.
    if (free || video)
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoDisplay(PromoTypeTracking::REVIVE, free ? "free" : "rewardedVideo");
    return std::nullopt;
}

void DailyBonusScreen::addMissedDayOverlay() {
    // An earlier mark is taken off first, so a repeated call never leaves two marks on the month.
    removeFromParent(_missedDayOverlay);
    _missedDayOverlay = nullptr;
    const auto month = std::dynamic_pointer_cast<DisplayObjectContainer>(part("fullMonth"));
    const auto& clip = _startingView ? _startingView->clip() : nullptr;
    if (!month || !clip) return;
    const bool surprise = std::dynamic_pointer_cast<ThirdDayBonusItemView>(_startingView) != nullptr;
    MovieClipPtr mark = ClipLibrary::instance().create(surprise ? "missedDay3Card" : "missedDayCard");
    if (!mark) return;
    mark->stop();
    month->addChild(mark);
    // The card is made transparent rather than removed, because its position and scale are copied
    // to the mark below and it is shown again after a revive.
    clip->setAlpha(0);
    mark->setX(clip->x());
    mark->setY(clip->y());
    mark->setScaleX(clip->scaleX());
    mark->setScaleY(clip->scaleY());
    _missedDayOverlay = mark;
}

void DailyBonusScreen::showReviveText() {
    if (auto time = part("bonusTime")) time->setY(_bonusTimeY);
    if (auto subtitle = part("subtitle")) subtitle->setY(_subtitleY);
    if (auto bold = part("subtitleBold")) bold->setY(_subtitleBoldY);
    dailyBonusScreenMissedDayShowPart(part("subtitleBold"), true);
    dailyBonusScreenMissedDayShowPart(part("subtitle"), false);
    dailyBonusScreenMissedDayShowPart(part("nextReward"), false);
    // The text counts days from one, so index 4 reads as day 5. Without a card in focus the number
    // is 0.
    const int day = _bonusToCollect ? _bonusToCollect->dayIndex() + 1 : 0;
    setKey(textPart("bonusTime"), "DAILYBONUS_YOU_MISSED", Value::object({{"dayNum", Value(day)}}));
    dailyBonusScreenMissedDayShowPart(part("bonusTime"), true);
    setKey(textPart("subtitleBold"), "DAILY_BONUS_EXPIRED");
}

void DailyBonusScreen::showResetButtons(bool withVideo) {
    dailyBonusScreenMissedDayShowPart(_collectButton, false);
    auto footer = clipPart("reviveFooter");
    // The collect button is already hidden at this point, even when there is no footer to replace
    // it.
    if (!footer) return;
    slideUp(footer);
    auto reset = footer->getChildByName("dontRevive");
    auto revive = footer->getChildByName("freeRevive");
    dailyBonusScreenMissedDayShowPart(reset, true);
    onTap(reset, [this] { onResetClicked(); });
    if (withVideo) {
        if (auto subtitle = footer->getDescendantAs<TextField>("subtitle")) subtitle->setText("");
        dailyBonusScreenMissedDayShowPart(revive, true);
        // The connection is kept in _videoTap. If the footer has no revive button, an empty
        // Connection takes the place of whatever was held before.
        _videoTap = revive ? revive->addEventListener(MouseEvent::CLICK, [this] {
            track("click", "video revive");
            playRewardedVideo(VideoStep::Revive);
        }, _life) : Connection();
        updateVideoButton(ACTION_TYPE_REVIVE, reset, revive);
        return;
    }
    // Without a video the footer keeps only the reset button, so the revive button and its
    // subtitle go away.
    dailyBonusScreenMissedDayShowPart(revive, false);
    dailyBonusScreenMissedDayShowPart(footer->getChildByName("subtitle"), false);
    if (auto label = footer->getDescendantAs<TextField>("dontRevive.text")) setKey(label, "DONT_REVIVE");
}

void DailyBonusScreen::showFreeReviveButton() {
    if (!_collectButton || gone()) return;
    const Guard alive = _life.guard();
    if (_collectButton->alpha() < 1)
        Tween::to(_collectButton, FADE_SECONDS, {{"alpha", 1}}, {.ease = "strongOut", .overwrite = false, .owner = alive});
    slideUp(_collectButton);
    // The mode has to be stored before applyButtonMode(), which takes no argument.
    _collectButtonMode = COLLECT_BUTTON_REVIVE;
    applyButtonMode();
}

// --- Revive

void DailyBonusScreen::onFreeReviveClicked() {
    // onReviveClicked() makes the same check, but it is needed here too: without it a second tap
    // would send the tracking and the free revive transaction again.
    if (gone() || _reviveDone) return;
    clearFooterTaps();
    onReviveClicked();
    track("click", "free revive");
    // Hidden after onReviveClicked(), which sets the screen up again, so that hiding has the last
    // word.
    dailyBonusScreenMissedDayShowPart(_collectButton, false);
    dailyBonusScreenMissedDayShowPart(part("reviveFooter"), false);
    if (TrackerController* tracker = TrackerController::instance()) tracker->dailyBonusFreeReviveTransaction();
}

void DailyBonusScreen::doRewardedVideoRevive() {
    dailyBonusScreenMissedDayShowPart(part("reviveFooter"), false);
    // Set before onReviveClicked(), so the flag already holds while the screen is being set up
    // again.
    _rewardedRevive = true;
    track("success", "revive");
    onReviveClicked();
    dailyBonusScreenMissedDayShowPart(_collectButton, false);
}

// Shared by the free and the video revive. _reviveDone lets it run once per visit; revert() clears
// the flag for the next one.
void DailyBonusScreen::onReviveClicked() {
    if (_reviveDone) return;
    _reviveDone = true;
    if (_masteryBonusView) _masteryBonusView->hideStreak();
    if (auto label = part("dayText")) label->setAlpha(0);
    UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    UIUtils::playSound(SoundBundler::DailyBonusRevive);
    hideClocks();
    showComebackText(false);
    setupInitialSettings();
    // The mark stays over today's card, which the calendar drew again.
    if (_missedDayOverlay && _startingView && _startingView->clip()) _startingView->clip()->setAlpha(0);
    showTodaysReward();
}

// Runs in two stages: the mark grows to full scale at the month's origin, then
// showNormalDayRevive() reveals the card, and its success completes the returned future. With no
// mark the future is complete at once. If the screen goes away during the first stage, the future
// stays pending and nothing chained to it runs.
FuturePtr DailyBonusScreen::animateMissedDay() {
    auto done = std::make_shared<TriggerFuture>();
    if (!_missedDayOverlay) {
        done->complete();
        return done;
    }
    const Guard alive = _life.guard();
    Tween::to(_missedDayOverlay, FADE_SECONDS, {{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}},
              {.ease = "strongOut", .owner = alive, .onComplete = [this, alive, done] {
                   if (alive.expired() || gone()) return;
                   showNormalDayRevive()->onSuccess([done] { done->complete(); });
               }});
    return done;
}

FuturePtr DailyBonusScreen::showNormalDayRevive() {
    const auto month = std::dynamic_pointer_cast<DisplayObjectContainer>(part("fullMonth"));
    const Guard alive = _life.guard();
    // Moves the card to the last child index, in front of the mark, so it is not covered while the
    // mark fades.
    if (month && _startingView && _startingView->clip()) month->setChildIndex(_startingView->clip(), month->numChildren() - 1);
    if (const DisplayObjectPtr mark = _missedDayOverlay) {
        Tween::to(mark, 1, {{"scaleX", 0.3}, {"scaleY", 0.3}, {"alpha", 0}, {"rotation", 10}},
                  {.ease = "strongOut", .owner = alive, .onComplete = [this, mark] {
                       removeFromParent(mark);
                       // The field is cleared only if it still holds this mark, since another one
                       // may have been set during the one-second fade.
                       if (_missedDayOverlay == mark) _missedDayOverlay = nullptr;
                   }});
    }
    if (month)
        if (MovieClipPtr sparkle = ClipLibrary::instance().create("ReviveSparkleAnimation")) {
            month->addChild(sparkle);
            // The script is stored in the clip itself, so capturing a strong pointer would make
            // the clip own itself and never be freed.
            const std::weak_ptr<MovieClip> weak = sparkle;
            // Frame scripts count from zero, so a clip of 30 frames gets its script on index 29,
            // the last frame, while gotoAndPlay(1) counts from one.
            sparkle->addFrameScript(sparkle->totalFrames() - 1, [weak] {
                if (auto played = weak.lock()) {
                    played->stop();
                    removeFromParent(played);
                }
            }, alive);
            sparkle->gotoAndPlay(1);
        }
    // The result follows the card's own animation only; it does not wait for the fading mark or
    // the sparkle.
    return _startingView ? _startingView->showRevive() : Future::completed();
}

// --- Reset

void DailyBonusScreen::onResetClicked() {
    // _resetting blocks further taps while the request and the card flips are running, until
    // revert() clears it.
    if (gone() || _resetting) return;
    _resetting = true;
    track("click", "reset");
    UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    hideClocks();
    removeFromParent(_missedDayOverlay);
    _missedDayOverlay = nullptr;
    showComebackText(false);
    clearFooterTaps();
    dailyBonusScreenMissedDayShowPart(part("reviveFooter"), false);
    if (ScreenManager* manager = ScreenManager::installedManager()) manager->showLoadingScreen();
    DailyBonusController* controller = DailyBonusController::instance();
    // A missing controller becomes a failed future, so it takes the same error path as a refused
    // reset.
    FuturePtr reset = controller ? controller->resetCalendar() : Future::failed(Value("no daily bonus controller"));
    const Guard alive = _life.guard();
    reset->onSuccess([this, alive] {
        if (!alive.expired() && !gone()) doReset();
    });
    reset->onError([this, alive](const Value&) {
        // The guard must be tested before gone(), because gone() reads this object and the reply
        // may arrive after its life has ended.
        if (alive.expired() || gone()) return;
        if (ScreenManager* manager = ScreenManager::installedManager()) manager->removeLoadingScreen();
        goBack();
    });
}

void DailyBonusScreen::doReset() {
    if (ScreenManager* manager = ScreenManager::installedManager()) manager->removeLoadingScreen();
    std::vector<IDailyBonusItemViewPtr> given;
    for (const auto& view : _itemViews)
        if (view && view->item() && view->item()->hasBeenGiven()) given.push_back(view);
    // With no given cards there is nothing to turn back, so the screen is rebuilt at once.
    if (given.empty()) {
        revert();
        return;
    }
    UIUtils::playSound(SoundBundler::ResetFlipStart);
    _resetTimeline = Timeline::create({.owner = _life.guard()});
    int turned = 0;
    // Cards turn from the last given one back to the first. turned is raised before it is used, so
    // with five cards the flips come at 1 to 5 times RESET_CARD_SECONDS, and the card sound plays
    // on the second and fourth.
    for (auto it = given.rbegin(); it != given.rend(); ++it) {
        const std::weak_ptr<IDailyBonusItemView> weak = *it;
        const bool second = ++turned % 2 == 0;
        _resetTimeline.insertCall([weak, second] {
            if (auto view = weak.lock()) view->showFaceDownState();
            if (second) UIUtils::playSound(SoundBundler::ResetRevertCard);
        }, turned * RESET_CARD_SECONDS);
    }
    // revert() assigns a new Timeline to _resetTimeline, so calling it directly from this step
    // would replace the timeline that is still running it.
    _resetTimeline.appendCall([this] {
        // Rebuilt after the timeline's own step has returned.
        Tween::delayedCall(0, [this] { revert(); }, {.owner = _life.guard()});
    });
}

void DailyBonusScreen::revert() {
    if (_destroyed) return;
    // Everything of the visit goes with the old picture.
    stopVideoWait();
    clearFooterTaps();
    _miniTaps.clear();
    _adClosed.disconnect();
    _helpTap.disconnect();
    stopClocks();
    releaseViews();
    // The deal timeline may still be running and is killed. The reset timeline has already reached
    // its last step, or was not started for this reset, so it is simply replaced.
    if (_dealTimeline.valid()) _dealTimeline.kill();
    _dealTimeline = Timeline();
    _resetTimeline = Timeline();
    if (_overlay) {
        _overlay->destroy();
        _overlay = nullptr;
    }
    for (const auto& band : _safeAreaBands) removeFromParent(band);
    _safeAreaBands.clear();
    _data = nullptr;
    _bonusToCollect = nullptr;
    _startingAmount = 0;
    _counter.reset();
    _miniCards.clear();
    _miniPlaces.clear();
    _miniRewards.clear();
    _selectedThirdDayCard = nullptr;
    // Only the reference is dropped here; onResetClicked() has already taken the mark off the
    // month.
    _missedDayOverlay = nullptr;
    _monthCompleted = nullptr;
    _masteryBonusView = nullptr;
    // These flags each let something happen once per visit, so they are cleared for the rebuilt
    // screen to start afresh.
    _awarded = false;
    _claimSent = false;
    _reviveDone = false;
    _resetting = false;
    _miniTapsOn = false;
    _collectButtonMode = COLLECT_BUTTON_CONTINUE;
    removeFromParent(_main);
    removeFromParent(_countdown);
    removeFromParent(_expired);
    // Comes after all the clearing above, so the new picture is not built on data, cards or flags
    // of the old visit.
    build();
    prepareForTransitionIn();
}

}  // namespace qx
