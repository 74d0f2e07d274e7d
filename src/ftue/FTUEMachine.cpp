/*
 * Drives the onboarding flow: it picks a chain of steps for the player's category, finds the step
 * to resume at from the stored status flags and forwards quiz state changes to the current step.
 * The constructor starts loading the configuration and the playlist catalogue, and steps can wait
 * for both through one future. init() builds the chain and enters it, independently of that
 * loading. A completion step reports the end through its signal, and destroy() shuts everything
 * down in a fixed order, after which transitions are ignored.
 */
#include "ftue/FTUEMachine.h"

#include <algorithm>

#include "app/AppEntrySteps.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "ftue/ConfigService.h"
#include "ftue/FTUENativeSoundService.h"
#include "ftue/FTUESoundService.h"
#include "ftue/FTUEStateActiveShowPlaylists.h"
#include "ftue/FTUEStateComplete.h"
#include "ftue/FTUEStateCompleteWithOptions.h"
#include "ftue/FTUEStateDataSaved.h"
#include "ftue/FTUEStateHomeScreenShopTip.h"
#include "ftue/FTUEStateHomeScreenTip.h"
#include "ftue/FTUEStateIntro.h"
#include "ftue/FTUEStateLapsedHighPickPlaylist.h"
#include "ftue/FTUEStateLoadingPlaylists.h"
#include "ftue/FTUEStateNewUserPickPlaylist.h"
#include "ftue/FTUEStatePersonalizePlaylists.h"
#include "ftue/FTUEStatePlayFirstChallenge.h"
#include "ftue/FTUEStatePlayQuiz.h"
#include "ftue/FTUEStatePlaySecondChallenge.h"
#include "ftue/FTUEStatePlaylistSelected.h"
#include "ftue/PlaylistService.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "platform/InstanceResets.h"
#include "server/IQuizController.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"

namespace qx {

// A factory, not an instance: each machine makes its own service from it. While it is null, a
// machine is built without sound, which is why uses of _soundService are checked.
FTUEMachine::SoundServiceClass FTUEMachine::soundServiceClass;

namespace {

const InstanceResets::Registration ftueMachineResetRegistration(InstanceResets::Game, &FTUEMachine::resetInstance);

// The entry chooses the sound service once, before the game object exists: native players on
// Android, the runtime's channels elsewhere.
const bool stepRegistered [[maybe_unused]] = AppEntrySteps::registerStep(AppEntrySteps::SET_FTUE_SOUND_SERVICE, [] {
    if (DeviceUtil::isAndroid())
        FTUEMachine::soundServiceClass = [] { return std::make_unique<FTUENativeSoundService>(); };
    else
        FTUEMachine::soundServiceClass = [] { return std::make_unique<FTUESoundService>(); };
    return Value();
});

}  // namespace

// The chosen resume step and whether the flow starts fresh (with background music).
struct FTUEMachine::Graph {
    State* resume = nullptr;
    bool fresh = false;
};

// Clears the factory on a game reset; machines built before another one is set have no sound
// service.
void FTUEMachine::resetInstance() { soundServiceClass = nullptr; }

FTUEMachine::FTUEMachine(std::shared_ptr<User> user)
    : _user(std::move(user)),
      _configService(std::make_unique<ConfigService>()),
      _playlistService(std::make_unique<PlaylistService>(_user)),
      _soundService(soundServiceClass ? std::shared_ptr<IFTUESoundService>(soundServiceClass()) : nullptr) {
    const Guard alive = _life.guard();
    // The configuration future completes even when its download fails, so in practice the
    // catalogue decides whether the services become ready. The built-in configuration then serves
    // as the fallback.
    _configService->loadFTUEConfig()->join(_catalogueLoaded)->onSuccess([this, alive] {
        if (!alive.expired()) onServicesLoaded();
    });
    // Started after the join is in place, so onServicesLoaded() is already waiting when the
    // catalogue completes.
    refreshCatalogue();
}

FTUEMachine::~FTUEMachine() = default;

void FTUEMachine::refreshCatalogue() {
    if (!_playlistService) return;
    const Guard alive = _life.guard();
    _playlistService->refreshCategoriesAndPlaylistCatalog()->onResult([this, alive](const Either& result) {
        if (alive.expired()) return;
        if (result.isRight()) {
            _catalogueLoaded->complete();
            return;
        }
        // Without the catalogue the steps that wait for the services would wait for good.
        const TimeMs delay = _catalogueRetryDelay;
        // Each failure doubles the next wait up to the maximum, while this retry uses the delay
        // read before the doubling. Three failures from a start of d wait d, 2d and 4d if the cap
        // is not reached.
        _catalogueRetryDelay = std::min(delay * 2, CATALOGUE_RETRY_MAX_MS);
        Logger::warn("[FTUEMachine] catalogue refresh failed, trying again in ms", std::to_string(delay));
        // Tied to _life, which destroy() ends, so a pending retry does not outlive the machine's
        // use.
        Loop::current().callLater(delay, [this] { refreshCatalogue(); }, _life);
    });
}

void FTUEMachine::onServicesLoaded() {
    if (_destroyed || !_playlistService || !_configService) return;
    // The playlist service gets its configuration before the ready future completes, because steps
    // woken by that future may use the service at once.
    _playlistService->init(_configService->getConfigData());
    _servicesReady->complete();
}

FTUEStateBase* FTUEMachine::currentStep() const { return dynamic_cast<FTUEStateBase*>(currentState()); }

std::string FTUEMachine::currentStateName() const {
    State* state = currentState();
    return state ? state->getStateName() : std::string();
}

void FTUEMachine::init() {
    if (_destroyed) return;
    // Entering a step can lead the owner to drop this machine, so a strong reference holds it
    // until the call returns.
    const auto keepAlive = weak_from_this().lock();
    const UserCategory category = UserCategory::getUserCategory();
    // Repeated calls for the same category leave the running flow alone; a changed category builds
    // a new graph and moves to its resume step. The category is stored before setUp(), so a nested
    // call returns here as well.
    if (_currentCategory == category) return;
    _currentCategory = category;
    setUp(category);
}

// Builds the graph, prepares the sound and the quiz subscription, and only then enters the resume
// step. An unknown category is logged and leaves the machine without a transition.
void FTUEMachine::setUp(const UserCategory& category) {
    Graph graph;
    bool fullIntro = false;
    if (category == UserCategory::NEW_USER || category == UserCategory::LAPSED_LOW_ENGAGED) {
        graph = buildNewUserGraph(category);
    } else if (category == UserCategory::LAPSED_HIGH_ENGAGED) {
        graph = buildLapsedHighEngagedGraph();
        fullIntro = true;
    } else if (category == UserCategory::ACTIVE) {
        graph = buildActiveGraph();
        fullIntro = true;
    } else {
        Logger::deprecatedError("[FTUEMachine] no initial state");
        return;
    }
    _shouldStartBgMusic = graph.fresh;
    UserCounterController::instance().resetCounter(SESSIONS_COUNTER);
    // Only a flow that starts from its beginning gets music; a resumed one leaves the sound
    // service uninitialised.
    if (_shouldStartBgMusic && _soundService) {
        _soundService->init(fullIntro);
        _soundService->startBgMusicIfNecessary();
    }
    // The connection survives a change of category, so a second setUp() must not add another
    // listener, or steps would see each quiz change twice.
    if (!_quizStateChanged.connected())
        if (IQuizController* quiz = IQuizController::installed())
            _quizStateChanged = quiz->gameStateChanged().add(
                [this](StateMachine* gameMachine, State* previousState, State* newState) {
                    onQuizStateChanged(gameMachine, previousState, newState);
                },
                _life);
    // Comes last so that the step entered finds the music and the quiz subscription already in
    // place.
    doTransition(graph.resume);
}

// Links each step to the next on TRIGGER_STEP_COMPLETE: {a, b, c} gives a to b and b to c. The
// last step gets no transition here, so a chain's completion step reports its end through a signal
// instead.
void FTUEMachine::chain(std::initializer_list<State*> steps) {
    State* previous = nullptr;
    for (State* step : steps) {
        if (previous) previous->addTransition(TRIGGER_STEP_COMPLETE, step);
        previous = step;
    }
}

FTUEMachine::Graph FTUEMachine::buildNewUserGraph(const UserCategory& category) {
    auto* dataSaved = createState<FTUEStateDataSaved>(*this);
    auto* intro = createState<FTUEStateIntro>(*this);
    auto* personalize = createState<FTUEStatePersonalizePlaylists>(*this);
    auto* loading = createState<FTUEStateLoadingPlaylists>(*this);
    auto* pick = createState<FTUEStateNewUserPickPlaylist>(*this);
    auto* selected = createState<FTUEStatePlaylistSelected>(*this);
    auto* quiz = createState<FTUEStatePlayQuiz>(*this);
    auto* shopTip = createState<FTUEStateHomeScreenShopTip>(*this);
    auto* homeTip = createState<FTUEStateHomeScreenTip>(*this);
    auto* firstChallenge = createState<FTUEStatePlayFirstChallenge>(*this);
    auto* secondChallenge = createState<FTUEStatePlaySecondChallenge>(*this);
    auto* complete = createState<FTUEStateComplete>(*this);
    // With a campaign the quiz moves up to follow the intro, and the selected step is left out, so
    // picking a playlist leads straight to the shop tip.
    if (WelcomePlaylistCampaign::instance().active())
        // The first game is played on the campaign's playlist before the tastes are asked.
        chain({dataSaved, intro, quiz, personalize, loading, pick, shopTip, homeTip, firstChallenge, secondChallenge,
               complete});
    else
        chain({dataSaved, intro, personalize, loading, pick, selected, quiz, shopTip, homeTip, firstChallenge,
               secondChallenge, complete});
    complete->completed.add([this] { onTutorialComplete(); }, _life);

    // The flags are tested from the latest milestone back to the earliest, and the first match
    // wins. A player with both the challenge and the home tip complete resumes at the first
    // challenge, not at the home tip. A started quiz needs its selected playlist as well; without
    // one, a player with personalized playlists goes back to picking. New checks must keep this
    // order.
    Graph graph;
    if (UserStatusService::isShuffleTipComplete())
        graph.resume = complete;
    else if (UserStatusService::isPickAPlaylistTipComplete())
        graph.resume = secondChallenge;
    else if (UserStatusService::isHomeTipComplete())
        graph.resume = firstChallenge;
    else if (UserStatusService::isFTUEChallengeComplete())
        graph.resume = homeTip;
    else if (UserStatusService::isFTUEQuizStarted() && _playlistService && _playlistService->selectedPlaylist)
        graph.resume = quiz;
    else if (UserStatusService::hasPersonalizedPlaylists())
        graph.resume = pick;
    else {
        // A new user skips the data-saved step, which a lapsed one sees first. The cast gives the
        // two step types a common pointer type, which the conditional needs.
        graph.resume = category == UserCategory::NEW_USER ? static_cast<State*>(intro) : dataSaved;
        graph.fresh = true;
    }
    UserStatusService::setDontShowFastGameplayInterstitial();
    return graph;
}

FTUEMachine::Graph FTUEMachine::buildLapsedHighEngagedGraph() {
    auto* dataSaved = createState<FTUEStateDataSaved>(*this);
    auto* intro = createState<FTUEStateIntro>(*this);
    auto* personalize = createState<FTUEStatePersonalizePlaylists>(*this);
    auto* loading = createState<FTUEStateLoadingPlaylists>(*this);
    auto* pick = createState<FTUEStateLapsedHighPickPlaylist>(*this);
    auto* quiz = createState<FTUEStatePlayQuiz>(*this);
    auto* complete = createState<FTUEStateCompleteWithOptions>(*this);
    if (WelcomePlaylistCampaign::instance().active())
        chain({dataSaved, intro, quiz, personalize, loading, pick, complete});
    else
        chain({dataSaved, intro, personalize, loading, pick, quiz, complete});
    complete->completed.add([this] { onTutorialComplete(); }, _life);

    // The same latest-first rule as for new users, with fewer milestones because this flow has no
    // tips or tutorial challenges. With no milestone reached, it starts fresh at the data-saved
    // step.
    Graph graph;
    if (UserStatusService::isFTUEChallengeComplete())
        graph.resume = complete;
    else if (UserStatusService::isFTUEQuizStarted() && _playlistService && _playlistService->selectedPlaylist)
        graph.resume = quiz;
    else if (UserStatusService::hasPersonalizedPlaylists())
        graph.resume = pick;
    else
        graph = {dataSaved, true};
    return graph;
}

FTUEMachine::Graph FTUEMachine::buildActiveGraph() {
    auto* dataSaved = createState<FTUEStateDataSaved>(*this);
    auto* intro = createState<FTUEStateIntro>(*this);
    auto* personalize = createState<FTUEStatePersonalizePlaylists>(*this);
    auto* loading = createState<FTUEStateLoadingPlaylists>(*this);
    auto* show = createState<FTUEStateActiveShowPlaylists>(*this);
    auto* complete = createState<FTUEStateCompleteWithOptions>(*this);
    // Active players get no quiz step, so the shown playlists lead directly to the completion
    // options.
    chain({dataSaved, intro, personalize, loading, show, complete});
    complete->completed.add([this] { onTutorialComplete(); }, _life);

    // Personalized playlists are the only milestone here: with them the flow resumes without
    // music, otherwise it starts fresh.
    if (UserStatusService::hasPersonalizedPlaylists()) return {show, false};
    return {dataSaved, true};
}

void FTUEMachine::doTransition(State* target, const Value& data) {
    if (_destroyed || !target) return;
    // Leaving one step and entering another runs step code that may release the machine, so it is
    // held until the base transition is done.
    const auto keepAlive = weak_from_this().lock();
    Logger::warn("[FTUEMachine] doTransition() " + target->getStateName());
    // The music stops before the quiz step is entered, so it does not play on under the game's own
    // start.
    if (dynamic_cast<FTUEStatePlayQuiz*>(target) && _soundService) _soundService->stopBgMusic();
    StateMachine::doTransition(target, data);
}

void FTUEMachine::onTutorialComplete() {
    if (_soundService) _soundService->stopBgMusic();
    // The completion is stored before the signal is sent, so listeners that read the status
    // already find the tutorial complete.
    UserStatusService::setFTUEComplete();
    UserCounterController::instance().resetCounter(SESSIONS_COUNTER);
    ftueComplete.dispatch();
}

void FTUEMachine::onQuizStateChanged(StateMachine* gameMachine, State* previousState, State* newState) {
    // A step may react by ending the flow, and with it the last outside reference to this machine.
    const auto keepAlive = weak_from_this().lock();
    if (FTUEStateBase* step = currentStep()) step->onQuizControllerStateChanged(gameMachine, previousState, newState);
}

void FTUEMachine::destroy() {
    if (_destroyed) return;
    Logger::debug("[FTUEMachine] destroy");
    // Set before any teardown, so a step that asks for a transition while being destroyed is
    // ignored, and a second destroy() returns at once.
    _destroyed = true;
    _quizStateChanged.disconnect();
    // The steps' listeners on the quiz controller (finished rounds and machines) end here, so
    // that no step of this machine reacts to a later game.
    _quizListeners.end();
    // The current step goes before the services, since its cleanup may still need them.
    if (FTUEStateBase* step = currentStep()) step->destroy();
    if (_playlistService) _playlistService->destroy();
    if (_soundService) _soundService->destroy();
    ftueComplete.removeAll();
    // Ends the guards of the catalogue and configuration callbacks before the members they use are
    // released; a late answer then finds its guard expired and returns.
    _life.end();
    _user.reset();
    _configService.reset();
    _playlistService.reset();
    _soundService.reset();
}

}  // namespace qx
