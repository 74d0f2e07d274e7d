// The player's saved playlists: the flag "savedList" (playlist id to the server time it was
// saved), built once from the older flag "wishlist" and cleaned once per run of the app.

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/util/TimeUtil.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "shop/MusicShopController.h"

namespace qx {

namespace {

constexpr double WISHLIST_SPACING_SECONDS = 3600;

// Null when there is no session or no user, so each caller has to test the result.
std::shared_ptr<User> currentUser() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

bool flagsArrived(const User& user) { return user.flagsLoaded()->isComplete(); }

// The saved time of an id in a saved list; -1 when absent or 0.
double savedTimeIn(const Value& savedList, const std::string& id) {
    const double time = savedList.get(id).toNumber(0);
    // With -1 an id without a time sorts after those with real times, since the order is newest
    // first.
    return std::isnan(time) || time == 0 ? -1 : time;
}

int compareSavedTimes(double a, double b) {
    // Fractions are cut off before subtracting, so saves within the same second are a tie. Times
    // 100 and 200 give 1, which puts the later one first.
    const auto difference = static_cast<std::int64_t>(std::trunc(b)) - static_cast<std::int64_t>(std::trunc(a));
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

}  // namespace

// Writing before the flags have arrived would replace the player's list with one built without it,
// and whether an id may be saved can't be judged without the catalogue.
bool MusicShopController::savedListWritable() const {
    const std::shared_ptr<User> user = currentUser();
    return user && flagsArrived(*user) && isCatalogLoaded();
}

// Not a plain read: it may create the flag from the old wishlist and may clean it. The result is
// an object in each case, so callers needn't test for null.
Value MusicShopController::readSavedList() {
    const std::shared_ptr<User> user = currentUser();
    if (!user) return Value::object();
    Value savedList = user->getFlagValue(SAVED_LIST_FLAG);
    const bool arrived = flagsArrived(*user);
    // Null means "never saved" only once the flags have arrived. Before that the caller gets an
    // empty object and nothing is written.
    if (savedList.isNull() && arrived) {
        savedList = savedListFromWishlist();
        UserFlagsController::instance().setFlag(SAVED_LIST_FLAG, savedList);
    }
    if (savedList.isObject() && !_savedListCleaned && arrived) cleanSavedList(savedList);
    return savedList.isObject() ? savedList : Value::object();
}

Value MusicShopController::savedListFromWishlist() {
    const std::shared_ptr<User> user = currentUser();
    const Value wishlist = user ? user->getFlagValue(WISHLIST_FLAG) : Value();
    // The old flag comes in two forms. For {"a": 100, "b": 300} the object itself is returned as
    // the saved list, and the wishlist is rewritten as the ids "b", "a".
    if (const ValueObject* entries = wishlist.asObject()) {
        // The ids, the largest number first, become the new "wishlist"; the object is the list.
        std::vector<std::pair<std::string, double>> byTime;
        for (const auto& [id, time] : *entries) byTime.emplace_back(id, time.toNumber(0));
        std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        Value ids = Value::list();
        for (const auto& entry : byTime) ids.push(Value(entry.first));
        UserFlagsController::instance().setFlag(WISHLIST_FLAG, ids);
        return wishlist;
    }
    Value savedList = Value::object();
    if (const Value::List* ids = wishlist.asList()) {
        // The last id was saved an hour ago, each one before it an hour earlier.
        double time = TimeUtil::serverTime() - WISHLIST_SPACING_SECONDS * static_cast<double>(ids->size());
        // A list of ids has no times, so they are made up to preserve its order. With three ids
        // and a server time of 20000 they get 9200, 12800 and 16400.
        for (const Value& id : *ids) {
            savedList.set(id.toText(), time);
            time += WISHLIST_SPACING_SECONDS;
        }
    }
    return savedList;
}

void MusicShopController::cleanSavedList(Value& savedList) {
    // A disk copy may be older than the player's saves: only a list from the server decides
    // what can no longer be saved.
    if (!isCatalogLoaded() || !_serverListProcessed) return;
    // Set before looking for entries, so the check is done once even if it removes nothing.
    _savedListCleaned = true;
    bool removed = false;
    // remove() stands first in the condition, so it is still called after an earlier removal has
    // made removed true.
    for (const std::string& id : savedList.keys())
        if (!isPlaylistSaveable(id)) removed = savedList.remove(id) || removed;
    if (removed) UserFlagsController::instance().setFlag(SAVED_LIST_FLAG, savedList, true);
}

std::vector<std::string> MusicShopController::getSavedList(bool sortByTimeSaved) {
    const Value savedList = readSavedList();
    // Without sorting, the ids come in the order of the object's keys. The list is read once for
    // the whole sort.
    std::vector<std::string> ids = savedList.keys();
    if (sortByTimeSaved)
        std::stable_sort(ids.begin(), ids.end(), [&savedList](const std::string& a, const std::string& b) {
            return compareSavedTimes(savedTimeIn(savedList, a), savedTimeIn(savedList, b)) < 0;
        });
    return ids;
}

// A request that can't be honoured is ignored without a sign to the caller. Saving an id again
// replaces its time, which moves it to the front of the sorted list.
void MusicShopController::addToSavedList(const std::string& playlistId) {
    if (!savedListWritable() || !isPlaylistSaveable(playlistId)) return;
    Value savedList = readSavedList();
    savedList.set(playlistId, TimeUtil::serverTime());
    UserFlagsController::instance().setFlag(SAVED_LIST_FLAG, savedList, true);
    if (const std::shared_ptr<User> user = currentUser()) user->setLastSavedPlaylistId(playlistId);
}

void MusicShopController::removeFromSavedList(const std::string& playlistId) {
    // Unlike adding, removing doesn't ask whether the playlist may be saved, so an entry that has
    // lost that right can still be taken out.
    if (!savedListWritable()) return;
    if (const std::shared_ptr<User> user = currentUser(); user && user->getLastSavedPlaylistId() == playlistId)
        user->setLastSavedPlaylistId("");
    Value savedList = readSavedList();
    // Nothing is written when the id isn't in the list.
    if (!savedList.has(playlistId)) return;
    savedList.remove(playlistId);
    UserFlagsController::instance().setFlag(SAVED_LIST_FLAG, savedList, true);
}

double MusicShopController::getSavedTimestamp(const std::string& playlistId) {
    return savedTimeIn(readSavedList(), playlistId);
}

// Tests for the key and not the time: an entry with time 0 is in the list, though
// getSavedTimestamp() gives -1 for it.
bool MusicShopController::isInSavedList(const std::string& playlistId) { return readSavedList().has(playlistId); }

// Newest first, and unsaved playlists last. The list is read anew for each comparison.
int MusicShopController::sortPlaylistsBySavedTimestamp(const Playlist& a, const Playlist& b) {
    const Value savedList = readSavedList();
    return compareSavedTimes(savedTimeIn(savedList, a.getId()), savedTimeIn(savedList, b.getId()));
}

int MusicShopController::sortPlaylistIdsBySavedTimestamp(const std::string& a, const std::string& b) {
    const Value savedList = readSavedList();
    return compareSavedTimes(savedTimeIn(savedList, a), savedTimeIn(savedList, b));
}

}  // namespace qx
