/*
 * Shared helpers for the states that show a quiz loading screen: one opens it, one fills it from
 * the current round, and one reads the player's stored progress. They keep no state and answer
 * missing objects with null, an empty list or no action, so callers can pass on what they have.
 */
#include "pvp/PvpStateViewHelper.h"

#include <memory>
#include <optional>

#include "server/IMasteryManager.h"
#include "ui/IScreenManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Without a mastery manager a default item is returned, so the screen still gets a value.
MasteryItem masteryOf(int xp) {
    const IMasteryManager* mastery = IMasteryManager::installed();
    return mastery ? mastery->getMasteryFromXp(xp) : MasteryItem();
}

}  // namespace

IPlayQuizScreenPtr PvpStateViewHelper::createLoadingScreen(const PvPModelPtr& model, const std::string& playlistName,
                                                           bool isNewQuiz, bool isPractice) {
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (!screens || !model) return nullptr;
    const bool opponentVip = model->pvpStatus && model->pvpStatus->getIsOpponentVip();
    auto shown = screens->showQuizLoadingScreen(Value(std::static_pointer_cast<Object>(model)), playlistName,
                                                opponentVip, isNewQuiz, isPractice);
    // The result is also null when the screen shown is not an IPlayQuizScreen, so callers must
    // test it.
    return std::dynamic_pointer_cast<IPlayQuizScreen>(shown);
}

void PvpStateViewHelper::updateLoadingScreenWithQuizData(const IPlayQuizScreenPtr& screen, const PvPModelPtr& model) {
    if (!screen || !model || !model->currentQuiz) return;
    const Quiz& quiz = *model->currentQuiz;
    screen->updateMasteryLevel(masteryOf(quiz.getOpponentMastery()), masteryOf(quiz.getUserMastery()));
    if (quiz.isFlagVisibleDuringLoading()) screen->updateFlag(quiz.getFlagName());
    const PvPStatusPtr& status = model->pvpStatus;
    // An empty message becomes nullopt, which lets the screen tell no message from a text.
    const std::optional<std::string> message =
        quiz.getMessage().empty() ? std::nullopt : std::optional<std::string>(quiz.getMessage());
    screen->updateLoadingScreenQuizData(message, status && status->getIsOpponentVip(),
                                        status && status->getIsOpponentOnline());
}

Value PvpStateViewHelper::getQuizProgressWithCurrentOpponent(const QuizPresenter& presenter) {
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // The empty list reads as no progress, so without a user takeInReply treats the round as not
    // begun.
    if (!user || !presenter.quizModel()) return Value::list();
    return user->getQuizProgressWith(presenter.opponentId().value_or(""), presenter.quizModel()->getQuizUId());
}

}  // namespace qx
