/*
 * Chooses one shop playlist per call by walking a fixed table of ten steps. A step names a
 * preference slot and a test: the slot becomes a category, the test a filter, and the shuffle
 * search returns the most bought playlist that passes. The service's own state links the calls:
 * the counter selects the step, the remembered ids keep a suggestion from coming back, and the set
 * of seen releases is loaded once. A step that finds nothing clears the remembered ids but still
 * moves the rotation on.
 */
#include "shop/ShopPlaylistSuggestionService.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/sdk/Vono.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/ShopUIUtils.h"
#include "shop/ShopUtil.h"

namespace qx {
namespace {

constexpr const char* LOG_TAG = "ShopPlaylistSuggestionService";

// Session existence is tested before the instance is asked for. Both search methods take null as
// "no suggestion".
std::shared_ptr<User> signedInUser() {
    return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
}

enum class Test { Artist, NotArtist, None, NewRelease };

// Which preference a step searches: P1 to P4, or the whole shop.
enum class Source { P1, P2, P3, P4, WholeShop };

struct Step {
    Test test;
    Source source;
};

// P1, P2, P3 and the whole shop each come twice, once for artist playlists and once for the
// others; P4 comes once untested and once for new releases. The declared size must match the rows:
// a missing row would be zero-filled and act as an artist search of P1.
constexpr std::array<Step, 10> ROTATION = {{
    {Test::Artist, Source::P1},
    {Test::NotArtist, Source::P2},
    {Test::Artist, Source::P3},
    {Test::None, Source::P4},
    {Test::NotArtist, Source::P1},
    {Test::Artist, Source::P2},
    {Test::NotArtist, Source::P3},
    {Test::Artist, Source::WholeShop},
    {Test::NotArtist, Source::WholeShop},
    {Test::NewRelease, Source::P4},
}};

// The first four entries of the preferences flag; an entry that is missing, empty or not a
// text is absent.
std::array<std::optional<std::string>, 4> preferencesOf(const User& user) {
    std::array<std::optional<std::string>, 4> out;
    const Value flag = user.getFlagValue(ShopPlaylistSuggestionService::CATEGORY_PREFERENCES_FLAG);
    if (!flag.isList()) return out;
    // Slots keep the flag's positions, so a gap does not shift later entries: ["a", "", "c"] gives
    // P1 "a", P2 absent, P3 "c", P4 absent.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Value& entry = flag.at(i);
        if (entry.isText() && !entry.text().empty()) out[i] = entry.text();
    }
    return out;
}

}  // namespace

PlaylistPtr ShopPlaylistSuggestionService::getSuggestedPlaylist() {
    const std::shared_ptr<User> user = signedInUser();
    if (!user) {
        Logger::warn(LOG_TAG + std::string(".getSuggestedPlaylist"), "no signed-in player: no suggestion");
        return nullptr;
    }
    // The counter wraps over the table: with 11 calls counted, 11 % 10 selects step 1, the
    // non-artist search of P2.
    const int step = _callCounter % static_cast<int>(ROTATION.size());
    const Step& rule = ROTATION[static_cast<std::size_t>(step)];
    const auto preferences = preferencesOf(*user);

    std::optional<std::string> category;
    // The enumerator doubles as the array index, so P1 to P4 must stay the first four values in
    // this order; WholeShop would index past the end. The category can still be empty after the
    // fallback, and the search then covers the whole shop.
    if (rule.source != Source::WholeShop)
        category = categoryOrFallback(preferences[static_cast<std::size_t>(rule.source)]);
    Filter filter;
    switch (rule.test) {
        case Test::Artist: filter = [](const Playlist& p) { return p.isArtistPlaylist(); }; break;
        case Test::NotArtist: filter = [](const Playlist& p) { return !p.isArtistPlaylist(); }; break;
        case Test::NewRelease: filter = [this](const Playlist& p) { return suggestedNewReleaseFilter(p); }; break;
        case Test::None: break;
    }
    PlaylistPtr playlist = getSuggestedPlaylistForShuffle(category, filter);
    // Counted even when nothing was found, so an empty step cannot hold up the rotation. A call
    // without a player has returned earlier and does not use up a step.
    ++_callCounter;
    Logger::debug("selected trial playlist from index " + std::to_string(step), playlist ? playlist->name() : "");
    if (playlist) {
        if (std::find(_alreadySuggested.begin(), _alreadySuggested.end(), playlist->getId()) == _alreadySuggested.end())
            _alreadySuggested.push_back(playlist->getId());
    } else {
        // Forgetting the ids lets the following steps offer earlier suggestions again, as long as
        // the player still neither owns nor has tried them.
        _alreadySuggested.clear();
    }
    return playlist;
}

// Reads the remembered ids but neither adds to them nor moves the rotation; getSuggestedPlaylist
// does both. Repeating a direct call can therefore return the same playlist.
PlaylistPtr ShopPlaylistSuggestionService::getSuggestedPlaylistForShuffle(
    const std::optional<std::string>& selectedCategoryId, const Filter& filterFunction) {
    const std::shared_ptr<User> user = signedInUser();
    if (!user) {
        Logger::warn(LOG_TAG + std::string(".getSuggestedPlaylistForShuffle"), "no signed-in player: no suggestion");
        return nullptr;
    }
    MusicShopController& shop = MusicShopController::instance();
    std::vector<PlaylistPtr> candidates;
    if (selectedCategoryId) {
        const MusicShopController::PlaylistList list = shop.getPlaylistsByCategory(*selectedCategoryId);
        if (!list) return nullptr;
        candidates = *list;
    } else {
        candidates = shop.getPlaylistsForShop();
    }
    // Sorts the local vector, so the shop's own list keeps its order. The loop below returns the
    // first match, which makes this order decide the result; playlists with equal buy counts stay
    // in shop order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const PlaylistPtr& a, const PlaylistPtr& b) {
        return ShopUIUtils::popularCompare(*a, *b) < 0;
    });
    for (const PlaylistPtr& candidate : candidates) {
        if (!candidate) continue;
        if (filterFunction && !filterFunction(*candidate)) continue;
        const std::string& id = candidate->getId();
        if (user->isOwningGenreId(id) || user->hasTriedPlaylist(id)) continue;
        if (std::find(_alreadySuggested.begin(), _alreadySuggested.end(), id) != _alreadySuggested.end()) continue;
        return candidate;
    }
    return nullptr;
}

bool ShopPlaylistSuggestionService::suggestedNewReleaseFilter(const Playlist& playlist) {
    return playlist.isNewRelease() && !newReleasesSeen().contains(playlist.getId());
}

// Only an absent preference costs the conversion of the owned records, which also writes their
// activation into the catalogue playlists.
std::optional<std::string> ShopPlaylistSuggestionService::categoryOrFallback(
    const std::optional<std::string>& preference) {
    if (preference) return preference;
    const std::vector<ShopUtil::CategoryXp> mastered =
        ShopUtil::getMostMasteredCategoryIds(ShopUtil::convertUserGenreToUserPlaylists());
    if (mastered.empty()) return std::nullopt;
    return mastered.front().id;
}

const std::unordered_set<std::string>& ShopPlaylistSuggestionService::newReleasesSeen() {
    if (!_newReleasesSeen) {
        // The set is created before storage is read, so missing or malformed data also counts as
        // loaded and is neither read nor warned about again. Releases stored later are not noticed
        // by this instance.
        _newReleasesSeen.emplace();
        const auto& storage = Vono::storage();
        const Value stored = storage ? storage->loadObject(NEW_RELEASE_SEEN_STORAGE_KEY) : Value();
        if (stored.isObject()) {
            // Only the keys matter; the values stored under them are ignored.
            for (const std::string& id : stored.keys()) _newReleasesSeen->insert(id);
        } else if (!stored.isNull()) {
            Logger::warn(LOG_TAG, std::string(NEW_RELEASE_SEEN_STORAGE_KEY).append(" is not an object: no release counts as seen"));
        }
    }
    return *_newReleasesSeen;
}

}  // namespace qx
