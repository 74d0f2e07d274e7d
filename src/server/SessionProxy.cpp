/*
 * Keeps the signed-in player's session data in one shared instance and decides when it must be
 * fetched again. Server data comes in through updateUser, setPvpStatusArray and updateUserConfig,
 * which store it and announce the attribute's key; getAttr gives the value for a key. A refresh
 * runs from needSessionRefresh through startRefreshInProgress to stopRefreshInProgress, with the
 * old data marked as outdated meanwhile. A new challenge list is first compared with the entries
 * known by challenge id, so that a turn already played here is not offered again. purge empties
 * the session for the next player.
 */
#include "server/SessionProxy.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "platform/InstanceResets.h"
#include "pvp/PvPStatus.h"
#include "quiz/Quiz.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/User.h"
#include "server/UserConfig.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

const InstanceResets::Registration sessionProxyResetRegistration(InstanceResets::Game, &SessionProxy::resetInstance);

// The static inside the function is built on first use, so it is ready whatever the order in which
// file-level objects are initialised.
std::shared_ptr<SessionProxy>& sessionProxyCurrent() {
    static std::shared_ptr<SessionProxy> proxy;
    return proxy;
}

// A round's time in seconds; 0 when it has none.
double timeOrZero(double t) { return std::isnan(t) ? 0 : t; }

std::string numberText(double d) { return Value(d).toText(); }

}  // namespace

SessionProxy::SessionProxy() : _sessionStarted(std::make_shared<TriggerFuture>()) {
    // Each new analytics session asks for a refresh.
    TrackingService::instance().sessionStarted.add([this](const std::string&) { _refreshNextTime = true; }, _lifetime);
}

SessionProxy::~SessionProxy() = default;

// Replaces the current instance. A reference kept from instance() does not keep the old proxy
// alive, so callers should fetch it anew.
std::shared_ptr<SessionProxy> SessionProxy::create() {
    sessionProxyCurrent() = std::make_shared<SessionProxy>();
    return sessionProxyCurrent();
}

SessionProxy& SessionProxy::instance() {
    if (!sessionProxyCurrent()) create();
    return *sessionProxyCurrent();
}

bool SessionProxy::exists() { return sessionProxyCurrent() != nullptr; }

void SessionProxy::resetInstance() { sessionProxyCurrent().reset(); }

// Reads the fields directly, so asking for the player or the configuration here does not make one.
// An unknown key gives null.
Value SessionProxy::getAttr(const std::string& key) const {
    if (key == onUpdateUser) return Value(_user);
    if (key == onUpdatePvpStatusArray) return _pvpStatusArray;
    if (key == onUpdateFriendsArray) return _friendsArray;
    if (key == onUpdateLastRefreshTimestamp) return Value(_lastRefreshTimestamp);
    if (key == onUpdateDisplayedFriends) return _displayedFriends;
    if (key == onUpdateUserConfig) return Value(_userConfig);
    return Value();
}

std::shared_ptr<User> SessionProxy::getUser() {
    if (_user) return _user;
    _user = User::getStoredUser();
    if (!_user) {
        _user = std::make_shared<User>();
        _user->updateWithProfileSummary(ProfileService::me());
        Logger::warn("Creating user without any data");
    }
    // Comes after _user is set, so a listener that calls getUser gets this player and does not
    // start the creation again.
    triggerUpdate(onUpdateUser);
    return _user;
}

std::optional<std::string> SessionProxy::getUserId() const {
    if (auto me = ProfileService::me(); me && me->id()) return me->id();
    if (_user) return _user->getUserId();
    return std::nullopt;
}

// Updates the player in place, making one if needed, so holders of the pointer see the new data.
// The session-started future is completed before userDataUpdated is dispatched, so its listeners
// find the session started.
void SessionProxy::updateUser(const Value& data) {
    if (!_user) _user = std::make_shared<User>();
    _user->updateWithObject(data);
    if (data.has("vip")) {
        // The own profile's VIP state follows the player's.
        Value profile = data;
        // The player object is reused as profile data, so the id is written in explicitly to tie
        // it to the own profile.
        profile.set("userId", _user->getUserId());
        ProfileService::instance().processProfileData(profile);
    }
    triggerUpdate(onUpdateUser);
    _sessionStarted->complete(Value(_user));
    // Fresh data has just arrived, so a refresh asked for earlier is no longer needed.
    _refreshNextTime = false;
    userDataUpdated.dispatch();
}

void SessionProxy::setUser(std::shared_ptr<User> value) {
    _user = std::move(value);
    if (_user)
        _sessionStarted->complete(Value(_user));
    else
        _sessionStarted->fail(Value("no user"));
    triggerUpdate(onUpdateUser);
}

FuturePtr SessionProxy::isSessionStarted() const { return Vono::initialize()->join(_sessionStarted); }

Value SessionProxy::getPvpStatusArray() {
    // The empty list is stored without an announcement, as nothing has changed for listeners.
    if (!_pvpStatusArray.isList()) _pvpStatusArray = Value::list();
    return _pvpStatusArray;
}

// Installing the same list again skips the comparison but still announces it and leaves
// outdated-data mode. Entries are shared with the list, so a quiz swapped below shows up in the
// stored list too.
void SessionProxy::setPvpStatusArray(const Value& value) {
    if (!value.sameAs(_pvpStatusArray)) {
        if (const Value::List* entries = value.asList()) {
            for (const Value& item : *entries) {
                auto entry = item.as<PvPStatus>();
                if (!entry) continue;
                auto last = _lastPvpById.find(entry->getPvpId());
                // There is something to compare just when a different object with the same
                // challenge id was known and both have a quiz.
                if (last != _lastPvpById.end() && last->second && last->second != entry && last->second->getQuiz() &&
                    entry->getQuiz()) {
                    const std::shared_ptr<PvPStatus>& old = last->second;
                    const double oldTime = timeOrZero(old->getQuiz()->getLastNotification());
                    const double newTime = timeOrZero(entry->getQuiz()->getLastNotification());
                    const double delta = oldTime - newTime;
                    const std::string details = numberText(delta) + ", " + entry->getOpponentId() + ", " + entry->getOpponentName();
                    const bool oldUserTurn = old->getIsUserTurn();
                    const bool newUserTurn = entry->getIsUserTurn();
                    if (!oldUserTurn && newUserTurn) {
                        // The server still shows a turn this device has already played.
                        const bool sameRound =
                            newTime == 0 && old->getQuiz()->getCreationTime() == entry->getQuiz()->getCreationTime();
                        // A positive delta means this device's round is the newer one. With times
                        // 500 here and 450 from the server, delta is 50 and the device's quiz is
                        // kept; with 450 and 500 it is -50 and the server's turn stands. When the
                        // server's round has no time, equal creation times decide that it is the
                        // same round.
                        if ((newTime > 0 && delta > 0) || sameRound) {
                            // Replaces just the quiz; the rest of the entry stays as the server
                            // sent it.
                            entry->setQuiz(old->getQuiz());
                            Logger::warn("RAM override server ==> theirTurn: delta = " + details);
                        } else if (newTime == 0) {
                            Logger::warn("server override RAM ==> rounds differ",
                                         "server: " + Json::stringify(entry->getQuiz()->toObject()) +
                                             ", device: " + Json::stringify(old->getQuiz()->toObject()));
                        }
                    } else if (oldUserTurn && !newUserTurn) {
                        // In this direction the server's state is accepted and the change is
                        // merely logged.
                        Logger::warn("server override RAM ==> their turn : delta = " + details);
                    }
                }
                // Recorded after the swap, so the next list is compared with the round that was
                // kept. Challenges that drop out of the list stay in the map.
                _lastPvpById.insert_or_assign(entry->getPvpId(), entry);
            }
        }
        _pvpStatusArray = value;
    }
    triggerUpdate(onUpdatePvpStatusArray);
    _outdatedData = false;
}

void SessionProxy::setFriendsArray(const Value& value) {
    _friendsArray = value;
    triggerUpdate(onUpdateFriendsArray);
}

void SessionProxy::setDisplayedFriends(const Value& value) {
    _displayedFriends = value;
    triggerUpdate(onUpdateDisplayedFriends);
}

const std::shared_ptr<UserConfig>& SessionProxy::getUserConfig() {
    if (!_userConfig) _userConfig = std::make_shared<UserConfig>();
    return _userConfig;
}

void SessionProxy::setUserConfig(std::shared_ptr<UserConfig> value) {
    // Compares pointers, not contents; changes made inside the same configuration are announced by
    // updateUserConfig.
    if (value == _userConfig) return;
    _userConfig = std::move(value);
    triggerUpdate(onUpdateUserConfig);
}

void SessionProxy::updateUserConfig(const Value& data) {
    if (data.isNull()) return;
    getUserConfig()->ingest(data);
    triggerUpdate(onUpdateUserConfig);
}

std::string SessionProxy::getPicUrl(const std::string& userId) {
    if (auto it = _picUrls.find(userId); it != _picUrls.end()) return it->second;
    std::optional<std::string> url;
    if (getUserId() == userId) {
        if (auto me = ProfileService::me(); me && me->pictureUrl() && !me->pictureUrl()->empty()) url = me->pictureUrl();
    } else if (auto cached = ProfileService::instance().getCachedProfile(userId);
               cached && cached->pictureUrl() && !cached->pictureUrl()->empty()) {
        url = cached->pictureUrl();
    }
    if (!url) url = ServerCallManager::getUrlForPath("api/v3/profile/" + userId + "/picture");
    // The fallback path is recorded as well, so for "42" later calls keep returning
    // api/v3/profile/42/picture even once a profile is cached, until addPicUrl replaces it or
    // purge clears it.
    _picUrls.insert_or_assign(userId, *url);
    return *url;
}

void SessionProxy::addPicUrl(const std::string& userId, const std::string& picUrl) {
    if (userId.empty() || picUrl.empty()) return;
    _picUrls.insert_or_assign(userId, picUrl);
}

// The tests run from the strongest reason to the weakest. A running refresh refuses before the
// mark is read, so the mark survives for the next check.
bool SessionProxy::needSessionRefresh() {
    if (_refreshInProgress) return false;
    if (_refreshNextTime) {
        _refreshNextTime = false;
        return true;
    }
    const double now = static_cast<double>(TimeUtil::getCurrentTimestampInSeconds());
    if (dailyBonusTimestamp > 0 && dailyBonusTimestamp < now) return true;
    // At now 1000, a last refresh at 399 is 601 seconds old and due; one at 400 is exactly 600 and
    // falls through to the challenges. A cleared time of 0 is due on any real clock.
    if (now - _lastRefreshTimestamp > REFRESH_AGE_SECONDS) return true;
    if (const Value::List* entries = _pvpStatusArray.asList()) {
        // While the data is recent, one challenge waiting for the player is enough to hold the
        // refresh back.
        for (const Value& item : *entries)
            if (auto entry = item.as<PvPStatus>(); entry && entry->getIsUserTurn()) return false;
    }
    // No challenge waits for the player.
    return true;
}

void SessionProxy::setLastRefreshTimestamp(double value) {
    _lastRefreshTimestamp = value;
    triggerUpdate(onUpdateLastRefreshTimestamp);
}

void SessionProxy::useOutdatedData() {
    _outdatedData = true;
    useDataFromDisk.dispatch(true);
}

void SessionProxy::stopUsingOutdatedData() {
    _outdatedData = false;
    useDataFromDisk.dispatch(false);
    // Set directly, without announcing the key. Zero makes getUpdateOfAuthenticatedUser ask for
    // everything.
    _lastRefreshTimestamp = 0;
}

void SessionProxy::startRefreshInProgress() {
    // A future already handed to waiters is kept, so they are completed when this refresh ends.
    if (!_refreshComplete) _refreshComplete = std::make_shared<TriggerFuture>();
    _refreshInProgress = true;
    useOutdatedData();
}

void SessionProxy::stopRefreshInProgress() {
    // Moving the future out empties the member first, so a second stop finds nothing to complete
    // and the next start makes a new one.
    if (auto done = std::move(_refreshComplete)) done->complete();
    _refreshInProgress = false;
}

FuturePtr SessionProxy::waitForRefreshToComplete() const {
    if (_refreshComplete) return _refreshComplete;
    return Future::completed();
}

// Leaves a running refresh alone: its flag and future are settled by stopRefreshInProgress.
void SessionProxy::purge() {
    AbstractProxy::purge();
    setUser(nullptr);
    setPvpStatusArray(Value());
    setFriendsArray(Value());
    setDisplayedFriends(Value());
    setUserConfig(nullptr);
    dailyBonusTimestamp = 0;
    _lastRefreshTimestamp = 0;
    _refreshNextTime = false;
    _picUrls.clear();
    _outdatedData = false;
    // Must follow setUser(nullptr), which fails the old future and so releases those waiting on
    // it. Made earlier, the new one would be failed before the next session began.
    _sessionStarted = std::make_shared<TriggerFuture>();
}

}  // namespace qx
