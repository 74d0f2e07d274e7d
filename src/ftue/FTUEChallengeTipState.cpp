/*
 * Runs a tutorial step that waits for a game to reach a pick-a-playlist state, shows a tip there
 * and ends with that game. The tip's completion and the step's end are separate: the first sets
 * the status flag, the second comes from a quiz signal. Since tips can be replaced while shown,
 * callbacks check that theirs is still the current one.
 */
#include "ftue/FTUEChallengeTipState.h"

#include "ftue/FTUEMachine.h"
#include "ftue/Tip.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "server/User.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ITipScreen.h"

namespace qx {

FTUEChallengeTipState::FTUEChallengeTipState(FTUEMachine& machine, const Settings& settings)
    : FTUEStateBase(machine), _settings(settings) {}

FTUEChallengeTipState::~FTUEChallengeTipState() = default;

void FTUEChallengeTipState::onEnter(const Value&) {
    _subscribed = false;
    _tipHeld = false;
    // A player who has already completed this tip passes straight through the step.
    if (isTipComplete()) stepComplete();
}

void FTUEChallengeTipState::onQuizControllerStateChanged(StateMachine*, State*, State* newState) {
    if (!newState) return;
    const std::string& name = newState->getStateName();
    if (name != PVP_PICK_A_PLAYLIST_STATE && name != PRACTICE_PICK_A_PLAYLIST_STATE) return;
    // Subscribing comes before the VIP check, because the step must end for VIP players too. The
    // flag keeps a second pick-a-playlist state from adding another listener.
    if (!_subscribed)
        if (IQuizController* quiz = IQuizController::installed()) {
            _subscribed = true;
            Signal<>& end = _settings.endsWithGameMachine ? quiz->gameMachineFinished() : quiz->quizFinished();
            end.addOnce([this] { stepComplete(); }, getMachine().quizListenerGuard());
        }
    IGameHost* host = IGameHost::installed();
    if (host && host->isCurrentUserVip()) return;
    showTip();
}

Value FTUEChallengeTipState::replacements() const {
    Value values = Value::object({{"numDisplayed", 3}});
    if (_settings.countsOwnedPlaylists) {
        const auto& user = getMachine().user();
        values.set("numOwned", user ? user->getUserPlaylistCount() : 0);
    }
    return values;
}

void FTUEChallengeTipState::showTip() {
    IScreenManager* screens = IScreenManager::installed();
    const DisplayObjectPtr screen = screens ? screens->getCurrentScreen() : nullptr;
    // The cast of a null screen also yields null, so this setting rules out a tip when there is no
    // screen.
    if (_settings.onlyOverTipScreens && !dynamic_cast<ITipScreen*>(screen.get())) return;
    if (_tip) _tip->remove();
    _tip = std::make_unique<Tip>();
    _tipHeld = true;
    Tip* shown = _tip.get();
    _tip->init(screen, _settings.textKey, replacements(), _settings.name);
    const Guard alive = _life.guard();
    if (FuturePtr done = shown->complete())
        done->onSuccess([this, alive, shown] {
            // Only the tip shown now counts: a replaced one's completion is ignored.
            if (!alive.expired() && _tip.get() == shown && _tipHeld) completeTip();
        });
    // init() and the completion hook may end this state or replace the tip, so shown is used only
    // if it is still the held one. The guard is tested first because _tip is itself a member.
    if (alive.expired() || _tip.get() != shown) return;
    shown->show();
}

void FTUEChallengeTipState::completeTip() {
    // Cleared before the tip is removed, so a completion that the removal brings about is not
    // counted a second time.
    _tipHeld = false;
    setTipComplete();
    trackPageView(_settings.pageView);
    if (_tip) _tip->remove();
}

void FTUEChallengeTipState::readdTip() {
    // A tip that has completed is not brought back, nor is one whose step is no longer current.
    if (!_tip || !_tipHeld || !isCurrent()) return;
    showTip();
}

void FTUEChallengeTipState::onExit(const Value&) { _tip.reset(); }

}  // namespace qx
