#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "server/AbstractController.h"

namespace qx {

// The only writer of the player's server flags. A change applies to the player's flags at once
// and is queued; a repeating timer sends the queue to the server, one request at a time,
// deletions before values. Every flag reply carries the server's whole flag set, which replaces
// the player's. Reached as instance().
class UserFlagsController : public AbstractController {
    struct Lock {};

public:
    static constexpr TimeMs MIN_INTERVAL_BETWEEN_REQUESTS_MS = 5000;

    // Flag keys.
    static constexpr const char* INVITED_FACEBOOK_FRIENDS_FOR_PLAYLIST = "InvitedFacebookFriendsNameForPlaylist";
    static constexpr const char* INVITE_FRIENDS_OFFER = "inviteFriendsOffer";
    static constexpr const char* PARTY_BUTTON_HIT = "PartyButtonHit";
    static constexpr const char* CATEGORY_PREFERENCES = "categoryPreferences";
    static constexpr const char* NEW_USER_TICKETS_COLLECTED = "newUserTicketsCollected";
    static constexpr const char* PARTY_TYPES_TO_DISPLAY = "partyTypesToDisplay";
    static constexpr const char* SEEN_PARTY_SUBGENRES = "seenPartySubgenres";
    static constexpr const char* SEEN_LEAGUE_POPUP = "seenLeaguePopup";
    static constexpr const char* VIDEO_AD_BUTTON_HIT = "videoAdButtonHit";
    static constexpr const char* BOOST_TUTORIAL_SEEN = "boostTutorialSeen";
    static constexpr const char* NUM_PARTY_QUIZZES_PLAYED = "numPartyQuizzesPlayed";
    static constexpr const char* BAD_ANDROID_SOUND_DEVICES = "badAndroidSoundDevices";
    static constexpr const char* SEEN_PARTY_NOTIF_POPUP = "seenPartyNotifPopup";
    static constexpr const char* NUM_SHUFFLES = "numShuffles";
    static constexpr const char* NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS = "numTimesClickedGetMorePlaylists";
    static constexpr const char* SHOULD_SHOW_WEEKLY_VIP_UPSELL = "shouldShowWeeklyVipUpsell";
    static constexpr const char* DAILY_BONUS_VIP_DAY_AWARDED_TIME = "dailyBonusVipDayAwardedTime";
    static constexpr const char* GAMES_WITH_NO_VIP_INTERSTITIAL = "gamesWithNoVIPInterstitial";
    static constexpr const char* SHOULD_SHOW_VIP_VS_LIMITED_PARTIES = "shouldShowVIPVsLimitedPlaylists";
    static constexpr const char* NUM_GET_MORE_PLAYLISTS_CLICKS = "numGetMorePlaylistsClick";
    static constexpr const char* NUM_INTERESTITIAL_TIMES_DISPLAYED = "numInterestitialTimesDisplayed";
    static constexpr const char* TIMESTAMP_INTERESTITIAL_DISPLAYED = "timestampInterestitialDisplayed";
    static constexpr const char* TIMESTAMP_VIP_MINUTES_EXPIRATION = "timestampVipMinutesExpiration";
    static constexpr const char* DID_SEE_PRESAGE_EULA = "didSeeOguryPresageEULA";
    static constexpr const char* QUIZ_PRELOADING_ENABLED = "quizPreloadingEnabled";
    static constexpr const char* SEEN_CHAT_NOTIFICATIONS_POPUP = "seenChatNotificationsPopUp";

    // Only instance() makes one; its timer starts at once.
    explicit UserFlagsController(Lock);
    UserFlagsController(const UserFlagsController&) = delete;
    UserFlagsController& operator=(const UserFlagsController&) = delete;

    // The controller, created on first use.
    static UserFlagsController& instance();
    // Drops the controller and its timer (tests).
    static void resetInstance();

    // Sets the flag on the player at once and queues it (a marker flag has a null value). With
    // saveNow the queue is sent now and the timer starts its period again.
    void setFlag(const std::string& flag, Value value = {}, bool saveNow = false);
    // Removes the flag from the player at once and queues its deletion.
    void deleteFlag(const std::string& flagName);
    // Once the own profile is known, fetches the whole flag set onto the player. Fails without
    // a user id, with the warning's text.
    FuturePtr getFlags();
    // Stop and restart the request timer (the app in the background on Android).
    void pause();
    void resume();
    // Forgets every queued and in-flight change (logout); a reply under way changes no flags.
    void purge();

    // Whether a request is under way.
    bool isRequestInProgress() const { return _inProgress; }

private:
    // A queued change: a value, or a deletion not yet sent or under way.
    struct Change {
        enum class Kind { Value, QueuedDeletion, PendingDeletion };
        Kind kind = Kind::Value;
        Value value;
        bool isDeletion() const { return kind != Kind::Value; }
    };
    using Queue = std::vector<std::pair<std::string, Change>>;

    void startTimer();
    void onTimer();
    Change* queued(const std::string& flag);
    void enqueue(const std::string& flag, Change change);
    void onDeleteReply(const std::string& reply, const std::string& userId);
    void onSetReply(const std::string& reply, const std::string& userId);
    void onSetError(const Value& inFlight);
    // Takes a flag reply onto the player signed in as userId; settles future when given.
    void processReply(const std::string& reply, const std::string& userId, const TriggerFuturePtr& future);

    Queue _queue;
    std::optional<Value> _inFlight;
    bool _inProgress = false;
    Timer _timer;
    Lifetime _lifetime;
};

}  // namespace qx
