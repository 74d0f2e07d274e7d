/*
 * Turns a profile-details reply into typed state and keeps the likes, playlists and badges current
 * afterwards. The constructor reads the keys, then links the profile summary, which may arrive
 * later through a future and is then announced by a signal. Songs from likes pages go into one
 * process-wide cache keyed by like id, while each object keeps only its ordered ids and the
 * visible list rebuilt from them. Playlists are Genre objects shared between an ordered list and
 * an id map. The getters that combine owned and mastered playlists build a new vector at each
 * call, so callers may change it freely.
 */
#include "server/ProfileDetails.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "platform/InstanceResets.h"
#include "platform/TextCase.h"
#include "server/IMasteryManager.h"
#include "server/IMusicShopController.h"
#include "server/IPartyService.h"
#include "server/ProfileId.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

// A song of the shared cache with the text that the duplicate rule compares: its artist and
// title without case, made once when the song arrives.
struct CachedSong {
    SongPtr song;
    std::string sameSongKey;
};

// Keyed by back-end like id. The map is a function-local static, built at first use, so it is
// ready whatever the order in which other static objects start.
std::unordered_map<std::string, CachedSong>& sharedSongs() {
    static std::unordered_map<std::string, CachedSong> songs;
    return songs;
}

// Ties the clearing of the song cache to the Game reset group. Details that still list songs keep
// them, since their like lists own the songs too.
const InstanceResets::Registration profileDetailsResetRegistration(InstanceResets::Game, &ProfileDetails::emptySharedSongs);

// Keeps an unset text apart from an empty one: null gives nullopt, while "" stays a set value.
std::optional<std::string> profileDetailsReadText(const Value& data, std::string_view key) {
    const Value& v = data.get(key);
    if (v.isNull()) return std::nullopt;
    return v.toText();
}

// A whole number with the fraction cut off, clamped into int.
int cutToInt(double d) {
    // Only NaN differs from itself. It has to be caught first, because it would pass both range
    // tests below and converting it to int is undefined.
    if (!(d == d)) return 0;
    // The limits are tested before the cast, since converting a double outside int's range is
    // undefined as well.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(d);
}

// The fallback serves twice: for a null value and as the default handed to toNumber.
int readInt(const Value& v, int fallback = 0) { return v.isNull() ? fallback : cutToInt(v.toNumber(fallback)); }

// An existing session decides alone: if it has no user id, the profile service is not asked.
std::optional<std::string> signedInPlayerId() {
    if (SessionProxy::exists()) return SessionProxy::instance().getUserId();
    auto me = ProfileService::me();
    return me ? me->id() : std::nullopt;
}

// The playlist getters return references, so the empty answer needs a vector that outlives the
// call.
const std::vector<GenrePtr>& noGenres() {
    static const std::vector<GenrePtr> none;
    return none;
}

}  // namespace

ProfileDetails::ProfileDetails(const Value& data) {
    _userId = profileDetailsReadText(data, "id");
    _name = profileDetailsReadText(data, "name");
    if (const Value& online = data.get("onlineStatus"); !online.isNull())
        _onlineStatus = std::make_shared<ProfileDetailsOnline>(online, _userId);
    _description = profileDetailsReadText(data, "description");
    _fuid = profileDetailsReadText(data, "fuid");
    _acceptanceRate = readInt(data.get("acceptanceRate"), LOW_ACCEPTANCE_RATE);
    // Adding 0.5 before the cut rounds half up: 66.5 becomes 67 and 66.4 becomes 66, while 120 is
    // held at 100.
    if (data.has("musicCompatibility"))
        _musicCompatibility = std::min(100, cutToInt(data.get("musicCompatibility").toNumber(0) + 0.5));
    if (const Value::List* opponents = data.get("opponents").asList()) {
        const auto me = signedInPlayerId();
        for (const Value& entry : *opponents) {
            auto opponent = std::make_shared<OpponentDetails>(entry);
            // The test of me matters: two empty optionals compare equal, so without it opponents
            // lacking an id would be dropped whenever nobody is signed in.
            if (me && opponent->getOpponentId() == me) continue;
            _opponents.push_back(std::move(opponent));
        }
    }
    if (const Value& likes = data.get("likes"); likes.isObject()) updateWithSongData(likes);
    if (const Value::List* userLikes = data.get("userLikes").asList()) {
        _userLikes.emplace();
        for (const Value& id : *userLikes) _userLikes->insert(id.toText());
    }
    // Read before the playlists, because readPlaylists looks up each playlist's sent number in it.
    _sentPlaylists = data.get("sentPlaylists");
    _masteredPlaylistsCount = readInt(data.get("masteredPlaylistsCount"));
    if (const ValueObject* ranks = data.get("masteredPlaylistsRank").asObject())
        for (const auto& [id, rank] : *ranks) _masteredPlaylistsRank[id] = readInt(rank);
    // The isList test is a precondition of readPlaylists, which dereferences the list pointer
    // unchecked.
    if (const Value& list = data.get("playlists"); list.isList())
        _playlists = readPlaylists(list, _sentPlaylists, _playlistMap);
    _userSentPlaylists = data.get("userSentPlaylists");
    if (const Value& list = data.get("userPlaylists"); list.isList())
        _userPlaylists = readPlaylists(list, _userSentPlaylists, _userPlaylistMap);
    if (const Value& achievements = data.get("achievements"); achievements.isList()) _achievements = achievements;
    _weeklyHighScore = readInt(data.get("weeklyHighScore"));
    _highScore = readInt(data.get("highScore"));
    // The has tests keep the member defaults for absent keys; canBeChallenged, for one, stays true
    // unless the reply says otherwise.
    if (data.has("canBeChallenged")) _canBeChallenged = data.get("canBeChallenged").toBool();
    if (data.has("canGoOverPvpLimit")) _canGoOverPvpLimit = data.get("canGoOverPvpLimit").toBool();
    if (data.has("isBlockedByUser")) _isBlockedByUser = data.get("isBlockedByUser").toBool();
    if (const Value& badges = data.get("badges"); !badges.isNull()) updateBadges(badges);
    _displayBadgeId = profileDetailsReadText(data, "displayBadgeId");
    _unownedMasteredPlaylists = readXpMap(data.get("unownedMasteredPlaylists"));
    _userUnownedMasteredPlaylists = readXpMap(data.get("userUnownedMasteredPlaylists"));
    linkProfile();
}

void ProfileDetails::emptySharedSongs() { sharedSongs().clear(); }

std::size_t ProfileDetails::sharedSongCount() { return sharedSongs().size(); }

bool ProfileDetails::isOwnDetails() const { return _userId && ProfileId::createFromId(*_userId).getIsUserProfile(); }

// Needs _userId, so it runs after the constructor has read the id. A summary found at once is
// stored without a signal; only a fetched one is announced.
void ProfileDetails::linkProfile() {
    if (!_userId) return;
    _profile = isOwnDetails() ? ProfileSummaryPtr(ProfileService::me()) : ProfileService::instance().getCachedProfile(*_userId);
    if (_profile) return;
    _profileFetch = ProfileService::instance().getProfileBatched(*_userId);
    _profileFetch->onSuccess([this, guard = _lifetime.guard()](const Value& summary) {
        // The reply can come after this object is gone, so the guard is tested before any member
        // is touched.
        if (guard.expired()) return;
        auto profile = summary.as<ProfileSummary>();
        if (!profile) return;
        // Stored before the dispatch, so that listeners calling getProfile already see the new
        // summary.
        _profile = std::move(profile);
        _profileUpdated.dispatch();
    });
}

// List and map share each Genre, so a change made through one shows in the other. Purchase order
// is the position counted from 1. If an id occurs twice, both entries stay in the list and the map
// keeps the later one.
std::vector<GenrePtr> ProfileDetails::readPlaylists(const Value& list, const Value& sentCounts,
                                                    std::map<std::string, GenrePtr, std::less<>>& byId) {
    std::vector<GenrePtr> out;
    int purchaseOrder = 0;
    for (const Value& object : *list.asList()) {
        GenrePtr genre = Genre::createFromObject(object);
        if (const Value& sent = sentCounts.get(genre->getId()); !sent.isNull()) genre->setSentNumber(readInt(sent));
        genre->setPurchaseOrder(++purchaseOrder);
        byId[genre->getId()] = genre;
        out.push_back(std::move(genre));
    }
    return out;
}

ProfileDetails::XpById ProfileDetails::readXpMap(const Value& object) {
    XpById out;
    if (const ValueObject* map = object.asObject())
        for (const auto& [id, xp] : *map) out.emplace_back(id, readInt(xp));
    return out;
}

// --- Liked songs

void ProfileDetails::updateWithSongData(const Value& page) {
    // Order matters here: the page's songs enter the cache and the ids are replaced before
    // rebuildLikes joins the two.
    auto& songs = sharedSongs();
    if (const Value::List* data = page.get("data").asList()) {
        for (const Value& object : *data) {
            auto song = std::make_shared<Song>(object);
            const std::string& likeId = song->getBackEndLikeId();
            // The first copy of a song wins; a later page or another player's likes do not replace
            // it.
            if (songs.count(likeId)) continue;
            std::string key = TextCase::toLower(song->getArtist());
            // The separator keeps the parts distinct: without it, artist "ab" with title "c" and
            // artist "a" with title "bc" would give the same key.
            key += '\x1f';
            key += TextCase::toLower(song->getTitle());
            // Moving the pointer leaves the Song itself in place, so likeId is still valid as the
            // map key.
            songs.emplace(likeId, CachedSong{std::move(song), std::move(key)});
        }
    }
    // A page without total leaves the earlier ids in force.
    if (const Value::List* total = page.get("total").asList()) {
        _allLikeIds.clear();
        _allLikeIds.reserve(total->size());
        for (const Value& id : *total) _allLikeIds.push_back(id.toText());
    }
    rebuildLikes();
    // Without a next page the paging number keeps its last value, and the end mark tells callers
    // to stop.
    if (const Value& next = page.get("nextPage"); !next.isNull()) {
        _allLikesEnd = false;
        _pagingNumber = readInt(next);
    } else {
        _allLikesEnd = true;
    }
    _commonLikesEnd = page.get("nextInCommonPage").isNull();
}

// Joins the id order with the cache. With ids 1, 2, 3, where 2 is not cached and 3 has the artist
// and title of 1 in other case, the list holds only song 1.
void ProfileDetails::rebuildLikes() {
    const auto& songs = sharedSongs();
    _likes.clear();
    // Views into the cache's keys, which stay in place while the cache is not changed.
    std::unordered_set<std::string_view> taken;
    taken.reserve(_allLikeIds.size());
    for (const std::string& id : _allLikeIds) {
        auto it = songs.find(id);
        if (it == songs.end()) continue;
        // insert reports false for a key already taken, so the earliest id in the order represents
        // the song.
        if (!taken.insert(it->second.sameSongKey).second) continue;
        _likes.push_back(it->second.song);
    }
}

std::vector<SongPtr> ProfileDetails::getCommonLikes() const {
    std::vector<SongPtr> out;
    if (!_userLikes) return out;
    for (const SongPtr& song : _likes)
        if (_userLikes->count(song->getBackEndLikeId())) out.push_back(song);
    return out;
}

bool ProfileDetails::getHasReachedSongListEnd(std::string_view mode) const {
    return mode == COMMON_LIKES_MODE ? _commonLikesEnd : _allLikesEnd;
}

void ProfileDetails::updateWithLike(const SongPtr& song) {
    if (!song) return;
    // Compares like ids only, not the artist and title key that rebuildLikes uses.
    const bool known = std::any_of(_likes.begin(), _likes.end(), [&](const SongPtr& s) {
        return s->getBackEndLikeId() == song->getBackEndLikeId();
    });
    if (!known) _likes.push_back(song);
}

void ProfileDetails::updateWithUnLike(const std::string& likeId) {
    auto it = std::find_if(_likes.begin(), _likes.end(), [&](const SongPtr& s) { return s->getBackEndLikeId() == likeId; });
    if (it != _likes.end()) _likes.erase(it);
}

// --- Playlists

const std::vector<GenrePtr>& ProfileDetails::getOwnedPlaylists() const { return _playlists ? *_playlists : noGenres(); }

const std::vector<GenrePtr>& ProfileDetails::getUserOwnedPlaylists() const {
    return _userPlaylists ? *_userPlaylists : noGenres();
}

GenrePtr ProfileDetails::getPlaylistById(const std::string& id) const {
    auto it = _playlistMap.find(id);
    return it == _playlistMap.end() ? nullptr : it->second;
}

UserPlaylistInfoPtr ProfileDetails::getPlaylistInfoById(const std::string& id) const {
    // The signed-in player's records live in the session's user, so the playlists of this reply
    // are not consulted for the own details.
    if (isOwnDetails()) {
        if (!SessionProxy::exists()) return nullptr;
        auto user = SessionProxy::instance().getUser();
        return user ? user->getUserPlaylistInfo(id) : nullptr;
    }
    GenrePtr genre = getPlaylistById(id);
    return genre ? UserPlaylistInfo::createFromOwnedGenre(*genre) : nullptr;
}

void ProfileDetails::addPlaylist(const GenrePtr& genre) {
    if (_playlists && genre) _playlists->push_back(genre);
}

void ProfileDetails::updatePlaylistActivation(const Genre& genre) {
    if (!_playlists) return;
    for (const GenrePtr& owned : *_playlists)
        if (owned->getId() == genre.getId()) owned->setActivated(genre.isActivated());
}

std::vector<GenrePtr> ProfileDetails::getBestPlaylistInCommon() {
    if (!_playlists) return {};
    // Sorts the member itself, so getOwnedPlaylists shows the new order from then on. std::sort is
    // not stable: playlists with equal xp may come in any order.
    std::sort(_playlists->begin(), _playlists->end(),
              [](const GenrePtr& a, const GenrePtr& b) { return a->getXp() > b->getXp(); });
    // With 3 owned playlists all 3 are returned, with 8 the best 5.
    const std::size_t n = std::min(MAX_BEST_PLAYLIST, _playlists->size());
    return {_playlists->begin(), _playlists->begin() + static_cast<std::ptrdiff_t>(n)};
}

std::vector<GenrePtr> ProfileDetails::getOwnedAndMasteredPlaylists() const {
    // A copy, so the mastered playlists appended below never enter the owned list.
    std::vector<GenrePtr> out = getOwnedPlaylists();
    const IMusicShopController* catalogue = IMusicShopController::installed();
    if (!catalogue) return out;
    for (const auto& [id, xp] : _unownedMasteredPlaylists) {
        PlaylistPtr playlist = catalogue->getPlaylistByIdIncludeHidden(id);
        if (!playlist) continue;
        GenrePtr genre = Genre::createFromPlaylist(*playlist);
        genre->setXp(xp);
        out.push_back(std::move(genre));
    }
    return out;
}

std::vector<GenrePtr> ProfileDetails::getUserOwnedAndMasteredPlaylists() const {
    std::vector<GenrePtr> out = getUserOwnedPlaylists();
    const IMusicShopController* catalogue = IMusicShopController::installed();
    if (!catalogue) return out;
    for (const auto& [id, xp] : _userUnownedMasteredPlaylists) {
        PlaylistPtr playlist = catalogue->getPlaylistByIdIncludeHidden(id);
        if (!playlist) continue;
        GenrePtr genre = Genre::createFromPlaylist(*playlist);
        genre->setSentNumber(1);
        genre->setXp(xp);
        out.push_back(std::move(genre));
    }
    return out;
}

std::vector<GenrePtr> ProfileDetails::getMasteredPlaylists() const {
    std::vector<GenrePtr> out;
    // Without a mastery manager the owned playlists are left out, but the unowned ones below still
    // follow.
    if (const IMasteryManager* mastery = IMasteryManager::installed())
        for (const GenrePtr& genre : getOwnedPlaylists())
            if (mastery->hasMasteredGenre(genre->getXp())) out.push_back(genre);
    // The catalogue is not asked here, so ids it does not know are included too, unlike in
    // getOwnedAndMasteredPlaylists.
    for (const auto& [id, xp] : _unownedMasteredPlaylists) {
        auto genre = std::make_shared<Genre>(id);
        genre->setActivated(true);
        genre->setXp(xp);
        out.push_back(std::move(genre));
    }
    return out;
}

std::vector<std::string> ProfileDetails::getMateredPlaylistIdsNotOwned() const {
    std::vector<std::string> out;
    for (const auto& [id, xp] : _unownedMasteredPlaylists) out.push_back(id);
    return out;
}

// --- Achievements and badges

int ProfileDetails::getAchievementsEarned() const {
    // Stays 0 when no list was sent, as asList then gives null.
    int earned = 0;
    if (const Value::List* list = _achievements.asList())
        for (const Value& achievement : *list) earned += achievement.get("completed").toBool() ? 1 : 0;
    return earned;
}

void ProfileDetails::updateBadges(const Value& badges) {
    IPartyService* party = IPartyService::installed();
    // Without a party service the earlier badges are dropped, not kept.
    _badges = party ? party->processBadges(badges) : std::vector<PartyBadgePtr>();
}

PartyBadgePtr ProfileDetails::getDisplayedBadge() const {
    if (!_displayBadgeId) return nullptr;
    // Null entries are skipped, and the first match in list order wins.
    for (const PartyBadgePtr& badge : _badges)
        if (badge && badge->genreId() == *_displayBadgeId) return badge;
    return nullptr;
}

}  // namespace qx
