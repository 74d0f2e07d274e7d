/*
 * Shows the player's answer being judged and carries the screen on to the next question or the end
 * of the round. displayFirstQuestionResults reacts to the touch by colouring the buttons, flipping
 * the record and counting up the scores, while onHoldUpdate follows the answer timer until
 * release. displaySecondQuestionResults then stops the timer, awards mastery notes and schedules
 * the next step, unless a level-up is to play, in which case goToNextQuestionAfterLevelUp does it.
 * On the last question endRound, onStripGone and completeAfterFrames run in turn and finish with
 * the same event as an ordinary question. Tweens and listeners are tied to _questionLife, and
 * delayed callbacks take the screen weakly.
 */
#include "quiz/screen/QuizScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextField.h"
#include "quiz/IQuizTimingConfig.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/QuizTimingUtil.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/AnswerButtonPresenter.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/FeedbackClip.h"
#include "quiz/screen/HighScoreAnimator.h"
#include "quiz/screen/MasteryAnimator.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/ProgressTimer.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "quiz/screen/VipXPPassAnimator.h"
#include "server/IMasteryManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {

namespace {

// Length of one half of the flip: folding and opening again take 0.2 together.
constexpr double RECORD_FLIP_DURATION = 0.1;
// Almost edge-on; the record changes its frame at this width, where the swap hardly shows.
constexpr double RECORD_FLAT_SCALE = 0.01;
constexpr double SCORE_COUNT_DURATION = 1;
constexpr double VIP_PASS_HEAD_START = 0.2;
constexpr int BUTTON_CACHE_DELAY_FRAMES = 2;
constexpr int ROUND_COMPLETE_DELAY_FRAMES = 5;
constexpr double END_SLIDE_DURATION = 0.5;
constexpr double END_STRIP_DROP = 100;
constexpr double OPPONENT_PANEL_FADE = 0.5;

// Indexed by the streak, held to 1 to 5, less one: a streak of 2 takes the second sound and a
// streak of 8 the last.
constexpr const char* STREAK_SOUNDS[5] = {SoundBundler::SoundGood, SoundBundler::SoundGreat,
                                          SoundBundler::SoundAwesome, SoundBundler::SoundFantastic,
                                          SoundBundler::SoundLegendary};

// The pointer is borrowed and is null without a registry, so callers test it and use it at once.
IDeviceCapabilities* deviceCapabilities() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities().get() : nullptr;
}

// The runtime has no collector to ask: the request always succeeds.
bool requestGarbageCollection() { return true; }

}  // namespace

// Rounds to the nearest hundred with halves going up: 1249 gives 1200 and 1250 gives 1300. Without
// a question the result is 0. Both judgement times pass through here, so they can be compared on
// the same grid.
int QuizScreen::clipPositionRounded() const {
    const int position = currentQuestion ? currentQuestion->getSongPosition() : 0;
    return 100 * static_cast<int>(std::floor((position + 50) / 100.0));
}

// --- First judgement (touch-down)

void QuizScreen::displayFirstQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) {
    // onHoldUpdate fills the button only while this is set; the release clears it.
    answerHeld = true;
    _firstJudgementTime = clipPositionRounded();
    _lastStreak = correctStreak;
    // Killed here as well as in flipCurrentRecord, which returns before its own kill when there is
    // no current record.
    _recordSpin.kill();
    const bool right = lastAnswer && lastAnswer->isCorrect;

    if (answerButtonsHelper && answerButtonPresenter) {
        // Undone by the cacheButtons(true) that displaySecondQuestionResults schedules after the
        // release.
        cacheButtons(false);
        const auto& buttons = answerButtonsHelper->answerButtons();
        const auto& answers = answerButtonsHelper->answers();
        // Buttons and answers are paired by index, so the shorter list ends the loop and a gap in
        // either is skipped.
        for (std::size_t i = 0; i < buttons.size() && i < answers.size(); ++i) {
            if (!buttons[i] || !answers[i]) continue;
            // Correctness is tested before the pick, so the right answer lights up even when
            // another was chosen. With four answers, the second correct and the third picked, the
            // states are DONE, RIGHT, WRONG, DONE.
            int state = AnswerButtonPresenter::BUTTON_STATE_DONE;
            if (answers[i]->isCorrect) {
                state = AnswerButtonPresenter::BUTTON_STATE_RIGHT;
            } else if (answers[i] == lastAnswer) {
                state = AnswerButtonPresenter::BUTTON_STATE_WRONG;
            }
            answerButtonPresenter->renderForState(buttons[i], state);
        }
    }
    playFeedbackSound(right, correctStreak);
    flipCurrentRecord(right);
    showRunningScores(true, score, opponentScore);
    // The leader indicator stays at the left edge until an answer after the first question.
    if (currentQuestionIndex >= 1 && presenter && presenter->hasOpponentPlayed()) {
        // Until this is set placeLeaderIndicator ignores the scores. The question index counts
        // from 0, so the second question is the first to set it here.
        leaderIndicatorFromScores = true;
        placeLeaderIndicator();
    }
    if (powerUpButtonHelper) {
        powerUpButtonHelper->prepareForSlideAnimation();
    } else if (powerUpButton) {
        powerUpButton->setAlpha(PowerUpButtonHelper::DIMMED_ALPHA);
    }
    // The earlier connection goes first, so that a new judgement does not leave two listeners
    // following the timer.
    _holdListener.disconnect();
    if (answerTimer && !answerTimer->isStopped()) {
        // The callback holds a bare this, so it must not outlive the screen: _questionLife and the
        // disconnects on release and at full progress bound it.
        _holdListener = answerTimer->longAnswerUpdate.add([this] { onHoldUpdate(); }, _questionLife);
    }
}

// Runs on the timer's updates after the touch. The progress is drawn on the correct answer's
// button, whichever answer was picked, and the search ends at the first correct one.
void QuizScreen::onHoldUpdate() {
    if (!answerTimer) return;
    const double progress = answerTimer->progress();
    if (answerHeld && answerButtonsHelper && answerButtonPresenter) {
        for (const auto& answer : answerButtonsHelper->answers()) {
            if (answer && answer->isCorrect) {
                answerButtonPresenter->updateButtonProgress(answerButtonsHelper->getButtonForAnswer(answer), progress);
                break;
            }
        }
    }
    // Disconnecting before the stop means that nothing stop() sends out can enter this handler
    // again.
    if (progress >= 1) {
        _holdListener.disconnect();
        answerTimer->stop();
    }
}

// Sound and haptics are looked up separately, so a missing service silences only its own half.
// Called on touch-down, and again on release when enough of the clip has passed.
void QuizScreen::playFeedbackSound(bool right, unsigned streak) {
    ISoundManager* sounds = UIUtils::soundManager();
    IDeviceCapabilities* device = deviceCapabilities();
    if (right) {
        // The lower bound matters as much as the upper: a streak of 0 would wrap round when 1 is
        // taken from the unsigned value and index far outside the table.
        const unsigned step = std::clamp(streak, 1u, 5u);
        if (sounds) sounds->play(STREAK_SOUNDS[step - 1]);
        if (device) device->generateHeavyHapticFeedback();
    } else {
        if (sounds) sounds->play(SoundBundler::SoundWrongAnswer);
        if (device) device->generateErrorHapticFeedback();
    }
}

// Folds the record flat, swaps its frame while it is narrow, then opens it again with a second
// tween started from the first one's end. The time is written into the score field only for a
// right answer, after the frame change that selects the correctTime frame.
void QuizScreen::flipCurrentRecord(bool right) {
    const MovieClipPtr record = currentRecord;
    if (!record) return;
    // Marked first, so that a growth brought to its end does not start the spin.
    recordStopsSpinning = true;
    finishRecordMovements();
    // Any scale tween still running is settled before the scales are set, or it would go on
    // writing over them during the flip.
    _recordScale.jumpToEnd();
    _recordSpin.kill();
    record->setScaleX(RECORD_SCALE_CURRENT);
    record->setScaleY(RECORD_SCALE_CURRENT);
    // Read now and captured by value, since lastAnswer may have changed by the time the fold ends.
    const int time = lastAnswer ? lastAnswer->time : 0;
    // The callback keeps the record alive but not the screen; if the screen has gone by then, the
    // flip stops half-way without touching either.
    std::weak_ptr<QuizScreen> weak = weakSelf();
    _recordScale = Tween::to(record, RECORD_FLIP_DURATION, {{"scaleX", RECORD_FLAT_SCALE}},
                             {.ease = "linear", .owner = _questionLife.guard(), .onComplete = [weak, record, right, time] {
                                  auto self = weak.lock();
                                  if (!self) return;
                                  record->gotoAndStop(right ? "correctTime" : "incorrect");
                                  if (right) {
                                      if (auto field = record->getDescendantAs<TextField>("score"))
                                          field->setText(formatAnswerTime(time));
                                  }
                                  self->_recordScale =
                                      Tween::to(record, RECORD_FLIP_DURATION, {{"scaleX", RECORD_SCALE_CURRENT}},
                                                {.ease = "linear", .owner = self->_questionLife.guard()});
                              }});
}

// Counts both scores up over a second, or sets them with a duration of 0 when not animated. Only
// the unanimated path moves the leader indicator itself; an animated caller decides that on its
// own. The opponent's number stays untouched until the opponent has played.
void QuizScreen::showRunningScores(bool animated, unsigned score, unsigned opponentScore) {
    const double seconds = animated ? SCORE_COUNT_DURATION : 0;
    const bool opponentPlayed = presenter && presenter->hasOpponentPlayed();
    if (opponentPlayed && opponentScoreAnimator) opponentScoreAnimator->animateTo(static_cast<int>(opponentScore), seconds);
    if (userScoreAnimator) userScoreAnimator->animateTo(static_cast<int>(score), seconds);
    if (!animated && opponentPlayed) {
        leaderIndicatorFromScores = true;
        placeLeaderIndicator();
    }
}

// The strip covers half the stage: the left half is the opponent's and the right half the
// player's. It reads the presenter's scores, not the numbers being animated. A tie goes to the
// player: on a stage 640 wide, 300 against 300 puts it at x 320. Before the scores count, or
// without a presenter, it stays at 0.
void QuizScreen::placeLeaderIndicator() {
    if (!leaderIndicator) return;
    const double width = UIUtils::stageWidth();
    leaderIndicator->setWidth(width / 2);
    bool opponentLeads = true;
    if (leaderIndicatorFromScores && presenter) opponentLeads = presenter->currentOpponentScore > presenter->currentScore;
    leaderIndicator->setX(opponentLeads ? 0 : width / 2);
}

// --- Release

void QuizScreen::displaySecondQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) {
    (void)score;
    (void)opponentScore;
    // Touch goes off before anything else is settled. The score arguments are unused here because
    // the touch-down call has already set the numbers counting.
    setScreenTouchable(false);
    const bool right = lastAnswer && lastAnswer->isCorrect;
    const int releaseTime = clipPositionRounded();
    const int length = currentQuestion ? currentQuestion->getSongLength() : 0;
    // The feedback is repeated only if the gap between touch and release warrants it and the touch
    // came before the clip's end. Without a question the length is 0, which no time from 0 up is
    // below, so nothing is repeated.
    if (QuizTimingUtil::shouldPlaySoundEffectAgain(_firstJudgementTime, releaseTime) && _firstJudgementTime < length) {
        playFeedbackSound(right, correctStreak);
    }
    // The timer and both listeners are finished before answerHeld is cleared, so no late update
    // draws progress on a button.
    if (answerTimer) answerTimer->stop();
    _holdListener.disconnect();
    _timerListener.disconnect();
    if (pieGraphic) pieGraphic->setVisible(false);
    answerHeld = false;
    if (answerButtonPresenter) answerButtonPresenter->stopFadingButtonProgress();
    hidePickAnAnswer();

    const double delay = timingConfig->getDelayAfterAnswerClicked(right);
    if (right) showComboAnimation(correctStreak);
    // A wrong answer passes a streak of 0, which earns nothing. The result decides who moves the
    // screen on: the wait below, or goToNextQuestionAfterLevelUp.
    levelUpPending = showMasteryNotes(right ? correctStreak : 0);

    std::weak_ptr<QuizScreen> weak = weakSelf();
    Tween::delayedCall(
        BUTTON_CACHE_DELAY_FRAMES,
        [weak] {
            if (auto self = weak.lock()) self->cacheButtons(true);
        },
        {.useFrames = true, .owner = _questionLife.guard()});

    // The questions run from index 0 to 4. The value is captured by the wait, so it still
    // describes this question when the delay has passed.
    const bool last = currentQuestionIndex >= 4;
    // With a level-up pending no wait is started; otherwise the screen would be moved on twice,
    // once by the delay and once by the end of the level-up.
    if (!levelUpPending) {
        _displayWait = Tween::delayedCall(
            delay,
            [weak, last] {
                auto self = weak.lock();
                if (!self) return;
                if (last) {
                    // The last question does not send the event here: endRound's chain sends it
                    // after the closing animations.
                    self->endRound();
                } else {
                    self->dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE));
                }
            },
            {.owner = _questionLife.guard()});
    }
    // Without cross-fading the clip fades at once in every case. With it, only an ordinary
    // question is faded from here; goToNextQuestionAfterLevelUp and endRound fade the clip in the
    // other two cases.
    if (!timingConfig->hasCrossFadeEnabled()) {
        fadeOutClip(timingConfig->getFadeOutDuration());
    } else if (!levelUpPending && !last && currentQuestion) {
        // The callback holds this very question, not the screen, so that a late call fades the old
        // song and not the one that has since become current.
        std::weak_ptr<Question> question = currentQuestion;
        timingConfig->getWaitTweenBeforeFadingOut(delay, [question](int ms) {
            if (auto q = question.lock()) q->fadeSongOut(ms);
        });
    }
}

void QuizScreen::fadeOutClip(int ms) {
    if (currentQuestion) currentQuestion->fadeSongOut(ms);
}

// Plays the clip for the streak in the half of the answer area away from the picked button, so
// that it does not cover it. An earlier combo is hidden first, even when the screen has been
// cleaned up and no new one will start.
void QuizScreen::showComboAnimation(unsigned streak) {
    stopComboAnimation();
    if (hasBeenCleanedUp) return;
    const unsigned step = std::clamp(streak, 1u, 5u);
    const auto& combo = comboAnimations[step - 1];
    if (!combo || !combo->clip()) return;
    const MovieClipPtr clip = combo->clip();
    addChild(clip);
    clip->setScaleX(UIUtils::scaleRatio);
    clip->setScaleY(UIUtils::scaleRatio);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    // The width is read after scaling; centring before that would use the unscaled size.
    clip->setX((UIUtils::stageWidth() - clip->width()) / 2);
    if (answerButtons && answerButtonsHelper) {
        const Rectangle box = answerButtons->getBounds(this);
        const auto button = answerButtonsHelper->getButtonForAnswer(lastAnswer);
        const auto& buttons = answerButtonsHelper->answerButtons();
        const auto at = std::find(buttons.begin(), buttons.end(), button);
        // Buttons 0 and 1 form the upper row. For a box with top 200 and height 400 and a clip 100
        // high, an upper pick puts the clip at 200 + 300 - 50 = 450 and a lower one at 250. A
        // button that is not found counts as lower.
        const bool upper = at != buttons.end() && at - buttons.begin() <= 1;
        clip->setY(box.top() + box.height * (upper ? 0.75 : 0.25) - clip->height() / 2);
    }
    clip->setVisible(true);
    // Set only once a usable clip has been found, so stopComboAnimation has something to hide
    // whenever this is not -1.
    currentCombo = static_cast<int>(step - 1);
    std::weak_ptr<FeedbackClip> weakCombo = combo;
    std::weak_ptr<MovieClip> weakClip = clip;
    // Frame scripts count from 0, hence the last frame is totalFrames() - 1. The captures are weak
    // because the clip holds the script: a strong one would let the clip keep itself alive.
    clip->addFrameScript(
        clip->totalFrames() - 1,
        [weakCombo, weakClip] {
            auto shown = weakClip.lock();
            if (!shown) return;
            if (auto c = weakCombo.lock()) c->stop();
            shown->stop();
            shown->setVisible(false);
        },
        _questionLife.guard());
    combo->playWithSpeed(timingConfig->getGoodFeedbackPlaybackSpeed());
}

// An index of -1 means that no combo has been started since the last stop. The index is used to
// find the clip before it is reset, and a second call in a row returns at once.
void QuizScreen::stopComboAnimation() {
    if (currentCombo < 0) return;
    const auto& combo = comboAnimations[static_cast<std::size_t>(currentCombo)];
    currentCombo = -1;
    if (!combo || !combo->clip()) return;
    combo->stop();
    combo->clip()->stop();
    combo->clip()->setVisible(false);
}

// --- Mastery

bool QuizScreen::showMasteryNotes(unsigned streak) {
    // Returns true only if a level-up will play, which leaves it to the animation's end to move
    // on. Each early exit returns false, so the caller's ordinary wait still runs.
    if (hasBeenCleanedUp) return false;
    const bool right = lastAnswer && lastAnswer->isCorrect;
    // Notes begin with the third right answer in a row: streaks of 3, 4 and 5 give 1, 2 and 3.
    const int base = streak >= 3 ? static_cast<int>(streak) - 2 : 0;
    const bool vipPass = right && isUserVip();
    // A VIP's right answer goes on even without a streak, for the pass alone.
    if (base <= 0 && !vipPass) return false;
    IMasteryManager* mastery = IMasteryManager::installed();
    if (!mastery) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_SHOW_MASTERY_AND_TEST_LEVEL_UP, "no mastery manager");
        return false;
    }
    const int bonus = base > 0 ? mastery->getBonusMasteryNotes(base) : 0;
    const int pass = vipPass ? VIP_EXTRA_STAR : 0;
    // The bonus is handed to the animator apart from the notes that fly. A non-VIP streak of 4
    // with a bonus of 1 flies 2 notes and raises the total by 3.
    const int toFly = base + pass;
    const int total = base + bonus + pass;
    // The notes are tried out on a local item, one at a time, to learn before any animation starts
    // whether they complete the level.
    MasteryItem next = userMastery();
    for (int i = 0; i < total; ++i) next.doIncrement();
    // The animator plays one level-up per screen and none at the top level: only then does
    // its end bring the next question.
    const bool levelUp = next.getCompletion() >= 100 && next.getLevel() < IMasteryManager::MAX_LEVEL &&
                         masteryAnimator && !masteryAnimator->levelUpStarted();

    const auto button = answerButtonsHelper ? answerButtonsHelper->getButtonForAnswer(lastAnswer) : nullptr;
    if (vipPass) {
        if (vipXPPassAnimator) {
            vipXPPassAnimator->flyXPPass(button);
        } else {
            Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_SHOW_MASTERY_AND_TEST_LEVEL_UP, "no VIP pass animator");
        }
    }
    // Without the animator levelUp is already false, so the screen still moves on after the
    // ordinary delay.
    if (!masteryAnimator) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_SHOW_MASTERY_AND_TEST_LEVEL_UP, "no mastery animator");
    } else if (vipPass && base > 0) {
        // When a pass and streak notes come together the pass leaves first and the notes follow
        // 0.2 later. The animator and the button are held weakly during that gap.
        std::weak_ptr<MasteryAnimator> animator = masteryAnimator;
        std::weak_ptr<DisplayObject> weakButton = button;
        Tween::delayedCall(
            VIP_PASS_HEAD_START,
            [animator, weakButton, toFly, bonus] {
                if (auto a = animator.lock()) a->increaseUserMastery(toFly, bonus, weakButton.lock(), true);
            },
            {.owner = _questionLife.guard()});
    } else {
        masteryAnimator->increaseUserMastery(toFly, bonus, button, vipPass);
    }
    // Carries the whole total, bonus and pass included, and is sent even when an animator was
    // missing.
    dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_USER_MASTERY_INCREASED, Value(total)));
    return levelUp;
}

// Rebuilds the player's stars from the current mastery, then takes the step that
// displaySecondQuestionResults held back. If no level-up was pending, only the stars and the final
// signal remain.
void QuizScreen::goToNextQuestionAfterLevelUp() {
    if (userPanel) {
        if (auto stars = userPanel->stars()) {
            auto helper = MasteryStarsHelper::setup(stars, userMastery(), MasteryStarsHelper::CENTER,
                                                    MasteryStarsHelper::SHOW_ZERO_PERCENT_COMPLETE, true);
            if (helper) helper->switchToPercentage();
            userPanel->setStarsHelper(helper);
        }
    }
    if (levelUpPending) {
        // Cleared before the event goes out, so that a listener calling back into this method does
        // not advance the quiz a second time.
        levelUpPending = false;
        if (currentQuestionIndex >= 4) {
            endRound();
        } else {
            // Without cross-fading the clip was already faded on release. The last question is
            // left to endRound, which uses its own fade duration.
            if (timingConfig->hasCrossFadeEnabled()) fadeOutClip(timingConfig->getFadeOutDuration());
            dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE));
        }
    }
    levelUpDone.dispatch();
}

// --- End of the round

void QuizScreen::endRound() {
    stopComboAnimation();
    if (powerUpButton) powerUpButton->setVisible(false);
    if (timingConfig->hasCrossFadeEnabled()) fadeOutClip(timingConfig->getFadeOutDurationForLastSong());
    // Without these parts there is nothing to slide away, but the round must still finish, so the
    // chain goes straight to its next step.
    if (!answerButtons || !answerButtonsHelper || !progressBarIndicator) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_FINAL_ANSWER_DISPLAY_COMPLETE,
                            "the answer buttons or the record strip are gone");
        onStripGone();
        return;
    }
    // The buttons move in the container's own units, so its width on the screen is divided by its
    // scale: 600 wide at scale 0.5 gives a distance of 2400. A scale of 0 is replaced by 1 to
    // avoid dividing by it.
    const double containerScale = answerButtons->scaleX() != 0 ? answerButtons->scaleX() : 1;
    const double distance = 2 * answerButtons->width() / containerScale;
    const auto& buttons = answerButtonsHelper->answerButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& button = buttons[i];
        if (!button) continue;
        button->setCacheAsBitmap(true);
        // The buttons stand in two columns: even indices leave to the left, odd ones to the right.
        const double target = button->x() + (i % 2 == 0 ? -distance : distance);
        std::weak_ptr<DisplayObject> weakButton = button;
        Tween::to(button, END_SLIDE_DURATION, {{"x", target}},
                  {.ease = "linear", .owner = _questionLife.guard(), .onComplete = [weakButton] {
                       if (auto b = weakButton.lock()) b->setVisible(false);
                   }});
    }
    // The strip's tween is the one that carries the round on; the buttons' tweens, equally long,
    // only hide their buttons at the end.
    const MovieClipPtr strip = progressBarIndicator;
    std::weak_ptr<QuizScreen> weak = weakSelf();
    Tween::to(strip, END_SLIDE_DURATION, {{"y", strip->y() + END_STRIP_DROP}, {"alpha", 0}},
              {.ease = "linear", .owner = _questionLife.guard(), .onComplete = [weak, strip] {
                   strip->setVisible(false);
                   if (auto self = weak.lock()) self->onStripGone();
               }});
}

// Reached from the strip's tween, or directly when there was nothing to animate. Each path leads
// to completeAfterFrames, at once or after the high score has been shown.
void QuizScreen::onStripGone() {
    // The fade is not waited for: the steps below start alongside it.
    if (opponentPanel && opponentPanel->alpha() < 1) {
        Tween::to(opponentPanel, OPPONENT_PANEL_FADE, {{"alpha", 1}}, {.owner = _questionLife.guard()});
    }
    if (!presenter) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PVP_FINAL_ANSWER_ENDS_ANIMATION, "the round's presenter is gone");
        completeAfterFrames(ROUND_COMPLETE_DELAY_FRAMES);
        return;
    }
    if (presenter->hasReachedNewHighScore() && highScoreAnimator) {
        // The animator's own value is preferred, so that the high score takes up the number kept
        // for the display.
        const int shown = userScoreAnimator ? userScoreAnimator->value() : presenter->currentScore;
        std::weak_ptr<QuizScreen> weak = weakSelf();
        // On this path the promise's success callback completes the round, so the method returns
        // without scheduling it here.
        highScoreAnimator->showHighScore(shown, std::static_pointer_cast<DisplayObjectContainer>(sharedSelf()))
            ->onSuccess([weak] {
                if (auto self = weak.lock()) self->completeAfterFrames(ROUND_COMPLETE_DELAY_FRAMES);
            });
        return;
    }
    completeAfterFrames(ROUND_COMPLETE_DELAY_FRAMES);
}

// Last step of the round. The delay is counted in frames, not seconds, because of useFrames.
void QuizScreen::completeAfterFrames(int frames) {
    if (!requestGarbageCollection()) Logger::warn("couldnt garbage collect");
    std::weak_ptr<QuizScreen> weak = weakSelf();
    Tween::delayedCall(
        frames,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            // Set before the event, so that a listener for the same event can tell the end of the
            // round from an ordinary question.
            self->roundDisplayComplete = true;
            self->dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_ANSWER_DISPLAY_COMPLETE));
        },
        {.useFrames = true, .owner = _questionLife.guard()});
}

}  // namespace qx
