// DailyBonusScreen: arrival, the calendar and its labels, the clocks, card details, the month,
// continue and leaving.
#include <algorithm>
#include <string>

#include "app/Game.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/DailyBonusTimerCountdownV2.h"
#include "dailyBonus/DailyBonusTimerExpiredV2.h"
#include "dailyBonus/MasteryBonusView.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/DailyBonusItemView.h"
#include "dailyBonus/views/LastDayBonusItemView.h"
#include "dailyBonus/views/LastDayBonusItemViewV2.h"
#include "dailyBonus/views/StreakBonusOverlay.h"
#include "home/carousel/CarouselController.h"
#include "platform/StackTrace.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Point.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "server/ISpecialEventScreenController.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/DailyBonus7Overlay.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Null is accepted, so the result of a part lookup can be passed straight in without first
// checking that the art has that part.
void dailyBonusScreenMonthShowPart(const DisplayObjectPtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

// The card of a month's last day: (its full day index + 1) divides by 28.
bool isMonthsLastCard(const DailyBonusItemPtr& item) {
    // Index 27 gives 28 % 28 = 0 and counts as the last day; index 28 gives 29 % 28 = 1 and does
    // not. A null item gives false, so with no reward in focus onCardClicked still accepts taps.
    return item && (item->fullDayIndex() + 1) % DailyBonus::DAYS_IN_MONTH == 0;
}

std::string stackTrace() {
    std::string trace;
    for (const std::string& frame : StackTrace::frames(1, 16)) trace += frame + "\n";
    return trace;
}

// The home carousel's slide of a reward that runs on after the claim.
const char* slideOfReward(const std::string& type) {
    // The null at the end is a valid answer: continueClicked takes it to mean that the reward has
    // no slide and just goes back one screen.
    if (type == DailyBonusItem::TYPE_GOLD_RUSH) return "CarouselGoldRush";
    if (type == DailyBonusItem::TYPE_PARTY_TIME) return "CarouselPartyTime";
    if (type == DailyBonusItem::TYPE_VIP_MINUTES) return "CarouselVIPCountdown";
    return nullptr;
}

}  // namespace

// --- Arrival

void DailyBonusScreen::prepareForTransitionIn() {
    if (_destroyed) return;
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life);
    if (auto stage = UIUtils::stage()) stage->setColor(BG_COLOR);
    readData();
    // Data at hand is shown at once when the streak is whole, or broken but revivable for free.
    // With no data, or a broken streak without a free revive, the screen stays hidden behind the
    // loading screen until a refresh has answered.
    if (_data && (!_data->hasBrokenStreak() || _data->canReviveForFree())) {
        showRefreshedScreen();
        return;
    }
    _main->setVisible(false);
    if (ScreenManager* manager = ScreenManager::installedManager()) manager->showLoadingScreen();
    DailyBonusController* controller = DailyBonusController::instance();
    // A missing controller becomes a failed future, so it takes the same error path as a failed
    // refresh: logged, loading screen removed, back to the previous screen.
    FuturePtr refresh = controller ? controller->refreshDailyBonusData() : Future::failed(Value("no daily bonus controller"));
    // The refresh can answer after this screen has ended its life. Both handlers test the guard
    // before they touch a member.
    const Guard alive = _life.guard();
    refresh->onSuccess([this, alive] {
        if (!alive.expired()) showRefreshedScreen();
    });
    refresh->onError([this, alive](const Value& error) {
        if (alive.expired()) return;
        // Logged even if the player has moved on; only the navigation below depends on this still
        // being the current screen.
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, REFRESH_ERROR + ServerError::textOf(error));
        // A failure after the player went elsewhere leaves that screen alone.
        if (!isCurrentScreen()) return;
        if (ScreenManager* manager = ScreenManager::installedManager()) manager->removeLoadingScreen();
        goBack();
    });
}

void DailyBonusScreen::readData() {
    const auto& user = SessionProxy::instance().currentUser();
    // Both members are set anew on each read, so nothing from an earlier user or calendar remains
    // when data is missing.
    _data = user ? user->getDailyBonus() : nullptr;
    _bonusToCollect = nullptr;
    if (!_data) return;
    _bonusToCollect = _data->getRewardToGrant();
    // With nothing to grant, the last given reward takes the focus so that the labels and the
    // highlighted card still have a day. A non-null _bonusToCollect therefore does not mean that
    // something can be claimed; ask getRewardToGrant() for that.
    if (!_bonusToCollect) _bonusToCollect = _data->getLastGivenReward();
}

bool DailyBonusScreen::isCurrentScreen() const {
    ScreenManager* manager = ScreenManager::installedManager();
    // Compares addresses, so another instance of this screen type does not count as this one.
    // Without a manager the answer is false.
    return manager && manager->getCurrentScreen().get() == this;
}

void DailyBonusScreen::goBack() {
    if (ScreenManager* manager = ScreenManager::installedManager()) manager->showPreviousScreen();
}

void DailyBonusScreen::showRefreshedScreen() {
    if (_destroyed || !isCurrentScreen()) return;
    _main->setVisible(true);
    if (ScreenManager* manager = ScreenManager::installedManager()) manager->removeLoadingScreen();
    // Read again because a refresh may have changed the user's data since arrival. It must come
    // before setupInitialSettings, which builds the cards and picks _startingView from what is
    // read here.
    readData();
    setupInitialSettings();
    if (_data && _data->hasBrokenStreak()) {
        // A value returned by setupMissedDay is the text of a failure; an empty result means the
        // missed day is on show. On failure the player is taken back rather than left on a
        // half-built screen.
        if (const auto failure = setupMissedDay()) {
            Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, MISSED_DAY_ERROR + *failure + "\n" + stackTrace());
            goBack();
        }
        return;
    }
    if (_data && _data->getRewardToGrant()) {
        if (_masteryBonusView) _masteryBonusView->hideStreak();
        showTodaysReward();
        return;
    }
    // Reached with an intact streak and nothing to grant, or with no data. Of the three outcomes
    // in this method, this is the one that turns the card taps on.
    if (_masteryBonusView) _masteryBonusView->update();
    showCountdown();
    showContinueButton();
    setCalendarTaps(true);
}

// --- The calendar

void DailyBonusScreen::releaseViews() {
    // Taps go before the views, so no click can reach a view that is being destroyed. This runs
    // when the calendar is rebuilt as well as from destroy(), and the two pointers are cleared so
    // that later null checks skip the released cards.
    for (Connection& tap : _viewTaps) tap.disconnect();
    _viewTaps.clear();
    for (const auto& view : _itemViews)
        if (view) view->destroy();
    _itemViews.clear();
    _startingView = nullptr;
    _selectedItemView = nullptr;
}

void DailyBonusScreen::setupInitialSettings() {
    dailyBonusScreenMonthShowPart(part("bonusTime"), true);
    const auto bold = part("subtitleBold");
    // The plain and the bold subtitle are alternatives, so the plain one shows only while the bold
    // one is hidden.
    dailyBonusScreenMonthShowPart(part("subtitle"), !(bold && bold->visible()));
    setKey(textPart("subtitle"), "DAILYBONUS_BEST_REWARDS");
    if (_bonusToCollect) {
        // dayIndex counts from zero: 6 is day 7 and keeps the stored position, 7 is day 8 and gets
        // the drop. The drop is added to the stored y and not to the current one, so repeated
        // calls do not add up.
        const double drop = _bonusToCollect->dayIndex() >= 7 ? STREAK_LATER_WEEKS_DROP : 0;
        if (auto row = part("streakBoosts")) row->setY(_streakY + drop);
        if (auto text = part("streakBoostsText")) text->setY(_streakTextY + drop);
    }
    // Must precede the loop below: the new views use the same card clips, and old taps left
    // connected would answer a click a second time.
    releaseViews();
    const auto month = std::dynamic_pointer_cast<DisplayObjectContainer>(part("fullMonth"));
    if (_data && month) {
        const auto& calendar = _data->calendar();
        if (calendar.size() > static_cast<std::size_t>(MAX_CARDS))
            Logger::customError(ErrorType::ERROR_DAILY_BONUS, "Daily bonus calendar of " + std::to_string(calendar.size()) +
                                                                  " cards: only the first " + std::to_string(MAX_CARDS) +
                                                                  " are shown");
        // Clips are named from card1, so i = 0 takes card1. Null items and missing clips are
        // skipped, which means _itemViews can be shorter than the calendar and its indexes must
        // not be used as day numbers.
        const std::size_t count = std::min(calendar.size(), static_cast<std::size_t>(MAX_CARDS));
        for (std::size_t i = 0; i < count; ++i) {
            const auto& item = calendar[i];
            auto clip = std::dynamic_pointer_cast<MovieClip>(month->getChildByName("card" + std::to_string(i + 1)));
            if (!item || !clip) continue;
            clip->gotoAndStop(1);
            auto view = DailyBonusItemView::getBonusItemView(item, clip);
            if (!view) continue;
            // Matched by pointer. The reward has to be the very object held in the calendar; an
            // equal copy would leave _startingView null and the day label unaligned.
            if (item == _bonusToCollect) _startingView = view;
            // The listener belongs to the view, so it holds the view weakly; a strong pointer
            // would let the view keep itself alive.
            const std::weak_ptr<IDailyBonusItemView> weak = view;
            _viewTaps.push_back(view->addEventListener(MouseEvent::CLICK, [this, weak] {
                if (auto tapped = weak.lock()) onCardClicked(tapped);
            }, _life));
            _itemViews.push_back(std::move(view));
        }
    }
    _selectedItemView = _startingView;
    // The day's labels in the player's language also with no card in focus (the clip's own
    // texts are English): the day of the first card not given then.
    const int dayNum = _bonusToCollect ? _bonusToCollect->dayIndex() + 1
                                       : (_data ? std::clamp(_data->currentDayIndex(), 0, MAX_CARDS - 1) + 1 : 1);
    // The number counts from one: a dayIndex of 0 is shown as 1. Without a reward in focus the
    // current index is clamped, so a finished calendar shows the last card's number, and without
    // data it is 1.
    const Value day = Value::object({{"dayNum", Value(dayNum)}});
    if (auto label = textPart("dayText.textfield")) {
        setKey(label, "DAILYBONUS_DAY_X", day);
        label->setTextColor(0x000000);
        // Sized to its text about the label's origin.
        label->setAutoSize(TextAutoSize::None);
        // The text must already be set, since the width is taken from it. A text 96 wide gives a
        // field 100 wide at x -50, which puts its middle on the origin.
        label->setWidth(label->textWidth() + 4);
        label->setX(-label->width() / 2);
    }
    setKey(textPart("dayRewardText"), "DAILYBONUS_DAY_X_REWARD", day);
    // Comes last because it measures the label, whose width has only just been settled.
    if (_bonusToCollect && _startingView) alignDayText();
}

// Places the day label above the calendar: x follows the card in focus, while y follows the card
// at the current day index. The measuring is done in the space of the label's parent, the one in
// which setX and setY are read.
void DailyBonusScreen::alignDayText() {
    const auto label = part("dayText");
    const auto month = part("fullMonth");
    if (!label || !month || !_startingView || !label->parent()) return;
    const DisplayObjectContainer* space = label->parent();
    const Rectangle calendar = month->getBounds(space);
    const Rectangle box = label->getBounds(label.get());
    const double halfWidth = box.width * label->scaleX() / 2;
    // The wanted centre over the card, kept inside the calendar's edges.
    double centre = _startingView->startX() + 320;
    // Keeps the label's ends inside the calendar. With a left limit of 50, a centre of 100 and a
    // half width of 80, the left end would be at 20, so the centre moves by 30 to 130. The left
    // edge is tested first and wins if the label is too wide for both.
    const double leftLimit = calendar.x + DAY_TEXT_LEFT_MARGIN;
    const double rightLimit = calendar.x + calendar.width - DAY_TEXT_RIGHT_MARGIN;
    if (centre - halfWidth < leftLimit)
        centre += leftLimit - (centre - halfWidth);
    else if (centre + halfWidth > rightLimit)
        centre -= centre + halfWidth - rightLimit;
    label->setX(centre + 6);
    // Above the first card not given yet; once every card is given, above the last one.
    const int index = _data ? std::min(_data->currentDayIndex(), MAX_CARDS - 1) : 0;
    auto monthContainer = std::dynamic_pointer_cast<DisplayObjectContainer>(month);
    auto card = monthContainer ? monthContainer->getChildByName("card" + std::to_string(index + 1)) : nullptr;
    if (!card) return;
    // The card's x and y are in the calendar's space, so they go through global coordinates into
    // the parent's. The card's origin is then taken as its vertical middle, hence the half height
    // subtracted below.
    const Point origin = space->globalToLocal(monthContainer->localToGlobal(Point{card->x(), card->y()}));
    const double height = box.height * label->scaleY();
    // Clear of the card's top, and over the first week of the calendar's own edge.
    const double cardTop = origin.y - card->getBounds(space).height / 2;
    // With the calendar at 100 and a label 60 high, a card top at 120 leaves only 20 for the
    // label, so it goes above the calendar's own edge at 100. A card top at 300 leaves 200, and
    // the label stays directly above that card.
    const double edge = cardTop - calendar.y < height ? std::min(cardTop, calendar.y) : cardTop;
    label->setY(edge - DAY_TEXT_GAP - height);
}

// --- Texts and clocks

void DailyBonusScreen::showComebackText(bool withDate) {
    // Put back to their stored places because dealOut slides bonusTime and subtitle down by 10 as
    // it fades them out.
    if (auto time = part("bonusTime")) time->setY(_bonusTimeY);
    if (auto subtitle = part("subtitle")) subtitle->setY(_subtitleY);
    if (auto bold = part("subtitleBold")) bold->setY(_subtitleBoldY);
    setKey(textPart("bonusTime"), "DAILYBONUS_COMEBACK");
    // Shows exactly one of the two subtitles: the bold next-reward line with the date, the plain
    // line without it. showMonth asks for the first, card details and the end of the pick for the
    // second.
    if (withDate) {
        dailyBonusScreenMonthShowPart(part("subtitle"), false);
        dailyBonusScreenMonthShowPart(part("subtitleBold"), true);
        setKey(textPart("subtitleBold"), "DAILYBONUS_NEXT_REWARD");
    } else {
        dailyBonusScreenMonthShowPart(part("subtitle"), true);
        setKey(textPart("subtitle"), "DAILYBONUS_BEST_REWARDS");
        dailyBonusScreenMonthShowPart(part("subtitleBold"), false);
    }
}

void DailyBonusScreen::hideSubtitles() {
    for (const char* name : {"subtitle", "subtitleBold", "bonusTime"}) dailyBonusScreenMonthShowPart(part(name), false);
}

void DailyBonusScreen::showCountdown() {
    dailyBonusScreenMonthShowPart(part("dayRewardText"), false);
    // The two clocks take turns. The other one is stopped as well as hidden before this one
    // starts, and showExpiredClock does the same the other way round.
    if (_expired) {
        _expired->setVisible(false);
        _expired->stopCount();
    }
    if (!_countdown) return;
    _countdown->setVisible(true);
    DailyBonusController* controller = DailyBonusController::instance();
    // With no controller the clock is started with a time of 0.
    _countdown->startCountdown(controller ? controller->nextRewardTime() : 0);
}

void DailyBonusScreen::showExpiredClock() {
    if (_countdown) {
        _countdown->setVisible(false);
        _countdown->stopCountdown();
    }
    if (!_expired) return;
    _expired->setVisible(true);
    _expired->startCount(_data ? _data->rewardDeadlineTimestamp() : 0);
}

void DailyBonusScreen::stopClocks() {
    if (_countdown) _countdown->stopCountdown();
    if (_expired) _expired->stopCount();
}

void DailyBonusScreen::hideClocks() {
    stopClocks();
    dailyBonusScreenMonthShowPart(_countdown, false);
    dailyBonusScreenMonthShowPart(_expired, false);
}

// --- Card details and the month

void DailyBonusScreen::onCardClicked(const IDailyBonusItemViewPtr& view) {
    // Besides the switch, taps are ignored for as long as the reward in focus is that of a month's
    // last day.
    if (_destroyed || !_calendarTapsOn || !view || isMonthsLastCard(_bonusToCollect)) return;
    // Switched off until showMonth has put the card back, so a second card cannot open over the
    // first.
    setCalendarTaps(false);
    if (_masteryBonusView) _masteryBonusView->hideStreak();
    _selectedItemView = view;
    const Guard alive = _life.guard();
    // The stage starts listening only once the details are fully shown, so a tap made during the
    // opening does not start showMonth.
    view->showDetails(false)->onSuccess([this, alive] {
        if (alive.expired() || _destroyed) return;
        if (auto stage = UIUtils::stage())
            _stageTap = stage->addEventListener(MouseEvent::CLICK, [this] { showMonth(); }, _life);
    });
    showComebackText(false);
    if (_collectButton)
        Tween::to(_collectButton, FADE_SECONDS, {{"alpha", DETAILS_BUTTON_ALPHA}}, {.ease = "strongOut", .owner = alive});
    if (auto mask = part("fullMonth.fakeAlphaMask"))
        Tween::to(mask, FADE_SECONDS, {{"alpha", DETAILS_DIM_ALPHA}}, {.ease = "strongOut", .owner = alive});
    if (auto label = part("dayText")) {
        // The delayed fade-in from showMonth may still be waiting, up to 1.4 seconds after the
        // last return; left running, it would bring the label back over the details.
        Tween::killTweensOf(label);
        label->setAlpha(0);
    }
}

void DailyBonusScreen::showMonth() {
    if (_destroyed) return;
    // One tap closes the details once; onCardClicked connects the stage again for the next card.
    _stageTap.disconnect();
    const Guard alive = _life.guard();
    dailyBonusScreenMonthShowPart(part("dayRewardText"), false);
    dailyBonusScreenMonthShowPart(_collectButton, false);
    if (auto label = part("dayText")) Tween::to(label, 0.4, {{"alpha", 1}}, {.delay = 1, .owner = alive});
    const auto month = part("fullMonth");
    dailyBonusScreenMonthShowPart(month, true);
    if (auto mask = part("fullMonth.fakeAlphaMask")) Tween::to(mask, FADE_SECONDS, {{"alpha", 0}}, {.owner = alive});
    // The month counts as over when the card in focus is the older last-day view, or the V2 one
    // holding a streak reward. A V2 card with another reward leaves the calendar at its normal
    // alpha.
    const bool monthOver = std::dynamic_pointer_cast<LastDayBonusItemView>(_startingView) ||
                           (std::dynamic_pointer_cast<LastDayBonusItemViewV2>(_startingView) && _startingView->item() &&
                            _startingView->item()->reward()->type() == DailyBonusItem::TYPE_STREAK);
    if (monthOver && month) {
        dailyBonusScreenMonthShowPart(_missedDayOverlay, false);
        // Cached as one picture before the fade, so that the low alpha applies to the calendar as
        // a whole and not to overlapping cards one by one.
        month->setCacheAsBitmap(true);
        month->setAlpha(0.1);
    }
    for (const char* name : {"bonusTime", "subtitle"})
        if (auto text = part(name)) Tween::to(text, 0.1, {{"alpha", 1}}, {.owner = alive});
    Tween::delayedCall(0.1, [this] { showContinueButton(); }, {.owner = alive});
    if (_masteryBonusView) _masteryBonusView->update();
    showComebackText(true);
    showCountdown();
    // With no card opened, or with an overlay present, there is no card to send back and taps
    // return at once. Otherwise they wait until the card is in its place again.
    if (_selectedItemView && !_overlay) {
        _selectedItemView->returnToLast()->onSuccess([this, alive] {
            if (!alive.expired() && !_destroyed) setCalendarTaps(true);
        });
    } else {
        setCalendarTaps(true);
    }
}

// --- The large button, continue and leaving

void DailyBonusScreen::applyButtonMode() {
    if (!_collectButton) return;
    // The old handler goes first, so a click runs one action and not also that of the earlier
    // mode. A mode other than continue or revive is treated as collect.
    _buttonTap.disconnect();
    if (_collectButtonMode == COLLECT_BUTTON_CONTINUE) {
        setKey(_collectButton->getDescendantAs<TextField>("text"), "CONTINUE_BTN");
        _buttonTap = _collectButton->addEventListener(MouseEvent::CLICK, [this] { continueClicked(); }, _life);
    } else if (_collectButtonMode == COLLECT_BUTTON_REVIVE) {
        setKey(_collectButton->getDescendantAs<TextField>("text"), "DAILYBONUS_FREE_REVIVE");
        _buttonTap = _collectButton->addEventListener(MouseEvent::CLICK, [this] { onFreeReviveClicked(); }, _life);
    } else {
        setKey(_collectButton->getDescendantAs<TextField>("text"), "LEAGUE_POPUP_COLLECT");
        _buttonTap = _collectButton->addEventListener(MouseEvent::CLICK, [this] { collectClicked(); }, _life);
    }
}

void DailyBonusScreen::showContinueButton() {
    if (_destroyed || !_collectButton) return;
    const Guard alive = _life.guard();
    // Overwriting is off in both tweens because the fade and the slide run on the same button at
    // the same time.
    if (_collectButton->alpha() < 1)
        Tween::to(_collectButton, FADE_SECONDS, {{"alpha", 1}}, {.ease = "strongOut", .overwrite = false, .owner = alive});
    _collectButton->setVisible(true);
    // Starts at the bottom edge and rises into view: with a scaled height of 900 and a button 100
    // high, y goes from 900 to 790.
    _collectButton->setY(_scaledHeight);
    Tween::to(_collectButton, FADE_SECONDS, {{"y", _scaledHeight - _collectButton->height() - 10}},
              {.ease = "customBounce", .overwrite = false, .owner = alive});
    // Set before applyButtonMode, which reads it to choose the text and the handler.
    _collectButtonMode = COLLECT_BUTTON_CONTINUE;
    applyButtonMode();
}

void DailyBonusScreen::track(const char* action, const char* ref) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(TRACKING_NAME, action, ref);
}

void DailyBonusScreen::continueClicked() {
    if (_destroyed) return;
    stopClocks();
    track("click", "continue");
    UIUtils::playClick();
    ScreenManager* manager = ScreenManager::installedManager();
    if (!manager) return;
    // The _awarded test matters because _bonusToCollect may be a reward given on an earlier visit;
    // in that case continue just goes back.
    const char* slide = _awarded && _bonusToCollect ? slideOfReward(_bonusToCollect->reward()->type()) : nullptr;
    if (slide) {
        // The order counts: the stack is cleared down to PvpListScreen, then the screen changes,
        // and only then is the carousel told which slide to show.
        manager->clearPreviousScreensUntil("PvpListScreen");
        manager->showPreviousScreen();
        if (CarouselController* carousel = CarouselController::instance())
            carousel->carouselDisplayNext.dispatch(std::string(slide));
        return;
    }
    manager->showPreviousScreen();
}

void DailyBonusScreen::helpClicked() {
    track("click", "help button");
    UIUtils::playClick();
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(Game::DAILY_BONUS_HELP_URL);
}

void DailyBonusScreen::prepareForTransitionOut() {
    // Leaving stops the listeners and clocks but keeps the views, which destroy() releases.
    _leaving = true;
    _orientation.disconnect();
    stopVideoWait();
    _stageTap.disconnect();
    stopClocks();
    // Other parts hear of the award when the screen is left, not at the moment of the claim.
    if (_awarded)
        if (ISpecialEventScreenController* events = ISpecialEventScreenController::installed()) events->dailyBonusAwarded();
}

void DailyBonusScreen::destroy() {
    if (_destroyed) return;
    // Raised before anything is taken down, so a repeated call returns at once and the methods
    // that test it do nothing in the meantime.
    _destroyed = true;
    Logger::info("[DailyBonusScreen][destroy()]", "daily bonus screen destroyed");
    stopClocks();
    _orientation.disconnect();
    _stageTap.disconnect();
    _buttonTap.disconnect();
    _helpTap.disconnect();
    releaseViews();
    stopVideoWait();
    clearFooterTaps();
    _miniTaps.clear();
    _adClosed.disconnect();
    // Neither timeline exists until its animation has run once, hence the test for validity.
    if (_dealTimeline.valid()) _dealTimeline.kill();
    if (_resetTimeline.valid()) _resetTimeline.kill();
    if (_counter) _counter.reset();
    if (_overlay) {
        _overlay->destroy();
        _overlay = nullptr;
    }
    // Ends the guards held by futures and tweens, so a callback that arrives later returns without
    // touching the screen.
    _life.end();
}

}  // namespace qx
