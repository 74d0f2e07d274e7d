/*
 * Builds the state graph that carries one challenge turn and takes it down again. Setup order
 * matters: the states need the model, the transitions need the states, and the first state fires a
 * trigger as soon as it is entered. From then on the states drive the flow by firing triggers,
 * sharing the model and round machines held here. The last state's entry calls destroy().
 */
#include "pvp/PvpMachine.h"

#include "pvp/PvPStateQuizCancelled.h"
#include "pvp/PvpStateDestroy.h"
#include "pvp/PvpStateFinished.h"
#include "pvp/PvpStateInit.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/PvpStatePickAPlaylist.h"
#include "pvp/PvpStatePlayQuiz.h"
#include "pvp/PvpStatePostPlayQuiz.h"
#include "pvp/PvpStatePrepareQuiz.h"
#include "pvp/PvpStatePrepareShop.h"
#include "pvp/PvpStateResumePrepareQuiz.h"
#include "pvp/PvpStateShowPreviousResults.h"
#include "quiz/QuizMachine.h"

namespace qx {

PvpMachine::PvpMachine() = default;

PvpMachine::~PvpMachine() { _life.end(); }

void PvpMachine::init(Value quizRequestData, bool isNewChallenge, FacebookFriendPtr invitableFriend) {
    // 1. The model finds the challenge and makes it the active one.
    _pvpModel = std::make_shared<PvPModel>(std::move(quizRequestData), std::move(invitableFriend));
    // Must precede the first transition: the init state routes by the model's pvpStatus, and a
    // null one sends it to the playlist choice.
    _pvpModel->init(isNewChallenge);
    // 2. The states.
    _init = createState<PvpStateInit>(*this);
    _newChallengeScreen = createState<PvpStateNewChallengeScreen>(*this);
    _prepareShop = createState<PvpStatePrepareShop>(*this);
    _pickAPlaylist = createState<PvpStatePickAPlaylist>(*this);
    _prepareQuiz = createState<PvpStatePrepareQuiz>(*this);
    _showPreviousResults = createState<PvpStateShowPreviousResults>(*this);
    _resumePrepareQuiz = createState<PvpStateResumePrepareQuiz>(*this);
    _playQuiz = createState<PvpStatePlayQuiz>(*this);
    _postPlayQuiz = createState<PvpStatePostPlayQuiz>(*this);
    _quizCancelled = createState<PvPStateQuizCancelled>(*this);
    _finished = createState<PvpStateFinished>(*this);
    _destroy = createState<PvpStateDestroy>(*this);
    // 3. The only roads between them.
    addTransitions();
    // 4. The first state decides at once.
    doTransition(_init, Value(isNewChallenge));
}

void PvpMachine::addTransitions() {
    _init->addTransition(TRIGGER_SHOW_NEW_CHALLENGE_SCREEN, _newChallengeScreen);
    // The same trigger has a different target in each state: fired by init it leads to the shop
    // step, fired there it leads on to the playlist choice.
    _init->addTransition(TRIGGER_PICK_A_PLAYLIST, _prepareShop);
    _init->addTransition(TRIGGER_PREPARE_QUIZ, _prepareQuiz);
    _prepareShop->addTransition(TRIGGER_PICK_A_PLAYLIST, _pickAPlaylist);
    _prepareShop->addTransition(TRIGGER_QUIZ_CANCELLED, _quizCancelled);
    _newChallengeScreen->addTransition(TRIGGER_PREPARE_QUIZ, _prepareQuiz);
    _newChallengeScreen->addTransition(TRIGGER_QUIZ_CANCELLED, _quizCancelled);
    _pickAPlaylist->addTransition(TRIGGER_PREPARE_QUIZ, _prepareQuiz);
    _pickAPlaylist->addTransition(TRIGGER_QUIZ_CANCELLED, _quizCancelled);
    _prepareQuiz->addTransition(TRIGGER_PLAY_QUIZ, _playQuiz);
    // Detour for an earlier round's result: prepare, previous results, resume, play.
    _prepareQuiz->addTransition(TRIGGER_SHOW_PREVIOUS_RESULTS, _showPreviousResults);
    _showPreviousResults->addTransition(TRIGGER_RESUME_PREPARE_QUIZ, _resumePrepareQuiz);
    _resumePrepareQuiz->addTransition(TRIGGER_PLAY_QUIZ, _playQuiz);
    _playQuiz->addTransition(TRIGGER_GO_TO_POST_PLAY_QUIZ, _postPlayQuiz);
    // These two roads close a loop, so another round can follow without passing through init
    // again.
    _postPlayQuiz->addTransition(TRIGGER_PICK_A_PLAYLIST, _pickAPlaylist);
    _postPlayQuiz->addTransition(TRIGGER_PREPARE_QUIZ, _prepareQuiz);
    _postPlayQuiz->addTransition(TRIGGER_FINISHED, _finished);
    // A cancelled turn also ends through the finished state, so it too waits for any answers still
    // being sent.
    _quizCancelled->addTransition(TRIGGER_FINISHED, _finished);
    _finished->addTransition(TRIGGER_READY_FOR_DESTRUCTION, _destroy);
}

void PvpMachine::destroy() {
    // The flag is set before any teardown, so a nested call returns here.
    if (_destroyed) return;
    _destroyed = true;
    // Taken out first: a round machine's end may reach back into this machine.
    std::shared_ptr<QuizMachine> previous = std::move(prevQuizMachine);
    std::shared_ptr<QuizMachine> current = std::move(currentQuizMachine);
    // Both members are already null, so code reached from these calls finds no round machine here.
    if (previous) previous->destroy();
    if (current) current->destroy();
    _pvpModel = nullptr;
    waitingForAllAsyncCalls = nullptr;
    // Expires the guards taken from this lifetime, so a pending answers callback returns without
    // using the machine.
    _life.end();
    StateMachine::destroy();
}

}  // namespace qx
