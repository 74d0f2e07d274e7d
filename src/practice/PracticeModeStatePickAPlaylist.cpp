/*
 * Gets the playlist for the game from a preset or from the player's pick, writes it into the model
 * and completes. A cancel from the quiz controller cancels the state instead.
 */
#include "practice/PracticeModeStatePickAPlaylist.h"

#include "practice/PracticeModeMachine.h"
#include "pvp/QuizController.h"
#include "shop/FeaturedPlaylist.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

void PracticeModeStatePickAPlaylist::onEnter(const Value&) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->generateGameId();
    QuizController* quiz = QuizController::instance();
    // The tutorial's playlist, taken once.
    if (quiz && quiz->selectedPlaylistId) {
        // Copied before the reset, which would destroy the string that the pick still needs.
        const std::string preset = *quiz->selectedPlaylistId;
        quiz->selectedPlaylistId.reset();
        onPlaylistPicked(preset, nullptr);
        return;
    }
    if (quiz) quiz->shuffleGenres();
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showSelectGenreScreen(true, Value());
    if (!quiz) return;
    // Drops listeners left by others, so that a pick reaches only this state.
    quiz->userHasPickedAPlaylist.removeAll();
    _picked = quiz->userHasPickedAPlaylist.add(
        [this](const std::string& playlistId, const std::shared_ptr<FeaturedPlaylist>& featured) {
            onPlaylistPicked(playlistId, featured);
        });
    _cancelled = quiz->quizCancelled.add([this] { triggerCancel(); });
}

void PracticeModeStatePickAPlaylist::onPlaylistPicked(const std::string& playlistId,
                                                      const std::shared_ptr<FeaturedPlaylist>& featured) {
    // The model is updated before the trigger, so the next state finds the playlist in place.
    if (const PvPModelPtr& model = getModel()) model->updateWithSelectedPlaylist(playlistId, featured);
    triggerComplete();
}

// Disconnects both signals, so a later pick or cancel cannot trigger the machine from a state it
// has left.
void PracticeModeStatePickAPlaylist::onExit(const Value&) {
    _picked.disconnect();
    _cancelled.disconnect();
}

}  // namespace qx
