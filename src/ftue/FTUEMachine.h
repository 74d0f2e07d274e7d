#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/StateMachine.h"
#include "core/async/TriggerFuture.h"
#include "ftue/IFTUESoundService.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"
#include "server/UserCategory.h"

namespace qx {

class ConfigService;
class FTUEStateBase;
class PlaylistService;
class User;

// The first-time user experience: a state machine with one step per onboarding screen, tip or
// tutorial game. The graph is chosen by the player's category and resumed from the player's
// status flags; the machine owns the onboarding configuration, playlist and sound services and
// signals ftueComplete once the tutorial is done.
//
// Made with std::make_shared by the arrival-event controller, which may destroy and release
// it inside ftueComplete: init and every step change keep the machine (and so its steps) alive
// until they return.
class FTUEMachine : public StateMachine, public std::enable_shared_from_this<FTUEMachine> {
public:
    // The one trigger of every graph; a step fires it on itself when it is done.
    static constexpr const char* TRIGGER_STEP_COMPLETE = "FTUEMachine.TRIGGER_STEP_COMPLETE";
    // The per-player session counter, reset when a graph is set up and at completion.
    static constexpr const char* SESSIONS_COUNTER = "counter_numSessions";
    // A failed catalogue refresh is tried again after 1 s, then twice as long each time, at most
    // 30 s apart, until it succeeds or the machine is destroyed.
    static constexpr TimeMs CATALOGUE_RETRY_FIRST_MS = 1000;
    static constexpr TimeMs CATALOGUE_RETRY_MAX_MS = 30000;

    // Makes the sound service of each new machine; the entry sets it once at start-up.
    using SoundServiceClass = std::function<std::unique_ptr<IFTUESoundService>()>;
    static SoundServiceClass soundServiceClass;

    // Builds the services and starts loading them; no graph yet.
    explicit FTUEMachine(std::shared_ptr<User> user);
    ~FTUEMachine() override;

    // Builds the graph of the player's category when it changed since the last call and moves
    // to its resume step.
    void init() override;
    // Tears the machine down; machineFinished is not dispatched.
    void destroy() override;

    // The player; null after destroy.
    const std::shared_ptr<User>& user() const { return _user; }
    // The services; null after destroy.
    ConfigService* configService() const { return _configService.get(); }
    PlaylistService* playlistService() const { return _playlistService.get(); }
    const std::shared_ptr<IFTUESoundService>& soundService() const { return _soundService; }
    // Completes (never fails) when the configuration and the catalogue are loaded and the
    // playlist service is initialised; never after destroy.
    FuturePtr servicesReady() const { return _servicesReady; }
    bool isDestroyed() const { return _destroyed; }
    // The current step; null before the first graph.
    FTUEStateBase* currentStep() const;
    // The current step's state name; empty without one.
    std::string currentStateName() const;
    // The guard of the steps' listeners on the quiz controller, all ended by destroy.
    Guard quizListenerGuard() const { return _quizListeners.guard(); }

    // Dispatched once when the tutorial is complete.
    Signal<> ftueComplete;

    // Back to program start (tests).
    static void resetInstance();

protected:
    // Logs the target, stops the background music before the practice quiz, then moves.
    void doTransition(State* target, const Value& data = {}) override;

private:
    struct Graph;

    void refreshCatalogue();
    void onServicesLoaded();
    void setUp(const UserCategory& category);
    // The steps of each table, chained under the trigger; the resume step chosen by the flags.
    Graph buildNewUserGraph(const UserCategory& category);
    Graph buildLapsedHighEngagedGraph();
    Graph buildActiveGraph();
    void chain(std::initializer_list<State*> steps);
    void onTutorialComplete();
    void onQuizStateChanged(StateMachine* gameMachine, State* previousState, State* newState);

    std::shared_ptr<User> _user;
    TriggerFuturePtr _servicesReady = std::make_shared<TriggerFuture>();
    std::unique_ptr<ConfigService> _configService;
    std::unique_ptr<PlaylistService> _playlistService;
    std::shared_ptr<IFTUESoundService> _soundService;
    std::optional<UserCategory> _currentCategory;
    bool _shouldStartBgMusic = false;
    bool _destroyed = false;
    TriggerFuturePtr _catalogueLoaded = std::make_shared<TriggerFuture>();
    TimeMs _catalogueRetryDelay = CATALOGUE_RETRY_FIRST_MS;
    ScopedConnection _quizStateChanged;
    Lifetime _quizListeners;
    Lifetime _life;
};

}  // namespace qx
