/*
 * Entering this state finds the opponent's details for the model's challenge, first in the cache
 * PvPController holds, otherwise through a server call made under the loading overlay. Both ways
 * end in showScreen, whose accept and cancel events are turned into triggers for the state
 * machine. A reply that can't be used ends in a popup and fires no trigger. onExit cuts the
 * listeners and ends the lifetime that a late reply checks before it touches the state.
 */
#include "pvp/PvpStateNewChallengeScreen.h"

#include <algorithm>

#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "core/value/Json.h"
#include "pvp/PvPController.h"
#include "pvp/PvpMachine.h"
#include "server/IGameHost.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "ui/IScreenManager.h"

namespace qx {

void PvpStateNewChallengeScreen::onEnter(const Value&) {
    const PvPModelPtr& model = getModel();
    const PvPStatusPtr status = model ? model->pvpStatus : nullptr;
    if (!status) return;
    const std::string opponentId = status->getOpponentId();
    if (PvPController* challenges = PvPController::instance()) {
        const auto& cache = challenges->opponentsDetailsCache;
        // Cache entries may be null, so the pointer is tested before its id is compared.
        const auto found = std::find_if(cache.begin(), cache.end(), [&](const OpponentDetailsPtr& d) {
            return d && d->getOpponentId() == opponentId;
        });
        if (found != cache.end()) {
            showScreen(*found);
            return;
        }
    }
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    const std::string userId = SessionProxy::exists() ? SessionProxy::instance().getUserId().value_or("") : "";
    // The reply may come after the state has been left. The callback carries this guard, and once
    // onExit has ended _life it returns before using the captured this.
    const Guard alive = _life.guard();
    ServerCallManager::instance().getOpponentsDetails(
        userId, Value::list({Value(opponentId)}), [this, alive](const ServerCallEventPtr& event) {
            if (alive.expired()) return;
            onOpponentDetails(event ? event->target.data : std::string());
        });
}

void PvpStateNewChallengeScreen::onOpponentDetails(const std::string& body) {
    const Either parsed = Json::parse(body);
    // The left side is tested first, so getRight is read only from a successful parse. Valid JSON
    // that is not an object, such as a bare number, fails here too.
    if (parsed.isLeft() || !parsed.getRight().isObject()) {
        // Not JSON: the same popup as the other failures, so the overlay does not stay up
        // (the back key is ignored under it).
        Logger::deprecatedError(LOG_TAG, "Wrong data sent");
        Logger::deprecatedError(LOG_TAG, "no body");
        showErrorPopup();
        return;
    }
    const Value& reply = parsed.getRight();
    if (reply.has("error")) {
        Logger::deprecatedError(LOG_TAG, reply.get("error").toText());
        showErrorPopup();
        return;
    }
    const Value& details = reply.get("details");
    const Value::List* list = details.asList();
    // One id was asked for, so only the first entry is read.
    if (!list || list->empty() || !list->front().isObject()) {
        showErrorPopup();
        return;
    }
    auto opponent = std::make_shared<OpponentDetails>(list->front());
    // The next entry for the same opponent then takes the cache path, with no overlay and no call.
    if (PvPController* challenges = PvPController::instance()) challenges->opponentsDetailsCache.push_back(opponent);
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
    showScreen(opponent);
}

void PvpStateNewChallengeScreen::showErrorPopup() {
    // Making the popup current removes the loading overlay.
    if (IGameHost* host = IGameHost::installed()) {
        host->removeLoadingScreen();
        host->showErrorPopup(Translations::getText(ERROR_POPUP_TITLE),
                             Translations::getText("AUTHENTICATION_ERROR_POPUP_BODY"), nullptr);
    }
}

void PvpStateNewChallengeScreen::showScreen(const OpponentDetailsPtr& details) {
    IGameHost* host = IGameHost::installed();
    if (host && GameConstants::isMobile && !host->canDisplayReferralScreen()) host->showMainScreenNoUpdate();
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    const PvPModelPtr& model = getModel();
    if (!screens || !model) return;
    const PvPStatusPtr status = model->pvpStatus;
    _screen = screens->showNewChallengeDetailsScreen(Value(std::static_pointer_cast<Object>(details)),
                                                     Value(std::static_pointer_cast<Object>(status)), true);
    if (!_screen) return;
    // The quiz is read from the status when the player accepts, not when the screen opens, so a
    // quiz set in between is the one passed on. Holding the status by value keeps it alive for as
    // long as the listener.
    _accept = _screen->addEventListener(EVENT_ACCEPT_CHALLENGE, [this, status] {
        machine.handleTrigger(PvpMachine::TRIGGER_PREPARE_QUIZ, Value(status ? status->getQuiz() : nullptr));
    });
    _cancel = _screen->addEventListener(EVENT_CANCEL_CHALLENGE,
                                        [this] { machine.handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED); });
}

void PvpStateNewChallengeScreen::onExit(const Value&) {
    // Both listeners capture this, so they are cut before the screen is let go.
    _accept.disconnect();
    _cancel.disconnect();
    _screen = nullptr;
    _life.end();
}

}  // namespace qx
