/*
 * Closes a quiz round: it reports the finish to the controller, stores a new weekly best, shows
 * the result screen and then waits for that screen's events. A leave event goes out through the
 * machine's leaveQuizResults signal, after which the listeners are dropped.
 */
#include "quiz/QuizStateShowResults.h"

#include <string>

#include "platform/display/DisplayObject.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizStateEvent.h"
#include "server/IQuizController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

void QuizStateShowResults::onEnter(const Value&) {
    if (IQuizController* controller = IQuizController::installed()) controller->quizFinished().dispatch();
    const QuizPresenterPtr presenter = getPresenter();
    if (!presenter) return;
    const bool firstChallenge = presenter->getIsFirstChallenge();
    Value newHighScore;
    const std::shared_ptr<User>& user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // Only a strictly higher score counts, and replayed old quizzes do not. With a best of 1200
    // and a score of 1500, the screen gets oldScore 1200 and newScore 1500; otherwise it gets a
    // null value.
    if (user && !presenter->isPreviousQuiz() && user->getBestWeeklyScore() < presenter->userQuizScore()) {
        newHighScore = Value::object({{"oldScore", user->getBestWeeklyScore()},
                                      {"newScore", presenter->userQuizScore()},
                                      {"fbid", user->getFacebookId()}});
        // Must follow the object above, which still needs the old best.
        user->setBestWeeklyScore(presenter->userQuizScore());
    }
    ScreenManager* screens = screenManager();
    if (!screens) return;
    screens->showResultScreen(Value(std::static_pointer_cast<Object>(presenter)), newHighScore, false, firstChallenge,
                              false);
    std::shared_ptr<DisplayObject> screen = screens->getCurrentScreen();
    if (!screen) return;
    for (std::size_t i = 0; i < LEAVE_TYPES.size(); ++i) {
        _leaveListeners[i] = screen->addEventListener(LEAVE_TYPES[i], [this](Event& e) {
            // The type is copied and the listeners dropped before the dispatch, so a second leave
            // event is not reported.
            const std::string type = e.type();
            stopListening();
            getMachine().leaveQuizResults.dispatch(type);
        });
    }
    _facebookListener = screen->addEventListener(QuizStateEvent::FACEBOOK_REQUEST_SENT, [this](Event& e) {
        // Reported once; the leave listeners stay connected.
        _facebookListener.disconnect();
        getMachine().facebookRequestSent.dispatch(QuizStateEvent::dataOf(e));
    });
}

void QuizStateShowResults::stopListening() {
    for (Connection& c : _leaveListeners) c.disconnect();
    _facebookListener.disconnect();
}

void QuizStateShowResults::onExit(const Value&) { stopListening(); }

}  // namespace qx
