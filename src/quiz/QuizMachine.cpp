/*
 * Wires the states of one round into a graph and runs it from construction to teardown. The normal
 * path goes from Init, with or without Preload, through Setup and Ready into a loop of Question,
 * LongAnswerStart and LongAnswerEnd, then to PostGame and ShowResults. activate picks the entry
 * trigger from the presenter's view of the round. Teardown must exit the current state while the
 * view and presenter still exist.
 */
#include "quiz/QuizMachine.h"

#include "core/log/Logger.h"
#include "quiz/QuizStateInit.h"
#include "quiz/QuizStateLongAnswerEnd.h"
#include "quiz/QuizStateLongAnswerStart.h"
#include "quiz/QuizStatePostGame.h"
#include "quiz/QuizStatePreload.h"
#include "quiz/QuizStateQuestion.h"
#include "quiz/QuizStateReady.h"
#include "quiz/QuizStateSetup.h"
#include "quiz/QuizStateShowResults.h"

namespace qx {

QuizMachine::QuizMachine(QuizPresenterPtr presenter, QuizSongLoaderPtr loader)
    : quizSongLoader(loader ? std::move(loader) : std::make_shared<QuizSongLoader>()),
      _presenter(std::move(presenter)) {
    // The states receive the machine while it is still being built: the presenter and clip loader
    // are already set, but the pointers of states created further down are still null.
    _init = createState<QuizStateInit>(*this);
    _preload = createState<QuizStatePreload>(*this);
    _setup = createState<QuizStateSetup>(*this);
    _ready = createState<QuizStateReady>(*this);
    _question = createState<QuizStateQuestion>(*this);
    _longAnswerStart = createState<QuizStateLongAnswerStart>(*this);
    _longAnswerEnd = createState<QuizStateLongAnswerEnd>(*this);
    _postGame = createState<QuizStatePostGame>(*this);
    _showResults = createState<QuizStateShowResults>(*this);

    _init->addTransition(TRIGGER_PRELOAD_SONGS, _preload);
    _init->addTransition(TRIGGER_PRESENT_QUIZ, _setup);
    _init->addTransition(TRIGGER_PRESENT_RESULTS, _showResults);
    _preload->addTransition(TRIGGER_PRESENT_QUIZ, _setup);
    _preload->addTransition(TRIGGER_PRESENT_RESULTS, _showResults);
    _setup->addTransition(TRIGGER_QUIZ_SETUP_COMPLETE, _ready);
    // A failed load returns to Init, from which presentQuiz can lead into Setup again.
    _setup->addTransition(TRIGGER_LOAD_ERROR, _init);
    // The same trigger has two targets: from Setup it skips PostGame and goes straight to the
    // results, while from LongAnswerEnd it goes through PostGame.
    _setup->addTransition(TRIGGER_QUIZ_COMPLETED, _showResults);
    _ready->addTransition(TRIGGER_PLAY_QUIZ, _question);
    _question->addTransition(TRIGGER_QUESTION_LONG_ANSWER_START, _longAnswerStart);
    _longAnswerStart->addTransition(TRIGGER_QUESTION_LONG_ANSWER_END, _longAnswerEnd);
    // Closes the question loop: each further question passes through Question, LongAnswerStart and
    // LongAnswerEnd again.
    _longAnswerEnd->addTransition(TRIGGER_NEXT_QUESTION, _question);
    _longAnswerEnd->addTransition(TRIGGER_QUIZ_COMPLETED, _postGame);
    _postGame->addTransition(TRIGGER_SHOW_RESULT, _showResults);

    // Comes last so that every state and transition exists when Init is entered.
    doTransition(_init);
}

QuizMachine::~QuizMachine() {
    // A machine dropped without destroy still ends its state's timers and listeners.
    if (!_destroyed && _currentState) {
        State* current = _currentState;
        _currentState = nullptr;
        // Has to happen in this body: the view, presenter and signals are members, and they are
        // gone by the time the base destructor runs.
        current->onExit({});
    }
}

void QuizMachine::activate() {
    if (_destroyed || !_presenter) return;
    // Playable is tested first, so the completed check only decides for rounds that cannot be
    // played.
    if (_presenter->isQuizPlayable()) {
        handleTrigger(TRIGGER_PRESENT_QUIZ);
    } else if (_presenter->quizModel()->isQuizCompleted()) {
        handleTrigger(TRIGGER_PRESENT_RESULTS);
    } else {
        Logger::deprecatedError("Unexpected state in QuizMachine!", _presenter->quizModel()->getCurrentState());
    }
}

void QuizMachine::destroy() {
    if (_destroyed) return;
    // Set before the exit below, so a destroy or activate called from within onExit returns at
    // once.
    _destroyed = true;
    // The current state's timers, delayed calls and listeners end with the machine.
    if (State* current = _currentState) {
        // Cleared before onExit, so the state is exited once and code called from it sees no
        // current state.
        _currentState = nullptr;
        current->onExit({});
    }
    quizFinished.removeAll();
    leaveQuizResults.removeAll();
    // Released only after onExit, which may still need the view and the presenter.
    view.reset();
    _presenter.reset();
    StateMachine::destroy();
}

}  // namespace qx
