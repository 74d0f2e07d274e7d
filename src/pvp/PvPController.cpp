/*
 * Finds challenges, enforces the limit on running ones and starts a challenge from a profile. The
 * lookups scan the session's current list through findInSession, and getPvpStatus also consults
 * the previous statuses. Limit checks and profile challenges branch on the host's VIP flag, then
 * hand over to the screen manager, the interstitials or the quiz controller. Those collaborators
 * are looked up at each use and may be absent, in which case that step is skipped.
 */
#include "pvp/PvPController.h"

#include <memory>

#include "app/GameServiceFactories.h"
#include "app/config/GameConstants.h"
#include "core/log/Logger.h"
#include "pvp/GenreCountUIManager.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/IQuizController.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/PowerUpError.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Holds a plain pointer without ownership; the constructor sets it and the destructor clears it.
PvPController*& current() {
    static PvPController* controller = nullptr;
    return controller;
}

// The game object makes the controller at start-up; it is installed while the game keeps it.
// The owned-playlist count follows the player from then on.
const bool pvPControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("pvpController", [](Game&) {
    // The subscription is made before the controller and does not depend on it, since the counter
    // keeps its own lifetime.
    GenreCountUIManager::listenToUser();
    GameServiceFactories::Made made;
    made.object = std::make_shared<PvPController>();
    return made;
});

// With no host installed, the user counts as not VIP.
bool isCurrentUserVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

// The first entry of the session's list that passes the test.
template <class Test>
PvPStatusPtr findInSession(Test test) {
    // The local copy of the value keeps the list reachable while items points into it. Entries
    // that are not a PvPStatus are passed over.
    const Value list = SessionProxy::instance().getPvpStatusArray();
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto status = item.as<PvPStatus>(); status && test(*status)) return status;
    return nullptr;
}

}  // namespace

PvPController::PvPController() {
    current() = this;
    IPvPController::install(this);
}

PvPController::~PvPController() {
    // Each pointer is cleared only if it still names this object, so destroying an old controller
    // after a new one was made leaves the new one in place.
    if (IPvPController::installed() == this) IPvPController::install(nullptr);
    if (current() == this) current() = nullptr;
}

PvPController* PvPController::instance() { return current(); }

// Gives null when no manager is installed or when it is of another type, so callers must test the
// result.
ScreenManager* PvPController::screens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// --- Lookups

PvPStatusPtr PvPController::getPvpStatus(const std::string& opponentId) const {
    // Looked up first but used second: a previous status with the same opponent wins over the
    // listed one. If previous game 7 is deleted and the list holds game 9, game 9 is returned; if
    // the list holds nothing else, deleted game 7 still is.
    PvPStatusPtr listed = findInSession([&](const PvPStatus& s) { return s.getOpponentId() == opponentId; });
    for (const auto& status : _previousPVPStatuses)
        if (status && status->getOpponentId() == opponentId) {
            // An ended game gives way to the game the list holds with that opponent.
            if (status->hasBeenDeleted() && listed && listed->getPvpId() != status->getPvpId()) return listed;
            return status;
        }
    return listed;
}

PvPStatusPtr PvPController::getPvPStatusFromFacebookId(const std::string& facebookId) const {
    // Without this check an empty id would match the first challenge whose opponent has no
    // Facebook id.
    if (facebookId.empty()) return nullptr;
    return findInSession([&](const PvPStatus& s) { return s.getOpponentFacebookId() == facebookId; });
}

PvPStatusPtr PvPController::getPvpStatusFromFacebookFriend(const FacebookFriendPtr& facebookFriend) const {
    if (!facebookFriend) return nullptr;
    const std::string& facebookId = facebookFriend->getFacebookId();
    const std::string& opponentId = facebookFriend->getOpponentId();
    if (facebookId.empty() && opponentId.empty()) return nullptr;
    if (auto found = findInSession([&](const PvPStatus& s) {
            // Each id is compared only when it is filled in, so two missing ids never count as a
            // match.
            return (!facebookId.empty() && s.getOpponentFacebookId() == facebookId) ||
                   (!opponentId.empty() && s.getOpponentId() == opponentId);
        }))
        return found;
    // Names are not unique, so the name is a last resort for friends who are not playing yet; a
    // playing friend must match by id.
    if (facebookFriend->getIsPlaying()) return nullptr;
    const std::string fullName = facebookFriend->getFullName();
    return findInSession([&](const PvPStatus& s) { return s.getFullOpponentName() == fullName; });
}

PvPStatusPtr PvPController::getPvpStatusFromPvPId(const std::string& pvpId) const {
    return findInSession([&](const PvPStatus& s) { return s.getPvpId() == pvpId; });
}

// --- The limit

bool PvPController::checkCanStartNewChallenge(bool isFB, bool fromProfilScreen) {
    const bool vip = isCurrentUserVip();
    // A VIP challenging with isFB set is never limited. Another VIP at the limit gets the pop-up,
    // and a user who is not VIP gets the interstitial.
    const bool limited = hasMaximumPvp(fromProfilScreen) && !(isFB && vip);
    if (!limited) return true;
    if (vip) {
        if (ScreenManager* manager = screens()) manager->showTooManyChallengesVipPopUp();
        return false;
    }
    if (IInterstitialController* interstitials = IInterstitialController::installed()) {
        FuturePtr choice = interstitials->showVipVsDeleteGamesInterstitial();
        // The choice arrives after this method has returned false, perhaps after the controller is
        // gone. The callbacks therefore capture only a weak pointer to _alive and do nothing once
        // it has expired.
        std::weak_ptr<bool> alive = _alive;
        choice->onSuccess([alive] {
            if (IGameHost* host = IGameHost::installed(); host && !alive.expired()) host->showPreviousScreen();
        });
        choice->onError([alive] {
            if (IGameHost* host = IGameHost::installed(); host && !alive.expired()) host->showMainScreen();
        });
    }
    return false;
}

bool PvPController::hasMaximumPvp(bool fromProfilScreen) const {
    const std::size_t limit = static_cast<std::size_t>(
        fromProfilScreen ? GameConstants::maxDisplayedChallengesFromProfilScreen : PvPStatus::getMaxDisplayedChallenges());
    // Reaching the limit already counts as full: with a limit of 10, nine challenges leave room
    // for one more and ten leave none.
    return SessionProxy::instance().getPvpStatusArray().size() >= limit;
}

void PvPController::showCreateGameScreen() const {
    if (ScreenManager* manager = screens()) manager->showCreateGameScreen();
}

// --- Challenge from a profile

bool PvPController::isProfileAFacebookFriend(const std::string& facebookId) const {
    // An empty id would otherwise match a friend whose own Facebook id is empty, and the challenge
    // would cost no power-up.
    if (facebookId.empty()) return false;
    const Value& friends = SessionProxy::instance().getFriendsArray();
    if (const Value::List* items = friends.asList())
        for (const Value& item : *items)
            if (auto friendOf = item.as<FacebookFriend>(); friendOf && friendOf->getFacebookId() == facebookId) return true;
    return false;
}

bool PvPController::canChallengeWithoutPowerup(const std::string& facebookId) const {
    return isCurrentUserVip() || isProfileAFacebookFriend(facebookId);
}

void PvPController::challengeFromProfile(const std::string& opponentId, const Value& bestPlaylists,
                                         const std::string& facebookId) {
    // VIPs and Facebook friends of the player skip the whole power-up step and go straight to the
    // quiz.
    if (!canChallengeWithoutPowerup(facebookId)) {
        SessionProxy& session = SessionProxy::instance();
        // A result that tests true means the power-up could not be used: the purchase pop-up opens
        // and no challenge starts.
        if (session.getUser()->usePowerUp()) {
            if (ScreenManager* manager = screens()) manager->showBuyPowerUpsPopUp();
            return;
        }
        // The reply is only logged, so the challenge starts below without waiting for it. A
        // missing user id is sent as an empty string.
        ServerCallManager::instance().usePowerUp(
            Value::object({{"userId", session.getUserId().value_or("")}}), [](const ServerCallEventPtr& event) {
                Logger::info("Power up left: " + (event ? event->target.data : std::string()));
            });
    }
    if (IQuizController* quiz = IQuizController::installed()) quiz->playChallengeFromProfile(opponentId, bestPlaylists);
}

}  // namespace qx
