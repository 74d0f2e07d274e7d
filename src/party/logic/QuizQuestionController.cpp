/*
 * Measures the time spent on a question by adding up the stretches between clock readings, so that
 * pauses and freezes drop out and penalties can be added. count() adds the latest stretch, and the
 * methods that stop or suspend the clock call it before they change the state. Two timers end the
 * freeze and the speedster window and announce it through signals. Both power-ups go through
 * spendPowerup before they are marked and tracked. The timer callbacks hold a bare this, so the
 * destructor cancels them through dispose().
 */
#include "party/logic/QuizQuestionController.h"

#include <algorithm>

#include "core/log/Logger.h"
#include "core/util/Balance.h"
#include "core/value/Json.h"
#include "party/logic/Party.h"
#include "party/logic/TrackedParty.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

std::shared_ptr<User> quizQuestionControllerPlayer() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

TimeMs now() { return Loop::current().now(); }

}  // namespace

QuizQuestionController::QuizQuestionController(PartyQuizPtr quiz) : _quiz(std::move(quiz)) {}

QuizQuestionController::~QuizQuestionController() { dispose(); }

void QuizQuestionController::count() {
    // A paused or stopped clock leaves the reference time alone, so whatever sets it going again
    // must first move the reference to now.
    if (!_isRunning || _isPaused) return;
    const TimeMs at = now();
    // With the reference at 1000, a reading at 1400 adds 400 and moves the reference to 1400; the
    // next at 1500 adds just 100.
    _elapsedTime += at - _referenceTime;
    _referenceTime = at;
}

void QuizQuestionController::start(bool withDoubleDown) {
    _powerupsUsed.clear();
    _referenceTime = now();
    stopFreezeTimer();
    _isPaused = false;
    _elapsedTime = 0;
    _isRunning = true;
    if (withDoubleDown) {
        _hasSpeedster = true;
        startSpeedsterTimer();
    } else {
        _speedsterTimer.cancel();
    }
}

void QuizQuestionController::stop() {
    // Must come before _isRunning is cleared, or the last stretch would be lost.
    count();
    stopFreezeTimer();
    _isPaused = false;
    _speedsterTimer.cancel();
    _isRunning = false;
}

int QuizQuestionController::elapsedTime() {
    count();
    // Only the reported value is capped: 9800 ms plus a penalty of 500 reports 10000, while
    // _elapsedTime holds 10300.
    return static_cast<int>(std::min<TimeMs>(_elapsedTime, MAX_TIME));
}

void QuizQuestionController::addElapsedTime(int ms) { _elapsedTime += ms; }

void QuizQuestionController::pause() {
    // The time since the last reading still counts.
    count();
    _speedsterTimer.cancel();
    _referenceTime = now();
    _isPaused = true;
}

void QuizQuestionController::resume() {
    if (_hasSpeedster) startSpeedsterTimer();
    // Moving the reference to now keeps the paused time out of the count.
    _referenceTime = now();
    _isPaused = false;
}

bool QuizQuestionController::useRemove2() {
    // Marked and tracked only once a power-up was spent on it.
    if (!spendPowerup()) return false;
    markUsed(std::string(Party::POWERUP_REMOVE_2));
    trackPowerup(std::string(Party::POWERUP_REMOVE_2_TRACKING_ID));
    return true;
}

void QuizQuestionController::freeze(int freezeMS) {
    // With nothing spent the clock runs on, and onFreezeDone isn't dispatched for this call.
    if (!spendPowerup()) return;
    markUsed(std::string(Party::POWERUP_FREEZE));
    trackPowerup(std::string(Party::POWERUP_FREEZE_TRACKING_ID));
    // The time since the last reading still counts.
    count();
    _referenceTime = now();
    _freezeTimer = Loop::current().setTimeout(freezeMS, [this] {
        // The frozen stretch is skipped by moving the reference before the pause is lifted.
        _referenceTime = now();
        _freezeTimer = Timer();
        _isPaused = false;
        onFreezeDone.dispatch();
    });
    // Set after count() above, which adds nothing once the clock is paused.
    _isPaused = true;
}

void QuizQuestionController::dispose() {
    stopFreezeTimer();
    _speedsterTimer.cancel();
}

double QuizQuestionController::doubleDownTimeLeft() const {
    if (!_hasSpeedster) return 0;
    // Uses the time as of the last reading, because this const method doesn't call count(): 750 ms
    // counted leaves 2250 / 3000 = 0.75.
    return std::max(0.0, static_cast<double>(DOUBLE_DOWN_TIME - _elapsedTime) / DOUBLE_DOWN_TIME);
}

void QuizQuestionController::markUsed(const std::string& powerupId) {
    // A power-up is listed once per question, however often it is used.
    if (std::find(_powerupsUsed.begin(), _powerupsUsed.end(), powerupId) == _powerupsUsed.end())
        _powerupsUsed.push_back(powerupId);
}

bool QuizQuestionController::spendPowerup() {
    auto user = quizQuestionControllerPlayer();
    if (!user) {
        Logger::warn("[QuizQuestionController]", "no player to spend a power-up");
        return false;
    }
    // A true result means that the power-up could not be spent.
    if (user->usePowerUp()) {
        Logger::deprecatedError("[QuizQuestionController] notEnoughPowerUp", "a power-up was used with none left");
        return false;
    }
    // The reply's balance replaces the local one; a failed post only logs, the balance stays lowered.
    std::weak_ptr<User> weakUser = user;
    // The callback holds just a weak pointer to the user and nothing of this controller, so the
    // reply may arrive after either is gone.
    ServerCallManager::instance().usePowerUp(
        Value::object({{"userId", user->getUserId()}}), [weakUser](const ServerCallEventPtr& event) {
            // A missing event is parsed as empty text, and a reply that fails to parse becomes an
            // empty value, so both end in the log branch below.
            const Either parsed = Json::parse(event ? event->target.data : std::string());
            const Value reply = parsed.isRight() ? parsed.getRight() : Value();
            if (!reply.has("powerup")) {
                Logger::info("[QuizQuestionController] power-up reply without a balance",
                             event ? event->target.data : std::string());
                return;
            }
            const std::optional<std::int32_t> left = Balance::read(reply, "powerup");
            if (!left) return;
            if (auto owner = weakUser.lock()) owner->setPowerups(*left);
        });
    return true;
}

void QuizQuestionController::trackPowerup(const std::string& trackingId) {
    TrackerController* tracker = TrackerController::instance();
    // The power-up is already spent by now; without a tracker or a quiz only the tracking is left
    // out.
    if (!tracker || !_quiz) return;
    tracker->inGamePowerupPartyTransaction(_quiz->id().value_or(""), trackingId, TrackedParty(_quiz->party()));
}

void QuizQuestionController::startSpeedsterTimer() {
    _speedsterTimer = Loop::current().setTimeout(DOUBLE_DOWN_TIME, [this] {
        _speedsterTimer = Timer();
        _hasSpeedster = false;
        onDoubleDownTimeout.dispatch();
    });
}

void QuizQuestionController::stopFreezeTimer() { _freezeTimer.cancel(); }

}  // namespace qx
