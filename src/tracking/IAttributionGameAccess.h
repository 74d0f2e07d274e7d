#pragma once

#include <optional>
#include <string>

#include "core/async/Future.h"
#include "platform/Signal.h"

namespace qx {

class State;
class StateMachine;

// What install attribution reads of the game above it and the one thing it sets there. Game
// implements it and hands it to LinkCampaignManager::setGameAccess once it is built.
class IAttributionGameAccess {
public:
    virtual ~IAttributionGameAccess() = default;

    // SessionProxy "_user": the session's user was created, updated or replaced; carries its id,
    // none when there is no user.
    virtual Signal<const std::optional<std::string>&>& userChanged() = 0;
    // QuizController.stateChanged(machine, previousState, nextState): a state change of the
    // running game machine (PvpMachine, PracticeModeMachine); states are told apart by name.
    virtual Signal<StateMachine&, State*, State*>& quizStateChanged() = 0;
    // PartyManager.partyStarted: a party round began.
    virtual Signal<>& partyStarted() = 0;
    // PlaylistPurchaseManager.playlistPurchased(genre): the playlist's id and its price in coins
    // (Genre.getPrice).
    virtual Signal<const std::string&, double>& playlistPurchased() = 0;
    // MobileAuthController.deviceInitComplete: completed at the run's first device-init reply;
    // never fails.
    virtual FuturePtr deviceInitComplete() = 0;
    // DeepLinkingController.path = path: the pending deep link.
    virtual void setDeepLinkPath(const std::string& path) = 0;
    // ProfileService.me.installDate in epoch milliseconds (what User.isD7User reads): none while
    // no own profile is held or it has no install date.
    virtual std::optional<double> getMyInstallDate() = 0;
};

}  // namespace qx
