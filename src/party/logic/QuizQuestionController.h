#pragma once

#include <string>
#include <vector>

#include "party/logic/PartyQuiz.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"

namespace qx {

// The clock of one question of a party round, on the app's monotonic clock, and the spender of
// the in-game power-ups. Restarted for every question; never reports more than MAX_TIME.
class QuizQuestionController {
public:
    // The most the clock reports, in ms.
    static constexpr int MAX_TIME = 10000;
    // The length of the speedster window, in ms.
    static constexpr int DOUBLE_DOWN_TIME = 3000;

    explicit QuizQuestionController(PartyQuizPtr quiz);
    ~QuizQuestionController();
    QuizQuestionController(const QuizQuestionController&) = delete;
    QuizQuestionController& operator=(const QuizQuestionController&) = delete;

    // Begins timing a question from 0, with the speedster window when asked; cancels a pause or
    // a freeze.
    void start(bool withDoubleDown = false);
    // Ends timing the question; the counted time stays.
    void stop();
    // The time counted so far, at most MAX_TIME.
    int elapsedTime();
    // Adds a penalty to the counted time at once, running, paused or stopped.
    void addElapsedTime(int ms);
    // Suspends and continues the counting; the time since the last reading counts before a pause.
    void pause();
    void resume();
    // Spends one power-up on remove-two, then marks and tracks the use; with none left nothing
    // is marked, tracked or sent, and the answer is false.
    bool useRemove2();
    // Spends one power-up and stops the counting for freezeMS.
    void freeze(int freezeMS);
    // Stops the timers.
    void dispose();

    bool isRunning() const { return _isRunning; }
    bool isPaused() const { return _isPaused; }
    // The in-game power-ups used in the current question.
    std::vector<std::string> powerupsUsed() const { return _powerupsUsed; }
    // The share of the speedster window still open, 0 to 1; 0 without one.
    double doubleDownTimeLeft() const;

    // A freeze has ended.
    Signal<> onFreezeDone;
    // The speedster window has closed.
    Signal<> onDoubleDownTimeout;

private:
    void count();
    void markUsed(const std::string& powerupId);
    // Lowers the player's balance at once and tells the server; false without a power-up left.
    bool spendPowerup();
    void trackPowerup(const std::string& trackingId);
    void startSpeedsterTimer();
    void stopFreezeTimer();

    PartyQuizPtr _quiz;
    TimeMs _elapsedTime = 0;
    TimeMs _referenceTime = 0;
    bool _isRunning = false;
    bool _isPaused = false;
    Timer _freezeTimer;
    Timer _speedsterTimer;
    // The speedster window is open (its timer may be stopped by a pause).
    bool _hasSpeedster = false;
    std::vector<std::string> _powerupsUsed;
    Lifetime _lifetime;
};

}  // namespace qx
