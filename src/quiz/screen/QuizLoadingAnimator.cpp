/*
 * Runs the quiz screen's loading scene as a chain of tweens and futures. The constructor picks the
 * entrance: a slide-in for a new or practice quiz, otherwise the retrieving entrance, which then
 * waits for transitionUp or transitionOut. Slide-in and move-up both end in reveal, which
 * completes the sliding future, thereby starts a requested VIP animation, and shows the playlist
 * name and the wheel. Steps that may be the last one missing call checkGate, which completes the
 * future handed out by onQuizReady. Callbacks hold a raw this, so they are tied to _life and fetch
 * the screen again through liveScreen.
 */
#include "quiz/screen/QuizLoadingAnimator.h"

#include <functional>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/reflect/ReflectionUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreen.h"
#include "server/IGameHost.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/tween/TweenHelper.h"

namespace qx {
namespace {

constexpr double SLIDE_IN_DELAY = 0.2;
constexpr double RETRIEVING_WAIT = 1.0;
constexpr double SPEED_UP_WAIT = 0.2;

// A future that has not been created counts as not complete, so a gate condition that nothing has
// set up yet keeps the gate shut.
bool completed(const TriggerFuturePtr& trigger) { return trigger && trigger->isComplete(); }

// fn, run only while the owner of guard lives.
std::function<void()> guarded(Guard guard, std::function<void()> fn) {
    // A future can outlive the animator, since transitionOut hands _retrieving to its caller,
    // while fn captures a raw this. The guard is tested when the future completes, not when the
    // callback is attached.
    return [guard = std::move(guard), fn = std::move(fn)] {
        if (!guard.expired()) fn();
    };
}

// Falls back to the default rate without a stage or with a rate of zero, because startWheel
// divides by the result.
double frameRate() {
    auto stage = UIUtils::stage();
    const double rate = stage ? stage->frameRate() : 0;
    return rate > 0 ? rate : UIUtils::getDefaultFrameRate();
}

void setText(const MovieClipPtr& clip, const char* path, const char* key) {
    if (!clip) return;
    auto field = clip->getDescendantAs<TextField>(path);
    ITranslationManager* translations = UIUtils::translationManager();
    if (field && translations) translations->setText(field, key);
}

}  // namespace

QuizLoadingAnimator::QuizLoadingAnimator(const std::shared_ptr<QuizScreen>& quizScreen, bool isNewQuizCreated,
                                         bool isPractice)
    : _screen(quizScreen), _isPractice(isPractice) {
    TweenHelper::PICTURE_COMING_IN();  // registers the panels' ease
    if (isNewQuizCreated || isPractice) {
        slideInto();
    } else {
        if (quizScreen && quizScreen->loadingWheel) quizScreen->loadingWheel->setVisible(false);
        startRetrievingEntrance();
    }
}

QuizLoadingAnimator::~QuizLoadingAnimator() { cleanUp(); }

// Null once the animator or the screen has been cleaned up, or the screen is gone. Each delayed
// step asks again instead of keeping a screen from an earlier step, since the screen may be
// cleaned up between the two.
std::shared_ptr<QuizScreen> QuizLoadingAnimator::liveScreen() const {
    if (_cleanedUp) return nullptr;
    auto screen = _screen.lock();
    return screen && !screen->hasBeenCleanedUp ? screen : nullptr;
}

// Created on first use, because startVipAnimation may attach to it before or after an entrance has
// begun. Whoever comes first makes it, and reveal completes that same object.
TriggerFuturePtr& QuizLoadingAnimator::slidingTrigger() {
    if (!_sliding) _sliding = std::make_shared<TriggerFuture>();
    return _sliding;
}

// --- Retrieving entrance, move-up, exit

void QuizLoadingAnimator::startRetrievingEntrance() {
    auto screen = liveScreen();
    // Made before the early return, so that transitionUp and transitionOut have a future to attach
    // to even when a panel is missing.
    _retrieving = std::make_shared<TriggerFuture>();
    if (!screen || !screen->userPanel || !screen->opponentPanel) return;
    const double w = UIUtils::widthScaleRatio;
    const double width = UIUtils::stageWidth();
    auto user = screen->userPanel;
    auto opponent = screen->opponentPanel;
    user->setCacheAsBitmap(true);
    opponent->setCacheAsBitmap(true);
    // Both panels start 20 scaled units to the right of their slots. On a stage 640 wide with a
    // ratio of 1, the user's panel goes from 500 to 480 and the opponent's from 180 to 160.
    user->setX(width * 0.75 + 20 * w);
    opponent->setX(width * 0.25 + 20 * w);
    _timeline = Timeline::create({.owner = _life.guard(), .onComplete = [this] {
        _phase = RETRIEVING_ANIMATION_PICTURE;
        // The local copy lets the delayed call hold the future itself rather than read the member,
        // which cleanUp resets.
        auto retrieving = _retrieving;
        Tween::delayedCall(RETRIEVING_WAIT, [retrieving] { retrieving->complete(); }, {.owner = _life.guard()});
    }});
    const TweenOptions grow{.delay = 0.5, .ease = "playersComingIn"};
    const TweenOptions fade{.delay = 0.5, .ease = "strongOut"};
    _timeline.appendGroup({
        Tween::to(opponent, 0.5, {{"scaleX", w}, {"scaleY", w}, {"x", width * 0.25}}, grow),
        Tween::to(user, 0.5, {{"scaleX", w}, {"scaleY", w}, {"x", width * 0.75}}, grow),
        Tween::fromTo(opponent, 0.5, {{"alpha", 0}}, {{"alpha", 1}}, fade),
        Tween::fromTo(user, 0.5, {{"alpha", 0}}, {{"alpha", 1}}, fade),
    });
}

// When the constructor chose the slide-in there is no _retrieving, and the call does no more than
// clear the flag and make sure the sliding future exists.
void QuizLoadingAnimator::transitionUp() {
    _canStartTransition = false;
    slidingTrigger();
    if (!_retrieving) return;
    _retrieving->onSuccess(guarded(_life.guard(), [this] { moveUp(); }));
}

void QuizLoadingAnimator::moveUp() {
    auto screen = liveScreen();
    if (!screen || !screen->userPanel || !screen->opponentPanel) return;
    if (auto retrieving = screen->retrievingGameAnimation) {
        retrieving->stop();
        retrieving->setVisible(false);
    }
    screen->userPanel->setCacheAsBitmap(false);
    screen->opponentPanel->setCacheAsBitmap(false);
    const double top = MobileUIUtils::getUserPanelTopPosition(screen->userPanel->isSetupForLowScreen());
    Tween::to(screen->userPanel, 1, {{"y", top}}, {.delay = 0.3, .ease = "strongOut", .owner = _life.guard()});
    // Both panels share the delay and the duration, so the opponent's onComplete stands for the
    // pair: they arrive after 0.3 + 1 = 1.3 s. The vs graphics fade in from 1 to 1.5 s, so reveal
    // starts while they are still appearing.
    Tween::to(screen->opponentPanel, 1, {{"y", top}},
              {.delay = 0.3, .ease = "strongOut", .owner = _life.guard(), .onComplete = [this] { reveal(); }});
    if (auto vs = screen->vsGraphics) {
        const double w = UIUtils::widthScaleRatio;
        vs->setVisible(true);
        vs->setAlpha(0);
        Tween::to(vs, 0.5, {{"alpha", 1}}, {.delay = 1, .ease = "strongOut", .owner = _life.guard()});
        // A second tween on the same target; without overwrite = false it could replace the alpha
        // tween started just above.
        Tween::to(vs, 0.5, {{"scaleX", w}, {"scaleY", w}},
                  {.delay = 1, .ease = "playersComingIn", .overwrite = false, .owner = _life.guard()});
    }
}

// Returns the entrance's own future, or a completed one when no retrieving entrance was started,
// so the caller can wait on the result in either case. The clip's fade-out is attached before the
// caller gets the future.
FuturePtr QuizLoadingAnimator::transitionOut(bool shouldSpeedUpRetrievingAnimation) {
    _canStartTransition = false;
    if (!_retrieving) return TriggerFuture::completed();
    auto retrieving = _retrieving;
    retrieving->onSuccess(guarded(
        _life.guard(), [this] {
            auto screen = liveScreen();
            if (!screen || !screen->retrievingGameAnimation) return;
            auto clip = screen->retrievingGameAnimation;
            clip->stop();
            Tween::to(clip, 0.5, {{"alpha", 0}},
                      {.ease = "linear", .owner = _life.guard(), .onComplete = [clip] { clip->setVisible(false); }});
        }));
    // Whichever comes first, this short wait or the one after the entrance timeline, lets the
    // caller go on.
    if (shouldSpeedUpRetrievingAnimation)
        Tween::delayedCall(SPEED_UP_WAIT, [retrieving] { retrieving->complete(); }, {.owner = _life.guard()});
    return retrieving;
}

// --- Slide-in

void QuizLoadingAnimator::slideInto() {
    _canStartTransition = false;
    // Ends a retrieving entrance that is still running, so that its tweens do not pull the panels
    // while they slide in.
    if (_timeline.valid()) {
        _timeline.clear();
        _timeline.kill();
    }
    auto screen = liveScreen();
    // A missing part is logged here but does not end the slide-in. playSlideIn checks again and
    // needs the panels, the vs graphics and the stage, but not the retrieving clip, so a scene
    // lacking just that clip still plays.
    if (!screen || !screen->retrievingGameAnimation || !screen->userPanel || !screen->opponentPanel) {
        Logger::customError(ErrorType::ERROR_GAME_LOADING_QUIZ_NEW_PVP,
                            "the retrieving animation or a panel is missing");
    } else {
        auto retrieving = screen->retrievingGameAnimation;
        retrieving->stop();
        retrieving->setVisible(false);
        UIUtils::removeFromParent(retrieving);
        screen->userPanel->setCacheAsBitmap(false);
        screen->opponentPanel->setCacheAsBitmap(false);
    }
    slidingTrigger();
    Tween::delayedCall(SLIDE_IN_DELAY, [this] { playSlideIn(); }, {.owner = _life.guard()});
}

void QuizLoadingAnimator::playSlideIn() {
    // Locks the screen directly instead of using liveScreen, which would give null for a
    // cleaned-up screen as well as for a missing one.
    auto screen = _screen.lock();
    if (!screen || _cleanedUp || screen->hasBeenCleanedUp || !screen->userPanel || !screen->opponentPanel ||
        !screen->vsGraphics || !screen->stage()) {
        logSlidingFailure("the loading scene is not on the display");
        return;
    }
    const double w = UIUtils::widthScaleRatio;
    const double width = UIUtils::stageWidth();
    auto opponent = screen->opponentPanel;
    auto user = screen->userPanel;
    auto place = [w](QuizProfilePanel& panel, double x) {
        panel.setX(x);
        panel.setAlpha(1);
        panel.setScaleX(w);
        panel.setScaleY(w);
        MobileUIUtils::setUserPanelOnTop(panel, panel.isSetupForLowScreen());
    };
    const double opponentSlot = width * 0.25;
    // The opponent enters from beyond the left edge, overshoots its slot by 10 scaled units,
    // swings back as far on the other side and settles. With a slot at 160 and a ratio of 1 the
    // stops are 170, 150 and 160, reached after 0.3, 0.43 and 0.56 s. The user's panel mirrors
    // this from the right.
    place(*opponent, -opponent->width());
    // This timeline is not kept in a member, so its owner guard is what ends it on cleanUp;
    // _timeline holds the user's one.
    auto opponentLine = Timeline::create({.owner = _life.guard()});
    opponentLine.append(Tween::to(opponent, 0.3, {{"x", opponentSlot + 10 * w}}, {.ease = "linear"}))
        .append(Tween::to(opponent, 0.13, {{"x", opponentSlot - 10 * w}}, {.ease = "linear"}))
        .append(Tween::to(opponent, 0.13, {{"x", opponentSlot}}, {.ease = "linear"}));

    const double userSlot = width * 0.75;
    place(*user, width + user->width());
    auto vs = screen->vsGraphics;
    // Read once before the animation, as the scales below are multiples of it. From a scale of 1
    // the graphics shrink from 1.37 to 0.77 and spring back to 1.
    const double vsScale = vs->scaleX();
    // Reveal hangs on the longer of the two timelines: 0.56 s of sliding plus 0.35 s for the vs
    // graphics, against 0.56 s for the opponent's.
    _timeline = Timeline::create({.owner = _life.guard(), .onComplete = [this] { reveal(); }});
    _timeline.append(Tween::to(user, 0.3, {{"x", userSlot - 10 * w}}, {.ease = "linear"}))
        .append(Tween::to(user, 0.13, {{"x", userSlot + 10 * w}}, {.ease = "linear"}))
        .append(Tween::to(user, 0.13, {{"x", userSlot}}, {.ease = "linear"}))
        .appendCall([vs, vsScale] {
            vs->setVisible(true);
            vs->setAlpha(0);
            vs->setScaleX(vsScale * 1.37);
            vs->setScaleY(vsScale * 1.37);
        })
        .append(Tween::to(vs, 0.25, {{"alpha", 1}, {"scaleX", vsScale * 0.77}, {"scaleY", vsScale * 0.77}}))
        .append(Tween::to(vs, 0.1, {{"scaleX", vsScale}, {"scaleY", vsScale}}));
}

// Names each part that is absent, then goes to the main screen, because without a slide-in reveal
// would not run and the gate would stay shut.
void QuizLoadingAnimator::logSlidingFailure(const std::string& message) {
    auto screen = _screen.lock();
    std::string text = message + " _quizScreen=" + (screen ? "[QuizScreen]" : "null");
    if (screen) {
        if (!screen->userPanel) text += ", _quizScreen.userPanel=null";
        if (!screen->opponentPanel) text += ", _quizScreen.opponentPanel=null";
        if (!screen->vsGraphics) text += ", _quizScreen.vsGraphics=null";
        if (!screen->stage()) text += ", _quizScreen.stage=null";
        if (screen->hasBeenCleanedUp || _cleanedUp) text += ", _quizScreen.hasBeenCleanedUp=true";
    }
    Logger::customError(ErrorType::ERROR_GAME_LOADING_QUIZ_SLIDING_ANIM, text);
    if (IGameHost* game = IGameHost::installed()) game->showMainScreen();
}

// --- Reveal and wheel

void QuizLoadingAnimator::reveal() {
    auto screen = liveScreen();
    if (!screen) return;
    // Runs before _playlistRevealed is created. A VIP animation started by this call has its own
    // future in place by then, so the gate cannot open ahead of it.
    slidingTrigger()->complete();
    if (!liveScreen()) return;  // the VIP animation's start may have cleaned the screen up
    _playlistRevealed = std::make_shared<TriggerFuture>();
    auto revealed = _playlistRevealed;
    if (auto name = screen->playlistTextfield) {
        name->setVisible(true);
        name->setAlpha(0);
        Tween::to(name, 0.5, {{"alpha", 1}},
                  {.owner = _life.guard(), .onComplete = [this, revealed] {
                       auto s = liveScreen();
                       if (!s) return;
                       if (!_isPractice && s->sentAnimation && s->playlistTextfield) {
                           auto sent = s->sentAnimation;
                           sent->setVisible(true);
                           sent->play();
                           sent->setX((UIUtils::stageWidth() - sent->width()) / 2);
                           // Placed below the name by 15 of the clip's own units, after play, and
                           // shown in rounds against an opponent but not in practice.
                           sent->setY(s->playlistTextfield->y() + s->playlistTextfield->height() +
                                      15 * sent->scaleY());
                       }
                       revealed->complete();
                       checkGate();
                   }});
    } else {
        revealed->complete();
    }
    // When the songs have already loaded the wheel stays as it is. Otherwise a count of 0 starts
    // it without touching the phase.
    if (_phase != DONE_LOADING_SONGS) {
        if (screen->loadingWheel) {
            screen->loadingWheel->setVisible(true);
            updateLoadingProgress(0);
        }
        screen->loaderVisibleFuture()->complete();
    }
    // Needed for the case without a playlist name, where the revealed future is complete already
    // and no fade will call checkGate later.
    checkGate();
}

void QuizLoadingAnimator::updateLoadingProgress(int count) {
    // The phase is set before the screen is looked up, so five loaded clips count even if the
    // screen is gone. Counts below 5 change nothing but may start the wheel.
    if (count >= 5) _phase = DONE_LOADING_SONGS;
    auto screen = liveScreen();
    if (!screen) return;
    if (!_wheel) _wheel = screen->loadingWheel;
    if (!_wheel) return;
    auto spin = _wheel->getDescendantAs<MovieClip>("recordSpin");
    // Called again for further clips, so a wheel that is already turning must not jump back to its
    // start label and fade in anew.
    if (_wheel->isPlaying() || (spin && spin->isPlaying())) return;
    startWheel();
}

void QuizLoadingAnimator::startWheel() {
    UIUtils::playFromFrameLabel(*_wheel, "start");
    _wheel->setAlpha(0);
    // The fade lasts eight frames whatever the frame rate: 8 / 30, about 0.27 s, at 30 frames a
    // second.
    Tween::to(_wheel, 8 / frameRate(), {{"alpha", 1}}, {.ease = "linear", .owner = _life.guard()});
}

void QuizLoadingAnimator::stopWheel() {
    auto screen = liveScreen();
    auto wheel = _wheel ? _wheel : (screen ? screen->loadingWheel : nullptr);
    if (!wheel) return;
    // The inner clip has a playhead of its own, which stopping the wheel would not halt.
    if (auto spin = wheel->getDescendantAs<MovieClip>("recordSpin")) spin->stop();
    wheel->stop();
    wheel->setVisible(false);
}

// --- VIP animation

void QuizLoadingAnimator::startVipAnimation(bool isOpponentVip) {
    auto screen = liveScreen();
    // One request is honoured per animator. It is recorded after the screen check, so a call made
    // while the screen is off the stage does not use it up.
    if (!screen || !screen->stage() || _vipRequested) return;
    _vipRequested = true;
    _isOpponentVip = isOpponentVip;
    slidingTrigger()->onSuccess(guarded(_life.guard(), [this] { playVipAnimation(); }));
}

void QuizLoadingAnimator::playVipAnimation() {
    auto screen = liveScreen();
    if (!screen) return;
    // From here on checkGate waits for this future; before it exists the VIP animation does not
    // hold the gate.
    _vipAnimationDone = std::make_shared<TriggerFuture>();
    _vipAnimation = ClipLibrary::instance().create(_isOpponentVip ? VIP_ANIMATION_OPPONENT : VIP_ANIMATION_USER);
    auto clip = _vipAnimation;
    if (Stage* stage = screen->stage()) {
        _skipListener = stage->addEventListener(MouseEvent::CLICK, [this] { endVipAnimation(); }, _life.guard());
    }
    // The click listener sits on the stage, which remains when the screen is removed, so it has to
    // be dropped at that moment.
    screen->addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { _skipListener.disconnect(); },
                             _life.guard());

    const double w = UIUtils::widthScaleRatio;
    clip->setScaleX(w);
    clip->setScaleY(w);
    screen->addChildAt(clip, 0);
    if (DeviceUtil::isTablet()) {
        clip->setX((UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * w) / 2);
        if (screen->playlistTextfield && screen->playlistTextfield->parent() == screen.get()) {
            // Taken out first so that the index is read without the clip. With the name at 5 and
            // the clip at 0, removal moves the name to 4 and the clip goes in at 5, directly above
            // it.
            screen->removeChild(clip.get());
            screen->addChildAt(clip, screen->getChildIndex(screen->playlistTextfield.get()) + 1);
        }
    }
    if (screen->userPanel && screen->userPanel->isSetupForLowScreen()) clip->setY(clip->y() - 40 * clip->scaleY());

    const int total = clip->totalFrames();
    // Both scripts or neither: in a clip shorter than VS_SHOW_FRAME the vs graphics would be
    // hidden and not brought back. Frame scripts count from 0, frames from 1, hence the - 1.
    if (total >= VS_SHOW_FRAME) {
        clip->addFrameScript(VS_HIDE_FRAME - 1, [this] {
            auto s = liveScreen();
            if (!s || !s->vsGraphics) return;
            s->vsGraphics->setCacheAsBitmap(false);
            Tween::to(s->vsGraphics, 0.25, {{"alpha", 0}}, {.owner = _life.guard()});
        }, _life.guard());
        clip->addFrameScript(VS_SHOW_FRAME - 1, [this] {
            auto s = liveScreen();
            if (!s || !s->vsGraphics) return;
            auto vs = s->vsGraphics;
            Tween::to(vs, 0.25, {{"alpha", 1}},
                      {.owner = _life.guard(), .onComplete = [vs] { vs->setCacheAsBitmap(true); }});
        }, _life.guard());
    }
    clip->addFrameScript(total - 1, [this] { endVipAnimation(); }, _life.guard());
    clip->gotoAndPlay(1);
    placeSharedVipPerk(*screen);
}

void QuizLoadingAnimator::placeSharedVipPerk(QuizScreen& screen) {
    _sharedVipPerk = ClipLibrary::instance().create(SHARED_VIP_PERK);
    auto box = _sharedVipPerk;
    const double s = UIUtils::scaleRatio;
    box->setScaleX(s);
    box->setScaleY(s);
    setText(box, "sharedText", "SHARED_VIP_PERK");
    setText(box, "text", "VIP_LONGER_CLIPS_HIGHER_QUALITY");
    box->setX((UIUtils::stageWidth() - box->width()) / 2);
    box->setY(UIUtils::stageHeight() - MobileDeviceUtil::getPossibleBottomOffset() - 170 * s);
    screen.addChild(box);
    if (screen.turnItOn) {
        UIUtils::removeFromParent(screen.turnItOn);
        screen.turnItOn.reset();
    }
    auto wheel = screen.loadingWheel;
    auto name = screen.playlistTextfield;
    // Fits a wheel that reaches into the box between the name and the box. With the name ending at
    // 400, a scale of 1 and the box at 700, top is 450 and gap 240; a wheel 300 high is scaled by
    // 0.8 and ends at 690. It is centred last, since its width has changed.
    if (wheel && name && wheel->y() + wheel->height() > box->y()) {
        const double top = name->y() + name->height() + 50 * s;
        const double gap = box->y() - 10 - top;
        if (gap > 0 && wheel->height() > 0) {
            const double factor = gap / wheel->height();
            wheel->setScaleX(wheel->scaleX() * factor);
            wheel->setScaleY(wheel->scaleY() * factor);
            wheel->setY(top);
            wheel->setX((UIUtils::stageWidth() - wheel->width()) / 2);
        }
    }
}

// Reached from the last frame and from a click on the stage. Hiding the clip marks it as ended, so
// whichever comes second returns at once.
void QuizLoadingAnimator::endVipAnimation() {
    auto clip = _vipAnimation;
    if (!clip || !clip->visible()) return;
    auto screen = liveScreen();
    const bool shown = screen && screen->stage();
    // With the screen off the stage or the gate already open, the clip is just stopped; no panel
    // changes and nothing is completed.
    if (!shown || completed(_complete)) {
        ReflectionUtils::stopChildren(*clip);
        clip->stop();
        clip->setVisible(false);
        return;
    }
    _skipListener.disconnect();
    ReflectionUtils::stopChildren(*clip);
    clip->stop();
    clip->setVisible(false);
    // The guest is the player who is not the VIP, so a VIP opponent changes the user's panel.
    const auto& guest = _isOpponentVip ? screen->userPanel : screen->opponentPanel;
    if (guest) guest->updateToVip(true);
    if (_vipAnimationDone) _vipAnimationDone->complete();
    checkGate();
}

void QuizLoadingAnimator::removeSharedVipPerk() {
    if (!_sharedVipPerk) return;
    UIUtils::removeFromParent(_sharedVipPerk);
    _sharedVipPerk.reset();
}

// --- Gate

FuturePtr QuizLoadingAnimator::onQuizReady() {
    // Creating _complete arms the gate, as checkGate does nothing without it. Conditions met
    // earlier are caught by the checkGate call below.
    if (!_complete) _complete = std::make_shared<TriggerFuture>();
    if (!_quizReady) _quizReady = std::make_shared<TriggerFuture>();
    auto complete = _complete;
    complete->onSuccess(guarded(_life.guard(), [this] { stopWheel(); }));
    _quizReady->complete();
    checkGate();
    return complete;
}

// Opens once the name is revealed, the round is ready and a VIP animation, if one has started, is
// over. Each step that meets a condition calls it, so their order does not matter.
void QuizLoadingAnimator::checkGate() {
    if (_cleanedUp || !_complete) return;
    if (!completed(_playlistRevealed)) return;
    if (_vipAnimationDone && !_vipAnimationDone->isComplete()) return;
    if (!completed(_quizReady)) return;
    _complete->complete();
}

void QuizLoadingAnimator::cleanUp() {
    if (_cleanedUp) return;
    // Set first, so that liveScreen gives null to whatever still runs during the teardown.
    _cleanedUp = true;
    _skipListener.disconnect();
    _life.end();
    if (_timeline.valid()) _timeline.kill();
    _timeline = Timeline();
    _wheel.reset();
    // The futures are dropped, not completed: a caller still holding one from onQuizReady is not
    // told that the countdown may start.
    _retrieving.reset();
    _sliding.reset();
    _playlistRevealed.reset();
    _vipAnimationDone.reset();
    _quizReady.reset();
    _complete.reset();
}

}  // namespace qx
