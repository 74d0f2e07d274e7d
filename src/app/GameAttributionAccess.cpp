/*
 * Subscribes once, in the constructor, to the session and to the quiz, party and purchase services
 * installed at that moment, and passes their events on through its own signals. Each handler
 * captures this and is registered under _life, the object's own lifetime member. The remaining
 * methods keep no state and ask the service concerned when they are called.
 */
#include "app/GameAttributionAccess.h"

#include "quiz/Genre.h"
#include "server/IDeepLinkingController.h"
#include "server/IPartyManager.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/IQuizController.h"
#include "server/MobileAuthController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

GameAttributionAccess::GameAttributionAccess() {
    SessionProxy& session = SessionProxy::instance();
    session.userDataUpdated.add([this] {
        const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
        // The id goes out only while the session has a current user; without one, listeners get
        // nullopt whatever id the session could still return.
        _userChanged.dispatch(user ? SessionProxy::instance().getUserId() : std::nullopt);
    }, _life);
    if (IQuizController* quiz = IQuizController::installed())
        quiz->gameStateChanged().add([this](StateMachine* machine, State* previous, State* next) {
            // The outgoing signal takes the machine by reference, so an event with a null machine
            // is dropped here. The two states stay pointers and are passed on unchecked, null
            // included.
            if (machine) _quizStateChanged.dispatch(*machine, previous, next);
        }, _life);
    // Two things can be missing: the manager and the signal it returns as a pointer. Either one
    // leaves partyStarted() usable but silent.
    if (IPartyManager* parties = IPartyManager::installed())
        if (Signal<>* started = parties->partyStartedSignal()) started->add([this] { _partyStarted.dispatch(); }, _life);
    if (IPlaylistPurchaseManager* purchases = IPlaylistPurchaseManager::installed())
        if (auto* bought = purchases->playlistPurchasedSignal())
            bought->add([this](const std::shared_ptr<Genre>& genre) {
                if (genre) _playlistPurchased.dispatch(genre->getId(), genre->getPrice());
            }, _life);
}

FuturePtr GameAttributionAccess::deviceInitComplete() { return MobileAuthController::deviceInitComplete(); }

void GameAttributionAccess::setDeepLinkPath(const std::string& path) {
    if (IDeepLinkingController* links = IDeepLinkingController::installed()) links->setPath(path);
}

std::optional<double> GameAttributionAccess::getMyInstallDate() {
    const MyProfileSummaryPtr me = ProfileService::me();
    // An install date of 0 or less counts as unknown and gives nullopt, as does a missing profile.
    return me && me->installDate() > 0 ? std::optional<double>(me->installDate()) : std::nullopt;
}

}  // namespace qx
