/*
 * Starts a practice quiz once the machine's services are ready, and keeps the step current until
 * the game machine finishes. A running welcome campaign decides the playlist, otherwise
 * quizPlaylist does. The listeners are added before the quiz is started, so its end can't be
 * missed.
 */
#include "ftue/FTUEStatePlayQuiz.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "ftue/FTUEMachine.h"
#include "ftue/PlaylistService.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "server/IInterstitialController.h"
#include "server/IMusicShopController.h"
#include "server/IQuizController.h"
#include "server/User.h"
#include "server/UserStatusService.h"

namespace qx {

void FTUEStatePlayQuiz::onEnter(const Value&) {
    // The services may become ready long after entry; by then the step may be destroyed or left,
    // and both are checked before the quiz starts.
    const Guard alive = _life.guard();
    getMachine().servicesReady()->onSuccess([this, alive] {
        if (!alive.expired() && isCurrent()) startQuiz();
    });
}

PlaylistPtr FTUEStatePlayQuiz::quizPlaylist() const {
    PlaylistService* playlists = getMachine().playlistService();
    if (!playlists) return nullptr;
    if (playlists->selectedPlaylist) return playlists->selectedPlaylist;
    // A pick screen can leave none (the returning player's): the quiz would never start.
    for (const PlaylistPtr& playlist : playlists->getPlaylistsForFTUE())
        if (playlist) return playlist;
    const auto& user = getMachine().user();
    IMusicShopController* catalogue = IMusicShopController::installed();
    if (!user || !catalogue) return nullptr;
    for (const std::string& id : user->getUserPlaylistIds())
        if (PlaylistPtr playlist = catalogue->getPlaylistById(id)) return playlist;
    return nullptr;
}

void FTUEStatePlayQuiz::startQuiz() {
    const WelcomePlaylistCampaign& campaign = WelcomePlaylistCampaign::instance();
    const PlaylistPtr playlist = campaign.active() ? nullptr : quizPlaylist();
    IQuizController* quiz = IQuizController::installed();
    if (!quiz) return;
    // An active campaign's answer is final: if it has no id, quizPlaylist is not tried and the
    // step is skipped.
    const std::optional<std::string> playlistId =
        campaign.active() ? campaign.playlistId() : playlist ? std::optional<std::string>(playlist->getId()) : std::nullopt;
    if (!playlistId) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL,
                            "[FTUEStatePlayQuiz] no playlist for the tutorial quiz, the step is skipped");
        stepComplete();
        return;
    }
    // This guard comes from the machine, not from the step's _life, so leaving the step does not
    // by itself end the listeners; hence the isCurrent() test in the second one.
    const Guard listeners = getMachine().quizListenerGuard();
    quiz->quizFinished().addOnce([] { UserStatusService::setFTUEChallengeComplete(); }, listeners);
    quiz->gameMachineFinished().addOnce(
        [this] {
            if (!isCurrent()) return;
            // The machine may be gone once the trigger returns: nothing of this step after it.
            stepComplete();
            if (IInterstitialController* interstitials = IInterstitialController::installed())
                interstitials->showVIPTrialOfferInterstitial();
        },
        listeners);
    // The playlist has to be selected before practice mode starts, as playPracticeMode is not
    // given one.
    quiz->setSelectedPlaylistId(*playlistId);
    quiz->playPracticeMode(std::nullopt);
    UserStatusService::setFTUEQuizStarted();
}

}  // namespace qx
