#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "tracking/IClientLogReceiver.h"
#include "tracking/IServerRequestLogReceiver.h"
#include "tracking/ITracker.h"
#include "tracking/ITrackedParty.h"
#include "tracking/ITrackedPartyBadge.h"
#include "tracking/ITrackerGameAccess.h"
#include "tracking/PageViewTrackingContext.h"
#include "tracking/PromoTypeTracking.h"

namespace qx {

class ClientLog;
class DurationLog;
class ServerRequestLog;

// The app's typed analytics facade: one operation per page, promotion or game event, each
// building one flat record key by key and handing it to the analytics sink under a fixed event
// name. It keeps the ids that tie the events of a game together, notices new analytics
// sessions, forwards client, duration and server-request logs, and passes the player's identity
// to the legacy trackers.
//
// One facade exists at a time: Game owns it and makes a new one at logout. The newest facade is
// the instance; from its construction it receives the client logs and the server-request logs
// to report, and the facade it replaces no longer reacts to anything. The game id, practice
// quiz id and tournament id belong to the class and carry over to the next facade.
class TrackerController : public IClientLogReceiver, public IServerRequestLogReceiver {
public:
    // A facade reading the game through game (none: no player, screens or challenge known).
    explicit TrackerController(std::shared_ptr<ITrackerGameAccess> game = nullptr);
    ~TrackerController() override;
    TrackerController(const TrackerController&) = delete;
    TrackerController& operator=(const TrackerController&) = delete;

    // The newest facade; null before the first one and after it is gone.
    static TrackerController* instance();
    // Succeeded when a facade exists; otherwise one shared future that the next facade's
    // construction completes.
    static FuturePtr created();
    // Forgets the instance and the class-wide ids (tests).
    static void resetInstance();

    // The game as this facade reads it; may be null.
    const std::shared_ptr<ITrackerGameAccess>& gameAccess() const { return _game; }

    // True until the session-start event was sent in the current analytics session.
    bool shouldTrackNewSession() const { return !_hasSentSessionData; }

    // A new random game id.
    void generateGameId();
    // The current game id; none after a reset.
    std::optional<std::string> getGameId() const;
    void resetGameId();
    // The current practice quiz id, made first when there is none.
    std::string getPracticeQuizId();
    void resetPracticeQuizId();
    // Forgets the id of the last party an event described.
    static void clearTournamentId();

    // "pageView": nothing without a name. The user level (with a profile), pageName,
    // pageSource (null when none), the context's gameId and tournamentId (null when none),
    // inboxCount (when 0 or more) and playlistId (when not empty), the device ids and the
    // player's country (with a User); then the page goes on the log context's page stack.
    void pageView(std::optional<std::string_view> pageName, std::optional<std::string_view> pageSource = {},
                  const std::optional<PageViewTrackingContext>& context = {});
    // "pageAction": nothing without a name. The user level (with a profile), pageName,
    // pageItemAction, pageItemRef and pageSource (null when none); without a source, the
    // tracking name of the screen at the top of the navigation history.
    void pageAction(std::optional<std::string_view> pageName, std::string_view pageItemAction,
                    std::optional<std::string_view> pageItemRef = {}, std::optional<std::string_view> pageSource = {});
    // "promoDisplay": the user level (with a profile), the device ids for the consent popups
    // (names beginning "gdpr"), promoType, promoName, promoRef ("" when none), the current
    // screen's pageName, the challenge's quizId while one is active, and tournamentId.
    void promoDisplay(const PromoTypeTracking& promoType, std::string_view promoName,
                      std::optional<std::string_view> promoRef = {});
    // "promoAction": as promoDisplay, with promoInteraction after promoName.
    void promoAction(const PromoTypeTracking& promoType, std::string_view promoName, std::string_view promoInteraction,
                     std::optional<std::string_view> promoRef = {});
    // "pushNotifClicked": the player opened a notification of that category (its type on iOS,
    // its channel on Android) and tracking id.
    void notificationClicked(std::string_view category, std::string_view trackingId);
    // "partyReminderActivated" and "partyReminderDeactivated": badgeId, pageName, tournamentId
    // and the user level.
    void partyReminderActivated(std::string_view badgeId, std::string_view pageName, std::string_view tournamentId = "");
    void partyReminderDeactivated(std::string_view badgeId, std::string_view pageName,
                                  std::string_view tournamentId = "");
    // "experiment" with the record passed.
    void experiments(const Value& data);
    // "economicTransaction" of the tickets granted to a new party player: "new user grant" in
    // the "party list" from "new user", nothing in, the player's ticket balance out as "tickets".
    void newPartyUserTicketGrantedTransaction();

    // "clientLog", "durationLog" and "serverRequest": the log's record, whatever its level.
    void clientLog(const ClientLog& log) override;
    void durationLog(const DurationLog& log);
    void serverRequestLog(const ServerRequestLog& log) override;

    // The legacy trackers: registered in order; init, the user id and the user's age and gender
    // reach each of them.
    void addLegacyTracker(std::shared_ptr<ITracker> tracker);
    void initLegacyTracking();
    void setLegacyUserId(const std::string& userId);
    void setLegacyUserInfo(std::int32_t age, const std::string& gender);

protected:
    // The clock of the game in progress: the whole seconds since it was made, at every stop.
    class GameDurationTrack {
    public:
        GameDurationTrack() : _start(Loop::current().now()) {}
        std::int32_t stop() const { return static_cast<std::int32_t>((Loop::current().now() - _start) / 1000); }

    private:
        TimeMs _start;
    };

    // The shared field sets of the event operations.
    // userStarLevel: the user's total mastery XP (null without a user).
    void addsUserLevelTracking(Value& data, const ITrackedUser* user) const;
    // playlistId, playlistName, userPlaylistStars (the XP), userPlaylistStarsLevel, then the
    // playlist meta set.
    void addsPlaylistTracking(Value& data, std::string_view playlistId, std::string_view playlistName,
                              std::int32_t playlistUserXp) const;
    // playlistMeta and playlistType, only for a non-empty id the catalogue knows.
    void addsPlaylistMetaTracking(Value& data, std::string_view playlistId) const;
    // quizId (with a quiz), gameId (when given and not empty), pvpTrackingId, opponentId,
    // pvpSource, pvpIsNew, pvpGamesWeek, pvpGamesLifetime and influencerBotQXId (for an
    // influencer bot).
    void addsPvpStatusTracking(Value& data, const ITrackedPvPStatus& pvpStatus,
                               const std::optional<std::string>& gameId = {}) const;
    // nbBadge, badgeId and badgeName (with a current badge), and badgeOwned: the JSON text of
    // each badge's times earned by badge id, and "All".
    void addsPartyBadgeTracking(Value& data, const std::vector<std::shared_ptr<const ITrackedPartyBadge>>& badges,
                                const ITrackedPartyBadge* currentBadge) const;
    // tournamentId, tournamentBadgeId, tournamentType, tournamentName, requirements and
    // myBucketId (when known); the party becomes the current tournament.
    void addPartyData(Value& data, const ITrackedParty& party) const;
    // device_idfa and device_idfv, null when unknown.
    void addsDeviceIds(Value& data) const;

    // The session-start event was sent in the current analytics session.
    bool _hasSentSessionData = false;
    // The clock of the game in progress; none until this facade starts one.
    std::optional<GameDurationTrack> _gameDurationTrack;
    // The legacy trackers, in order of registration.
    std::vector<std::shared_ptr<ITracker>> _trackers;

private:
    // Run at construction and at every new analytics session.
    void onNewSessionStarted();
    // Ends this facade's connections: it no longer receives logs or session starts.
    void disconnect();
    void promo(const std::string& eventName, const PromoTypeTracking& promoType, std::string_view promoName,
               const std::optional<std::string_view>& promoInteraction, const std::optional<std::string_view>& promoRef);
    void partyReminder(const std::string& eventName, std::string_view badgeId, std::string_view pageName,
                       std::string_view tournamentId);
    // The user-level set of the signed-in player, when the own profile exists.
    void addsUserLevelTrackingOfMe(Value& data) const;
    static void track(const std::string& eventName, Value data);

    std::shared_ptr<ITrackerGameAccess> _game;
    Lifetime _lifetime;
};

}  // namespace qx
