/*
 * Turns the signed-in player's playlist records into offers. Both genre shuffles take out earlier
 * offers while more than three candidates remain, then drop the deactivated ones and pick. The
 * best-outcome order is kept between calls and shrinks as its offers come back in as
 * shuffledGenres, until too little is left or an ordinary shuffle clears it. The VIP draw works on
 * record ids instead and asks the catalogue only for the ids it has drawn.
 */
#include "pvp/ShufflePlaylistService.h"

#include <algorithm>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/Random.h"
#include "server/IMusicShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopUtil.h"
#include "shop/UserPlaylistInfo.h"

namespace qx {

namespace {

constexpr const char* NO_PLAYLISTS = "getUser().getGenres() is null";

// A session without a user id counts as signed out, so callers need a single null test for both
// cases.
std::shared_ptr<User> shufflePlaylistServiceSignedInUser() {
    if (!SessionProxy::exists()) return nullptr;
    SessionProxy& session = SessionProxy::instance();
    return session.getUserId() ? session.getUser() : nullptr;
}

// Takes out the first match only; an id that is not in the list leaves it unchanged.
void removeById(std::vector<GenrePtr>& genres, const std::string& id) {
    auto it = std::find_if(genres.begin(), genres.end(), [&](const GenrePtr& g) { return g && g->getId() == id; });
    if (it != genres.end()) genres.erase(it);
}

// Returns a filtered copy in the same order, so the kept best-outcome order does not lose its
// deactivated entries.
std::vector<GenrePtr> activatedOf(const std::vector<GenrePtr>& genres) {
    std::vector<GenrePtr> out;
    std::copy_if(genres.begin(), genres.end(), std::back_inserter(out), [](const GenrePtr& g) { return g && g->isActivated(); });
    return out;
}

}  // namespace

// The two lists are filled in step, so an index means the same playlist in both;
// buildBestOutcomeOrder pairs them by index. A record that is null or not in the catalogue is left
// out of both.
ShufflePlaylistService::Current ShufflePlaylistService::currentPlaylists() {
    Current current;
    const std::shared_ptr<User> user = shufflePlaylistServiceSignedInUser();
    IMusicShopController* catalogue = IMusicShopController::installed();
    if (!user || !catalogue) return current;
    for (const auto& record : user->getUserPlaylistInfos()) {
        if (!record) continue;
        PlaylistPtr playlist = catalogue->getPlaylistByIdIncludeHidden(record->id());
        if (!playlist) continue;
        // The update comes first so that the genre is created from the player's own record and not
        // from the bare catalogue entry.
        playlist->updateFromUserInfo(*record);
        current.genres.push_back(Genre::createFromPlaylist(*playlist));
        current.playlists.push_back(std::move(playlist));
    }
    return current;
}

// The list must not be empty, or the index would point outside it; the callers bound their picks
// by its size. With 5 candidates and a random value of 0.5, 2.5 is cut to index 2. The min keeps a
// value of 1.0 on the last entry.
GenrePtr ShufflePlaylistService::drawAtRandom(std::vector<GenrePtr>& candidates) {
    const auto at = static_cast<std::size_t>(Random::current().nextDouble() * static_cast<double>(candidates.size()));
    GenrePtr drawn = candidates[std::min(at, candidates.size() - 1)];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(std::min(at, candidates.size() - 1)));
    return drawn;
}

std::vector<GenrePtr> ShufflePlaylistService::getShuffledPlaylists(const std::vector<GenrePtr>& shuffledGenres) {
    // Dropping the kept order makes the next best-outcome shuffle start again from the player's
    // current records.
    _bestOutcomeOrder.clear();
    std::vector<GenrePtr> candidates = currentPlaylists().genres;
    if (candidates.empty()) Logger::customError(ErrorType::ERROR_GAME_STATE_USER_DATA_GENERAL, NO_PLAYLISTS);
    // Deactivated playlists still count towards the bound here.
    for (auto it = shuffledGenres.rbegin(); it != shuffledGenres.rend(); ++it) {
        // Earlier offers go from the end of the list backwards: with 5 candidates and 4 earlier
        // offers among them, the last two are removed and 3 candidates stay.
        if (static_cast<int>(candidates.size()) <= MAX_DISPLAYED_GENRES_COUNT) break;
        if (*it) removeById(candidates, (*it)->getId());
    }
    // Filtering after the bound can leave fewer than three: 3 candidates with 2 of them
    // deactivated give a single pick.
    candidates = activatedOf(candidates);
    std::vector<GenrePtr> drawn;
    const int picks = std::min(static_cast<int>(candidates.size()), MAX_DISPLAYED_GENRES_COUNT);
    for (int i = 0; i < picks; ++i) drawn.push_back(drawAtRandom(candidates));
    return drawn;
}

// Sorts the genres by experience, highest first, then lifts the leading fifth of the most mastered
// category to the front. Without a ranking the plain experience order is the result.
std::vector<GenrePtr> ShufflePlaylistService::buildBestOutcomeOrder() {
    Current current = currentPlaylists();
    const std::vector<ShopUtil::CategoryXp> ranking = ShopUtil::getMostMasteredCategoryIds(current.playlists);
    // Pairs keep each genre with its catalogue playlist through the sort.
    std::vector<std::pair<GenrePtr, PlaylistPtr>> order;
    for (std::size_t i = 0; i < current.genres.size(); ++i) order.emplace_back(current.genres[i], current.playlists[i]);
    // Equal experience keeps the player's record order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first->getXp() > b.first->getXp(); });
    std::vector<GenrePtr> out;
    for (const auto& entry : order) out.push_back(entry.first);
    if (ranking.empty()) return out;

    const std::string& mostMastered = ranking.front().id;
    std::vector<GenrePtr> category;
    for (const auto& entry : order)
        if (entry.second->hasCategory(mostMastered)) category.push_back(entry.first);
    // Integer division rounds down: 4 playlists in the category move none, 5 move one and 10 move
    // two. If A and B lead those 10, the result begins B, A.
    const std::size_t topFifth = category.size() * 20 / 100;
    // Each is moved to the front in turn, so the lowest-experience one of them ends up first.
    for (std::size_t i = 0; i < topFifth; ++i) {
        auto it = std::find(out.begin(), out.end(), category[i]);
        if (it == out.end()) continue;
        GenrePtr moved = *it;
        out.erase(it);
        out.insert(out.begin(), std::move(moved));
    }
    return out;
}

std::vector<GenrePtr> ShufflePlaylistService::getShuffleForBestOutcome(const std::vector<GenrePtr>& shuffledGenres) {
    if (_bestOutcomeOrder.empty()) _bestOutcomeOrder = buildBestOutcomeOrder();
    if (_bestOutcomeOrder.empty()) Logger::customError(ErrorType::ERROR_GAME_STATE_USER_DATA_GENERAL, NO_PLAYLISTS);
    // Goes from the start of the list, unlike the ordinary shuffle, and removes from the kept
    // order itself, so these genres stay out until the order is rebuilt.
    for (const GenrePtr& previous : shuffledGenres) {
        if (static_cast<int>(_bestOutcomeOrder.size()) <= MAX_DISPLAYED_GENRES_COUNT) break;
        if (previous) removeById(_bestOutcomeOrder, previous->getId());
    }
    // Picks are taken from a copy; they stay in the kept order until a later call names them in
    // shuffledGenres.
    std::vector<GenrePtr> copy = activatedOf(_bestOutcomeOrder);
    std::vector<GenrePtr> picked;
    const int picks = std::min(static_cast<int>(copy.size()), MAX_DISPLAYED_GENRES_COUNT);
    for (int i = 0; i < picks; ++i) {
        if (i == 0) {
            picked.push_back(copy.front());
            copy.erase(copy.begin());
        } else if (i == 1) {
            // Position 1 once the first pick is out: the third activated entry of the order.
            const std::size_t at = std::min<std::size_t>(1, copy.size() - 1);
            picked.push_back(copy[at]);
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            picked.push_back(drawAtRandom(copy));
        }
    }
    // Judged by what the picks left over: 7 activated entries leave 4 and the order is kept, 6
    // leave 3 and it is dropped, so the next call builds a new one.
    if (static_cast<int>(copy.size()) <= MAX_DISPLAYED_GENRES_COUNT) _bestOutcomeOrder.clear();
    // A short pick is discarded whole, and the ordinary shuffle starts from all the player's
    // playlists, not from the shortened order.
    if (static_cast<int>(picked.size()) < MAX_DISPLAYED_GENRES_COUNT) {
        Logger::debug("not enough playlist to suggest, fallback");
        return getShuffledPlaylists(shuffledGenres);
    }
    return picked;
}

std::vector<PlaylistPtr> ShufflePlaylistService::getShuffledPlaylistsForVip(int count,
                                                                           const std::vector<std::string>& shuffledPlaylistsIds,
                                                                           Value idsToExclude) {
    // Anything that is not an object becomes an empty one, since choose tests and sets keys on it.
    if (!idsToExclude.isObject()) idsToExclude = Value::object();
    const std::shared_ptr<User> user = shufflePlaylistServiceSignedInUser();
    std::vector<std::shared_ptr<UserPlaylistInfo>> records = user ? user->getUserPlaylistInfos() : decltype(records){};
    // Each id taken is marked as excluded at once, which also keeps a repeated record from being
    // listed twice.
    auto choose = [&](bool skipPrevious) {
        std::vector<std::string> ids;
        for (const auto& record : records) {
            if (!record || !record->activated()) continue;
            const std::string& id = record->id();
            if (idsToExclude.has(id)) continue;
            if (skipPrevious && std::find(shuffledPlaylistsIds.begin(), shuffledPlaylistsIds.end(), id) != shuffledPlaylistsIds.end())
                continue;
            idsToExclude.set(id, true);
            ids.push_back(id);
        }
        return ids;
    };
    std::vector<std::string> candidates = choose(true);
    if (static_cast<int>(candidates.size()) < count) {
        Logger::debug("not enough playlists, we're adding back the previously seen");
        // The first pass has marked its own finds as excluded. Unless those keys are removed, the
        // second pass would skip them and offer only the previously seen ones.
        for (const std::string& id : candidates) idsToExclude.remove(id);
        candidates = choose(false);
    }
    std::vector<PlaylistPtr> drawn;
    IMusicShopController* catalogue = IMusicShopController::installed();
    // Each draw takes its id out, so none comes up twice, and a count of 0 or less draws nothing.
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const auto at = std::min(static_cast<std::size_t>(Random::current().nextDouble() * static_cast<double>(candidates.size())),
                                 candidates.size() - 1);
        const std::string id = candidates[at];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        // A playlist missing from the catalogue uses up its draw.
        if (PlaylistPtr playlist = catalogue ? catalogue->getPlaylistByIdIncludeHidden(id) : nullptr) drawn.push_back(playlist);
    }
    return drawn;
}

}  // namespace qx
