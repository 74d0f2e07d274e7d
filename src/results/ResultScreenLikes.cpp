/*
 * Marks the song rows with the likes of the player and the opponent, and opens a song's details
 * from its row. A request goes out in updateLikes, its answer is stored by onLikedDataCallback,
 * and completing _likeDataFuture lets showLikeData paint the rows. A tap on a row creates a new
 * future before the details open, and the details' callback asks for the likes again. Asynchronous
 * callbacks hold a lifetime guard and do nothing once it has expired.
 */
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/Loop.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "pvp/QuizController.h"
#include "quiz/Quiz.h"
#include "quiz/Question.h"
#include "quiz/QuizPresenter.h"
#include "quiz/Song.h"
#include "results/ResultScreen.h"
#include "results/SongResultInfoContainer.h"
#include "server/SessionProxy.h"
#include "songs/IsLikedSearchResults.h"
#include "results/BackgroundSoundPlayer.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

void ResultScreen::updateLikes() {
    if (!_presenter || _cleanedUp) return;
    Game* game = Game::current();
    const QuizPtr quiz = _presenter->quizModel();
    if (!game || !quiz) return;
    std::vector<std::string> likeIds;
    // Questions without a song are left out of the request.
    for (const auto& song : QuizController::getSongsForCurrentQuiz(*quiz))
        if (song) likeIds.push_back(song->getBackEndLikeId());
    const std::string own = SessionProxy::instance().getUserId().value_or("");
    const std::string opponent = _presenter->opponentId().value_or("");
    // Asks about the opponent when one is known, otherwise about the player's own id.
    game->isLiked(likeIds, opponent.empty() ? own : opponent);
    const Guard alive = _lifetime.guard();
    game->isLikedDataReady([this, alive](const std::shared_ptr<IsLikedSearchResults>& results) {
        if (!alive.expired()) onLikedDataCallback(results);
    });
}

void ResultScreen::onLikedDataCallback(const std::shared_ptr<IsLikedSearchResults>& results) {
    // Stored before the stage check, so the answer is kept even when the marks are not painted
    // now.
    _likedSongsResults = results;
    // Covered by another screen: the marks wait for the next answer on the stage.
    if (!stage()) return;
    // A future completes once; a missing or finished one is left alone, and then the new answer
    // paints nothing by itself.
    if (_likeDataFuture && !_likeDataFuture->isComplete()) _likeDataFuture->complete();
}

void ResultScreen::showLikeDataAfterDelay() {
    if (!_likeDataFuture) return;
    const Guard alive = _lifetime.guard();
    // Hooks onto the success path alone, so the fail() in stopSocialOnLeave paints no marks. It
    // binds to the future held at this moment and must be called again after a new one is made.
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
        // An empty opponent id is not looked up and counts as no like.
        const bool byOpponent = !opponent.empty() && _likedSongsResults->isLiked(*row->answerSong(), opponent);
        const bool byUser = _likedSongsResults->isLiked(*row->answerSong(), own);
        if (byOpponent && byUser) {
            row->setIsLikedByBothUser(true);
            continue;
        }
        // Clears the shared mark that an earlier answer may have set, before the two single marks
        // are written.
        row->setIsLikedByBothUser(false);
        row->setIsLikedByOpponent(byOpponent);
        row->setIsLikedByUser(byUser);
    }
}

// --- A song's details from its row

void ResultScreen::listenForSongTaps(const std::shared_ptr<SongResultInfoContainer>& row) {
    if (!row) return;
    // The row holds this listener, so a strong pointer to the row in it would form a cycle and
    // keep the row alive.
    const std::weak_ptr<SongResultInfoContainer> weak = row;
    row->addEventListener(MouseEvent::CLICK, [this, weak] {
        if (auto r = weak.lock(); r && !_cleanedUp) onSongClicked(r);
    }, _lifetime);
}

void ResultScreen::onSongClicked(const std::shared_ptr<SongResultInfoContainer>& row) {
    if (!row || !row->answerSong() || !_presenter || _cleanedUp) return;
    // 1.
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // 2.
    const QuizPtr quiz = _presenter->quizModel();
    if (quiz && !quiz->getQuestions().empty())
        if (const auto& last = quiz->getQuestions().back()) last->stopSong();
    // 3.
    _androidBackEnabled = NativeApplicationBackButtonUtil::backButtonEnabled();
    // 5. (before the details can call back)
    _likeDataFuture = std::make_shared<TriggerFuture>();
    // Has to follow the creation of the future, as it hooks onto the current one. When the details
    // call back, updateLikes asks anew, and the answer completes this future and repaints the
    // rows.
    showLikeDataAfterDelay();
    // 6.
    _songDetailReturnListener = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onReturnFromSongDetail(); }, _lifetime);
    // 4.
    const Guard alive = _lifetime.guard();
    if (auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        manager->showSongDetailScreen(Value(row->answerSong()), true, quiz ? Value(quiz->getPlaylistId()) : Value(), false,
                                      [this, alive] {
                                          if (!alive.expired()) updateLikes();
                                      });
    // 7.
    if (_player) _player->pause();
}

void ResultScreen::onReturnFromSongDetail() {
    // Listens for a single return: without the disconnect, each later arrival on the stage would
    // run this again.
    _songDetailReturnListener.disconnect();
    if (_cleanedUp) return;
    // Restores the back button to the state saved at the tap: either the screen registers its
    // handler again, or the button is disabled and the held callback is unregistered and released.
    if (_androidBackEnabled) {
        registerBack();
    } else {
        NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
        if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
        _backCallback.reset();
    }
}

void ResultScreen::cancelLikeDingSound() {
    for (const auto& row : _songInfoPanels)
        if (row) row->cancelLikeDingSong();
}

void ResultScreen::stopSocialOnLeave() {
    cancelLikeDingSound();
    // A future still open is failed, so that nothing keeps waiting for likes after the screen is
    // left.
    if (_likeDataFuture && !_likeDataFuture->isComplete()) _likeDataFuture->fail();
}

}  // namespace qx
