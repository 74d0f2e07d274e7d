#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/AbstractProxy.h"

namespace qx {

class PvPStatus;
class User;
class UserConfig;

// The session's data: the signed-in player (`User`), the challenge list (`PvPStatus` entries),
// the social friends, the player's configuration, picture addresses by player id, and the
// state that decides when the player's data must be fetched again. Listeners register per
// attribute key (the constants below).
class SessionProxy : public AbstractProxy {
public:
    // Listener keys: the attribute each update hands its listeners.
    static constexpr const char* onUpdateUser = "_user";
    static constexpr const char* onUpdatePvpStatusArray = "_pvpStatusArray";
    static constexpr const char* onUpdateFriendsArray = "_friendsArray";
    static constexpr const char* onUpdateLastRefreshTimestamp = "_lastRefreshTimestamp";
    static constexpr const char* onUpdateDisplayedFriends = "_displayedFriends";
    static constexpr const char* onUpdateUserConfig = "_userConfig";

    // A refresh is due once the last one is older than this, in seconds.
    static constexpr double REFRESH_AGE_SECONDS = 600;

    // Every new proxy becomes the instance.
    SessionProxy();
    ~SessionProxy() override;

    // A new proxy, made the instance (the app entry's early one, then the game object's).
    static std::shared_ptr<SessionProxy> create();
    // The proxy made last; one is made when there is none.
    static SessionProxy& instance();
    // Whether a proxy exists.
    static bool exists();
    // Drops the instance (tests).
    static void resetInstance();

    // The player: the stored one, else an empty one filled from the own profile (with the
    // warning "Creating user without any data"); made on first use and announced.
    std::shared_ptr<User> getUser();
    // The player when one was made; never makes one.
    const std::shared_ptr<User>& currentUser() const { return _user; }
    // The own profile's id, else the player's id when a player was made; none otherwise.
    std::optional<std::string> getUserId() const;
    // Applies a player object from the server, announces it and marks the session started.
    void updateUser(const Value& data);
    // Replaces the player; null fails the session-started future, a player completes it.
    void setUser(std::shared_ptr<User> value);
    // Succeeds when the SDK's initialisation and the session start both succeeded.
    FuturePtr isSessionStarted() const;
    // Completed when player data has arrived; pending again after purge.
    const TriggerFuturePtr& sessionStartedFuture() const { return _sessionStarted; }

    // The challenge list (a list of PvPStatus); never null.
    Value getPvpStatusArray();
    // Installs a challenge list, reconciled with the rounds this device already knows.
    void setPvpStatusArray(const Value& value);
    // Announces the challenge list again.
    void pingPvpRefresh() { triggerUpdate(onUpdatePvpStatusArray); }

    // The social friends (a list of FacebookFriend); null until set.
    const Value& getFriendsArray() const { return _friendsArray; }
    void setFriendsArray(const Value& value);
    const Value& getDisplayedFriends() const { return _displayedFriends; }
    void setDisplayedFriends(const Value& value);

    // The player's configuration, made when missing.
    const std::shared_ptr<UserConfig>& getUserConfig();
    // Replaces it when different, and announces it.
    void setUserConfig(std::shared_ptr<UserConfig> value);
    // Feeds a config object to the configuration; null is ignored.
    void updateUserConfig(const Value& data);

    // A player's picture address: recorded, the own or cached profile's, else the server's
    // picture path; kept for the rest of the session.
    std::string getPicUrl(const std::string& userId);
    // Records a picture address; both must be given.
    void addPicUrl(const std::string& userId, const std::string& picUrl);

    void setRefreshEnabled(bool value) { _refreshEnabled = value; }
    bool getRefreshEnabled() const { return _refreshEnabled; }
    // Whether a refresh is due now. Reading it uses up the refresh-next-time mark.
    bool needSessionRefresh();
    // Asks for a refresh at the next check.
    void shouldRefreshNextTime() { _refreshNextTime = true; }
    // Whether the session is marked for a refresh (shouldRefreshNextTime), the mark kept.
    bool isMarkedForRefresh() const { return _refreshNextTime; }

    double lastRefreshTimestamp() const { return _lastRefreshTimestamp; }
    void setLastRefreshTimestamp(double value);

    void useOutdatedData();
    bool isUsingOutdatedData() const { return _outdatedData; }
    // Leaves outdated-data mode and forgets the last refresh, so the next one is full and due.
    void stopUsingOutdatedData();
    void startRefreshInProgress();
    void stopRefreshInProgress();
    bool isRefreshInProgress() const { return _refreshInProgress; }
    // Completes when the running refresh ends; completed already when none runs.
    FuturePtr waitForRefreshToComplete() const;

    // Logout: drops the listeners, then the player, challenges, friends and configuration (the
    // nulls kept for the next session's first claimers), the times, the mark, the pictures and
    // outdated-data mode, and starts a new pending session-started future.
    void purge() override;

    // The next daily-bonus time, server seconds; 0 when unknown.
    double dailyBonusTimestamp = 0;

    // After each updateUser.
    Signal<> userDataUpdated;
    // With true when outdated data is used, false when that stops.
    Signal<bool> useDataFromDisk;

protected:
    Value getAttr(const std::string& key) const override;

private:
    std::shared_ptr<User> _user;
    Value _pvpStatusArray;
    Value _friendsArray;
    Value _displayedFriends;
    std::shared_ptr<UserConfig> _userConfig;
    bool _refreshEnabled = true;
    bool _refreshNextTime = false;
    double _lastRefreshTimestamp = 0;
    bool _outdatedData = false;
    bool _refreshInProgress = false;
    TriggerFuturePtr _refreshComplete;
    // The entry last installed for each challenge id, over the whole run.
    std::map<std::string, std::shared_ptr<PvPStatus>, std::less<>> _lastPvpById;
    std::map<std::string, std::string, std::less<>> _picUrls;
    TriggerFuturePtr _sessionStarted;
    Lifetime _lifetime;
};

}  // namespace qx
