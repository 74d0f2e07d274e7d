#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "quiz/Question.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizRetrievingStatus.h"

namespace qx {

class MasteryItem;

// The play screen of a round as the round engine drives it. The screen answers by dispatching
// on itself "quizBeginEvent", "quizSongPlayStarted", "quizAnswerLongClickStart",
// "quizAnswerLongClickEnd", "quizPowerUpAttempted", "quizUserMasteryIncreased",
// "quizAnswerDisplayComplete" (QuizStateEvent values, but the first) and
// "SCREEN_TRANSITION_ALLOWED".
// The events go through the screen's own dispatcher (quizEvents), so that a display object can
// implement the interface without a second dispatcher base.
class IPlayQuizScreen {
public:
    static constexpr const char* SCREEN_TRANSITION_ALLOWED = "SCREEN_TRANSITION_ALLOWED";

    virtual ~IPlayQuizScreen() = default;

    // The dispatcher that the screen's events are dispatched on (the screen itself).
    virtual EventDispatcher& quizEvents() = 0;
    template <class Fn>
    Connection addEventListener(const std::string& type, Fn&& fn, bool useCapture = false, int priority = 0) {
        return quizEvents().addEventListener(type, std::forward<Fn>(fn), useCapture, priority);
    }
    template <class Fn>
    Connection addEventListener(const std::string& type, Fn&& fn, const Lifetime& owner, bool useCapture = false,
                                int priority = 0) {
        return quizEvents().addEventListener(type, std::forward<Fn>(fn), owner, useCapture, priority);
    }
    bool hasEventListener(const std::string& type) { return quizEvents().hasEventListener(type); }
    bool dispatchEvent(const EventPtr& event) { return quizEvents().dispatchEvent(event); }
    bool dispatchEvent(const std::string& type) { return quizEvents().dispatchEvent(type); }

    // After each clip has loaded, and once at set-up when loading had begun already.
    virtual void updateLoadingProgress(int loadedCount, double fraction) = 0;
    // The same future on every call; completes once the loading view shows its wheel.
    virtual FuturePtr onLoaderVisible() = 0;
    virtual void displayQuizDataLoader() = 0;
    // The per-clip download indicator replaces the quiz-data text.
    virtual void displaySongsLoader() = 0;
    // One percent (0 to 100) per clip, in question order.
    virtual void updateDownloadingProgress(const std::vector<int>& percents) = 0;
    virtual void updatePvpData(const std::string& opponentName, const std::string& playlistName,
                               const std::string& opponentFbId, const std::string& opponentId) = 0;
    // Starts the countdown; exactly one "quizBeginEvent" follows.
    virtual void onQuizReady() = 0;
    // Brings the question in and starts its clip; "quizSongPlayStarted" follows.
    virtual void displayQuestion(const QuestionPtr& question, unsigned index) = 0;
    // isAnimated: the pick came due by itself.
    virtual void showOpponentAnswer(bool isAnimated = true) = 0;
    virtual void displayFirstQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) = 0;
    virtual void displaySecondQuestionResults(unsigned correctStreak, unsigned score, unsigned opponentScore) = 0;
    // Removes two wrong answers.
    virtual void usePowerUp() = 0;
    virtual void setPresenter(const QuizPresenterPtr& presenter, QuizRetrievingStatus status) = 0;
    virtual void showLocation(const std::string& userLocation, const std::string& opponentLocation) = 0;
    virtual void updateMasteryLevel(const MasteryItem& opponentMastery, const MasteryItem& userMastery) = 0;
    virtual void updateFlag(const std::string& flagName) = 0;
    virtual void updateLoadingScreenQuizData(const std::optional<std::string>& message = std::nullopt,
                                             bool isOpponentVip = false, bool isOpponentOnline = false) = 0;
    // Releases helpers, animators and listeners; repeated calls are harmless.
    virtual void cleanup() = 0;
};

using IPlayQuizScreenPtr = std::shared_ptr<IPlayQuizScreen>;

}  // namespace qx
