/*
 * Entering this state obtains a playlist for the next round and hands it to the machine. A
 * playlist id already held by QuizController is taken at once; otherwise the genre screen is shown
 * and the state waits for the controller's pick or cancel signal. Both kinds of pick end in
 * onPlaylistPicked, which updates the model before it fires the trigger.
 */
#include "pvp/PvpStatePickAPlaylist.h"

#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "shop/FeaturedPlaylist.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

void PvpStatePickAPlaylist::onEnter(const Value&) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->generateGameId();
    QuizController* quiz = QuizController::instance();
    if (quiz && quiz->selectedPlaylistId) {
        const std::string preselected = *quiz->selectedPlaylistId;
        // Copied and cleared before the trigger fires, so the id serves one entry only. Left set,
        // it would make the next entry skip the screen as well.
        quiz->selectedPlaylistId.reset();
        onPlaylistPicked(preselected, nullptr);
        return;
    }
    if (quiz) quiz->shuffleGenres();
    // Back button and history only before the first round of this machine.
    const bool firstRound = !prevQuizMachine() && !currentQuizMachine();
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
        screens->showSelectGenreScreen(firstRound, Value(std::static_pointer_cast<Object>(getModel())));
    if (!quiz) return;
    // Drops the listeners of other owners too, so an earlier one doesn't answer the same pick a
    // second time.
    quiz->userHasPickedAPlaylist.removeAll();
    _picked = quiz->userHasPickedAPlaylist.add(
        [this](const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured) {
            onPlaylistPicked(playlistId, featured);
        });
    _cancelled = quiz->quizCancelled.add([this] { machine.handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED); });
}

void PvpStatePickAPlaylist::onPlaylistPicked(const std::string& playlistId,
                                             const std::shared_ptr<FeaturedPlaylist>& featured) {
    if (const PvPModelPtr& model = getModel()) model->updateWithSelectedPlaylist(playlistId, featured);
    machine.handleTrigger(PvpMachine::TRIGGER_PREPARE_QUIZ, Value::object({{"source", "pickAPlaylist"}}));
}

void PvpStatePickAPlaylist::onExit(const Value&) {
    _picked.disconnect();
    _cancelled.disconnect();
}

}  // namespace qx
