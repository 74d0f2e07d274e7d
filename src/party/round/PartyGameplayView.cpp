/*
 * Runs the answering part of a round: it shuffles a question's choices onto the buttons, animates
 * them in, turns a press and its release into one scored answer, and plays the finish. Callers
 * show a question, wait for the returned future, then call addMouseHandlers, which onCommit undoes
 * after an answer. Pressing fixes the answer and its time; releasing dispatches it. Question and
 * finish animations are queued on one timeline, whose last step completes the future. _valid
 * records that every button was found, and methods that index the buttons rely on it.
 */
#include "party/round/PartyGameplayView.h"

#include <algorithm>
#include <utility>

#include "core/async/TriggerFuture.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "party/logic/PartyQuizMod.h"
#include "party/logic/ScoreController.h"
#include "party/round/MeProgressView.h"
#include "party/round/ProgressBarView.h"
#include "platform/Random.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "quiz/FastQuizTimingConfig.h"
#include "quiz/QuizTimingUtil.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/PowerUpButtonHelper.h"
#include "quiz/screen/PowerUpHelper.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {

namespace {

constexpr double FIRST_RISE_PAUSE = 0.25;
constexpr double FIRST_RISE_TIME = 0.15;
// Each button starts this much after the one before it, so button 3 starts 0.24 s after button 0.
constexpr double FIRST_RISE_STAGGER = 0.08;
constexpr double FIRST_RISE_REMOVE_TWO_AT = 0.6;
constexpr double FIRST_RISE_FROM_Y = 1136;
constexpr double SLIDE_GROUP_TIME = 0.5;
// Added to the width of the answers clip, so a button sliding out to the left ends beyond that
// width.
constexpr double SLIDE_OUT_MARGIN = 50;
constexpr double FLY_OUT_TIME = 0.3;
constexpr double STRIP_DROP = 75;
constexpr double STRIP_FADE_TIME = 0.5;
constexpr double TURNTABLE_HOLD = 1;
constexpr double TURNTABLE_FADE_TIME = 0.5;

// Null when there is no service registry, so callers test the result before using it.
IDeviceCapabilities* deviceCapabilities() {
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities().get() : nullptr;
}

}  // namespace

PartyGameplayView::PartyGameplayView(MovieClipPtr gameplayClip)
    : _clip(std::move(gameplayClip)), _quizTimingConfig(std::make_shared<FastQuizTimingConfig>()) {
    // The timeline is made before the early returns below, so even a view without a clip has one
    // to dispose of.
    _timeline = Timeline::create({.owner = _life.guard()});
    if (!_clip) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "PartyGameplayView: no gameplay clip");
        return;
    }
    _progressTimer = _clip->getDescendantAs<MovieClip>("progressTimer");
    _turntable = _clip->getDescendantAs<MovieClip>("finishedTurntable");
    if (_turntable) {
        _turntableDrawnY = _turntable->y();
        if (auto text = _turntable->getDescendantAs<TextField>("finishedText"))
            TranslationManager::instance().setText(text, "PARTY_FINISHED");
        if (auto animation = _turntable->getDescendantAs<MovieClip>("animation")) animation->gotoAndStop(1);
        _turntable->setVisible(false);
    }

    _answers = ClipLibrary::instance().create(ANSWERS_CLIP);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        auto button = _answers->getDescendantAs<MovieClip>(AnswerButtonsHelper::BUTTON_NAME_PREFIX + std::to_string(i));
        if (!button) {
            Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "answer buttons not labelled properly: " +
                                                                         std::string(ANSWERS_CLIP) + " lacks answer" +
                                                                         std::to_string(i));
            // Leaving here keeps _valid false and the answers clip out of the gameplay clip. The
            // power-up button, bonus and progress view stay null, which is why other methods test
            // them.
            return;
        }
        // A touch anywhere on a button counts for the button itself.
        button->setMouseChildren(false);
        _buttons[static_cast<std::size_t>(i)] = button;
    }
    // From here on each slot of _buttons is filled, so code behind a _valid check uses them
    // without testing for null.
    _valid = true;
    _clip->addChild(_answers);

    buildPowerUpButton();

    // The bonus clip is prepared but not placed; playBonusAnimation adds it to the answers when it
    // is earned. It takes no pointer input, so it cannot block the buttons beneath it.
    _bonus = ClipLibrary::instance().create(BONUS_CLIP);
    _bonus->gotoAndStop(1);
    _bonus->setMouseEnabled(false);
    _bonus->setMouseChildren(false);
    if (auto text = _bonus->getDescendantAs<TextField>("bonusTextAnim.bonusText"))
        TranslationManager::instance().setText(text, "PARTY_BONUS_POINTS");

    _progressView = std::make_unique<ProgressBarView>(_progressTimer);
    layout();
}

PartyGameplayView::~PartyGameplayView() { dispose(); }

void PartyGameplayView::buildPowerUpButton() {
    _powerUpButton = ClipLibrary::instance().create(POWER_UP_BUTTON_CLIP);
    _powerUpButton->setVisible(false);
    // The handlers are registered on the button itself, so a strong pointer inside them could form
    // a cycle that keeps it alive.
    std::weak_ptr<MovieClip> weak = _powerUpButton;
    ButtonHelper::registerHandlers(
        _powerUpButton, [weak] { if (auto b = weak.lock()) b->setAlpha(ButtonHelper::DEFAULT_ALPHA_BUTTON_VALUE); },
        [weak] {
            // Restores full opacity on release, unless the button has been disabled in the
            // meantime; then it keeps the dimmed look.
            if (auto b = weak.lock()) b->setAlpha(b->mouseEnabled() ? 1 : ButtonHelper::DEFAULT_ALPHA_BUTTON_VALUE);
        },
        {});
    _powerUpButtonHelper = std::make_unique<PowerUpButtonHelper>(_powerUpButton, [this](Event&) {
        // The flag mutes the power-up while a question is being set up and from the moment an
        // answer is pressed or the power-up is used.
        if (_suppressPowerupClicks) return;
        _onRemoveTwoClicked.dispatch();
    });
    _powerUpHelper = std::make_unique<PowerUpHelper>(_powerUpButton->getDescendantAs<TextField>("powerUpAmount"),
                                                     _powerUpButton->getChildByName("powerUpBackground"));
    if (_clip) _clip->addChild(_powerUpButton);
}

void PartyGameplayView::setQuizConfig(std::shared_ptr<IQuizTimingConfig> config) {
    // A null config is ignored, so the default made in the constructor stays and the animations
    // have a config to call.
    if (config) _quizTimingConfig = std::move(config);
}

double PartyGameplayView::topY() const { return _progressTimer ? _progressTimer->y() : 0; }
double PartyGameplayView::progressX() const { return _progressTimer ? _progressTimer->x() : 0; }
double PartyGameplayView::progressScale() const { return _progressTimer ? _progressTimer->scaleX() : 1; }

MovieClipPtr PartyGameplayView::answerButton(int index) const {
    return index >= 0 && index < BUTTON_COUNT ? _buttons[static_cast<std::size_t>(index)] : nullptr;
}

Point PartyGameplayView::restingPlace(int index) const {
    return index >= 0 && index < BUTTON_COUNT ? _rest[static_cast<std::size_t>(index)] : Point{};
}

bool PartyGameplayView::listeningForPresses() const {
    return std::any_of(_pressListeners.begin(), _pressListeners.end(), [](const ScopedConnection& c) { return c.connected(); });
}

void PartyGameplayView::playSound(const char* name) const {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(name);
}

void PartyGameplayView::setPlaythrough(const PartyQuizPlaythroughPtr& playthrough) {
    _playthrough = playthrough;
    if (!_progressView) return;
    // The bar is cleared before earlier answers are drawn, so that a resumed playthrough shows its
    // own answers and nothing left from another.
    _progressView->reset();
    if (_playthrough && _playthrough->myQuizAnswers() && !_playthrough->myQuizAnswers()->answers().empty())
        _progressView->showPreviousAnswers(_playthrough->myQuizAnswers()->answers());
    // The strip stays hidden until a question is shown.
    if (_progressTimer) _progressTimer->setVisible(false);
}

void PartyGameplayView::setRemoveTwoEnabled(bool enabled) {
    _removeTwoEnabled = enabled;
    if (_powerUpButton) _powerUpButton->setVisible(enabled);
}

void PartyGameplayView::setSpeedsterRatio(double ratio) {
    if (_progressView) _progressView->setSpeedsterRatio(ratio);
}

void PartyGameplayView::prepareQuestion(const PartyQuestionPtr& question) {
    // Power-ups count for one question; the list is copied into the answer when a button is
    // pressed.
    _powerupsUsed.clear();
    _currentQuestion = question;
    std::vector<PartyChoice> pool;
    if (question) {
        pool = question->wrongAnswers();
        pool.push_back(question->correctAnswer());
    }
    const bool tampered = std::any_of(pool.begin(), pool.end(), [](const PartyChoice& c) {
        return AnswerButtonsHelper::detectCheating(c.label());
    });
    // A blank choice makes the question unanswerable: blank buttons, every press wrong.
    if (tampered)
        for (PartyChoice& choice : pool) choice = PartyChoice("", false);
    // Draws from the pool at random and removes what was drawn until it is empty, which gives a
    // shuffled order without repeats. The position in _choices is also the button's index.
    _choices.clear();
    while (!pool.empty()) {
        const auto k = static_cast<std::size_t>(Random::current().nextInt(static_cast<std::int64_t>(pool.size())));
        _choices.push_back(pool[k]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // Remains -1 when no choice is right, as with blanked choices or a null question. No button
    // index equals -1, so onPress then scores any press as wrong.
    _correctIndex = -1;
    for (std::size_t i = 0; i < _choices.size(); ++i)
        if (_choices[i].isRight()) _correctIndex = static_cast<int>(i);
    if (_removeTwoEnabled && _powerUpButtonHelper && question) _powerUpButtonHelper->setQuestionType(question->type());
}

void PartyGameplayView::setupButton(int index, bool offStage) {
    const MovieClipPtr button = answerButton(index);
    if (!button) return;
    // Places the button at the right edge of the stage, converted into the answers clip's
    // coordinates. With a stage of 640 units, an offset of 0 and the answers at x 20, that is 620.
    if (offStage) button->setX(stageUnits() - offsetX() - (_answers ? _answers->x() : 0));
    // A button beyond the last choice gets an empty label, so text from the previous question does
    // not stay on it.
    const std::string label =
        index < static_cast<int>(_choices.size()) ? _choices[static_cast<std::size_t>(index)].label() : std::string();
    _answerPresenter.renderForState(button, AnswerButtonPresenter::BUTTON_STATE_INIT);
    // The shortening affects the display; _choices keeps the full label.
    if (auto text = button->getDescendantAs<TextField>("text"))
        _answerPresenter.displayText(text, AnswerButtonsHelper::truncateAnswer(label, MAX_CHAR_ANSWER_TEXT));
}

FuturePtr PartyGameplayView::showNextQuestion(const PartyQuestionPtr& question, int index) {
    if (!_valid || _disposed) return Future::failed("PartyGameplayView not usable");
    if (_progressTimer) _progressTimer->setVisible(true);
    if (_turntable) _turntable->setVisible(false);
    _finishing = false;
    // enablePowerUpButton lifts this again when remove-two is on: further down for a later
    // question, inside the timeline for the first one.
    _suppressPowerupClicks = true;
    _timeline.clear();
    _slideIns.clear();
    // The first question rises from below because there are no old answers to slide away; later
    // ones slide out and in.
    if (!_shownAQuestion) {
        _shownAQuestion = true;
        prepareQuestion(question);
        return showFirstQuestion(index);
    }
    prepareQuestion(question);
    auto done = std::make_shared<TriggerFuture>();
    std::vector<TimelineItem> group;
    // With an answers clip 600 wide this is -650.
    const double outX = -((_answers ? _answers->width() : 0) + SLIDE_OUT_MARGIN);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const MovieClipPtr& button = _buttons[static_cast<std::size_t>(i)];
        // showRemoveTwo may have disabled this button during the last question.
        button->setMouseEnabled(true);
        group.emplace_back(_quizTimingConfig->getSlideOutTween(button, outX, i));
        // The new label, the initial look and the start at the right edge are applied in this
        // callback, after the old answer has had its time to leave. Doing it earlier would change
        // the text in plain view.
        group.emplace_back(_quizTimingConfig->getWaitTweenBeforeSlideIn(i, [this, i] {
            setupButton(i, true);
            const MovieClipPtr& b = _buttons[static_cast<std::size_t>(i)];
            // These tweens are created while the timeline is already running and are not part of
            // it, so their handles are kept for dispose to kill.
            _slideIns.push_back(_quizTimingConfig->getSlideInTween(b, _rest[static_cast<std::size_t>(i)].x, i, {}));
        }));
    }
    // The group lasts until the last slide-in has arrived.
    group.emplace_back(Tween::delayedCall(SLIDE_GROUP_TIME, [] {}));
    _timeline.appendGroup(group);
    enablePowerUpButton();
    _timeline.appendCall([this, index, done] {
        // The bar moves to the new question before the future completes, so whoever waits on it
        // sees the updated bar.
        if (_progressView) _progressView->updateProgressBar(index);
        done->complete();
    });
    return done;
}

FuturePtr PartyGameplayView::showFirstQuestion(int index) {
    auto done = std::make_shared<TriggerFuture>();
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        setupButton(i, false);
        // The button's resting position is set first; the loop below then lowers it to its
        // starting height.
        _buttons[static_cast<std::size_t>(i)]->setX(_rest[static_cast<std::size_t>(i)].x);
        _buttons[static_cast<std::size_t>(i)]->setY(_rest[static_cast<std::size_t>(i)].y);
    }
    if (_progressTimer) _progressTimer->setVisible(true);
    _timeline.appendPause(FIRST_RISE_PAUSE);
    std::vector<TimelineItem> group;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const MovieClipPtr& button = _buttons[static_cast<std::size_t>(i)];
        const Point& rest = _rest[static_cast<std::size_t>(i)];
        button->setMouseEnabled(true);
        button->setY(FIRST_RISE_FROM_Y);
        if (DeviceUtil::isTablet()) button->setX(rest.x);
        // Each rise takes 0.15 s, so button 3 starts at 0.24 s and lands 0.39 s into the group.
        group.emplace_back(
            Tween::to(button, FIRST_RISE_TIME, {{"x", rest.x}, {"y", rest.y}}, {.delay = i * FIRST_RISE_STAGGER, .ease = "linear"}));
    }
    if (_removeTwoEnabled) {
        group.emplace_back(Tween::delayedCall(0, [this] { enablePowerUpButton(); }));
        // At 0.6 s this call outlasts the rises, so with remove-two on the group, and with it the
        // future, ends later than without.
        group.emplace_back(Tween::delayedCall(FIRST_RISE_REMOVE_TWO_AT, [this] {
            if (_powerUpButton) _powerUpButton->setVisible(true);
        }));
    }
    _timeline.appendGroup(group);
    _timeline.appendCall([this, index, done] {
        if (_progressView) _progressView->updateProgressBar(index);
        done->complete();
    });
    return done;
}

void PartyGameplayView::addMouseHandlers() {
    if (!_valid || _disposed) return;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // The listener gets a plain pointer that serves for comparison in indexOf, so it does not
        // hold the button it is attached to.
        const DisplayObject* raw = _buttons[static_cast<std::size_t>(i)].get();
        // Assigning to the slot replaces a listener from an earlier call, so calling this twice
        // does not make a press count twice.
        _pressListeners[static_cast<std::size_t>(i)] =
            _buttons[static_cast<std::size_t>(i)]->addEventListener(MouseEvent::MOUSE_DOWN, [this, raw] { onPress(indexOf(raw)); },
                                                                    _life.guard());
    }
}

void PartyGameplayView::removeMouseHandlers() {
    // Assigning an empty connection disconnects the listener that was in the slot.
    for (ScopedConnection& c : _pressListeners) c = ScopedConnection();
}

int PartyGameplayView::indexOf(const DisplayObject* button) const {
    for (int i = 0; i < BUTTON_COUNT; ++i)
        if (_buttons[static_cast<std::size_t>(i)].get() == button) return i;
    return -1;
}

void PartyGameplayView::onPress(int index) {
    if (paused) return;
    _suppressPowerupClicks = true;
    _isLongAnswer = true;
    // There can be more buttons than choices: with three choices, a press on button 3 is logged
    // and gives no answer.
    if (index < 0 || index >= static_cast<int>(_choices.size())) {
        Logger::deprecatedError(BUTTON_PROBLEM, "press on button " + std::to_string(index) + " of " +
                                                    std::to_string(_choices.size()) + " choices");
        return;
    }
    const MovieClipPtr& button = _buttons[static_cast<std::size_t>(index)];
    _releaseListeners.clear();
    // Release on the button, release outside it and sliding off it all commit the answer, so a
    // press cannot be taken back.
    for (const char* type : {MouseEvent::MOUSE_UP, MouseEvent::RELEASE_OUTSIDE, MouseEvent::MOUSE_OUT})
        _releaseListeners.emplace_back(button->addEventListener(type, [this, index] { onCommit(index); }, _life.guard()));
    // The solution is shown at the press. With the right answer on button 2 and a press on button
    // 0, button 0 turns wrong, button 2 right, and buttons 1 and 3 done.
    for (int j = 0; j < BUTTON_COUNT; ++j) {
        int state = AnswerButtonPresenter::BUTTON_STATE_DONE;
        if (j == _correctIndex)
            state = AnswerButtonPresenter::BUTTON_STATE_RIGHT;
        else if (j == index)
            state = AnswerButtonPresenter::BUTTON_STATE_WRONG;
        _answerPresenter.renderForState(_buttons[static_cast<std::size_t>(j)], state);
    }
    const bool speedster = _playthrough && _playthrough->quiz() &&
                           _playthrough->quiz()->hasQuizMod(std::string(PartyQuizMod::ID_DOUBLE_DOWN));
    // Time and score are fixed at the press, so holding the button costs no points. onCommit sends
    // this answer unchanged.
    _lastAnswer = PartyAnswer(index == _correctIndex, _elapsedTime, ScoreController::getScoreForTime(_elapsedTime, speedster),
                              _powerupsUsed);
    if (_progressView) _progressView->onAnswerDown(_lastAnswer);
}

void PartyGameplayView::onCommit(int index) {
    _isLongAnswer = false;
    // Drops all three release listeners, so the events that follow the first cannot commit again.
    // This may destroy the listener now running; index is this method's own copy and stays usable.
    _releaseListeners.clear();
    if (index < 0 || index >= static_cast<int>(_choices.size())) {
        Logger::deprecatedError(BUTTON_PROBLEM, "release on button " + std::to_string(index));
        return;
    }
    // Further presses are ignored until addMouseHandlers is called for the next question.
    removeMouseHandlers();
    const PartyAnswer answer = _lastAnswer;
    playFeedback(answer, index);
    if (_progressView) _progressView->onAnswerUp();
    // A listener of the signal may dispose of this view or destroy it. The guard is a local copy
    // and is tested first, because after destruction even reading _disposed would be invalid.
    const Guard alive = _life.guard();
    _onAnswerButtonClicked.dispatch(answer);
    if (alive.expired() || _disposed) return;
    if (_powerUpButton) _powerUpButton->setMouseEnabled(false);
    if (_powerUpButtonHelper) _powerUpButtonHelper->prepareForSlideAnimation();
}

void PartyGameplayView::playFeedback(const PartyAnswer& answer, int index) {
    IDeviceCapabilities* device = deviceCapabilities();
    if (answer.isRight()) {
        if (meView) meView->playFireworks();
        if (device) device->generateHeavyHapticFeedback();
        const bool speedster = _playthrough && _playthrough->quiz() &&
                               _playthrough->quiz()->hasQuizMod(std::string(PartyQuizMod::ID_DOUBLE_DOWN));
        // The bonus needs a right answer, the double-down mod and a press within the time limit; a
        // right answer that misses one of these gets the ordinary sound.
        if (speedster && answer.time() <= SPEEDSTER_BONUS_TIME_MS) {
            playBonusAnimation(index);
            playSound(SoundBundler::SoundAwesome);
            playSound(SoundBundler::SoundPartySpeedster);
        } else {
            playSound(SoundBundler::SoundGood);
        }
    } else {
        playSound(SoundBundler::SoundWrongAnswer);
        if (device) device->generateErrorHapticFeedback();
    }
}

void PartyGameplayView::playBonusAnimation(int index) {
    if (!_bonus || !_answers) return;
    const MovieClipPtr& pressed = _buttons[static_cast<std::size_t>(index)];
    _bonus->gotoAndStop(1);
    // Added last, the bonus is drawn above the buttons.
    _answers->addChild(_bonus);
    const bool tablet = DeviceUtil::isTablet();
    // On a tablet this is the middle of the stage in the answers clip's coordinates; elsewhere it
    // is a fixed 320.
    _bonus->setX(tablet ? stageUnits() / 2 - offsetX() - _answers->x() : 320);
    double y = pressed->y();
    // Off tablets the bonus sits at the pressed button's height, except for button 0, where it
    // goes 40 units above button 2.
    if (!tablet) {
        y = index == 0 ? _buttons[2]->y() - 40 : pressed->y();
    } else if (DeviceUtil::isLandscape()) {
        const auto background = pressed->getChildAt(0);
        const double bgHeight = background ? background->height() * pressed->scaleY() : pressed->height();
        // Buttons 0 and 1 get the bonus below them and the others 40 above. A button at y 100 with
        // a background 120 high puts it at 100 + 240 + 40 = 380.
        y = index < 2 ? pressed->y() + 2 * bgHeight + 40 : pressed->y() - 40;
    } else {
        // Button 3 has no following button to measure from, so the bonus goes 50 above it; the
        // others use the top of the next button.
        y = index == 3 ? pressed->y() - 50 : _buttons[static_cast<std::size_t>(index + 1)]->y() + 40 + _bonus->height();
    }
    _bonus->setY(y);
    const double frames = std::max(1, _bonus->totalFrames());
    const double speed = _quizTimingConfig ? _quizTimingConfig->getGoodFeedbackPlaybackSpeed() : 0.7;
    std::weak_ptr<MovieClip> weak = _bonus;
    // The speed scales both the duration and the last frame reached: at 0.7, a clip of 60 frames
    // runs to frame 42 in 0.7 s. The clip is then rewound and removed, ready for the next bonus.
    Tween::to(_bonus, speed * frames / 60, {{"frame", std::max(1.0, speed * frames)}}, {.owner = _life.guard(), .onComplete = [weak] {
                  if (auto bonus = weak.lock()) {
                      bonus->gotoAndStop(1);
                      UIUtils::removeFromParent(bonus);
                  }
              }});
}

void PartyGameplayView::updateElapsedTime(double elapsedMs) {
    _elapsedTime = elapsedMs;
    // Runs from 1 at the start to 0 at ANSWER_TIME_MS; the clamp keeps it at 0 when time runs
    // over.
    const double remaining = std::clamp(1 - elapsedMs / ANSWER_TIME_MS, 0.0, 1.0);
    if (_progressView) _progressView->updateSongProgress(remaining);
    // While an answer is held down long enough, the right button shows the time passing. Without a
    // right answer there is no button to draw on.
    if (_isLongAnswer && _correctIndex >= 0 &&
        QuizTimingUtil::isConsideredLongPress(static_cast<std::int64_t>(_lastAnswer.time()), static_cast<std::int64_t>(elapsedMs)))
        _answerPresenter.updateButtonProgress(_buttons[static_cast<std::size_t>(_correctIndex)], 1 - remaining);
}

void PartyGameplayView::showRemoveTwo() {
    if (!_valid || _disposed) return;
    _suppressPowerupClicks = true;
    // Recorded once per question, even when this is called again.
    if (_powerupsUsed.empty()) _powerupsUsed.emplace_back(REMOVE_TWO);
    playSound(SoundBundler::QX2_BoostUse);
    std::vector<int> wrong;
    for (int j = 0; j < static_cast<int>(_choices.size()) && j < BUTTON_COUNT; ++j)
        if (j != _correctIndex) wrong.push_back(j);
    // Wrong buttons are dropped from the list at random until two are left. With the right answer
    // on button 1, the list starts as 0, 2, 3, and dropping 2 leaves 0 and 3 to be struck out.
    // With two or fewer wrong choices, all of them go.
    while (wrong.size() > 2)
        wrong.erase(wrong.begin() + static_cast<std::ptrdiff_t>(Random::current().nextInt(static_cast<std::int64_t>(wrong.size()))));
    for (int j : wrong) {
        const MovieClipPtr& button = _buttons[static_cast<std::size_t>(j)];
        _answerPresenter.renderForState(button, AnswerButtonPresenter::BUTTON_STATE_OTHER_ANSWER);
        // Struck buttons take no presses until the next question enables them again.
        button->setMouseEnabled(false);
    }
    if (_powerUpButton) _powerUpButton->setMouseEnabled(false);
}

void PartyGameplayView::enablePowerUpButton() {
    // With remove-two off the button stays as it is and clicks remain muted.
    if (!_removeTwoEnabled || !_powerUpButtonHelper || !_powerUpButton) return;
    _powerUpButtonHelper->setQuestionType(_currentQuestion ? _currentQuestion->type() : std::string());
    _powerUpButton->setVisible(true);
    _suppressPowerupClicks = false;
    _powerUpButton->setMouseEnabled(true);
}

FuturePtr PartyGameplayView::animateFinish() {
    if (!_valid || _disposed) return Future::failed("PartyGameplayView not usable");
    auto done = std::make_shared<TriggerFuture>();
    _finishing = true;
    if (_turntable) {
        _turntable->setAlpha(1);
        _turntable->setVisible(true);
        if (auto animation = _turntable->getDescendantAs<MovieClip>("animation")) animation->gotoAndStop(1);
    }
    const double distance = stageUnits();
    std::vector<TimelineItem> group;
    for (int i = 0; i < BUTTON_COUNT; ++i)
        group.emplace_back(Tween::to(_buttons[static_cast<std::size_t>(i)], FLY_OUT_TIME, {{"x", i % 2 == 0 ? -distance : distance}},
                                     {.ease = "backIn"}));
    if (_powerUpButton) {
        std::weak_ptr<MovieClip> weak = _powerUpButton;
        group.emplace_back(Tween::to(_powerUpButton, FLY_OUT_TIME, {{"x", _powerUpButton->x() - distance}},
                                     {.ease = "backIn", .onComplete = [weak] {
                                          if (auto b = weak.lock()) b->setVisible(false);
                                      }}));
    }
    if (_progressTimer) {
        std::weak_ptr<MovieClip> weak = _progressTimer;
        // This fade lasts 0.5 s against 0.3 s for the buttons, so it sets the length of the group
        // when the strip exists.
        group.emplace_back(Tween::to(_progressTimer, STRIP_FADE_TIME, {{"y", _progressTimer->y() + STRIP_DROP}, {"alpha", 0}},
                                     {.ease = "backIn", .onComplete = [weak] {
                                          if (auto s = weak.lock()) s->setVisible(false);
                                      }}));
    }
    playSound(SoundBundler::QX2_PartyFinished);
    _timeline.appendGroup(group);
    _timeline.appendCall([this] {
        if (!_turntable) return;
        if (auto animation = _turntable->getDescendantAs<MovieClip>("animation")) animation->play();
    });
    // The future completes 1 s after the turntable starts moving, about 1.5 s after the group
    // began.
    _timeline.append(Tween::delayedCall(TURNTABLE_HOLD, [done] { done->complete(); }));
    return done;
}

FuturePtr PartyGameplayView::hideTurntable() {
    if (_disposed) return Future::failed("PartyGameplayView disposed");
    auto done = std::make_shared<TriggerFuture>();
    if (_turntable) {
        std::weak_ptr<MovieClip> weak = _turntable;
        // The turntable is faded first and then hidden; animateFinish restores both its alpha and
        // its visibility.
        _timeline.append(Tween::to(_turntable, TURNTABLE_FADE_TIME, {{"alpha", 0}}, {.onComplete = [weak] {
                                       if (auto t = weak.lock()) t->setVisible(false);
                                   }}));
    }
    // Queued behind the fade, or behind whatever the timeline still holds when there is no
    // turntable, so the future completes in either case.
    _timeline.appendCall([done] { done->complete(); });
    return done;
}

void PartyGameplayView::dispose() {
    if (_disposed) return;
    // Set before anything is torn down, so a call that comes back into this view during the
    // cleanup finds it disposed.
    _disposed = true;
    removeMouseHandlers();
    _releaseListeners.clear();
    if (_timeline.valid()) {
        _timeline.clear();
        _timeline.kill();
    }
    // The slide-ins run outside the timeline, so clearing that does not stop them.
    for (Tween& t : _slideIns) t.kill();
    _slideIns.clear();
    // Undoes the registration made in buildPowerUpButton; the clip may outlive this view in the
    // display tree.
    if (_powerUpButton) ButtonHelper::removeExistingHandlers(_powerUpButton.get());
    if (_powerUpButtonHelper) _powerUpButtonHelper->cleanUp();
    _powerUpButtonHelper.reset();
    if (_powerUpHelper) _powerUpHelper->cleanUp();
    _powerUpHelper.reset();
    if (_progressView) _progressView->dispose();
    _answerPresenter.cleanUp();
    _onRemoveTwoClicked.removeAll();
    _onAnswerButtonClicked.removeAll();
    // Expires the guards given to listeners and tweens, and also the one onCommit checks when this
    // runs during its dispatch.
    _life.end();
}

}  // namespace qx
