// The session controller's other players: the previous opponents, the profiles of the challenge
// list and the friends.

#include "server/SessionController.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "core/log/Logger.h"
#include "core/util/Translations.h"
#include "opponents/FacebookFriend.h"
#include "platform/Loop.h"
#include "pvp/PvPStatus.h"
#include "server/IFacebookUserService.h"
#include "server/IGameHost.h"
#include "server/IPreviousOpponentsScreen.h"
#include "server/IPvPController.h"
#include "server/ISuggestedOpponentService.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"

namespace qx {

// The screen is remembered before the page is requested, so the reply finds it as its target.
// Without a host no screen is opened, yet the page is still requested and added to the challenge
// controller.
void SessionController::showPreviousOpponents() {
    if (IGameHost* host = IGameHost::installed()) _previousOpponentsScreen = host->showPreviousOpponentsScreen();
    loadPreviousOpponents();
}

bool SessionController::loadPreviousOpponents(std::function<void()> timeOutCallback) {
    // Replaced before the check below, so a call that sends no request also drops the callback of
    // an earlier one.
    _previousOpponentsTimeOutCallback = std::move(timeOutCallback);
    IPvPController* pvp = IPvPController::installed();
    // The flag is cleared by onPreviousOpponentsPage once a short page marks the end of the list;
    // from then on this returns false and leaves any running timer alone.
    if (!pvp || !pvp->forceLoadPreviousOpponents()) return false;
    // The position and the generation travel with the request, so the reply can be compared with
    // the state at its arrival. The guard keeps a reply from touching a controller that no longer
    // exists.
    const int listStart = _previousOpponentsRequestIndex;
    ServerCallManager::instance().getPreviousOpponents(
        SessionProxy::instance().getUserId().value_or(""), listStart, PREVIOUS_OPPONENTS_REQUEST_SIZE,
        [this, guard = _lifetime.guard(), listStart, generation = _previousOpponentsGeneration](const Value& page) {
            if (!guard.expired()) onPreviousOpponentsPage(page, listStart, generation);
        },
        [this, guard = _lifetime.guard()](const ServerCallEventPtr&) {
            if (!guard.expired()) onPreviousOpponentsFailed();
        });
    // One timer serves all requests: a new request restarts the full 20 seconds instead of leaving
    // the earlier countdown running beside it.
    _previousOpponentsTimer.cancel();
    _previousOpponentsTimer =
        Loop::current().setTimeout(PREVIOUS_OPPONENTS_TIMEOUT_MS, [this] { onPreviousOpponentsTimeOut(); });
    return true;
}

// The handlers for an arrived or failed page don't cancel the timer, so a caller that has its page
// uses this to keep the time-out popup from following.
void SessionController::stopPreviousOpponentsTimer() { _previousOpponentsTimer.cancel(); }

void SessionController::registerPreviousOpponentsScreen(const std::weak_ptr<IPreviousOpponentsScreen>& screen) {
    _previousOpponentsScreen = screen;
}

// Comparing addresses matters when a new screen registers before the old one is destroyed: the old
// one's farewell must not cut the new one off from its pages.
void SessionController::unregisterPreviousOpponentsScreen(const IPreviousOpponentsScreen* screen) {
    if (_previousOpponentsScreen.lock().get() == screen) _previousOpponentsScreen.reset();
}

// Two requests from 0 show the position check: the first full reply moves the index to 20, so the
// second, still carrying 0, is dropped. The generation covers what the position can't: after a
// reset the index is 0 again, and a request sent from 0 before the reset would otherwise match.
void SessionController::onPreviousOpponentsPage(const Value& page, int listStart, unsigned generation) {
    // A late reply to a page already appended (or asked again) would repeat or skip entries.
    if (generation != _previousOpponentsGeneration || listStart != _previousOpponentsRequestIndex) {
        Logger::info("SessionController.onPreviousOpponentsPage", "dropped the late page from " + std::to_string(listStart));
        return;
    }
    // A reply that isn't a list counts as an empty page, and so ends the paging like any short
    // page.
    const Value pvps = page.isList() ? page : Value::list();
    IPvPController* pvp = IPvPController::installed();
    if (pvp) pvp->addPreviousPvps(pvps);
    // Only a full page suggests that more follow. With 27 opponents, the page from 0 brings 20 and
    // moves the index to 20; the next brings 7, which sets the index back to 0 and stops further
    // loading. With exactly 40, a third, empty page is needed to find the end.
    if (pvps.size() == static_cast<std::size_t>(PREVIOUS_OPPONENTS_REQUEST_SIZE)) {
        _previousOpponentsRequestIndex += PREVIOUS_OPPONENTS_REQUEST_SIZE;
    } else {
        _previousOpponentsRequestIndex = 0;
        if (pvp) pvp->setForceLoadPreviousOpponents(false);
    }
    // Notified last, so the screen reads a challenge controller that already holds the new
    // entries.
    if (std::shared_ptr<IPreviousOpponentsScreen> screen = _previousOpponentsScreen.lock()) screen->updatePreviousOpponents();
}

void SessionController::onPreviousOpponentsFailed() {
    const std::string text = Translations::getText("PREVIOUS_OPPONENTS_ERROR_POPUP_BODY");
    IGameHost* host = IGameHost::installed();
    if (!host) return;
    IPvPController* pvp = IPvPController::installed();
    // The screen is left only when there is nothing to show on it; if earlier pages were loaded,
    // they stay and just the popup appears.
    if (!pvp || pvp->previousPVPStatuses().empty()) host->showPreviousScreen();
    host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"), text, {});
}

void SessionController::onPreviousOpponentsTimeOut() {
    _previousOpponentsTimer.cancel();
    if (IGameHost* host = IGameHost::installed())
        host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"),
                             Translations::getText("PREVIOUS_OPPONENTS_TIMEOUT_POPUP_BODY"), {});
    if (_previousOpponentsTimeOutCallback) {
        // The callback runs from a copy because it may call loadPreviousOpponents again, which
        // assigns the member and would destroy the function while it is running.
        std::function<void()> callback = _previousOpponentsTimeOutCallback;
        callback();
    }
}

// --- Profiles of the challenge list

void SessionController::refreshUserInfo(const std::vector<std::string>& userIds, std::function<void()> callback,
                                        std::function<void(const Value&)> errorCallback) {
    // Three filters apply to the ids without a cached profile: empty ones, ones in a running
    // request and repeats within this call. For example, "a", "", "b", "a" with "b" already under
    // way leaves just "a".
    std::vector<std::string> ids;
    for (std::string& id : ProfileService::instance().getMissingUserDataIds(userIds)) {
        if (id.empty()) continue;
        if (std::find(_refreshingUserIds.begin(), _refreshingUserIds.end(), id) != _refreshingUserIds.end()) continue;
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(std::move(id));
    }
    // The callback runs before this method returns here, so callers must not count on it coming
    // later. Ids another request is still fetching also end up here, and their profiles may not be
    // cached yet.
    if (ids.empty() || !ProfileService::me()) {
        if (callback) callback();
        return;
    }
    // Marked before the request starts, so a call made while it runs skips these ids.
    _refreshingUserIds.insert(_refreshingUserIds.end(), ids.begin(), ids.end());
    FuturePtr fetch = ProfileService::instance().getProfiles(ids);
    fetch->onSuccess([this, guard = _lifetime.guard(), ids, callback](const Value&) {
        if (guard.expired()) return;
        // Every id asked for is done, also one the reply left out, so a later call may ask again.
        for (const std::string& id : ids)
            if (auto it = std::find(_refreshingUserIds.begin(), _refreshingUserIds.end(), id); it != _refreshingUserIds.end())
                _refreshingUserIds.erase(it);
        // The whole challenge list is walked, not just the challenges of the fetched ids, so each
        // one whose opponent is in the cache gets the cached profile. The others keep what they
        // have.
        if (const Value::List* pvps = SessionProxy::instance().getPvpStatusArray().asList()) {
            for (const Value& item : *pvps) {
                std::shared_ptr<PvPStatus> status = item.as<PvPStatus>();
                if (!status || status->getOpponentId().empty()) continue;
                if (ProfileSummaryPtr profile = ProfileService::instance().getCachedProfile(status->getOpponentId()))
                    status->setProfile(profile);
            }
        }
        if (callback) callback();
    });
    fetch->onError([this, guard = _lifetime.guard(), callback, errorCallback](const Value& error) {
        if (guard.expired()) return;
        _refreshingUserIds.clear();
        // Without an error callback the plain one runs, so a caller that passed only that still
        // continues after a failure.
        if (errorCallback)
            errorCallback(error);
        else if (callback)
            callback();
    });
}

FuturePtr SessionController::refreshUserInfoWithFuture(const std::vector<std::string>& userIds, int timesToRetry) {
    auto result = std::make_shared<TriggerFuture>();
    refreshUserInfoAttempt(userIds, result, timesToRetry);
    return result;
}

// Each failure starts another attempt with one retry less, and the shared result is settled by the
// last one. With timesToRetry 2 the attempts run with 2, 1 and 0, so up to three requests go out
// before the future fails.
void SessionController::refreshUserInfoAttempt(const std::vector<std::string>& userIds, const TriggerFuturePtr& result,
                                               int timesToRetry) {
    refreshUserInfo(
        userIds, [result] { result->complete(); },
        [this, userIds, result, timesToRetry](const Value& error) {
            if (timesToRetry < 1) {
                Logger::deprecatedError("refreshVonoInfo failed: " + ServerError::textOf(error));
                result->fail(error);
                return;
            }
            Logger::debug("refreshVonoInfo failed, retrying", ServerError::textOf(error));
            refreshUserInfoAttempt(userIds, result, timesToRetry - 1);
        });
}

// --- Friends

IFacebookUserService* SessionController::facebookUserService() {
    IFacebookUserService* service = IFacebookUserService::installed();
    // Subscribes again only when the installed service has changed or the connection is gone, so
    // repeated calls keep the one subscription. The friends methods below get the service through
    // here, which is what sets the subscription up.
    if (service && (service != _followedFriendsService || !_friendsListRefreshed.connected())) {
        _followedFriendsService = service;
        // The suggestion service is looked up at each signal rather than captured, so it may be
        // installed after this subscription or replaced later.
        _friendsListRefreshed = service->friendsListRefreshed().add([] {
            if (ISuggestedOpponentService* suggestions = ISuggestedOpponentService::installed()) suggestions->refresh();
        });
    }
    return service;
}

void SessionController::showFriendList() {
    IFacebookUserService* friends = facebookUserService();
    IGameHost* host = IGameHost::installed();
    if (!friends || !host || !friends->isFacebookUser()) return;
    host->showFriendListScreen();
    host->showLoadingScreen();
    // The host is looked up again when the fetch ends, because the one that showed the loading
    // screen may no longer be installed.
    friends->fetchFacebookFriendsDataIfNeeeded({}, {})->onResult([] {
        if (IGameHost* current = IGameHost::installed()) current->removeLoadingScreen();
    });
}

FuturePtr SessionController::fetchFacebookFriendsData(std::function<void(const Value&)> callback, std::function<void()> closeCallback) {
    IFacebookUserService* friends = facebookUserService();
    if (!friends) return Future::failed(Value("no friends service"));
    return friends->fetchFacebookFriendsDataIfNeeeded(std::move(callback), std::move(closeCallback));
}

// Without a friends service this completes with null, the same answer as for a friend not found,
// whereas fetchFacebookFriendsData and fetchFacebookUserInfo fail.
FuturePtr SessionController::getInvitableFacebookFriend(const std::string& facebookFullName) {
    IFacebookUserService* friends = facebookUserService();
    if (!friends) return Future::completed(Value());
    return friends->getInvitableFacebookFriend(facebookFullName);
}

std::shared_ptr<FacebookFriend> SessionController::checkNewPvpIsAnAlreadyPlayingFriend(const PvPStatus& pvpStatus) const {
    const std::string& facebookId = pvpStatus.getOpponentFacebookId();
    // Leaving early keeps an opponent without an id from matching a friend whose id is empty too.
    if (facebookId.empty()) return nullptr;
    if (const Value::List* friends = SessionProxy::instance().getFriendsArray().asList())
        for (const Value& item : *friends)
            if (std::shared_ptr<FacebookFriend> candidate = item.as<FacebookFriend>(); candidate && candidate->getFacebookId() == facebookId)
                return candidate;
    return nullptr;
}

ISuggestedOpponentService* SessionController::getSuggestedOpponentService() const { return ISuggestedOpponentService::installed(); }

FuturePtr SessionController::fetchFacebookUserInfo() {
    IFacebookUserService* friends = facebookUserService();
    if (!friends) return Future::failed(Value("GENERIC_ERROR"));
    return friends->fetchCurrentUserInfo();
}

}  // namespace qx
