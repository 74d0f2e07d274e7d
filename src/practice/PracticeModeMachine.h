#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/StateMachine.h"
#include "core/async/Future.h"
#include "pvp/PvPModel.h"
#include "tracking/DurationLog.h"

namespace qx {

class QuizMachine;

// One practice game against the practice bot, from the price check to its end. Make it with
// std::make_shared.
class PracticeModeMachine : public StateMachine, public std::enable_shared_from_this<PracticeModeMachine> {
public:
    static constexpr const char* TRIGGER_COMPLETE = "TRIGGER_COMPLETE";
    static constexpr const char* TRIGGER_FAIL = "TRIGGER_FAIL";
    static constexpr const char* TRIGGER_CANCEL = "TRIGGER_CANCEL";

    PracticeModeMachine() = default;
    ~PracticeModeMachine() override;

    // Starts the game, with a playlist chosen beforehand or none, after the practice game that
    // ran before it (whose result post this one waits for), or none.
    void init(std::optional<std::string> selectedPlaylistId,
              const std::shared_ptr<PracticeModeMachine>& previousPracticeModeMachine = nullptr);
    // Destroys the round machine, drops the model, the round machine and the result post, then
    // announces the end. Only the first call does anything.
    void destroy() override;

    // The game model; null before the game is set up and after destruction.
    const PvPModelPtr& pvpModel() const { return _pvpModel; }
    // The round machine; none until the quiz is prepared.
    std::shared_ptr<QuizMachine> quizMachine;
    // The loading time of the round.
    DurationLogPtr durationLog;
    // This game's result post; none until the result is posted.
    FuturePtr waitingForAllAsyncCalls;
    // The previous practice game's result post, taken over at start; may be none.
    FuturePtr previousWaitingCallback;
    // The playlist chosen beforehand; none when the player picks one.
    const std::optional<std::string>& selectedPlaylistId() const { return _selectedPlaylistId; }

private:
    PvPModelPtr _pvpModel;
    std::optional<std::string> _selectedPlaylistId;
    bool _destroyed = false;
};

}  // namespace qx
