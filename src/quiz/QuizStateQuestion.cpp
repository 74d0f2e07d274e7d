/*
 * Runs one question against a clock that starts when the view reports the clip playing. A
 * repeating timer compares that clock with the opponent's time and reveals the pick; an answer
 * event stops the timer, stamps the answer and raises the trigger that moves the machine on.
 * Pauses and resumes come in through the controller's signal, so clip, timer and paused time are
 * handled in one place. Exit drops the listeners, the timers and the offer's pending pause.
 */
#include "quiz/QuizStateQuestion.h"

#include <string>

#include "core/log/Error.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/Song.h"
#include "server/IQuizController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/ISettingsController.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

std::shared_ptr<User> currentUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

}  // namespace

// With a start at 10000, 1500 paused and now at 14000 the clock reads 2500. A pause still running
// is not taken off until it ends.
TimeMs QuizStateQuestion::answerClock() const { return Loop::current().now() - _startMS - _pauseDuration; }

void QuizStateQuestion::onEnter(const Value& data) {
    _entry.end();
    const QuizPresenterPtr& presenter = getPresenter();
    currentQuestionIndex = static_cast<int>(data.toInt());
    presenter->currentQuestionIndex = currentQuestionIndex;
    _hasQuizTimer = false;
    _paused = false;
    _offerOpen = false;
    _heldByOffer = false;

    const IPlayQuizScreenPtr view = getView();
    if (view) {
        _startListener = view->addEventListener(QuizStateEvent::QUIZ_ANSWER_LONG_CLICK_START, [this](Event& e) {
            auto answer = QuizStateEvent::dataOf(e).as<Answer>();
            if (answer) onAnswerStart(answer);
        });
        _playListener = view->addEventListener(QuizStateEvent::QUIZ_SONG_PLAY_STARTED, [this] { onSongPlayStarted(); });
        _powerUpListener =
            view->addEventListener(QuizStateEvent::QUIZ_POWERUP_ATTEMPTED, [this] { onPowerUpAttempted(); });
    }
    const auto& questions = presenter->quizModel()->getQuestions();
    currentQuestion = currentQuestionIndex >= 0 && currentQuestionIndex < static_cast<int>(questions.size())
                          ? questions[static_cast<std::size_t>(currentQuestionIndex)]
                          : nullptr;
    if (view && currentQuestion) view->displayQuestion(currentQuestion, static_cast<unsigned>(currentQuestionIndex));
    isOpponentAnswerShown = false;
    hasUsedPowerUp = false;
    if (IQuizController* controller = IQuizController::installed()) {
        _pausedListener = controller->pausedGame().add([this](bool stop, bool focus) { onPausedGame(stop, focus); });
    }
}

// Stopping the old timer first keeps a clip that starts again from running two of them; the clock
// also restarts at zero.
void QuizStateQuestion::onSongPlayStarted() {
    stopQuizTimer();
    _hasQuizTimer = true;
    const QuizPresenterPtr& presenter = getPresenter();
    if (presenter->hasOpponentPlayed() && currentQuestion) {
        // onAnswerStart adds the correction to the times it stamps, so it is taken off here to
        // land on this clock: 3000 with a correction of 250 becomes 2750, while 300 becomes 50 and
        // is raised to 200.
        opponentAnswerTimeInMs = currentQuestion->getOpponentAnswerTime() -
                                 presenter->quizConfig()->getTimeOffsetCorrection(currentQuestionIndex);
        if (opponentAnswerTimeInMs < MIN_OPPONENT_REVEAL_MS) opponentAnswerTimeInMs = MIN_OPPONENT_REVEAL_MS;
    }
    _startMS = Loop::current().now();
    _pauseMS = 0;
    _pauseDuration = 0;
    _paused = false;
    startQuizTimer();
}

void QuizStateQuestion::startQuizTimer() {
    // The flag is false before the clip has started and after the reveal, so a resume then starts
    // no timer.
    if (!_hasQuizTimer) return;
    _timerRunning = true;
    _quizTimer = Loop::current().setInterval(TIMER_TICK_INTERVAL, [this] { onTick(); });
}

void QuizStateQuestion::stopQuizTimer() {
    _quizTimer.cancel();
    _timerRunning = false;
}

void QuizStateQuestion::onTick() {
    // Only a round whose opponent has played reveals anything.
    if (!getPresenter() || !getPresenter()->hasOpponentPlayed() || isOpponentAnswerShown) return;
    if (answerClock() <= opponentAnswerTimeInMs) return;
    // The timer ends here even when the setting hides the pick. isOpponentAnswerShown then stays
    // false, and onAnswerStart shows the pick once the player has answered.
    stopQuizTimer();
    _hasQuizTimer = false;
    const IPlayQuizScreenPtr view = getView();
    if (!view) {
        Logger::customError(ErrorType::ERROR_RUNAWAY_ERRORS, "Event listener wasn't removed (quiz state destroyed)");
        return;
    }
    ISettingsController* settings = UIUtils::settingsController();
    if (!settings || settings->getShouldShowOpponentAnswer()) {
        view->showOpponentAnswer(true);
        isOpponentAnswerShown = true;
    }
}

void QuizStateQuestion::onAnswerStart(const std::shared_ptr<Answer>& answer) {
    const QuizPresenterPtr presenter = getPresenter();
    const TimeMs elapsed = answerClock();
    answer->setTime(static_cast<double>(elapsed + presenter->quizConfig()->getTimeOffsetCorrection(currentQuestionIndex)));
    const QuestionPtr question = currentQuestion;
    SongPtr song = question ? question->getAnswerSong() : nullptr;
    const int length = song ? song->length() : Song::DEFAULT_LENGTH;
    // The cap applies to the corrected time. A 10000 ms clip turns 10400 into 10000; one of 7000
    // ms leaves 10400 as it is.
    if (length > ANSWER_CAP_MIN_LENGTH && answer->time > length) answer->setTime(length);

    if (presenter->hasOpponentPlayed() && !isOpponentAnswerShown) {
        stopQuizTimer();
        if (const IPlayQuizScreenPtr view = getView()) view->showOpponentAnswer(false);
        isOpponentAnswerShown = true;
    }
    stopQuizTimer();
    // Read before the trigger, because the states and listeners it runs may change the question's
    // clip.
    const int position = question ? question->getSongPosition() : -1;
    const std::string url = song ? song->finalSoundUrlString() : std::string();

    getMachine().handleTrigger(QuizMachine::TRIGGER_QUESTION_LONG_ANSWER_START, Value(answer));

    // Position 0 or -1 counts as a clip that may not have sounded; -1 also covers a missing
    // question.
    if (position == 0 || position == -1) {
        const ErrorType& type = ErrorType::ERROR_GAME_STATE_NO_SOUND;
        Logger::caughtError(Error("possible no sound for url " + url, type.id(), type.name()), true);
    }
}

void QuizStateQuestion::onPausedGame(bool stop, bool fromFocusEvent) {
    const TimeMs now = Loop::current().now();
    if (stop) {
        // A repeated stop must not pass: it could overwrite _pauseMS and lose the first part of
        // the pause.
        if (_paused) return;
        _paused = true;
        if (currentQuestion && currentQuestion->getSongProgress() < 1) currentQuestion->pauseSong();
        stopQuizTimer();
        // Only a pause not caused by focus is timed: stopped at 5000 and resumed at 8000, it adds
        // 3000 to _pauseDuration. A focus pause leaves the answer clock running.
        if (!fromFocusEvent) {
            _pauseMS = now;
            if (_offerOpen) _heldByOffer = true;
        }
        return;
    }
    if (!_paused) return;
    if (fromFocusEvent && _heldByOffer) {
        // The offer still holds the game: clip and clock stay stopped until it closes. The
        // shared paused flag is set again so that the offer's close resumes the game.
        if (IQuizController* controller = IQuizController::installed()) controller->pauseGame();
        return;
    }
    _paused = false;
    // A focus resume keeps the pause time taken off earlier in this question.
    if (!fromFocusEvent) _pauseDuration += now - _pauseMS;
    if (currentQuestion && currentQuestion->getPausePosition() > 0 && currentQuestion->getSongProgress() < 1) {
        currentQuestion->playSong();
    }
    startQuizTimer();
}

void QuizStateQuestion::onPowerUpAttempted() {
    // One power-up per question; an open offer swallows further attempts, which would otherwise
    // open a second popup.
    if (hasUsedPowerUp || _offerOpen) return;
    const std::shared_ptr<User> user = currentUser();
    if (!user || user->powerups() <= 0) {
        showPowerUpOffer();
        return;
    }
    usePowerUp();
}

void QuizStateQuestion::usePowerUp() {
    const std::shared_ptr<User> user = currentUser();
    if (!user || user->powerups() <= 0) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_QUIZ,
                            "[QuizStateQuestion.usePowerUp] Attempting to use a power up when user has none");
        return;
    }
    hasUsedPowerUp = true;
    if (currentQuestion) currentQuestion->setPowerUpUsed();
    if (const IPlayQuizScreenPtr view = getView()) view->usePowerUp();
    IQuizController* controller = IQuizController::installed();
    if (!controller) return;
    // Copied out so the callback needs nothing from this state, which may have been left by the
    // time the controller answers.
    std::optional<std::string> gameId = getPresenter()->pvpId();
    controller->usePowerUp()->onSuccess([gameId](const Value&) {
        if (TrackerController* tracker = TrackerController::instance()) tracker->removeTwoTransaction(gameId);
    });
}

void QuizStateQuestion::showPowerUpOffer() {
    if (_powerupPauseGameFuture) _powerupPauseGameFuture->fail();
    _powerupPauseGameFuture = std::make_shared<TriggerFuture>();
    // The pause hangs on a future rather than on the timer itself: completing it pauses the game,
    // failing it drops the pause.
    _powerupPauseGameFuture->onSuccess([](const Value&) {
        if (IQuizController* controller = IQuizController::installed()) controller->pauseGame();
    });
    std::weak_ptr<TriggerFuture> pending = _powerupPauseGameFuture;
    _powerupPauseDelay = Loop::current().setTimeout(POWERUP_PAUSE_DELAY, [pending] {
        if (auto f = pending.lock()) f->complete();
    });
    ScreenManager* screens = screenManager();
    FuturePtr popup = screens ? screens->showBuyPowerUpsPopUp() : Future::failed();
    // Set before onResult is attached: without a screen manager the future has failed already, and
    // a handler run at once must find the flag up to clear it.
    _offerOpen = true;
    Guard guard = _entry.guard();
    popup->onResult([this, guard](const auto&) {
        if (!guard.expired()) onPowerUpOfferClosed();
    });
}

void QuizStateQuestion::onPowerUpOfferClosed() {
    _offerOpen = false;
    _heldByOffer = false;
    // Closed after 600 ms, the offer never paused the game, as the 1000 ms delay is cancelled
    // here; closed after 2500 ms, resumeGame ends the pause.
    _powerupPauseDelay.cancel();
    if (_powerupPauseGameFuture) {
        TriggerFuturePtr pending = std::move(_powerupPauseGameFuture);
        if (!pending->isComplete()) pending->fail();
    }
    if (IQuizController* controller = IQuizController::installed()) controller->resumeGame();
    const std::shared_ptr<User> user = currentUser();
    // With power-ups in stock now, for example just bought, the attempt that opened the offer goes
    // through.
    if (!hasUsedPowerUp && user && user->powerups() > 0) usePowerUp();
}

void QuizStateQuestion::onExit(const Value&) {
    _startListener.disconnect();
    _playListener.disconnect();
    _powerUpListener.disconnect();
    _pausedListener.disconnect();
    stopQuizTimer();
    _hasQuizTimer = false;
    _powerupPauseDelay.cancel();
    if (_powerupPauseGameFuture && !_powerupPauseGameFuture->isComplete()) _powerupPauseGameFuture->fail();
    _powerupPauseGameFuture.reset();
    // Expires the guard held by the popup's callback, so an offer closed after exit does not reach
    // this state.
    _entry.end();
}

}  // namespace qx
