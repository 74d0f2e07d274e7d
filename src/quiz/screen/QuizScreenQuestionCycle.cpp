#include "quiz/screen/QuizScreen.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/Random.h"
#include "platform/StackTrace.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "quiz/IQuizTimingConfig.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/AnswerButtonPresenter.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/FeedbackClip.h"
#include "quiz/screen/MasteryAnimator.h"
#include "quiz/screen/PieTimerGraphic.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/ProgressTimer.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

constexpr double RECORD_GROW_DURATION = 0.15;
constexpr double RECORD_SETTLE_DURATION = 0.1;
constexpr double RECORD_SHIFT_DURATION = 0.15;
constexpr double DISC_TURN_DEGREES_PER_SECOND = 360;
constexpr double PROMPT_STRIP_FADE = 0.1;
constexpr double PROMPT_FADE_IN = 0.25;
constexpr double PROMPT_DELAY = 0.05;
constexpr double PROMPT_FADE_OUT = 0.25;
constexpr const char* DISC = "disc";
constexpr const char* SCORE = "score";

std::string callStack() {
    std::string out;
    for (const std::string& frame : StackTrace::frames(2, 8)) out += "\n\tat " + frame;
    return out;
}

}  // namespace

std::string QuizScreen::formatAnswerTime(int timeMs) { return UIUtils::formatAnswerTime(timeMs); }

std::array<double, 5> QuizScreen::recordShifts(int index) {
    switch (index) {
        case 0: return {0, 14, 14, 14, 14};
        case 1: return {-8, -13, 0, 0, 0};
        case 2: return {-3, -17, -14, 0, 0};
        case 3: return {5, 7, -8, -9, 5};
        case 4: return {0, 0, 0, -14, -10};
        default: return {0, 0, 0, 0, 0};
    }
}

std::weak_ptr<QuizScreen> QuizScreen::weakSelf() { return std::static_pointer_cast<QuizScreen>(sharedSelf()); }

// --- Touch

void QuizScreen::setScreenTouchable(bool touchable) {
    setMouseEnabled(touchable);
    setMouseChildren(touchable);
}

void QuizScreen::setAnswerButtonsTouchable(bool touchable) {
    if (answerButtons) answerButtons->setMouseChildren(touchable);
}

void QuizScreen::cacheButtons(bool cached) {
    if (!answerButtonsHelper) return;
    for (const auto& button : answerButtonsHelper->answerButtons()) {
        if (button) button->setCacheAsBitmap(cached);
    }
}

// --- Questions

void QuizScreen::displayQuestion(const QuestionPtr& question, unsigned index) {
    setScreenTouchable(false);
    if (!question || !answerButtonsHelper) return;
    answerButtonsHelper->setupForQuestion(*question, MAX_CHAR_ANSWER_TEXT);
    currentQuestion = question;
    currentQuestionIndex = static_cast<int>(index);
    if (!questionsStarted) {
        if (powerUpButtonHelper) {
            enablePowerUp();
        } else if (powerUpButton) {
            powerUpButton->setVisible(false);
        }
        startQuestions();
    } else {
        replacePreviousQuestion();
    }
}

bool QuizScreen::renderButtonForQuestion(std::size_t i, bool keepRemovedOut) {
    if (!answerButtonsHelper || !answerButtonPresenter) return false;
    const auto& buttons = answerButtonsHelper->answerButtons();
    const auto& answers = answerButtonsHelper->answers();
    const bool noButton = i >= buttons.size() || !buttons[i];
    const bool noAnswer = i >= answers.size() || !answers[i];
    if (noButton || noAnswer) {
        std::string missing = noButton ? "button" : "";
        if (noAnswer) missing += missing.empty() ? "answer" : " and answer";
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL,
                            "Couldn't update buttons: " + missing + " at index " + std::to_string(i) + " (" +
                                std::to_string(buttons.size()) + " buttons, " + std::to_string(answers.size()) +
                                " answers)");
        return false;
    }
    const auto& button = buttons[i];
    const bool removed = answerButtonPresenter->stateOf(button.get()) == AnswerButtonPresenter::BUTTON_STATE_OTHER_ANSWER;
    const bool cached = button->cacheAsBitmap();
    button->setCacheAsBitmap(false);
    answerButtonPresenter->renderForState(button, AnswerButtonPresenter::BUTTON_STATE_INIT);
    answerButtonPresenter->displayText(button->getDescendantAs<TextField>("text"), answers[i]->displayText);
    button->setMouseChildren(false);
    button->setMouseEnabled(!(removed && keepRemovedOut));
    button->setCacheAsBitmap(cached);
    return true;
}

void QuizScreen::renderButtonsForQuestion() {
    for (std::size_t i = 0; i < static_cast<std::size_t>(ANSWER_BUTTON_COUNT); ++i) renderButtonForQuestion(i);
}

void QuizScreen::startQuestions() {
    questionsStarted = true;
    renderButtonsForQuestion();
    std::weak_ptr<QuizScreen> weak = weakSelf();
    runPlayZoneEntrance([weak] {
        if (auto self = weak.lock()) self->startAnswerTimer();
    });
    // The entrance prepares the first record itself; this only makes sure of it.
    prepareCurrentRecord();
    enablePowerUp();
    if (powerUpButtonHelper && currentQuestion) {
        powerUpButtonHelper->setupPowerUpButtonForQuestion(*currentQuestion);
        if (powerUpButton) {
            powerUpButton->setVisible(true);
            powerUpButton->setAlpha(1);
        }
    }
    _sampleWait.kill();
    _sampleWait = timingConfig->getWaitTweenBeforePlayingFirstSample([weak] {
        if (auto self = weak.lock()) self->playSample();
    });
    if (masteryAnimator) masteryAnimator->initMastery();
}

void QuizScreen::playSample() {
    if (!currentQuestion || hasBeenCleanedUp) return;
    currentQuestion->playSong();
    currentQuestion->fadeSongIn(timingConfig->getFadeInDuration());
    dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_SONG_PLAY_STARTED));
}

void QuizScreen::replacePreviousQuestion() {
    stopComboAnimation();
    setAnswerButtonsTouchable(false);
    _slideInsStarted = 0;
    _slideInsFinished = 0;
    std::weak_ptr<QuizScreen> weak = weakSelf();
    if (answerButtonsHelper && answerButtons) {
        const auto& buttons = answerButtonsHelper->answerButtons();
        const double containerScale = answerButtons->scaleX() != 0 ? answerButtons->scaleX() : 1;
        for (std::size_t i = 0; i < buttons.size() && i < _buttonMoves.size(); ++i) {
            const auto& button = buttons[i];
            if (!button) continue;
            button->setCacheAsBitmap(true);
            // Beyond the stage's left edge, in the container's frame.
            const double offX = -answerButtons->x() / containerScale - button->width() - 10;
            _buttonMoves[i] = timingConfig->getSlideOutTween(button, offX, static_cast<int>(i));
            _slideInWaits[i] = timingConfig->getWaitTweenBeforeSlideIn(static_cast<int>(i), [weak] {
                if (auto self = weak.lock()) self->slideInNextButton();
            });
        }
    }
    _sampleWait.kill();
    _sampleWait = timingConfig->getWaitTweenBeforePlayingSample([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->powerUpButtonHelper && self->currentQuestion)
            self->powerUpButtonHelper->setupPowerUpButtonForQuestion(*self->currentQuestion);
        if (self->powerUpButton) self->powerUpButton->setMouseEnabled(true);
        self->enablePowerUp();
        self->playSample();
    });
}

void QuizScreen::slideInNextButton() {
    if (!answerButtonsHelper || !answerButtons) return;
    const auto& buttons = answerButtonsHelper->answerButtons();
    const auto i = static_cast<std::size_t>(_slideInsStarted++);
    if (i >= buttons.size() || i >= _buttonMoves.size() || !buttons[i]) return;
    const auto& button = buttons[i];
    // A power-up used while the buttons come in keeps its answers out of play.
    renderButtonForQuestion(i, true);
    if (opponentProfilePhoto && opponentProfilePhoto->parent() == button.get()) {
        UIUtils::removeFromParent(opponentProfilePhoto);
    }
    const double containerScale = answerButtons->scaleX() != 0 ? answerButtons->scaleX() : 1;
    const Point rest = answerButtonRestingPosition(static_cast<int>(i));
    button->setY(rest.y);
    button->setX((UIUtils::stageWidth() - answerButtons->x()) / containerScale);
    std::weak_ptr<QuizScreen> weak = weakSelf();
    _buttonMoves[i] = timingConfig->getSlideInTween(button, rest.x, static_cast<int>(i), [weak] {
        if (auto self = weak.lock()) self->onSlideInFinished();
    });
}

void QuizScreen::onSlideInFinished() {
    setScreenTouchable(true);
    if (++_slideInsFinished < ANSWER_BUTTON_COUNT) return;
    _slideInsFinished = 0;
    prepareCurrentRecord();
    startAnswerTimer();
}

void QuizScreen::enablePowerUp() {
    if (mouseEnabled() && mouseChildren()) return;
    setScreenTouchable(true);
    if (!answerTimer || answerTimer->isStopped()) setAnswerButtonsTouchable(false);
}

void QuizScreen::startAnswerTimer() {
    if (hasBeenCleanedUp) return;
    setAnswerButtonsTouchable(true);
    if (!answerTimer) {
        answerTimer =
            std::make_shared<ProgressTimer>(isUserVip() || isOpponentVip() ? VIP_ANSWER_TIME_MS : ANSWER_TIME_MS);
    }
    answerTimer->reset();
    _timerListener = answerTimer->progressBarUpdate.add([this] { onAnswerTimerUpdate(); }, _questionLife);
    answerTimer->start();
}

void QuizScreen::onAnswerTimerUpdate() {
    if (!answerTimer) return;
    const double progress = answerTimer->progress();
    if (progress >= 1) {
        _timerListener.disconnect();
        answerTimer->stop();
        if (!answerHeld) showPickAnAnswer();
        return;
    }
    if (pieGraphic) pieGraphic->setProgress(1 - progress);
}

// --- The record strip

MovieClipPtr QuizScreen::progressRecord(int index) const {
    if (!progressBarIndicator || index < 0 || index > 4) return nullptr;
    return progressBarIndicator->getDescendantAs<MovieClip>("record" + std::to_string(index));
}

void QuizScreen::setRecordResult(const MovieClipPtr& record, bool right, int timeMs) {
    if (!record) return;
    record->gotoAndStop(right ? "correct" : "incorrect");
    if (!right) return;
    if (auto score = record->getDescendantAs<TextField>(SCORE)) score->setText(formatAnswerTime(timeMs));
}

void QuizScreen::prepareCurrentRecord() {
    if (!progressBarIndicator || _preparedRecordIndex == currentQuestionIndex) return;
    const int index = currentQuestionIndex;
    _preparedRecordIndex = index;
    if (!_recordHomeKnown) {
        for (int i = 0; i < 5; ++i) {
            if (auto record = progressRecord(i)) _recordHomeX[static_cast<std::size_t>(i)] = record->x();
        }
        _recordHomeKnown = true;
    }
    if (index >= 1) {
        if (currentRecord) {
            // Twice: the end of the turn-over starts its widening.
            finishRecordMovements();
            _recordScale.jumpToEnd();
            _recordSpin.kill();
            currentRecord->setScaleX(RECORD_SCALE_DONE);
            currentRecord->setScaleY(RECORD_SCALE_DONE);
            if (currentRecord->currentLabel() == "correctTime") {
                auto score = currentRecord->getDescendantAs<TextField>(SCORE);
                const std::string time = score ? score->text() : std::string();
                currentRecord->gotoAndStop("correct");
                if (auto shown = currentRecord->getDescendantAs<TextField>(SCORE)) shown->setText(time);
            }
        } else {
            restoreEarlierRecords(index);
        }
    }
    _recordSpin.kill();
    currentRecord = progressRecord(index);
    recordStopsSpinning = false;
    if (!currentRecord) return;
    const MovieClipPtr record = currentRecord;
    record->setScaleX(RECORD_SCALE_CURRENT);
    record->setScaleY(RECORD_SCALE_CURRENT);
    std::weak_ptr<QuizScreen> weak = weakSelf();
    _recordScale = Tween::to(record, RECORD_GROW_DURATION,
                             {{"scaleX", RECORD_SCALE_GROWN}, {"scaleY", RECORD_SCALE_GROWN}},
                             {.ease = "linear", .owner = _questionLife.guard(), .onComplete = [weak, record] {
                                  if (auto self = weak.lock()) self->settleAndSpinRecord(record);
                              }});
    shiftRecords(index, true);
    if (pieGraphic) {
        record->addChildAt(pieGraphic, 0);
        pieGraphic->setVisible(true);
        pieGraphic->setProgress(1);
    }
}

void QuizScreen::settleAndSpinRecord(const MovieClipPtr& record) {
    if (!record || record != currentRecord) return;
    _recordScale = Tween::to(record, RECORD_SETTLE_DURATION,
                             {{"scaleX", RECORD_SCALE_CURRENT}, {"scaleY", RECORD_SCALE_CURRENT}},
                             {.ease = "linear", .owner = _questionLife.guard()});
    if (recordStopsSpinning) return;
    if (auto disc = record->getChildByName(DISC)) {
        _recordSpin = Tween::to(disc, 360 / DISC_TURN_DEGREES_PER_SECOND, {{"rotation", disc->rotation() + 360}},
                                {.ease = "linear", .repeat = -1, .owner = _questionLife.guard()});
    }
}

void QuizScreen::finishRecordMovements() {
    _recordScale.jumpToEnd();
    for (auto& shift : _recordShiftTweens) shift.jumpToEnd();
}

void QuizScreen::shiftRecords(int index, bool animated) {
    if (index < 0) return;
    std::array<double, 5> target = _recordHomeX;
    for (int k = 0; k <= index && k < 5; ++k) {
        const auto shifts = recordShifts(k);
        for (std::size_t i = 0; i < target.size(); ++i) target[i] += shifts[i];
        if (k == 0) target[0] = RECORD_STRIP_MIDDLE_X + FIRST_RECORD_X;
    }
    for (int i = 0; i < 5; ++i) {
        auto record = progressRecord(i);
        if (!record) continue;
        const auto slot = static_cast<std::size_t>(i);
        if (animated && record->x() != target[slot]) {
            _recordShiftTweens[slot] = Tween::to(record, RECORD_SHIFT_DURATION, {{"x", target[slot]}},
                                                 {.ease = "linear", .owner = _questionLife.guard()});
        } else {
            _recordShiftTweens[slot].kill();
            record->setX(target[slot]);
        }
    }
}

void QuizScreen::restoreEarlierRecords(int index) {
    if (!presenter) return;
    for (int i = 0; i < index; ++i) {
        auto record = progressRecord(i);
        const QuestionPtr question = presenter->getQuestionAt(i);
        if (!record || !question) continue;
        setRecordResult(record, question->getUserScore() != 0, question->getUserAnswerTime());
        record->setScaleX(RECORD_SCALE_DONE);
        record->setScaleY(RECORD_SCALE_DONE);
    }
    shiftRecords(index - 1, false);
    showRunningScores(false, static_cast<unsigned>(presenter->currentScore),
                      static_cast<unsigned>(presenter->currentOpponentScore));
}

// --- The prompt

void QuizScreen::showPickAnAnswer() {
    if (!progressBarIndicator) return;
    if (!pickAnAnswerPrompt) {
        pickAnAnswerPrompt = ClipLibrary::instance().create(PICK_AN_ANSWER_CLIP);
        if (!pickAnAnswerPrompt) return;
        pickAnAnswerPrompt->setScaleX(progressBarIndicator->scaleX());
        pickAnAnswerPrompt->setScaleY(progressBarIndicator->scaleY());
        if (auto field = pickAnAnswerPrompt->getDescendantAs<TextField>("textfield")) {
            if (ITranslationManager* translations = UIUtils::translationManager())
                translations->setText(field, PICK_AN_ANSWER, {}, true, true, true);
        }
        pickAnAnswerPrompt->setMouseEnabled(false);
        pickAnAnswerPrompt->setMouseChildren(false);
    }
    pickAnAnswerShown = true;
    const double stripTop = progressBarIndicator->getBounds(this).top();
    const MovieClipPtr prompt = pickAnAnswerPrompt;
    addChild(prompt);
    Tween::killTweensOf(prompt);
    prompt->setX((UIUtils::stageWidth() - prompt->width()) / 2);
    prompt->setY(stripTop + 10);
    prompt->setAlpha(0);
    prompt->setVisible(true);
    const MovieClipPtr strip = progressBarIndicator;
    Tween::to(strip, PROMPT_STRIP_FADE, {{"alpha", 0}},
              {.ease = "linear", .owner = _questionLife.guard(), .onComplete = [strip] { strip->setVisible(false); }});
    finishRecordMovements();
    Tween::to(prompt, PROMPT_FADE_IN, {{"alpha", 1}, {"y", stripTop - 20}},
              {.delay = PROMPT_DELAY, .ease = "bounceInOut", .owner = _questionLife.guard()});
}

void QuizScreen::hidePickAnAnswer() {
    if (!pickAnAnswerShown) return;
    pickAnAnswerShown = false;
    if (progressBarIndicator) {
        Tween::killTweensOf(progressBarIndicator, {"alpha"});
        progressBarIndicator->setVisible(true);
        Tween::to(progressBarIndicator, PROMPT_STRIP_FADE, {{"alpha", 1}},
                  {.ease = "linear", .owner = _questionLife.guard()});
    }
    if (!pickAnAnswerPrompt) return;
    const MovieClipPtr prompt = pickAnAnswerPrompt;
    Tween::killTweensOf(prompt);
    Tween::to(prompt, PROMPT_FADE_OUT, {{"alpha", 0}},
              {.ease = "linear", .owner = _questionLife.guard(),
               .onComplete = [prompt] { UIUtils::removeFromParent(prompt); }});
}

// --- Touches

void QuizScreen::onCurrentQuestionLongClickStart() {
    // The initializer's press listener does not name its button: take the one under the pointer.
    const Stage* onStage = stage();
    if (onStage && answerButtonsHelper) {
        const Point at = onStage->pointerPosition();
        for (const auto& button : answerButtonsHelper->answerButtons()) {
            if (button && button->mouseEnabled() && button->hitTestPoint(at.x, at.y, true)) {
                onAnswerButtonDown(button.get());
                break;
            }
        }
    }
    longClickStarted.dispatch();
}

void QuizScreen::onAnswerButtonDown(const DisplayObject* button) {
    if (answerHeld || !answerButtonsHelper || !button || hasBeenCleanedUp) return;
    auto answer = answerButtonsHelper->getAnswerFromButton(button);
    if (!answer) return;
    lastAnswer = answer;
    dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_START, Value(answer)));
}

void QuizScreen::onCurrentQuestionLongClickEnd() {
    if (answerHeld && lastAnswer) {
        dispatchEvent(std::make_shared<QuizStateEvent>(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_END, Value(lastAnswer)));
    }
    longClickEnded.dispatch();
}

// --- The opponent's pick and the power-up

void QuizScreen::showOpponentAnswer(bool /*isAnimated*/) {
    if (!answerButtonsHelper) {
        Logger::debug("QuizScreen.showOpponentAnswer: answerButtonsHelper is null, possible deeplink execution",
                      callStack());
        return;
    }
    if (!opponentProfilePhoto) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL,
                            "QuizScreen.showOpponentAnswer: opponentProfilePhoto is null");
        return;
    }
    for (const auto& answer : answerButtonsHelper->answers()) {
        if (!answer || !answer->isOpponentAnswer) continue;
        auto button = answerButtonsHelper->getButtonForAnswer(answer);
        if (!button) return;
        button->addChild(opponentProfilePhoto);
        opponentProfilePhoto->setX(FIRST_PICTURE_X);
        opponentProfilePhoto->setY(FIRST_PICTURE_Y);
        return;
    }
}

void QuizScreen::usePowerUp() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::QX2_BoostUse);
    if (powerUpButton) powerUpButton->setMouseEnabled(false);
    if (!answerButtonsHelper || !answerButtonPresenter) return;
    // k-th wrong answer in button order stays beside the right one.
    const std::int64_t keep = Random::current().nextInt(3);
    const auto& buttons = answerButtonsHelper->answerButtons();
    const auto& answers = answerButtonsHelper->answers();
    std::int64_t wrong = 0;
    for (std::size_t i = 0; i < buttons.size() && i < answers.size(); ++i) {
        if (!buttons[i] || !answers[i] || answers[i]->isCorrect) continue;
        if (wrong++ == keep) continue;
        const bool cached = buttons[i]->cacheAsBitmap();
        buttons[i]->setCacheAsBitmap(false);
        answerButtonPresenter->renderForState(buttons[i], AnswerButtonPresenter::BUTTON_STATE_OTHER_ANSWER);
        buttons[i]->setMouseEnabled(false);
        buttons[i]->setCacheAsBitmap(cached);
    }
}

// --- Clean-up

void QuizScreen::releaseQuestionCycle() {
    _questionLife.end();
    _timerListener.disconnect();
    _holdListener.disconnect();
    _recordSpin.kill();
    _recordScale.kill();
    _sampleWait.kill();
    _displayWait.kill();
    for (auto& t : _buttonMoves) t.kill();
    for (auto& t : _slideInWaits) t.kill();
    for (auto& t : _recordShiftTweens) t.kill();
    if (answerTimer) answerTimer->destroy();
    answerTimer.reset();
    currentRecord.reset();
    currentQuestion.reset();
    lastAnswer.reset();
    pickAnAnswerPrompt.reset();
    pickAnAnswerShown = false;
    answerHeld = false;
}

}  // namespace qx
