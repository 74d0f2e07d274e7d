#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/Loop.h"
#include "pvp/QuizController.h"
#include "quiz/Quiz.h"
#include "quiz/QuizPresenter.h"
#include "quiz/Song.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/SessionProxy.h"
#include "songs/IsLikedSearchResults.h"

namespace qx {

void ResultScreen::updateLikes() {
    if (!_presenter || _cleanedUp) return;
    Game* game = Game::current();
    const QuizPtr quiz = _presenter->quizModel();
    if (!game || !quiz) return;
    std::vector<std::string> likeIds;
    for (const auto& song : QuizController::getSongsForCurrentQuiz(*quiz))
        if (song) likeIds.push_back(song->getBackEndLikeId());
    const std::string own = SessionProxy::instance().getUserId().value_or("");
    const std::string opponent = _presenter->opponentId().value_or("");
    game->isLiked(likeIds, opponent.empty() ? own : opponent);
    const Guard alive = _lifetime.guard();
    game->isLikedDataReady([this, alive](const std::shared_ptr<IsLikedSearchResults>& results) {
        if (!alive.expired()) onLikedDataCallback(results);
    });
}

void ResultScreen::onLikedDataCallback(const std::shared_ptr<IsLikedSearchResults>& results) {
    _likedSongsResults = results;
    // Covered by another screen: the marks wait for the next answer on the stage.
    if (!stage()) return;
    if (_likeDataFuture && !_likeDataFuture->isComplete()) _likeDataFuture->complete();
}

void ResultScreen::showLikeDataAfterDelay() {
    if (!_likeDataFuture) return;
    const Guard alive = _lifetime.guard();
    _likeDataFuture->onSuccess([this, alive](const Value&) {
        if (!alive.expired()) showLikeData();
    });
}

void ResultScreen::showLikeData() {
    if (!_presenter || _cleanedUp || !_likedSongsResults) return;
    const std::string own = SessionProxy::instance().getUserId().value_or("");
    const std::string opponent = _presenter->opponentId().value_or("");
    for (const auto& row : _songInfoPanels) {
        if (!row || !row->answerSong()) continue;
        const bool byOpponent = !opponent.empty() && _likedSongsResults->isLiked(*row->answerSong(), opponent);
        const bool byUser = _likedSongsResults->isLiked(*row->answerSong(), own);
        if (byOpponent && byUser) {
            row->setIsLikedByBothUser(true);
            continue;
        }
        row->setIsLikedByBothUser(false);
        row->setIsLikedByOpponent(byOpponent);
        row->setIsLikedByUser(byUser);
    }
}

void ResultScreen::cancelLikeDingSound() {
    for (const auto& row : _songInfoPanels)
        if (row) row->cancelLikeDingSong();
}

void ResultScreen::stopSocialOnLeave() {
    cancelLikeDingSound();
    if (_likeDataFuture && !_likeDataFuture->isComplete()) _likeDataFuture->fail();
}

}  // namespace qx
