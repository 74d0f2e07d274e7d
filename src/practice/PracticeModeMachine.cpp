/*
 * Builds one practice game and wires its states into a path. With no playlist chosen beforehand it
 * runs from the price check through shop, playlist pick, quiz preparation, round and results to
 * the finish; a chosen playlist skips shop and pick. Cancelled or failed games also end in the
 * finished state, which leads to destruction. The states share the model, round machine and result
 * post held here.
 */
#include "practice/PracticeModeMachine.h"

#include "practice/PracticeModeStateCheckPrice.h"
#include "practice/PracticeModeStateDestroy.h"
#include "practice/PracticeModeStateFinished.h"
#include "practice/PracticeModeStateInit.h"
#include "practice/PracticeModeStatePickAPlaylist.h"
#include "practice/PracticeModeStatePlayQuiz.h"
#include "practice/PracticeModeStatePostResultsInterstitial.h"
#include "practice/PracticeModeStatePrepareQuiz.h"
#include "practice/PracticeModeStatePrepareShop.h"
#include "practice/PracticeModeStateQuizCancelled.h"
#include "practice/PracticeModeStateResults.h"
#include "quiz/QuizMachine.h"

namespace qx {

PracticeModeMachine::PracticeModeMachine() = default;

// Ends the lifetime so that waits guarded by it see an expired guard, also when destroy was never
// called.
PracticeModeMachine::~PracticeModeMachine() { _life.end(); }

void PracticeModeMachine::init(std::optional<std::string> selectedPlaylistId,
                               const std::shared_ptr<PracticeModeMachine>& previousPracticeModeMachine) {
    _selectedPlaylistId = std::move(selectedPlaylistId);
    // An empty id counts as no choice; otherwise the transitions would skip the playlist pick.
    if (_selectedPlaylistId && _selectedPlaylistId->empty()) _selectedPlaylistId.reset();
    // 1. The bot.
    _service = std::make_unique<PracticeModeService>();
    // The status must exist before the model, which receives it in its starting value.
    const PvPStatusPtr status = _service->getOrCreatePvPStatus();
    // 2. The previous game's result post.
    previousWaitingCallback = previousPracticeModeMachine ? previousPracticeModeMachine->waitingForAllAsyncCalls : nullptr;
    // 3. The model around the bot's status.
    _pvpModel = std::make_shared<PvPModel>(
        Value::object({{"opponentId", _service->userId()}, {"pvpStatus", Value(status)}, {"isPractice", true}}));
    _pvpModel->init();
    // 4. A playlist chosen beforehand.
    if (_selectedPlaylistId) _pvpModel->updateWithSelectedPlaylist(*_selectedPlaylistId, nullptr);
    // 5. The states, their roads, then the first.
    _init = createState<PracticeModeStateInit>(*this);
    _checkPrice = createState<PracticeModeStateCheckPrice>(*this);
    _prepareShop = createState<PracticeModeStatePrepareShop>(*this);
    _pickAPlaylist = createState<PracticeModeStatePickAPlaylist>(*this);
    _prepareQuiz = createState<PracticeModeStatePrepareQuiz>(*this);
    _playQuiz = createState<PracticeModeStatePlayQuiz>(*this);
    _results = createState<PracticeModeStateResults>(*this);
    _postResultsInterstitial = createState<PracticeModeStatePostResultsInterstitial>(*this);
    _quizCancelled = createState<PracticeModeStateQuizCancelled>(*this);
    _finished = createState<PracticeModeStateFinished>(*this);
    _destroy = createState<PracticeModeStateDestroy>(*this);
    // The transitions are added before the first state is entered, because Init completes during
    // its own entry and needs its road to the price check by then.
    addTransitions();
    doTransition(_init);
}

void PracticeModeMachine::addTransitions() {
    _init->addTransition(TRIGGER_COMPLETE, _checkPrice);
    // The road is fixed here, so _selectedPlaylistId must be settled before this call. The cast
    // gives both branches the common type State*.
    _checkPrice->addTransition(TRIGGER_COMPLETE, _selectedPlaylistId ? static_cast<State*>(_prepareQuiz) : _prepareShop);
    // A declined purchase goes straight to the finish, without passing through the cancelled
    // state.
    _checkPrice->addTransition(TRIGGER_CANCEL, _finished);
    _prepareShop->addTransition(TRIGGER_COMPLETE, _pickAPlaylist);
    _pickAPlaylist->addTransition(TRIGGER_COMPLETE, _prepareQuiz);
    _pickAPlaylist->addTransition(TRIGGER_CANCEL, _quizCancelled);
    _prepareQuiz->addTransition(TRIGGER_COMPLETE, _playQuiz);
    _playQuiz->addTransition(TRIGGER_COMPLETE, _results);
    _results->addTransition(TRIGGER_COMPLETE, _postResultsInterstitial);
    _postResultsInterstitial->addTransition(TRIGGER_COMPLETE, _finished);
    _postResultsInterstitial->addTransition(TRIGGER_CANCEL, _finished);
    _quizCancelled->addTransition(TRIGGER_COMPLETE, _finished);
    _finished->addTransition(TRIGGER_COMPLETE, _destroy);
    // The cancelled state is left out because it is the target of a failure, and the destroy state
    // because nothing follows it.
    for (State* state : std::initializer_list<State*>{_init, _checkPrice, _prepareShop, _pickAPlaylist, _prepareQuiz,
                                                      _playQuiz, _results, _postResultsInterstitial, _finished})
        state->addTransition(TRIGGER_FAIL, _quizCancelled);
}

void PracticeModeMachine::destroy() {
    if (_destroyed) return;
    // Set before the teardown, so a call that comes back in from the round machine returns at
    // once.
    _destroyed = true;
    // Taken out first: the round machine's end may reach back into this machine.
    std::shared_ptr<QuizMachine> round = std::move(quizMachine);
    if (round) round->destroy();
    _pvpModel = nullptr;
    waitingForAllAsyncCalls = nullptr;
    // From here on the states' pending waits find their guard expired and no longer trigger
    // transitions.
    _life.end();
    StateMachine::destroy();
}

}  // namespace qx
