#pragma once

#include <memory>
#include <string>

#include "core/StateMachine.h"
#include "core/async/Future.h"
#include "core/value/Value.h"
#include "opponents/FacebookFriend.h"
#include "platform/Lifetime.h"
#include "pvp/PvPModel.h"
#include "tracking/DurationLog.h"

namespace qx {

class QuizMachine;
class PvpStateInit;
class PvpStateNewChallengeScreen;
class PvpStatePrepareShop;
class PvpStatePickAPlaylist;
class PvpStatePrepareQuiz;
class PvpStateShowPreviousResults;
class PvpStateResumePrepareQuiz;
class PvpStatePlayQuiz;
class PvpStatePostPlayQuiz;
class PvPStateQuizCancelled;
class PvpStateFinished;
class PvpStateDestroy;

// One turn of a challenge, from the first routing decision through the incoming-challenge
// screen or the playlist choice, the round and its result, to its end, which waits for the
// round's answers to be sent. It owns the game model and the round machines. Make it with
// std::make_shared: a machine waiting for its answers keeps itself alive until they are sent.
class PvpMachine : public StateMachine, public std::enable_shared_from_this<PvpMachine> {
public:
    static constexpr const char* TRIGGER_SHOW_NEW_CHALLENGE_SCREEN = "showNewChallengeScreen";
    static constexpr const char* TRIGGER_PREPARE_QUIZ = "prepareQuiz";
    static constexpr const char* TRIGGER_SHOW_PREVIOUS_RESULTS = "showPreviousResults";
    static constexpr const char* TRIGGER_RESUME_PREPARE_QUIZ = "resumePrepareQuiz";
    static constexpr const char* TRIGGER_PICK_A_PLAYLIST = "pickAPlaylist";
    static constexpr const char* TRIGGER_PLAY_QUIZ = "doPlayQuiz";
    static constexpr const char* TRIGGER_GO_TO_POST_PLAY_QUIZ = "goToPostPlayQuiz";
    static constexpr const char* TRIGGER_QUIZ_CANCELLED = "quizCancelled";
    static constexpr const char* TRIGGER_FINISHED = "finished";
    static constexpr const char* TRIGGER_READY_FOR_DESTRUCTION = "readyForDestruction";

    PvpMachine();
    ~PvpMachine() override;

    // The only start: the model (which finds the challenge the request names), the twelve
    // states and their transitions, then the first state with the new-challenge flag, which
    // routes at once.
    using StateMachine::init;
    void init(Value quizRequestData, bool isNewChallenge = false, FacebookFriendPtr invitableFriend = nullptr);
    // Destroys both round machines, drops the model, the round machines and the waiting future,
    // then announces the end. Only the first call does anything.
    void destroy() override;

    // The game model; null after destruction.
    const PvPModelPtr& pvpModel() const { return _pvpModel; }
    // The round to play, set by the prepare state; or null.
    std::shared_ptr<QuizMachine> currentQuizMachine;
    // The previous round whose result is shown first; or null.
    std::shared_ptr<QuizMachine> prevQuizMachine;
    // The loading time of a newly created round.
    DurationLogPtr durationLog;
    // The sending of the round's answers, which the finished state waits for; or null.
    FuturePtr waitingForAllAsyncCalls;

    PvpStateInit* stateInit() const { return _init; }
    PvpStateNewChallengeScreen* stateNewChallengeScreen() const { return _newChallengeScreen; }
    PvpStatePrepareShop* statePrepareShop() const { return _prepareShop; }
    PvpStatePickAPlaylist* statePickAPlaylist() const { return _pickAPlaylist; }
    PvpStatePrepareQuiz* statePrepareQuiz() const { return _prepareQuiz; }
    PvpStateShowPreviousResults* stateShowPreviousResults() const { return _showPreviousResults; }
    PvpStateResumePrepareQuiz* stateResumePrepareQuiz() const { return _resumePrepareQuiz; }
    PvpStatePlayQuiz* statePlayQuiz() const { return _playQuiz; }
    PvpStatePostPlayQuiz* statePostPlayQuiz() const { return _postPlayQuiz; }
    PvPStateQuizCancelled* stateQuizCancelled() const { return _quizCancelled; }
    PvpStateFinished* stateFinished() const { return _finished; }
    PvpStateDestroy* stateDestroy() const { return _destroy; }

    // The owner of the states' listeners and waits; ends at destruction.
    const Lifetime& lifetime() const { return _life; }

private:
    void addTransitions();

    PvPModelPtr _pvpModel;
    bool _destroyed = false;
    Lifetime _life;
    PvpStateInit* _init = nullptr;
    PvpStateNewChallengeScreen* _newChallengeScreen = nullptr;
    PvpStatePrepareShop* _prepareShop = nullptr;
    PvpStatePickAPlaylist* _pickAPlaylist = nullptr;
    PvpStatePrepareQuiz* _prepareQuiz = nullptr;
    PvpStateShowPreviousResults* _showPreviousResults = nullptr;
    PvpStateResumePrepareQuiz* _resumePrepareQuiz = nullptr;
    PvpStatePlayQuiz* _playQuiz = nullptr;
    PvpStatePostPlayQuiz* _postPlayQuiz = nullptr;
    PvPStateQuizCancelled* _quizCancelled = nullptr;
    PvpStateFinished* _finished = nullptr;
    PvpStateDestroy* _destroy = nullptr;
};

}  // namespace qx
