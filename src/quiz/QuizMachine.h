#pragma once

#include <memory>
#include <string>

#include "core/StateMachine.h"
#include "core/async/TriggerFuture.h"
#include "platform/Signal.h"
#include "quiz/IPlayQuizScreen.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizSongLoader.h"
#include "tracking/DurationLog.h"

namespace qx {

class QuizStateInit;
class QuizStatePreload;
class QuizStateSetup;
class QuizStateReady;
class QuizStateQuestion;
class QuizStateLongAnswerStart;
class QuizStateLongAnswerEnd;
class QuizStatePostGame;
class QuizStateShowResults;

// The machine of one round: loads its clips, waits for the screen's countdown, plays the
// questions one by one and ends on the result screen. Built in Init by its owning flow, which
// sets view, listens to the signals, calls activate and, at the end, destroy.
class QuizMachine : public StateMachine {
public:
    static constexpr const char* TRIGGER_PRESENT_QUIZ = "presentQuiz";
    static constexpr const char* TRIGGER_PRESENT_RESULTS = "presentResults";
    static constexpr const char* TRIGGER_LOAD_ERROR = "loadError";
    static constexpr const char* TRIGGER_QUIZ_SETUP_COMPLETE = "quizSetupComplete";
    static constexpr const char* TRIGGER_PLAY_QUIZ = "playQuiz";
    static constexpr const char* TRIGGER_QUESTION_LONG_ANSWER_START = "questionLongAnswerStart";
    static constexpr const char* TRIGGER_QUESTION_LONG_ANSWER_END = "questionLongAnswerEnd";
    static constexpr const char* TRIGGER_NEXT_QUESTION = "nextQuestion";
    static constexpr const char* TRIGGER_QUIZ_COMPLETED = "quizCompleted";
    static constexpr const char* TRIGGER_PRELOAD_SONGS = "preloadSongs";
    static constexpr const char* TRIGGER_SHOW_RESULT = "showResult";

    // A new clip loader is made when none is given.
    explicit QuizMachine(QuizPresenterPtr presenter, QuizSongLoaderPtr quizSongLoader = nullptr);
    ~QuizMachine() override;

    const QuizPresenterPtr& getPresenter() const { return _presenter; }

    // Starts a playable round, or the results of a completed one; any other round state is
    // logged and the machine stays where it is.
    void activate();

    void completeQuizFinish() { _quizFinishFuture->complete(); }
    const TriggerFuturePtr& getQuizFinishFuture() const { return _quizFinishFuture; }

    // Leaves the current state, removes the listeners of quizFinished and leaveQuizResults,
    // drops the view and the presenter and announces the end. Nothing runs in the machine
    // afterwards.
    void destroy() override;

    // The screen the states drive; absent on a machine that only shows results.
    IPlayQuizScreenPtr view;
    // The clip loading's duration log, while Setup runs.
    DurationLogPtr durationLog;
    // The round's clip loader, until Setup is left.
    QuizSongLoaderPtr quizSongLoader;

    // Setup: true once every clip is in, false when the player gives up a slow download.
    Signal<bool> quizSetupComplete;
    // After the presenter has scored each answer.
    Signal<> questionAnswered;
    // After the last answer's display, or at Setup for a resumed round with nothing left.
    Signal<> quizFinished;
    // The request data of a screen's after-game request step (requestId and friend), or none.
    Signal<const Value&> facebookRequestSent;
    // The result screen's way out.
    Signal<const std::string&> leaveQuizResults;

    QuizStateInit* stateInit() const { return _init; }
    QuizStatePreload* statePreload() const { return _preload; }
    QuizStateSetup* stateSetup() const { return _setup; }
    QuizStateReady* stateReady() const { return _ready; }
    QuizStateQuestion* stateQuestion() const { return _question; }
    QuizStateLongAnswerStart* stateLongAnswerStart() const { return _longAnswerStart; }
    QuizStateLongAnswerEnd* stateLongAnswerEnd() const { return _longAnswerEnd; }
    QuizStatePostGame* statePostGame() const { return _postGame; }
    QuizStateShowResults* stateShowResults() const { return _showResults; }

private:
    QuizPresenterPtr _presenter;
    TriggerFuturePtr _quizFinishFuture = std::make_shared<TriggerFuture>();
    bool _destroyed = false;
    QuizStateInit* _init = nullptr;
    QuizStatePreload* _preload = nullptr;
    QuizStateSetup* _setup = nullptr;
    QuizStateReady* _ready = nullptr;
    QuizStateQuestion* _question = nullptr;
    QuizStateLongAnswerStart* _longAnswerStart = nullptr;
    QuizStateLongAnswerEnd* _longAnswerEnd = nullptr;
    QuizStatePostGame* _postGame = nullptr;
    QuizStateShowResults* _showResults = nullptr;
};

}  // namespace qx
