#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/StateMachine.h"
#include "core/async/Future.h"
#include "platform/Lifetime.h"
#include "practice/PracticeModeService.h"
#include "pvp/PvPModel.h"
#include "tracking/DurationLog.h"

namespace qx {

class QuizMachine;
class PracticeModeStateInit;
class PracticeModeStateCheckPrice;
class PracticeModeStatePrepareShop;
class PracticeModeStatePickAPlaylist;
class PracticeModeStatePrepareQuiz;
class PracticeModeStatePlayQuiz;
class PracticeModeStateResults;
class PracticeModeStatePostResultsInterstitial;
class PracticeModeStateQuizCancelled;
class PracticeModeStateFinished;
class PracticeModeStateDestroy;

// One practice game against the practice bot, from the price check to its end, which waits for
// its result post. Make it with std::make_shared: a machine waiting for its post keeps itself
// alive until the post has ended.
class PracticeModeMachine : public StateMachine, public std::enable_shared_from_this<PracticeModeMachine> {
public:
    static constexpr const char* TRIGGER_COMPLETE = "TRIGGER_COMPLETE";
    static constexpr const char* TRIGGER_FAIL = "TRIGGER_FAIL";
    static constexpr const char* TRIGGER_CANCEL = "TRIGGER_CANCEL";

    PracticeModeMachine();
    ~PracticeModeMachine() override;

    // Starts the game, with a playlist chosen beforehand or none, after the practice game that
    // ran before it (whose result post this one waits for), or none: the bot's service and
    // status, the model, the eleven states and their transitions, then Init, which may run on
    // up to the quiz request at once.
    using StateMachine::init;
    void init(std::optional<std::string> selectedPlaylistId,
              const std::shared_ptr<PracticeModeMachine>& previousPracticeModeMachine = nullptr);
    // Destroys the round machine, drops the model, the round machine and the result post, then
    // announces the end. Only the first call does anything.
    void destroy() override;

    // The game model; null before init and after destruction.
    const PvPModelPtr& pvpModel() const { return _pvpModel; }
    // The round machine; none until the quiz is prepared.
    std::shared_ptr<QuizMachine> quizMachine;
    // The bot, the price and the quiz reply; null before init.
    PracticeModeService* practiceModeService() const { return _service.get(); }
    std::int32_t practiceModePrice() const { return PracticeModeService::getPracticeModePrice(); }
    // The loading time of the round, from the quiz preparation to the round's setup.
    DurationLogPtr durationLog;
    // This game's result post; none until the result is posted.
    FuturePtr waitingForAllAsyncCalls;
    // The previous practice game's result post, taken over at start; may be none.
    FuturePtr previousWaitingCallback;
    // The playlist chosen beforehand; none when the player picks one.
    const std::optional<std::string>& selectedPlaylistId() const { return _selectedPlaylistId; }

    // The owner of the states' waits; ends at destruction.
    const Lifetime& lifetime() const { return _life; }

    PracticeModeStateInit* stateInit() const { return _init; }
    PracticeModeStateCheckPrice* stateCheckPrice() const { return _checkPrice; }
    PracticeModeStatePrepareShop* statePrepareShop() const { return _prepareShop; }
    PracticeModeStatePickAPlaylist* statePickAPlaylist() const { return _pickAPlaylist; }
    PracticeModeStatePrepareQuiz* statePrepareQuiz() const { return _prepareQuiz; }
    PracticeModeStatePlayQuiz* statePlayQuiz() const { return _playQuiz; }
    PracticeModeStateResults* stateResults() const { return _results; }
    PracticeModeStatePostResultsInterstitial* statePostResultsInterstitial() const { return _postResultsInterstitial; }
    PracticeModeStateQuizCancelled* stateQuizCancelled() const { return _quizCancelled; }
    PracticeModeStateFinished* stateFinished() const { return _finished; }
    PracticeModeStateDestroy* stateDestroy() const { return _destroy; }

private:
    void addTransitions();

    PvPModelPtr _pvpModel;
    std::unique_ptr<PracticeModeService> _service;
    std::optional<std::string> _selectedPlaylistId;
    bool _destroyed = false;
    Lifetime _life;
    PracticeModeStateInit* _init = nullptr;
    PracticeModeStateCheckPrice* _checkPrice = nullptr;
    PracticeModeStatePrepareShop* _prepareShop = nullptr;
    PracticeModeStatePickAPlaylist* _pickAPlaylist = nullptr;
    PracticeModeStatePrepareQuiz* _prepareQuiz = nullptr;
    PracticeModeStatePlayQuiz* _playQuiz = nullptr;
    PracticeModeStateResults* _results = nullptr;
    PracticeModeStatePostResultsInterstitial* _postResultsInterstitial = nullptr;
    PracticeModeStateQuizCancelled* _quizCancelled = nullptr;
    PracticeModeStateFinished* _finished = nullptr;
    PracticeModeStateDestroy* _destroy = nullptr;
};

}  // namespace qx
