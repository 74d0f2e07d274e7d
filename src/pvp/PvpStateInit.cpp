/*
 * Chooses where a challenge turn starts and fires one trigger per entry: the flag wins, then a
 * received unplayed challenge, then a generated round, and the playlist choice takes the rest.
 */
#include "pvp/PvpStateInit.h"

#include "pvp/PvpMachine.h"
#include "server/SessionProxy.h"
#include "tracking/TrackerController.h"

namespace qx {

void PvpStateInit::onEnter(const Value& data) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->generateGameId();
    if (data.toBool()) {
        machine.handleTrigger(PvpMachine::TRIGGER_PICK_A_PLAYLIST);
        return;
    }
    const PvPModelPtr& model = getModel();
    const PvPStatusPtr status = model ? model->pvpStatus : nullptr;
    // A challenge without a round (a previous opponent's) counts as the player's turn to pick.
    const QuizPtr quiz = status ? status->getQuiz() : nullptr;
    if (quiz) {
        const std::optional<std::string> me = SessionProxy::exists() ? SessionProxy::instance().getUserId() : std::nullopt;
        // Without a user id, a round with a non-empty creator counts as the opponent's.
        if (quiz->getCreator() != me.value_or("") && status->isFirstChallenge() && !status->getOpponentId().empty()) {
            machine.handleTrigger(PvpMachine::TRIGGER_SHOW_NEW_CHALLENGE_SCREEN);
            return;
        }
        // Tested second, so a received challenge gets its screen even when its round is already
        // generated.
        if (quiz->isQuizAlreadyGenerated()) {
            machine.handleTrigger(PvpMachine::TRIGGER_PREPARE_QUIZ, Value(quiz));
            return;
        }
    }
    machine.handleTrigger(PvpMachine::TRIGGER_PICK_A_PLAYLIST);
}

}  // namespace qx
