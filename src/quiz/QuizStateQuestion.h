#pragma once

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "quiz/Answer.h"
#include "quiz/Question.h"
#include "quiz/QuizStateBase.h"

namespace qx {

// One question: its clip, the answer clock (from the clip's start, less paused time), the
// opponent's pick revealed at its recorded time, the answer's stamp, power-ups and the
// power-up offer that pauses the game after a second.
class QuizStateQuestion final : public QuizStateBase {
public:
    static constexpr TimeMs TIMER_TICK_INTERVAL = 20;
    // The earliest reveal of the opponent's pick, in ms of answer clock.
    static constexpr int MIN_OPPONENT_REVEAL_MS = 200;
    // Clips longer than this cap the answer time at their length.
    static constexpr int ANSWER_CAP_MIN_LENGTH = 8000;
    // The delay before the power-up offer pauses the game.
    static constexpr TimeMs POWERUP_PAUSE_DELAY = 1000;

    using QuizStateBase::QuizStateBase;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    int currentQuestionIndex = 0;
    QuestionPtr currentQuestion;
    bool isOpponentAnswerShown = false;
    bool hasUsedPowerUp = false;
    int opponentAnswerTimeInMs = 0;

    // now - start - paused time, in ms of the app clock.
    TimeMs answerClock() const;

private:
    void onSongPlayStarted();
    void onTick();
    void onAnswerStart(const std::shared_ptr<Answer>& answer);
    void onPausedGame(bool stop, bool fromFocusEvent);
    void onPowerUpAttempted();
    void usePowerUp();
    void showPowerUpOffer();
    void onPowerUpOfferClosed();
    void startQuizTimer();
    void stopQuizTimer();

    Timer _quizTimer;
    bool _hasQuizTimer = false;
    bool _timerRunning = false;
    TimeMs _startMS = 0;
    TimeMs _pauseMS = 0;
    TimeMs _pauseDuration = 0;
    // The clip and clock are stopped by a pause.
    bool _paused = false;
    // The power-up offer is open, and its pause has taken effect.
    bool _offerOpen = false;
    bool _heldByOffer = false;
    TriggerFuturePtr _powerupPauseGameFuture;
    Timer _powerupPauseDelay;
    Connection _startListener;
    Connection _playListener;
    Connection _powerUpListener;
    Connection _pausedListener;
    // Ends at exit: future callbacks of this entry.
    Lifetime _entry;
};

}  // namespace qx
