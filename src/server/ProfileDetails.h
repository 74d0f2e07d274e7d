#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/Signal.h"
#include "quiz/Genre.h"
#include "quiz/Song.h"
#include "server/OpponentDetails.h"
#include "server/ProfileDetailsOnline.h"
#include "server/ProfileSummary.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {

class ProfileDetails;
using ProfileDetailsPtr = std::shared_ptr<ProfileDetails>;

// The data of a profile page, from the `data` object of the profile-details reply: the player's
// opponents, liked songs (paged), owned and mastered playlists, achievements, high scores,
// badges, music compatibility with the signed-in player, online status and whether a challenge
// is possible; and, for comparisons, the signed-in player's own likes and playlists. Songs of
// every likes page go into a song cache shared by all details, so that a song liked by many
// players is held once.
class ProfileDetails : public Object {
public:
    // The paging modes of the liked songs.
    static constexpr std::string_view COMMON_LIKES_MODE = "CommonLikesFetch";
    static constexpr std::string_view PROFILE_LIKES_MODE = "AllLikesFetch";
    // How often the player accepts challenges.
    static constexpr int HIGH_ACCEPTANCE_RATE = 2;
    static constexpr int NORMAL_ACCEPTANCE_RATE = 1;
    static constexpr int LOW_ACCEPTANCE_RATE = 0;
    static constexpr std::size_t MAX_BEST_PLAYLIST = 5;

    // Reads every key of the reply's `data` object that is present; the others keep their
    // defaults. Links the player's profile summary, fetching it in a batch when not cached.
    explicit ProfileDetails(const Value& data);
    ~ProfileDetails() override = default;
    ProfileDetails(const ProfileDetails&) = delete;
    ProfileDetails& operator=(const ProfileDetails&) = delete;

    // Empties the song cache shared by all details.
    static void emptySharedSongs();
    // The number of songs in the shared cache.
    static std::size_t sharedSongCount();

    const std::optional<std::string>& getId() const { return _userId; }
    std::string getName() const { return _name.value_or(std::string()); }
    std::string getDescription() const { return _description.value_or(std::string()); }
    void setDescription(std::string text) { _description = std::move(text); }
    const std::optional<std::string>& getFacebookId() const { return _fuid; }

    // The player's profile summary; null while it loads.
    const ProfileSummaryPtr& getProfile() const { return _profile; }
    // Dispatched when the summary arrives after construction.
    Signal<>& getProfileUpdateSignal() { return _profileUpdated; }
    // The summary is there and its VIP is active.
    bool isVip() const { return _profile && _profile->vipActive(); }

    // From the online status; false and 0 when the reply had none.
    bool getIsOnline() const { return _onlineStatus && _onlineStatus->isOnline(); }
    double getLastOnlineTimestamp() const { return _onlineStatus ? _onlineStatus->lastOnline() : 0; }
    const ProfileDetailsOnlinePtr& getOnlineStatus() const { return _onlineStatus; }

    // In percent: rounded half up, at most 100.
    int getMusicCompatibilityNumber() const { return _musicCompatibility; }
    // One of the acceptance-rate constants; LOW_ACCEPTANCE_RATE when not sent.
    int getAcceptanceRate() const { return _acceptanceRate; }
    bool canBeChallenged() const { return _canBeChallenged; }
    bool canGoOverLimit() const { return _canGoOverPvpLimit; }
    bool isBlockedByUser() const { return _isBlockedByUser; }

    // The opponents, without the signed-in player; empty when none were sent.
    const std::vector<OpponentDetailsPtr>& getOpponents() const { return _opponents; }

    // --- Liked songs

    // The like list: the songs of the like ids in order, without songs not fetched yet and
    // without repeats of an artist and title (compared without case).
    const std::vector<SongPtr>& getLikes() const { return _likes; }
    // The songs of the like list that the signed-in player likes too; empty without `userLikes`.
    std::vector<SongPtr> getCommonLikes() const;
    // The number of all like ids, as the server gave them.
    std::size_t getNumberOfLikes() const { return _allLikeIds.size(); }
    // Takes a likes page: `data` (song objects), `total` (all like ids), `nextPage` and
    // `nextInCommonPage`.
    void updateWithSongData(const Value& page);
    // The common-likes end mark for COMMON_LIKES_MODE, the all-likes one for any other mode.
    bool getHasReachedSongListEnd(std::string_view mode) const;
    // The next page of all likes to ask for.
    int getPagingNumber() const { return _pagingNumber; }
    // Set while a page is being loaded.
    bool getIsBeingUpdated() const { return _isBeingUpdated; }
    void setIsBeingUpdated(bool value) { _isBeingUpdated = value; }
    // Appends the song unless a song with its like id is in the like list.
    void updateWithLike(const SongPtr& song);
    // Removes the first song with that like id.
    void updateWithUnLike(const std::string& likeId);

    // --- Playlists

    // The owned playlists in purchase order (or best first after getBestPlaylistInCommon).
    const std::vector<GenrePtr>& getOwnedPlaylists() const;
    std::size_t getOwnedPlaylistsCount() const { return getOwnedPlaylists().size(); }
    // The signed-in player's playlists as the reply gave them.
    const std::vector<GenrePtr>& getUserOwnedPlaylists() const;
    // The profile's playlist with that id; null when it has none.
    GenrePtr getPlaylistById(const std::string& id) const;
    // The record of a playlist: the signed-in player's own for the own details, else made from
    // the profile's playlist; null when there is none.
    UserPlaylistInfoPtr getPlaylistInfoById(const std::string& id) const;
    // Appends to the owned playlists when the reply had them.
    void addPlaylist(const GenrePtr& genre);
    // Copies the genre's activation to every owned playlist of its id.
    void updatePlaylistActivation(const Genre& genre);
    // Sorts the owned playlists by xp, highest first, and gives the first MAX_BEST_PLAYLIST.
    std::vector<GenrePtr> getBestPlaylistInCommon();
    // The owned playlists, then the mastered ones the profile does not own that the catalogue
    // knows, with the profile's xp.
    std::vector<GenrePtr> getOwnedAndMasteredPlaylists() const;
    // The same for the signed-in player: its playlists, then its mastered unowned ones that the
    // catalogue knows, with sent number 1 and the player's xp.
    std::vector<GenrePtr> getUserOwnedAndMasteredPlaylists() const;
    // The owned playlists whose xp reaches mastery, then each unowned mastered one (its id,
    // activated, the xp).
    std::vector<GenrePtr> getMasteredPlaylists() const;
    // The ids of the mastered playlists the profile does not own.
    std::vector<std::string> getMateredPlaylistIdsNotOwned() const;
    int numberMasteredPlaylist() const { return _masteredPlaylistsCount; }
    // The profile's rank per mastered playlist id.
    const std::map<std::string, int, std::less<>>& masteredPlaylistsRanks() const { return _masteredPlaylistsRank; }

    // --- Achievements, scores and badges

    // The raw list; null when none was sent.
    const Value& getAchievements() const { return _achievements; }
    // The number of achievements whose `completed` is true.
    int getAchievementsEarned() const;
    int getHighScore() const { return _highScore; }
    int getWeeklyHighScore() const { return _weeklyHighScore; }
    const std::vector<PartyBadgePtr>& getPartyBadgesList() const { return _badges; }
    // Replaces the badges by those the party service makes of the object.
    void updateBadges(const Value& badges);
    const std::optional<std::string>& displayBadgeId() const { return _displayBadgeId; }
    // The first badge whose id is displayBadgeId; null when there is none.
    PartyBadgePtr getDisplayedBadge() const;

private:
    using XpById = std::vector<std::pair<std::string, int>>;

    // Whether these are the signed-in player's own details.
    bool isOwnDetails() const;
    void linkProfile();
    // The playlists of a reply list, with their sent numbers and purchase order.
    static std::vector<GenrePtr> readPlaylists(const Value& list, const Value& sentCounts,
                                               std::map<std::string, GenrePtr, std::less<>>& byId);
    static XpById readXpMap(const Value& object);
    void rebuildLikes();

    std::optional<std::string> _userId;
    std::optional<std::string> _name;
    ProfileDetailsOnlinePtr _onlineStatus;
    std::optional<std::string> _description;
    std::optional<std::string> _fuid;
    int _acceptanceRate = LOW_ACCEPTANCE_RATE;
    int _musicCompatibility = 0;
    std::vector<OpponentDetailsPtr> _opponents;
    std::optional<std::unordered_set<std::string>> _userLikes;
    Value _sentPlaylists;
    int _masteredPlaylistsCount = 0;
    std::map<std::string, int, std::less<>> _masteredPlaylistsRank;
    std::optional<std::vector<GenrePtr>> _playlists;
    std::map<std::string, GenrePtr, std::less<>> _playlistMap;
    Value _userSentPlaylists;
    std::optional<std::vector<GenrePtr>> _userPlaylists;
    std::map<std::string, GenrePtr, std::less<>> _userPlaylistMap;
    Value _achievements;
    int _weeklyHighScore = 0;
    int _highScore = 0;
    bool _canBeChallenged = true;
    bool _canGoOverPvpLimit = false;
    bool _isBlockedByUser = false;
    std::vector<PartyBadgePtr> _badges;
    std::optional<std::string> _displayBadgeId;
    XpById _unownedMasteredPlaylists;
    XpById _userUnownedMasteredPlaylists;

    std::vector<SongPtr> _likes;
    std::vector<std::string> _allLikeIds;
    bool _allLikesEnd = false;
    bool _commonLikesEnd = false;
    int _pagingNumber = 0;
    bool _isBeingUpdated = false;

    ProfileSummaryPtr _profile;
    Signal<> _profileUpdated;
    FuturePtr _profileFetch;
    // Owns the callback of the summary fetch.
    Lifetime _lifetime;
};

}  // namespace qx
