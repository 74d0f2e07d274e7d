#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "server/UserSettings.h"

namespace qx {

class User;
using UserPtr = std::shared_ptr<User>;
class MyProfileSummary;
class PartyBadge;
class DailyBonus;
class Genre;
class PowerUpError;
class UserPlaylistInfo;
class WeeklyResetData;

// The signed-in player's game state as the client keeps it: identity, balances, playlists, the
// server flags, the started rounds, counters and the local settings. Filled key by key from the
// player object of the server's replies and of the stored player file ("myobject72.file"),
// which a burst of changes writes once, 750 ms after its first change.
class User : public Object {
public:
    // The storage key of the stored player.
    static constexpr std::string_view FILE_URI = "myobject72.file";
    // The storage key pattern of the per-player settings file.
    static constexpr std::string_view SETTINGS_URI = "settings-{userId}.file";
    // The delay of the stored player's write after the first change of a burst.
    static constexpr TimeMs STORE_DELAY_MS = 750;
    // Device regions used as they are.
    static const std::vector<std::string>& SUPPORTED_REGIONS();
    // Device regions that map to "en-GB".
    static const std::vector<std::string>& EUROPE_REGIONS();

    User();
    ~User() override;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // The displays listen to these; each carries the new value.
    static Signal<int>& cashChanged();
    static Signal<int>& powerupsChanged();
    static Signal<int>& ticketsChanged();
    static Signal<int>& genreCountChanged();
    static Signal<int>& bestWeeklyScoreChanged();
    // A newer daily bonus was accepted (the local daily-bonus notifications follow it).
    static Signal<>& dailyBonusAccepted();
    // A weekly reset fetched during an update was processed (the arrival events follow it).
    static Signal<>& weeklyResetFetched();

    // --- Creation and identity ---

    // The device region as a content region, computed once per run: a supported region as it
    // is, a European one as "en-GB", anything else "en-US".
    static std::string getUserCurrentRegion();
    // The stored player: null without a stored object holding `login`, `id` and `token` (each
    // set); a player without data when `id`, `login` or `email` is missing; else the object
    // applied without scheduling a store.
    static UserPtr getStoredUser();
    // The first name, a blank, the last name's first letter and ".".
    static std::string getFbName(const std::string& firstName, const std::string& lastName);
    // Takes the summary's id, Facebook id and names; nothing for null.
    void updateWithProfileSummary(const std::shared_ptr<MyProfileSummary>& summary);
    // Applies a player object key by key (an absent key changes nothing; a value that cannot
    // take its field's type is skipped with an error logged; the id and the login take only a
    // non-empty text), then schedules a store when asked.
    // A `genres` list is written back into data in its object form.
    virtual void updateWithObject(const Value& data, bool shouldStoreLocally = true);
    // "tickets:… coins:… powerups:… playlists:…", for log lines.
    std::string getResourceString() const;
    // Completed the first time a `flags` key is applied; never fails.
    FuturePtr flagsLoaded() const { return _flagsLoaded; }

    const std::string& getUserId() const { return text(_id); }
    const std::string& getLogin() const { return text(_login); }
    const std::string& getEmail() const { return text(_email); }
    bool hasValidatedEmail() const { return _validatedEmail; }
    const std::string& getFacebookId() const { return text(_fuid); }
    const std::string& getFirstName() const { return text(_firstName); }
    const std::string& getLastName() const { return text(_lastName); }
    const std::string& getGender() const { return text(_gender); }
    int getAge() const { return _age; }
    // The player's server auth token; empty when unknown. Never logged or shown.
    const std::string& serverToken() const { return text(_token); }
    const std::string& countryCode() const { return text(_countryCode); }
    const std::optional<std::string>& selectedLanguage() const { return _selectedLanguage; }
    // Memory only.
    void setSelectedLanguage(std::optional<std::string> value) { _selectedLanguage = std::move(value); }
    // The account's creation time; not a number while unknown.
    double getCreationTimestamp() const { return _creationTimestamp; }
    int goodAnswersAmount() const { return _goodAnswersAmount; }
    int badAnswersAmount() const { return _badAnswersAmount; }
    int cashSpent() const { return _cashSpent; }
    int centSpent() const { return _centSpent; }
    // The local settings (the same object every time).
    UserSettings& getLocalSettings() { return _userSettings; }
    const UserSettings& getLocalSettings() const { return _userSettings; }

    // --- Playlist records ---

    // The map's record of the id is in the owned list.
    bool isOwningGenreId(const std::string& id) const;
    // The map's record when owned, else null.
    std::shared_ptr<UserPlaylistInfo> getOwnedPlaylistInfo(const std::string& id) const;
    // The map's record; with createIfNotPresent a new record {0, not activated} goes into the
    // map (not into either list) when there is none.
    std::shared_ptr<UserPlaylistInfo> getUserPlaylistInfo(const std::string& id, bool createIfNotPresent = false);
    // The owned records; with includeNotOwned followed by the not-owned ones.
    std::vector<std::shared_ptr<UserPlaylistInfo>> getUserPlaylistInfos(bool includeNotOwned = false) const;
    std::vector<std::string> getUserPlaylistIds() const;
    int getUserPlaylistCount() const { return static_cast<int>(_userPlaylistInfos.size()); }
    // Records in the map, owned or not, with 2000 xp or more.
    int getMasteredPlaylistCount() const;
    // Makes the genre owned: its record moves to the end of the owned list.
    void addGenre(Genre& genre);
    // The map's record of the genre takes its activation.
    void updatePlaylistActivation(const Genre& genre);

    // --- Flags (UserFlagsController sends changes to the server) ---

    // The flags object (a new empty one when there are none).
    Value getFlags() const;
    bool hasFlag(const std::string& name) const;
    // The value; null when absent.
    Value getFlagValue(const std::string& name) const;
    // In memory only.
    void setFlag(const std::string& name, const Value& value);
    void deleteFlag(const std::string& name);
    // Replaces the whole flags object and schedules a store.
    void setFlags(const Value& flags);
    // The flag "shouldShowWeeklyMatchup": true when absent or null, else its value when a
    // Boolean, else false.
    bool getShouldShowWeeklyMatchup() const;

    // --- Stored file ---

    // Schedules a write of the stored player 750 ms later, unless one is pending. A pending
    // write is made at once when the app goes to the background or exits.
    void storeLocally();
    // Whether a write is pending.
    bool isStorePending() const { return _storeLocallyTimer.active(); }
    // At logout: cancels a pending write, deletes the stored player and writes the settings
    // under the per-player key.
    void removeLocally();
    // Applies the per-player settings file of the current id, when there is one.
    void loadLocalSettingsFromFile();
    // The stored player object of the current state.
    Value toStoredObject() const;
    // The per-player settings key of a player id.
    static std::string settingsKey(const std::string& userId);

    // --- Balances ---

    int cash() const { return _cash; }
    void setCash(int value);
    // Also into the party service's cached parties.
    void updateAndCacheCoins(int value);
    int powerups() const { return _powerups; }
    void setPowerups(int value);
    // One power-up fewer; with none a PowerUpError "notEnoughPowerUp" and nothing changes.
    std::shared_ptr<PowerUpError> usePowerUp();
    // Also into the party service's cache and the cached refresh's `user.powerups`.
    void updateAndCachePowerups(int value);
    // The ticket balance; -1 while unknown.
    int tickets() const { return _tickets; }
    // Acts only on a new value: the display, and for a new party player the ticket grant.
    void setTickets(int value);
    // A number, or a ticket record (`balance`, `unlimitedUntil`, the video fields).
    void updateTickets(const Value& value);
    bool hasUnlimitedTicket() const;
    // Seconds of unlimited tickets left; 0 when none.
    double unlimitedTicketTimeLeft() const;
    void setBestWeeklyScore(int value);
    int getBestWeeklyScore() const { return _bestWeeklyScore; }

    // --- Started rounds ---

    // A new list of the answer records saved for the opponent and round; empty when none.
    Value getQuizProgressWith(const std::string& opponentId, const std::string& roundId) const;
    bool hasStartedQuizProgressWith(const std::string& opponentId, const std::string& roundId) const;
    // Keeps the list itself; a positive goldRushStartTime goes into its first record.
    void setQuizProgressWith(const std::string& opponentId, const std::string& roundId, const Value& answers,
                             int goldRushStartTime = 0);
    // Forgets every round saved for the opponent.
    void clearQuizProgressWith(const std::string& opponentId);

    // --- Recent playlists ---

    // Tried, or the playlist of a round of the challenge list still waiting for its first turn.
    bool hasTriedPlaylist(const std::string& playlistId) const;
    void addTriedPlaylist(const std::string& playlistId);
    const std::vector<std::string>& playlistIdsTried() const { return _playlistIdsTried; }
    // The playlist picked last in this run, else the one last played.
    std::string getLastPlayedPlaylistId() const;
    void setLastPlayedPlaylistId(const std::string& playlistId);
    const std::string& getLastSavedPlaylistId() const { return text(_lastSavedPlaylistId); }
    void setLastSavedPlaylistId(const std::string& playlistId);
    const std::string& getLastSeenNewReleaseIds() const { return text(_lastSeenNewReleaseIds); }
    void setLastSeenNewReleaseIds(const std::string& ids);
    // New playlists of the player's config not yet seen in the shop.
    int getNumUnseenPlaylistIds() const;
    // Marks the config's new playlists as seen (and only them).
    void updatePlaylistIdsSeenInShop();

    // --- Counters, marks and other values ---

    int getCountGamesPlayedWithSamePlaylists() const { return _countGamesPlayedWithSamePlaylists; }
    void setCountGamesPlayedWithSamePlaylists(int value);
    void incrementCountGamesPlayedWithSamePlaylists();
    int getGamesSinceValidateEmailPopUp() const { return _gamesSinceValidateEmailPopUp; }
    void setGamesSinceValidateEmailPopUp(int value);
    void incrementGamesSinceValidateEmailPopUp();
    // Counts only while the player is VIP; memory only.
    void incrementGamesPlayedDuringSessionAsVIP();
    int gamesPlayedDuringSessionAsVIP() const { return _gamesPlayedDuringSessionAsVIP; }
    bool getHasSeenThreeStarInterstitial() const { return _hasSeenThreeStarInterstitial; }
    bool getHasSeenFourStarInterstitial() const { return _hasSeenFourStarInterstitial; }
    bool getHasSeenFiveStarInterstitial() const { return _hasSeenFiveStarInterstitial; }
    void setHasSeenThreeStarInterstitial(bool value) { _hasSeenThreeStarInterstitial = value; }
    void setHasSeenFourStarInterstitial(bool value) { _hasSeenFourStarInterstitial = value; }
    void setHasSeenFiveStarInterstitial(bool value) { _hasSeenFiveStarInterstitial = value; }
    int getNumberOfFreePlaylistsAvailable() const { return _numberOfFreePlaylistsAvailable; }
    void setNumberOfFreePlaylistsAvailable(int value) { _numberOfFreePlaylistsAvailable = value; }
    void setThirdPartyId(std::string value) { _thirdPartyId = std::move(value); }
    const std::string& thirdPartyId() const { return text(_thirdPartyId); }
    int masteryBonusTier() const { return _masteryBonusTier; }
    void setMasteryBonusTier(int value) { _masteryBonusTier = value; }
    double askedBirthYear() const { return _askedBirthYear; }
    void setAskedBirthYear(double value) { _askedBirthYear = value; }
    const std::string& askedGender() const { return text(_askedGender); }
    void setAskedGender(std::string value) { _askedGender = std::move(value); }
    // The daily bonus last accepted; null when none.
    const std::shared_ptr<DailyBonus>& getDailyBonus() const { return _dailyBonus; }
    // Drops the bonus (with hasReset, the next one is accepted whatever its time) and asks the
    // daily-bonus controller for it again.
    void clearDailyBonus(bool hasReset = false);
    int goldRushExpiration() const { return _goldRushExpiration; }
    bool goldRushActive() const;
    int lastResetWeekId() const { return _lastResetWeekId; }
    const std::shared_ptr<WeeklyResetData>& weeklyResetData() const { return _weeklyResetData; }
    // Takes a weekly-reset reply (null ends it); with replaceLastResetWeekId also its week id
    // and best weekly score, into the cached refresh too. Nothing is stored.
    void processWeeklyResetData(const Value& reply = Value(), bool replaceLastResetWeekId = false);
    double lastPurchaseTimestamp() const { return _lastPurchaseTimestamp; }
    void setLastPurchaseTimestamp(double value);
    // From the install date to the server time, 0 to 7 whole days.
    bool isD7User() const;

    // --- Party types and badges (a party type is a badge id) ---

    // The party types the player is notified about.
    const std::vector<std::string>& partyTypesToNotify() const { return _partyTypesToNotify; }
    bool shouldNotifyPartyType(const std::string& type) const;
    // Appends a missing type and dispatches partyNotificationsChanged; false when present.
    // Nothing is stored or sent.
    bool addPartyTypeToNotify(const std::string& type);
    // Removes a present type and dispatches partyNotificationsChanged; false when absent.
    // Nothing is stored or sent.
    bool removePartyTypeToNotify(const std::string& type);
    // A copy of the party types shown in the party list. On first use they are the flag
    // "partyTypesToDisplay", else a default saved as that flag: the badges of the player's
    // "categoryPreferences", then the notified types, then "flash".
    std::vector<std::string> partyTypesToDisplay();
    // Appends a missing type to the shown types; false when present.
    bool addPartyTypeToDisplay(const std::string& type);
    // Whether parties of the type are shown: a hidden badge always, else when among the shown
    // types. A sub-genre or rare type met for the first time is added to the shown and seen
    // types (both flags saved), the party preferences are sent and a store is scheduled.
    bool shouldDisplayPartyType(const std::string& type);
    // Once it is known whether party notifications can reach the player: with force or when
    // they can, the notified types take a copy of notify when it differs (by length or a
    // missing type); the shown types take a copy of display when it differs in the same way,
    // saved as their flag. Completes with whether the notified types changed.
    TriggerFuturePtr updatePartyTypesToNotifyAndDisplay(const std::vector<std::string>& notify,
                                                        const std::vector<std::string>& display, bool force = false);
    // Dispatched when the notified party types change.
    Signal<> partyNotificationsChanged;

    // The badge the player shows to others; empty when none.
    const std::string& displayBadgeId() const { return text(_displayBadgeId); }
    // The raw badge records: badge id to `levels`, `timesEarned` and `lastUpdatedTime`.
    const Value& badges() const { return _badges; }
    // Replaces the raw badge records.
    void updateBadges(const Value& badges) { _badges = badges; }
    // The displayed badge (earned once, level 0) when the catalogue knows it, else the party
    // service's latest badge of the player, else null.
    std::shared_ptr<PartyBadge> displayBadge() const;
    // The displayed badge at the highest level held (the largest level with a non-zero count);
    // null without a record or a level above 0.
    std::shared_ptr<PartyBadge> getHighestBadge() const;

private:
    static const std::string& text(const std::optional<std::string>& field);
    void applyGenres(const Value& genres, std::vector<std::shared_ptr<UserPlaylistInfo>>& list);
    void putInMap(const std::shared_ptr<UserPlaylistInfo>& info);
    void writeStoredFile();
    void listenForAppExit();
    void fetchWeeklyReset();
    // The shown and seen party types, built from the flags on first use.
    std::vector<std::string>& shownPartyTypes();
    std::vector<std::string>& seenPartySubgenres();

    std::optional<std::string> _login;
    std::optional<std::string> _email;
    bool _validatedEmail = false;
    std::optional<std::string> _id;
    std::optional<std::string> _lastPlaylistIdPlayed;
    int _cash = 0;
    int _powerups = 0;
    std::optional<std::string> _fuid;
    std::optional<std::string> _firstName;
    std::optional<std::string> _lastName;
    std::optional<std::string> _gender;
    int _age = 0;
    Value _startedQuizzes;
    int _goodAnswersAmount = 0;
    int _badAnswersAmount = 0;
    int _cashSpent = 0;
    int _centSpent = 0;
    std::optional<std::string> _token;
    int _bestWeeklyScore = 0;
    std::optional<std::string> _thirdPartyId;
    int _lastDailyTrackingTimestamp = 0;
    std::optional<std::string> _lastSeenNewReleaseIds;
    double _creationTimestamp = std::nan("");
    bool _hasSeenThreeStarInterstitial = false;
    bool _hasSeenFourStarInterstitial = false;
    bool _hasSeenFiveStarInterstitial = false;
    int _numberOfFreePlaylistsAvailable = 0;
    int _countGamesPlayedWithSamePlaylists = 0;
    int _shopOpenCount = 0;
    int _gamesSinceValidateEmailPopUp = 0;
    std::shared_ptr<DailyBonus> _dailyBonus;
    int _goldRushExpiration = 0;
    double _dailyBonusTimestamp = 0;
    double _lastPurchaseTimestamp = 0;
    std::optional<std::string> _displayBadgeId;
    Value _badges;
    int _tickets = -1;
    std::optional<std::vector<std::string>> _partyTypesToDisplay;
    std::optional<std::vector<std::string>> _seenPartySubgenres;
    int _masteryBonusTier = -1;
    double _unlimitedTicketExpiration = -1;
    std::optional<std::string> _lastSavedPlaylistId;
    std::optional<std::string> _lastPickedPlaylistId;
    std::optional<std::string> _countryCode;
    std::optional<std::string> _selectedLanguage;
    int _lastResetWeekId = 0;
    int _gamesPlayedDuringSessionAsVIP = 0;
    std::shared_ptr<WeeklyResetData> _weeklyResetData;
    double _askedBirthYear = 0;
    std::optional<std::string> _askedGender;
    Timer _storeLocallyTimer;
    std::vector<std::shared_ptr<UserPlaylistInfo>> _userPlaylistInfos;
    std::vector<std::shared_ptr<UserPlaylistInfo>> _notOwnedPlaylistInfos;
    std::map<std::string, std::shared_ptr<UserPlaylistInfo>, std::less<>> _allPlaylistInfoMap;
    std::vector<std::string> _playlistIdsTried;
    Value _flags = Value::object();
    TriggerFuturePtr _flagsLoaded = std::make_shared<TriggerFuture>();
    std::vector<std::string> _partyTypesToNotify;
    Value _newPlaylistIdsSeenInShop = Value::object();
    UserSettings _userSettings{this};
    bool _listensForAppExit = false;
    Lifetime _lifetime;
};

}  // namespace qx
