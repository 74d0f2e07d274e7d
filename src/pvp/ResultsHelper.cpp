/*
 * Pays out a head-to-head round. Early returns drop a round with no presenter, no quiz, no
 * signed-in user or no opponent play; after them the score difference alone decides the coins, the
 * win counter and the tracked outcome.
 */
#include "pvp/ResultsHelper.h"

#include <memory>

#include "quiz/Quiz.h"
#include "quiz/QuizMachine.h"
#include "server/Counter.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "tracking/TrackerController.h"

namespace qx {

void ResultsHelper::settleResults(const QuizMachine& quizMachine) {
    const QuizPresenterPtr& presenter = quizMachine.getPresenter();
    if (!presenter || !presenter->quizModel()) return;
    const Quiz& quiz = *presenter->quizModel();
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    if (!user) return;
    // A creator whose opponent has yet to play gets nothing here, while the other player, in the
    // second turn, already has a score to be compared with.
    const bool opponentPlayed =
        quiz.isQuizCompleted() ||
        (quiz.getCreator() != user->getUserId() && quiz.getCurrentState() == Quiz::STATE_SECOND_PLAYER_TURN);
    if (!opponentPlayed) return;
    const int difference = presenter->userQuizScore() - presenter->opponentQuizScore();
    int coins = 1;
    if (difference > 0) {
        coins = 3;
        UserCounterController::instance().incrementCounter(Counter::NUM_PvP_QUIZZES_WON);
    } else if (difference == 0) {
        coins = 2;
    }
    // A win with goldRush set gives coins 3 and bonus 3: the balance rises by 6, and tracking gets
    // the two amounts apart.
    const int bonus = quiz.goldRush ? coins : 0;
    user->updateAndCacheCoins(user->cash() + coins + bonus);
    if (TrackerController* tracker = TrackerController::instance())
        tracker->coinsAfterGameTransaction(coins, bonus, difference > 0 ? 1 : difference == 0 ? 0 : -1);
}

}  // namespace qx
