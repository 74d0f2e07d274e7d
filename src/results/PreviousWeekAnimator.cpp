/*
 * Plays the end-of-week sequence over the result screen in steps chained by futures.
 * playAnimation() waits, then builds a timeline for the panels, wheel and winner; a call in it or
 * a tap completes _wheelFuture, which brings in the buttons and completes _animationFuture.
 * playResetScoreAnimation() is a separate entry that clears the buttons, moves the panels and
 * fades the rest, then completes _resetFuture, which runs the callbacks given to onComplete(). The
 * place methods skip clips that don't exist, so they can run before or after a clip is made.
 */
#include "results/PreviousWeekAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/util/DateHelper.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizPresenter.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "results/ResultScreen.h"
#include "server/IChatController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/LargeBottomButtonHelper.h"
#include "ui/helpers/ShareButtonHelper.h"

namespace qx {
namespace {

constexpr double WHEEL_DELAY = 1;
constexpr double PHASE = 0.5;
constexpr double FADE = 0.25;

// The ratio falls back to 1 while it isn't positive, so sizes and offsets multiplied by it don't
// collapse to zero.
double design() { return UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1; }
double widthRatio() { return UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1; }
double stageWidth() { return UIUtils::stageWidth(); }
double stageHeight() { return UIUtils::stageHeight(); }

// Gives a button's drawn background that width and centres its label or icons on it, so that
// they keep their proportions; only the background's middle stretches, its rounded ends keep
// their shape.
void widenBackground(DisplayObjectContainer& button, double width) {
    for (int i = 0; i < button.numChildren(); ++i) {
        const auto child = button.getChildAt(i);
        if (!child) continue;
        if (std::dynamic_pointer_cast<Shape>(child)) {
            // The bounds are in the shape's own units, so the grid doesn't depend on its present
            // scale. Each end is half the shorter side: a 200 by 60 shape keeps 30 at both ends
            // and stretches the 140 between. A shape no wider than it is high has no middle left
            // and gets no grid.
            const Rectangle own = child->getBounds(child.get());
            const double end = std::min(own.width, own.height) / 2;
            if (own.width > 2 * end && own.height > 0)
                child->setScale9Grid(Rectangle{own.x + end, own.y, own.width - 2 * end, own.height});
            child->setWidth(width);
        } else
            child->setX((width - child->width()) / 2);
    }
}

void scaleTo(DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}

TweenProperties scaleProps(double scale) { return {{"scaleX", scale}, {"scaleY", scale}}; }

MovieClipPtr clip(const DisplayObjectContainer* parent, std::string_view path) {
    return parent ? parent->getDescendantAs<MovieClip>(path) : nullptr;
}

std::shared_ptr<TextField> field(const DisplayObjectContainer* parent, std::string_view path) {
    return parent ? parent->getDescendantAs<TextField>(path) : nullptr;
}

void setText(const std::shared_ptr<TextField>& target, const std::string& key, const Value& values = {},
             bool upper = false) {
    if (!target) return;
    if (auto* translations = UIUtils::translationManager()) translations->setText(target, key, values, true, true, upper);
}

// The button clip of a chat or stats holder: its first child.
DisplayObjectPtr firstChild(const MovieClipPtr& holder) {
    return holder && holder->numChildren() > 0 ? holder->getChildAt(0) : nullptr;
}

void detach(const DisplayObjectPtr& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

}  // namespace

PreviousWeekAnimator::PreviousWeekAnimator(std::weak_ptr<DisplayObjectContainer> screen,
                                           std::shared_ptr<QuizPresenter> presenter,
                                           std::shared_ptr<QuizProfilePanel> userPanel,
                                           std::shared_ptr<QuizProfilePanel> opponentPanel, MovieClipPtr heading,
                                           int userLastWeeklyScore, int opponentLastWeeklyScore)
    : _screen(std::move(screen)),
      _presenter(std::move(presenter)),
      _userPanel(std::move(userPanel)),
      _opponentPanel(std::move(opponentPanel)),
      _heading(std::move(heading)),
      _userVictories(userLastWeeklyScore),
      _opponentVictories(opponentLastWeeklyScore),
      _targetFrame(computeTargetFrame(userLastWeeklyScore, opponentLastWeeklyScore)),
      _resetFuture(std::make_shared<TriggerFuture>()) {
    if (_heading) {
        setText(field(_heading.get(), "information.textfield"), "PREVIOUS_WEEK_ENDED_LABEL", {}, true);
        // Scaling comes before placing because placeHeading() centres the heading by its scaled
        // width and height.
        scaleTo(*_heading, widthRatio());
        placeHeading();
    }
}

PreviousWeekAnimator::~PreviousWeekAnimator() {
    // The timeline's calls hold a plain this, so a timeline that is still running must not outlive
    // the object.
    if (_timeline.valid()) _timeline.kill();
}

// Gives the user's share of the victories as a whole percentage, rounded down: 3 against 4 gives
// 300 / 7 = 42. No victories at all gives 0, which also avoids a division by zero. The 64-bit sum
// and product keep large scores from overflowing.
int PreviousWeekAnimator::computeTargetFrame(int userVictories, int opponentVictories) {
    const std::int64_t total = std::int64_t{userVictories} + opponentVictories;
    if (total == 0) return 0;
    return static_cast<int>(100 * std::int64_t{userVictories} / total);
}

// A history of two weeks whose last update is not more than a week old counts as "1". Otherwise
// the size itself is used: two weeks with an older update, or with NaN for an unknown one, stay
// "2".
std::string PreviousWeekAnimator::weeksPlayedCount(std::size_t historyWeeks, double lastUpdate) {
    if (historyWeeks == 2 && std::isfinite(lastUpdate) && !DateHelper::hasItBeenMoreThanAWeek(lastUpdate)) return "1";
    return std::to_string(historyWeeks);
}

// --- Placement

double PreviousWeekAnimator::top() const { return MobileDeviceUtil::getPossibleTopOffset(); }

bool PreviousWeekAnimator::lowScreen() const { return _userPanel && _userPanel->isSetupForLowScreen(); }

void PreviousWeekAnimator::add(const DisplayObjectPtr& child) {
    if (auto screen = _screen.lock(); screen && child) screen->addChild(child);
}

void PreviousWeekAnimator::placeHeading() {
    if (!_heading) return;
    _heading->setX((stageWidth() - _heading->width()) / 2);
    _heading->setY(top() + 47 * design() - _heading->height() / 2);
}

void PreviousWeekAnimator::placeWeekClip() {
    if (!_weekClip) return;
    _weekClip->setX(stageWidth() / 2);
    _weekClip->setY(top() + 170 * design());
}

void PreviousWeekAnimator::placeWheel() {
    if (!_wheel) return;
    _wheel->setX(stageWidth() / 2);
    _wheel->setY(top() + (lowScreen() ? 450 : 520) * design());
}

void PreviousWeekAnimator::placeGamesPlayed() {
    if (!_gamesPlayedHeader) return;
    _gamesPlayedHeader->setX(stageWidth() / 2);
    _gamesPlayedHeader->setY(top() + (lowScreen() ? 280 : 353) * design());
}

// The line goes below whichever reaches lower, the user's panel or the wheel, whose y is taken as
// its middle. With a panel bottom of 500 and a wheel at y 520 that is 300 high, 670 wins and the
// gap is added to it. The panel and the wheel must therefore be placed first.
void PreviousWeekAnimator::placeWeeksPlayed() {
    if (!_weeksPlayedLine || !_userPanel) return;
    _weeksPlayedLine->setX(stageWidth() / 2);
    const double gap = (lowScreen() ? 15 : 40) * _weeksPlayedLine->scaleY();
    double panelBottom = _userPanel->y() + _userPanel->height();
    if (_wheel) panelBottom = std::max(panelBottom, _wheel->y() + _wheel->height() / 2);
    _weeksPlayedLine->setY(panelBottom + gap);
}

void PreviousWeekAnimator::placeChatAndStatsButtons() {
    // The buttons hang below the weeks-played line, so that line has to be placed first, even
    // while it is hidden. Without it they start at half the stage height.
    const double y = _weeksPlayedLine ? _weeksPlayedLine->y() + _weeksPlayedLine->height() + 10 * design()
                                      : stageHeight() / 2;
    const bool tablet = DeviceUtil::isTablet();
    const double width = tablet ? 150 * design() : stageWidth() / 4;
    const double centre = stageWidth() / 2;
    const double raise = tablet && MobileDeviceUtil::getPossibleTopOffset() > 0 ? 20 * design() : 0;
    const double xs[] = {tablet ? centre - 150 * design() : stageWidth() / 4, tablet ? centre : stageWidth() / 2};
    int i = 0;
    for (const auto& button : {_chatButton, _statsButton}) {
        const double x = xs[i++];
        if (!button) continue;
        // Dividing by the current scale recovers the unscaled width, so repeated placement gives
        // the same result. A clip 200 wide at scale 0.5 reports 100 and gives 200; for a target of
        // 160 the scale becomes 0.8, and the next call again finds 160 / 0.8 = 200. The lower
        // limits prevent a division by zero.
        const double side = std::max(button->width() / std::max(button->scaleX(), 1e-9), 1.0);
        scaleTo(*button, width / side);
        button->setX(x);
        button->setY(y - raise);
    }
}

void PreviousWeekAnimator::placeArrow() {
    if (!_arrow) return;
    // The scale is set first because both positions below use the scaled size.
    scaleTo(*_arrow, 0.7 * design());
    _arrow->setX(stageWidth() / 2 - 10 * design() - _arrow->width() / 2);
    _arrow->setY(top() + (lowScreen() ? 340 : 420) * design() - _arrow->height() / 2);
}

// --- Start

FuturePtr PreviousWeekAnimator::playAnimation() {
    // A repeated call gets the same future and starts nothing new.
    if (_animationFuture) return _animationFuture;
    _animationFuture = std::make_shared<TriggerFuture>();
    _wheelFuture = std::make_shared<TriggerFuture>();
    if (_heading) _heading->gotoAndPlay("showPlaylist");
    const Guard alive = _lifetime.guard();
    _wheelFuture->onSuccess([this, alive] {
        if (!alive.expired()) showFinalResultNextButton();
    });
    Tween::delayedCall(WHEEL_DELAY, [this] { playWheelAnimation(); }, {.owner = alive});
    return _animationFuture;
}

void PreviousWeekAnimator::onComplete(std::function<void()> callback) {
    const Guard alive = _lifetime.guard();
    // _resetFuture exists from construction, so callbacks can be registered before any animation
    // starts. A callback is dropped if the animator is gone by the time the future completes.
    _resetFuture->onSuccess([alive, callback = std::move(callback)] {
        if (!alive.expired() && callback) callback();
    });
}

// --- Wheel phase

void PreviousWeekAnimator::playWheelAnimation() {
    _timeline = Timeline::create({.owner = _lifetime.guard()});
    showWeeklyAnimation();
    std::vector<TimelineItem> group;
    animateProfilePanels(group);
    showWheel(group);
    showGamesPlayed(group);
    if (!group.empty()) _timeline.appendGroup(group);
    _timeline.appendCall([this] { showWheelWinner(); });
    // This call is appended before the winner step has run, so the tweens which that step adds
    // come after it in the timeline, and the button phase doesn't wait for them.
    _timeline.appendCall([this] {
        if (_wheelFuture && !_wheelFuture->isComplete()) _wheelFuture->complete();
    });
    // The tap listener is connected only here, once there is a timeline to jump through; a tap
    // during the opening delay skips nothing.
    if (auto stage = UIUtils::stage())
        _skipTap = stage->addEventListener(MouseEvent::CLICK, [this] { skipToEnd(); }, _lifetime.guard());
}

void PreviousWeekAnimator::showWeeklyAnimation() {
    _weekClip = ClipLibrary::instance().create(WEEK_CLIP);
    if (!_weekClip) return;
    scaleTo(*_weekClip, widthRatio());
    placeWeekClip();
    add(_weekClip);
    _weekClip->gotoAndPlay("finalWeek");
    setText(field(_weekClip.get(), "finalResult.textfield"), "FINAL_RESULT_LABEL");
    setText(field(_weekClip.get(), "weeklyText.textfield"), "FINAL_RESULT_WEEKLY_MATCH_LABEL");
    const Guard alive = _lifetime.guard();
    // This text is looked up and set only when the clip reaches the scripted frame, unlike the two
    // above. By then the animator may be gone or clean() may have dropped the clip, so both are
    // checked.
    _weekClip->addFrameScript(49, [this, alive] {
        if (!alive.expired() && _weekClip)
            setText(field(_weekClip.get(), "newWeek.textfield"), "FINAL_RESULT_NEW_WEEK_LABEL");
    });
}

// The targets are offsets from where the panels stand now, so this must run once, from their
// starting places; a second run would shift them further. The opponent's panel goes left and the
// user's goes right, which leaves room for the wheel between them.
void PreviousWeekAnimator::animateProfilePanels(std::vector<TimelineItem>& steps) {
    const double scale = 0.8 * widthRatio();
    if (_opponentPanel)
        steps.push_back(Tween::to(_opponentPanel,
                                  PHASE,
                                  {{"x", _opponentPanel->x() - 50 * design()},
                                   {"y", _opponentPanel->y() + 40 * design()},
                                   {"scaleX", scale},
                                   {"scaleY", scale}},
                                  {.ease = "playersComingIn"}));
    if (_userPanel)
        steps.push_back(Tween::to(_userPanel,
                                  PHASE,
                                  {{"x", _userPanel->x() + 45 * design()},
                                   {"y", _userPanel->y() + 40 * design()},
                                   {"scaleX", scale},
                                   {"scaleY", scale}},
                                  {.ease = "playersComingIn",
                                   .onComplete = [this] {
                                       // Both panels are set up when the user's panel arrives, as
                                       // the opponent's tween has the same length.
                                       // showWheelWinner() fills in the real scores later.
                                       if (_userPanel) _userPanel->setupForWeeklyResult(0);
                                       if (_opponentPanel) _opponentPanel->setupForWeeklyResult(0);
                                   }}));
}

void PreviousWeekAnimator::showWheel(std::vector<TimelineItem>& group) {
    _wheel = ClipLibrary::instance().create(WHEEL_CLIP);
    if (!_wheel) return;
    if (auto circle = clip(_wheel.get(), "yourCircle")) circle->gotoAndStop(1);
    for (const char* name : {"friendCircle", "yourCircleEffect", "friendCircleEffect"})
        if (auto c = clip(_wheel.get(), name)) c->gotoAndStop(1);
    if (auto centre = field(_wheel.get(), "textfield")) centre->setText(UIUtils::getFormattedNumber(_userVictories + _opponentVictories));
    scaleTo(*_wheel, 0.8 * design());
    placeWheel();
    _wheel->setAlpha(0);
    add(_wheel);
    UIUtils::playSound(SoundBundler::SoundPieChart);
    // A target of 0 means that the user's share is below one per cent, and the circle then stays
    // on frame 1.
    if (_targetFrame > 0)
        if (auto circle = clip(_wheel.get(), "yourCircle")) circle->gotoAndStop(_targetFrame);
    group.push_back(Tween::to(_wheel, PHASE, scaleProps(design()), {.ease = "playersComingIn"}));
    // The scale tween already runs on the same clip; overwrite = false lets the fade run beside it
    // instead of replacing it.
    group.push_back(Tween::to(_wheel, PHASE, {{"alpha", 1}}, {.ease = "linear", .overwrite = false}));
}

void PreviousWeekAnimator::showGamesPlayed(std::vector<TimelineItem>& group) {
    _gamesPlayedHeader = ClipLibrary::instance().create(GAMES_PLAYED_CLIP);
    if (!_gamesPlayedHeader) return;
    setText(field(_gamesPlayedHeader.get(), "textfield"), "GAME_PLAYED_LABEL");
    scaleTo(*_gamesPlayedHeader, design());
    placeGamesPlayed();
    _gamesPlayedHeader->setAlpha(0);
    add(_gamesPlayedHeader);
    group.push_back(Tween::to(_gamesPlayedHeader, PHASE, {{"alpha", 1}}, {.ease = "strongOut"}));
}

void PreviousWeekAnimator::showWheelWinner() {
    // A tie still shows both scores but has no pulse and no win or lose animation.
    const bool winner = _userVictories != _opponentVictories;
    if (winner && _wheel) {
        const bool userWins = _userVictories > _opponentVictories;
        auto circle = clip(_wheel.get(), userWins ? "yourCircle" : "friendCircle");
        auto effect = clip(_wheel.get(), userWins ? "yourCircleEffect" : "friendCircleEffect");
        if (circle) {
            // Both circles take the frame of the user's share, also when the friend wins: 3
            // against 4 puts friendCircle on frame 42. A share of 0 is raised to 1, the frame
            // showWheel() starts from.
            circle->gotoAndStop(std::max(_targetFrame, 1));
            _timeline.append(Tween::to(circle, PHASE, scaleProps(1.1), {.ease = "playersComingIn"}));
        }
        if (effect) {
            effect->gotoAndStop(std::max(_targetFrame, 1));
            std::weak_ptr<MovieClip> weak = effect;
            TweenProperties props = scaleProps(1.4);
            props.push_back({"alpha", 0});
            // The negative offset pulls this tween back by the length of the circle's pulse, so
            // that the two play together instead of one after the other. The callback holds the
            // clip weakly and so doesn't prolong its life.
            _timeline.append(Tween::to(effect, PHASE, props,
                                       {.ease = "linear",
                                        .onComplete =
                                            [weak] {
                                                if (auto e = weak.lock()) e->setVisible(false);
                                            }}),
                             -PHASE);
        }
    }
    if (_userPanel) _userPanel->showWeeklyScore(_userVictories);
    if (_opponentPanel) _opponentPanel->showWeeklyScore(_opponentVictories);
    if (!winner) return;
    const bool userWins = _userVictories > _opponentVictories;
    if (auto& w = userWins ? _userPanel : _opponentPanel) w->playWinAnimation();
    if (auto& l = userWins ? _opponentPanel : _userPanel) l->playLoseAnimation();
}

void PreviousWeekAnimator::skipToEnd() {
    // The first tap drops the connection below, so a further call does nothing.
    if (!_skipTap.connected()) return;
    _skipTap = {};
    // Twice: the winner step adds its tweens while the first pass runs it.
    if (_timeline.valid()) _timeline.jumpToEnd();
    if (_timeline.valid()) _timeline.jumpToEnd();
    // The jump may already have run the timeline's completing call, hence the check. Completing
    // here as well means that a tap leads to the buttons even if the timeline is no longer valid.
    if (_wheelFuture && !_wheelFuture->isComplete()) _wheelFuture->complete();
}

// --- Button phase

void PreviousWeekAnimator::showFinalResultNextButton() {
    // The flag keeps the clips from being created and added twice.
    if (_buttonPhaseStarted) return;
    _buttonPhaseStarted = true;
    // The wheel phase is over, so later taps must reach the buttons without also jumping through
    // the timeline.
    _skipTap = {};
    _showWeeksPlayedTogether = true;
    // 2.
    _weeksPlayedLine = ClipLibrary::instance().create(WEEKS_PLAYED_CLIP);
    if (_weeksPlayedLine) {
        // The line stays hidden until the history arrives, but it is placed at once because the
        // chat and stats buttons take their height on the stage from it.
        _weeksPlayedLine->setVisible(false);
        scaleTo(*_weeksPlayedLine, widthRatio());
        placeWeeksPlayed();
        add(_weeksPlayedLine);
    }
    const PvPStatusPtr status = _presenter ? _presenter->pvpStatus() : nullptr;
    if (auto* chat = IChatController::installed(); chat && status) {
        const Guard alive = _lifetime.guard();
        chat->getStats(status)->onSuccess([this, alive](const Value& history) {
            if (!alive.expired()) showWeeksPlayedTogether(history);
        });
    }
    // 3.
    _chatButton = ClipLibrary::instance().create(CHAT_BUTTON_CLIP);
    _statsButton = ClipLibrary::instance().create(STATS_BUTTON_CLIP);
    placeChatAndStatsButtons();
    for (const auto& button : {_chatButton, _statsButton}) {
        if (!button) continue;
        if (auto inner = firstChild(button)) ButtonHelper::setupButton(inner);
        button->setAlpha(0);
        add(button);
        Tween::to(button, FADE, {{"alpha", 1}}, {.owner = _lifetime.guard()});
    }
    // 4.
    createShareAndNextButton();
    if (_nextShare.largeButton) {
        const double y = _nextShare.largeButton->y();
        // The button starts one stage height below its resting place and slides up to it. The
        // shift must follow createShareAndNextButton(), which measures the clip to set its lower
        // edge; a button already moved down would distort that measurement.
        _nextShare.largeButton->setY(y + stageHeight());
        Tween::to(_nextShare.largeButton, PHASE, {{"y", y}}, {.ease = "buttonEase", .owner = _lifetime.guard()});
    }
    if (_nextShare.smallButton) {
        const double y = _nextShare.smallButton->y();
        _nextShare.smallButton->setY(y + stageHeight());
        Tween::to(_nextShare.smallButton, PHASE, {{"y", y}},
                  {.delay = FADE, .ease = "buttonEase", .owner = _lifetime.guard()});
    }
    // 5.
    if (_animationFuture && !_animationFuture->isComplete()) _animationFuture->complete();
}

void PreviousWeekAnimator::showWeeksPlayedTogether(const Value& history) {
    // The history can arrive after the reset has begun. The flag is false by then, and the reply
    // must not bring the faded line back.
    if (!_showWeeksPlayedTogether || !_weeksPlayedLine) return;
    // A reply that isn't a list leaves the line hidden.
    const Value::List* weeks = history.asList();
    if (!weeks) return;
    const PvPStatusPtr status = _presenter ? _presenter->pvpStatus() : nullptr;
    // Without a status the last update is passed as NaN, so weeksPlayedCount() returns the plain
    // size of the history.
    const std::string count = weeksPlayedCount(weeks->size(), status ? status->lastUpdate : std::nan(""));
    auto line = field(_weeksPlayedLine.get(), "weeksPlayedText");
    if (!line) return;
    auto* translations = UIUtils::translationManager();
    const std::string text =
        translations ? translations->getText("X_WEEKS_PLAYED_TOGETHER", Value::object({{"weeks", count}})) : count;
    line->setText(text);
    // Only the number is made bold, so its place in the translated text has to be found. In
    // "Played 12 weeks" the count starts at 7 and has two digits, which gives the range 7 to 9,
    // with the end excluded.
    const auto at = text.find(count);
    const int begin = at == std::string::npos ? 0 : static_cast<int>(at);
    TextFormat bold;
    bold.size = 30;
    bold.bold = true;
    line->setTextFormat(bold, begin, begin + static_cast<int>(count.size()));
    _weeksPlayedLine->setX(stageWidth() / 2);
    _weeksPlayedLine->setVisible(true);
    _weeksPlayedLine->setAlpha(0);
    Tween::to(_weeksPlayedLine, FADE, {{"alpha", 1}}, {.owner = _lifetime.guard()});
}

void PreviousWeekAnimator::createShareAndNextButton() {
    // An existing set is kept. To build a new one the caller must empty _nextShare first, as
    // onOrientationChanged() does.
    if (_nextShare.clip) return;
    auto made = ClipLibrary::instance().create(FINAL_BUTTONS_CLIP);
    if (!made) return;
    _nextShare.clip = made;
    _nextShare.largeButton = clip(made.get(), "largeButton");
    _nextShare.smallButton = clip(made.get(), "smallButton");
    scaleTo(*made, widthRatio());
    if (_nextShare.largeButton) {
        setText(field(_nextShare.largeButton.get(), "text"), "CONTINUE_BTN", {}, true);
        LargeBottomButtonHelper::setup(_nextShare.largeButton);
        ResultScreen::reduceHeightIfNeeded(_nextShare.largeButton);
    }
    if (_nextShare.smallButton) {
        ShareButtonHelper::setupButtons(clip(_nextShare.smallButton.get(), "iosShare"),
                                        clip(_nextShare.smallButton.get(), "androidShare"));
        ResultScreen::reduceHeightIfNeeded(_nextShare.smallButton);
    }
    // Texts and heights are settled before this call because the placement measures the finished
    // clip.
    placeShareAndNextButton();
    add(made);
}

void PreviousWeekAnimator::placeShareAndNextButton() {
    auto& made = _nextShare.clip;
    if (!made) return;
    const bool tablet = DeviceUtil::isTablet();
    const double unit = made->scaleX() > 0 ? made->scaleX() : 1;
    if (tablet && _nextShare.largeButton && _nextShare.smallButton) {
        // Widths are divided by the clip's scale because the children are laid out in its units.
        // On a stage 1000 wide with scale 2, the share button gets 125 and the other 970 / 2 - 125
        // - 10 = 350. Together with the gap of 10 they cover 485 units, or 970 on the stage, and
        // the clip's x becomes 30 / 2 - 5 = 10.
        const double shareWidth = stageWidth() / 4 / unit;
        const double continueWidth = (stageWidth() - 30) / unit - shareWidth - 10;
        _nextShare.smallButton->setX(0);
        widenBackground(*_nextShare.smallButton, shareWidth);
        _nextShare.largeButton->setX(shareWidth + 10);
        widenBackground(*_nextShare.largeButton, continueWidth);
        made->setX((stageWidth() - (shareWidth + 10 + continueWidth) * unit) / 2 - 5);
    } else {
        // Here the clip counts as 640 units wide whatever its bounds say: at scale 1.5 on a stage
        // 960 wide it starts at x 0.
        made->setX((stageWidth() - 640 * unit) / 2);
    }
    // The buttons' lower edge, in the clip's own units, sits on the stage's.
    const auto own = made->getBounds(made.get());
    made->setY(stageHeight() - (own.y + own.height) * made->scaleY());
}

// --- Reset

void PreviousWeekAnimator::playResetScoreAnimation() {
    // The reset runs once; a second call would move the panels up again and start another
    // countdown to the end.
    if (_resetStarted) return;
    _resetStarted = true;
    const Guard owner = _lifetime.guard();
    // 1.
    _showWeeksPlayedTogether = false;
    if (_nextShare.clip) {
        _nextShare.clip->setVisible(false);
        detach(_nextShare.clip);
    }
    // Emptying the set also keeps a later change of orientation from building the buttons again.
    _nextShare = {};
    // 2.
    for (const auto& faded : {_weeksPlayedLine, _chatButton, _statsButton})
        if (faded) Tween::to(faded, FADE, {{"alpha", 0}}, {.owner = owner});
    UIUtils::playSound(ISoundManager::SOUND_BUTTON_CLICK);
    // 3.
    _arrow = ClipLibrary::instance().create(ARROW_CLIP);
    if (_arrow) {
        _arrow->gotoAndStop(3);
        _arrow->setMouseEnabled(false);
        _arrow->setMouseChildren(false);
        placeArrow();
        _arrow->setAlpha(0);
        add(_arrow);
        // The score reset waits for the arrow to finish appearing. If the arrow clip is missing,
        // the branch below waits the same time, so the sequence still reaches _resetFuture.
        Tween::to(_arrow, 1, {{"alpha", 1}}, {.ease = "strongOut", .owner = owner, .onComplete = [this] {
                                                  resetUserScores();
                                              }});
    } else {
        Tween::delayedCall(1, [this] { resetUserScores(); }, {.owner = owner});
    }
    // 4.
    const double scale = 0.9 * widthRatio();
    for (const auto& [panel, share] : {std::pair{_opponentPanel, 0.25}, std::pair{_userPanel, 0.75}}) {
        if (!panel) continue;
        // The tween changes x and scale together, so the final width is worked out in advance from
        // the unscaled one. On a stage 640 wide, a panel of 200 with a target scale of 0.9 ends
        // 180 wide; the opponent's x is 160 - 90 = 70 and the user's 480 - 90 = 390. Both are thus
        // centred on a quarter and three quarters of the stage.
        const double unscaled = panel->scaleX() > 0 ? panel->width() / panel->scaleX() : panel->width();
        Tween::to(panel, PHASE,
                  {{"x", stageWidth() * share - unscaled * scale / 2},
                   {"y", panel->y() - 40 * design()},
                   {"scaleX", scale},
                   {"scaleY", scale}},
                  {.ease = "playersComingIn", .owner = owner});
    }
    if (_userPanel && _userPanel->alpha() < 1)
        Tween::to(_userPanel, PHASE, {{"alpha", 1}}, {.ease = "strongOut", .owner = owner});
    else if (_opponentPanel && _opponentPanel->alpha() < 1)
        Tween::to(_opponentPanel, PHASE, {{"alpha", 1}}, {.ease = "strongOut", .owner = owner});
    // 5.
    if (_userPanel) _userPanel->resetWeeklyScore();
    if (_opponentPanel) _opponentPanel->resetWeeklyScore();
    // 6.
    if (_wheel) {
        std::weak_ptr<MovieClip> weak = _wheel;
        Tween::to(_wheel, PHASE, {{"alpha", 0}}, {.owner = owner, .onComplete = [weak] {
                                                      if (auto w = weak.lock()) w->setVisible(false);
                                                  }});
    }
    if (_gamesPlayedHeader) _gamesPlayedHeader->setVisible(false);
    if (_heading) _heading->setVisible(false);
}

void PreviousWeekAnimator::resetUserScores() {
    UIUtils::playSound(SoundBundler::SoundWeeklyScoreReset);
    if (_weekClip) _weekClip->gotoAndPlay("newWeek");
    const Guard owner = _lifetime.guard();
    std::vector<DisplayObjectPtr> faded = {_userPanel, _opponentPanel, _weekClip, _arrow};
    // Clips that were not made or were dropped must go before counting, or the counter would never
    // reach zero.
    std::erase(faded, nullptr);
    const std::size_t count = faded.size();
    // The fades share one counter, and the last to finish completes the future. With both panels,
    // the week clip and the arrow it runs from 4 down to 0.
    auto remaining = std::make_shared<std::size_t>(count);
    auto finish = [this] {
        if (_resetFuture && !_resetFuture->isComplete()) _resetFuture->complete();
    };
    if (count == 0) {
        // With nothing to fade, for instance when clean() came while the arrow was appearing, the
        // future still completes after the same 2.3 seconds.
        Tween::delayedCall(1.5 + 0.8, finish, {.owner = owner});
        return;
    }
    for (const auto& object : faded) {
        std::weak_ptr<DisplayObject> weak = object;
        Tween::to(object, 0.8, {{"alpha", 0}},
                  {.delay = 1.5, .ease = "strongOut", .owner = owner, .onComplete = [weak, remaining, finish] {
                       if (auto o = weak.lock()) o->setVisible(false);
                       if (--*remaining == 0) finish();
                   }});
    }
}

// --- Orientation and cleaning

void PreviousWeekAnimator::onOrientationChanged() {
    // The order matters: the panels take their y from the wheel, the weeks-played line goes below
    // the wheel and the user's panel, and the chat and stats buttons go below that line.
    placeWheel();
    if (_wheel) {
        // The panels are drawn around their origin, as the result screen places them.
        const double panelY = _wheel->y() - 120 * design();
        if (_opponentPanel) {
            // The sideways offsets of 50 here and 45 for the user match those of
            // animateProfilePanels(). With a stage 640 wide and a ratio of 1, the panels land at x
            // 110 and 525.
            _opponentPanel->setX(stageWidth() / 4 - 50 * design());
            _opponentPanel->setY(panelY);
        }
        if (_userPanel) {
            _userPanel->setX(stageWidth() * 3 / 4 + 45 * design());
            _userPanel->setY(panelY);
        }
    }
    placeHeading();
    placeWeekClip();
    placeGamesPlayed();
    placeWeeksPlayed();
    placeChatAndStatsButtons();
    placeArrow();
    // On tablets the button widths depend on the stage width, so the clip is replaced by a fresh
    // one. It has to be detached before _nextShare is emptied, as the reference is needed for
    // that, and the new buttons appear at their resting places without the slide.
    if (DeviceUtil::isTablet() && _nextShare.clip) {
        detach(_nextShare.clip);
        _nextShare = {};
        createShareAndNextButton();
    }
}

// This only drops the animator's own references; it doesn't take anything off the stage or stop
// the timeline. The methods above test these pointers for null, so steps that run later skip the
// dropped objects.
void PreviousWeekAnimator::clean() {
    _heading.reset();
    _weekClip.reset();
    _userPanel.reset();
    _opponentPanel.reset();
    _arrow.reset();
}

}  // namespace qx
