// The loading side of the catalogue: the three refreshes, the processing of their replies, the
// release check and lists, load errors and purge.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/async/TriggerFuture.h"
#include "core/log/Logger.h"
#include "core/native/IStorageManager.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSignalQueue.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "server/IGameHost.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/MusicShopRequest.h"
#include "shop/OffersProxy.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* LIST_PATH = "api/v3/playlist/list";
constexpr const char* CATEGORIES_PATH = "api/v3/playlist/categories";
constexpr const char* SHOP_PATH = "api/v3/playlist/shop";
// Logged for each failure; the second text below follows only when the popup is withheld.
constexpr const char* LOAD_ERROR = "Shop Loading Error";
constexpr const char* LOAD_ERROR_NOT_BAD = "Shop Loading Error but it's not too bad";
// Playlists show from this long before their display time while a release is live.
constexpr double SHOW_AHEAD_SECONDS = 10;

// The event loop's clock, used only to age requests. Release times are compared with
// TimeUtil::serverTime() instead, so the two must not be mixed.
TimeMs now() { return Loop::current().now(); }

// An unset time counts as outside the period, which is how purge() forces the next refresh to
// send. The end of the period still counts as inside.
bool withinPeriod(const std::optional<TimeMs>& requestTime, TimeMs period) {
    return requestTime && now() - *requestTime <= period;
}

// A server time as a 32-bit whole number.
std::int32_t wholeSeconds(const Value& v) {
    const double d = v.toNumber(0);
    // The cast goes through 64 bits, so a value too big for 32 bits wraps: 4294967297.9 is cut to
    // 4294967297 and becomes 1. NaN and infinities must be caught first, because converting them
    // to an integer is undefined.
    return std::isfinite(d) ? static_cast<std::int32_t>(static_cast<std::int64_t>(std::trunc(d))) : 0;
}

// The number a text of hexadecimal digits writes (its leading digits); 0 when there are none.
std::uint32_t hexColor(const Value& v) {
    const std::string text = v.toText();
    std::uint32_t color = 0;
    // Each digit shifts the earlier ones up by four bits: "1Fg" gives 1, then 1 * 16 + 15 = 31,
    // and stops at the g. Beyond eight digits the leading ones fall off the top.
    for (const char c : text) {
        // The cast to unsigned char is needed because isxdigit is undefined for the negative
        // values a plain char may hold.
        if (!std::isxdigit(static_cast<unsigned char>(c))) break;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        color = color * 16 + static_cast<std::uint32_t>(digit);
    }
    return color;
}

// A repeated id keeps its first place. The place matters: onPlaylistVisibilityChecker() stores it
// as the playlist's release order, so new ids may only go to the end.
void appendOnce(std::vector<std::string>& ids, const std::string& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

std::optional<std::size_t> indexOf(const std::vector<std::string>& ids, const std::string& id) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return std::nullopt;
    return static_cast<std::size_t>(it - ids.begin());
}

// The display time is set and within the release window before now.
bool isLiveRelease(const Playlist& playlist, double now) {
    // An unset display time is NaN, hence the explicit test. Both ends of the window are
    // inclusive, and a time still ahead of now is not live.
    const double shown = playlist.displayTimestamp();
    return !std::isnan(shown) && shown <= now && shown >= now - MusicShopController::ONE_WEEK_MINUS_10_SECONDS;
}

}  // namespace

// --- Playlist list ---

FuturePtr MusicShopController::refreshPlaylistsCatalogIfNecessary(bool forceRefresh, bool processForSearch,
                                                                  TimeMs minRefreshPeriod) {
    // Zero stands for the default period, so a caller can't ask for "always outdated" with it;
    // forceRefresh does that.
    const TimeMs period = minRefreshPeriod == 0 ? PlaylistCatalogFetcher::REFRESH_PERIOD : minRefreshPeriod;
    // The reply may come after the controller is gone, so each callback checks the guard before it
    // touches this.
    const auto onError = [this, guard = _lifetime.guard()](const Value& error) {
        if (!guard.expired()) onLoadError(error);
    };
    // Three ways out: a list that is recent enough or on its way is shared, a stored copy is shown
    // while the reply is awaited, and otherwise the old fetch is dropped and a new one started.
    if (!forceRefresh && !_fetcher.isOutdated(period)) {
        if (_fetcher.isInFlight()) {
            // A screen opened meanwhile gets the disk copy at once, and the reply later.
            const Value stored = _fetcher.loadStored();
            if (stored.isObject()) {
                // The last argument marks this as a disk copy, so _serverListProcessed stays as it
                // is and the saved list is not cleaned on the strength of old data.
                processListData(stored, processForSearch, false);
                // The processor for the real reply is still registered here, so the list is
                // processed a second time once the server answers.
                return Future::completed()->or_(_fetcher.processed(listProcessor(processForSearch), onError));
            }
        }
        return _fetcher.processed(listProcessor(processForSearch), onError);
    }
    // The old fetch goes first, so that hasFetch() below tells whether this attempt started one.
    // If it did not, there is nothing to wait for and the caller gets a failed future.
    _fetcher.clear();
    preFetchPlaylistsCatalog();
    if (!_fetcher.hasFetch()) return Future::failed();
    return _fetcher.processed(listProcessor(processForSearch), onError);
}

// Builds the processor for a server reply: the true passed on is what later allows
// cleanSavedList() to drop entries. The caller's processForSearch is copied in, so it holds for
// that caller's processing only.
PlaylistCatalogFetcher::Processor MusicShopController::listProcessor(bool processForSearch) {
    return [this, guard = _lifetime.guard(), processForSearch](const Value& reply) {
        if (!guard.expired()) processListData(reply, processForSearch, true);
    };
}

void MusicShopController::preFetchPlaylistsCatalog() {
    const std::optional<std::string> userId = SessionProxy::instance().getUserId();
    const std::optional<std::string> token = SessionController::instance().getServerToken();
    // The lambda refers to the two locals above, so it may only be called before this method
    // returns. An absent user id or token is left out of the request rather than sent empty.
    const auto send = [&userId, &token] {
        Value data = Value::object();
        if (userId) data.set("userId", *userId);
        if (token) data.set("authToken", *token);
        return FuturePtr(MusicShopRequest::call(ServerCallManager::getUrlForPath(LIST_PATH), data));
    };
    // The callback brings the home page up to date along with the list. It costs nothing when no
    // token is there or the page is recent, since refreshHomePageIfNecessary() then sends no
    // request.
    _fetcher.fetch(send, userId.has_value(), [this, guard = _lifetime.guard()] {
        if (!guard.expired()) refreshHomePageIfNecessary();
    });
}

// Turns a list, from disk or server, into playlist models. The visible and hidden records are
// merged, each is processed, and then the listeners, the stored hash, the caches, the visibility
// check and the locales follow in that order. It can run twice for one refresh, first with the
// stored copy and then with the reply.
void MusicShopController::processListData(const Value& reply, bool processForSearch, bool fromServer) {
    // A missing or malformed list is replaced by an empty one, so the hidden records still have
    // somewhere to go and the steps at the end still run.
    Value playlists = reply.get("playlists");
    if (!playlists.isList()) playlists = Value::list();
    const Value hiddenPlaylists = reply.get("hiddenPlaylists");
    // After the merge nothing but this flag tells which list a record came from, so it is written
    // on the visible records too and overrides whatever the record held.
    for (const Value& record : *playlists.asList())
        if (record.isObject()) record.asObject()->set("hidden", Value(false));
    if (const Value::List* hidden = hiddenPlaylists.asList())
        for (const Value& record : *hidden) {
            if (record.isObject()) record.asObject()->set("hidden", Value(true));
            playlists.push(record);
        }

    int count = 0;
    const Value::List& records = *playlists.asList();
    // The index runs over the merged list and also counts entries that are skipped. With three
    // visible records, a first hidden record without an id gets the id 3.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Value& record = records[i];
        if (!record.isObject()) continue;
        if (!record.has("id")) record.asObject()->set("id", Value(static_cast<std::int64_t>(i)));
        // Only records that processPlaylistData() accepts are counted, so the logged number can be
        // lower than the length of the list.
        if (processPlaylistData(record)) ++count;
    }
    Logger::info("MusicShopController.processListData", "processListData, numplaylists = " + std::to_string(count));
    _playlistCatalogUpdated.dispatch();
    // The hash belongs to the list just processed. purge() removes it under the same key.
    if (const auto store = PlaylistCatalogFetcher::storage()) store->storeText(RESPONSE_HASH_KEY, reply.get("hash").toText());
    // Optional because it queues a task for each name not in the known table. The visibility check
    // below rebuilds the caches by itself when a release is live.
    if (processForSearch) buildCatalogCachesAsync();
    _catalogLoaded = true;
    if (fromServer) _serverListProcessed = true;
    onPlaylistVisibilityChecker();
    // Comes last, so the locales are gathered after the visibility check has had its chance to
    // change which playlists are hidden.
    OffersProxy::instance().setAvailableGenreLocales(availableLocales());
}

// --- Categories ---

std::vector<MusicShopCategoryPtr> MusicShopController::categories() {
    // Creates an empty root on first use, so callers get a list, though an empty one, before any
    // reply has come. refreshCategoriesIfNecessary() takes that emptiness as a sign that nothing
    // is loaded.
    Store& store = Vono::store();
    auto root = store.getModel<MusicShopCategory>(MusicShopCategory::ROOT_ID);
    if (!root) {
        root = std::make_shared<MusicShopCategory>(MusicShopCategory::ROOT_ID);
        store.updateModel(root, false, savePlaylistInDB);
    }
    return root->children();
}

MusicShopCategoryPtr MusicShopController::getCategoryById(const std::string& id) const {
    return Vono::store().getModel<MusicShopCategory>(id);
}

// Hands out the last request again only while it is within the period and the tree has content. As
// long as the tree is empty, each call sends a new request.
FuturePtr MusicShopController::refreshCategoriesIfNecessary(bool forceRefresh) {
    if (!forceRefresh && withinPeriod(_categoriesRequestTime, CATEGORIES_REFRESH_PERIOD) && !categories().empty() &&
        _categoriesRequest)
        return _categoriesRequest;
    // The period is counted from the sending, not from the reply.
    _categoriesRequestTime = now();
    auto guard = _lifetime.guard();
    // The processing is part of the mapped future, so whoever waits on it finds the new categories
    // already in the store. The reply itself is not passed on.
    _categoriesRequest = MusicShopRequest::call(ServerCallManager::getUrlForPath(CATEGORIES_PATH))->map([this, guard](const Value& reply) {
        if (!guard.expired()) processCategories(reply);
        return Value();
    });
    _categoriesRequest->onError([this, guard](const Value& error) {
        if (!guard.expired()) onLoadError(error);
    });
    return _categoriesRequest;
}

void MusicShopController::processCategories(const Value& reply) {
    // A reply without the key leaves the present tree untouched; the removal below must not run
    // for it.
    if (!reply.has("categories")) return;
    Store& store = Vono::store();
    // The old models, the root included, go before the new ones are built, so a category the
    // server no longer sends doesn't linger in the store.
    for (const auto& category : store.getModelsOfType<MusicShopCategory>()) category->remove(vono_sdk);
    Store::Models built;
    Store::processMultipleModelsWithData(reply, "categories", [this](const Value& entry) -> VonoModelPtr { return buildCategory(entry); },
                                         &built);
    // Only the top-level categories become children of the root. The deeper ones were already
    // attached to their parents by buildCategory().
    auto root = std::make_shared<MusicShopCategory>(MusicShopCategory::ROOT_ID);
    Value children = Value::list();
    for (const auto& model : built) children.push(Value(model));
    root->changeProperty("_children", children);
    store.updateModel(root, false, savePlaylistInDB);
    // The queued model signals are released before the controller's own signal, which tells
    // listeners that the whole tree is in place.
    Vono::signalQueue().releaseSignalDispatchQueue();
    _categoriesUpdated.dispatch();
}

// Builds one category and, by calling itself, those below it. An entry has the form {category:
// {id, label, color}, children: [...]}, where each child has the same form. Without a category
// object that has an id the result is null, and its children are not looked at.
MusicShopCategoryPtr MusicShopController::buildCategory(const Value& entry) {
    const Value& data = entry.get("category");
    if (!data.isObject() || !data.has("id")) return nullptr;
    const std::string id = data.get("id").toText();
    Store& store = Vono::store();
    // The model is looked up by id first, so an id that occurs twice in the tree shares one model,
    // and the fields read later win.
    auto category = store.getModel<MusicShopCategory>(id);
    if (!category) {
        category = std::make_shared<MusicShopCategory>(id);
        store.updateModel(category, false, savePlaylistInDB);
    }
    // A field absent from the data leaves the model's value as it was.
    if (data.has("label")) category->changeProperty("_label", data.get("label"));
    // The text "ff0000" becomes 16711680. The widening from unsigned to 64 bits keeps large
    // colours from turning negative.
    if (data.has("color")) category->changeProperty("_color", Value(static_cast<std::int64_t>(hexColor(data.get("color")))));
    if (entry.has("children")) {
        Store::Models built;
        Store::processMultipleModelsWithData(entry, "children", [this](const Value& child) -> VonoModelPtr { return buildCategory(child); },
                                             &built);
        Value children = Value::list();
        // The children are complete models by now, so the parent takes the models themselves and
        // not their ids.
        for (const auto& model : built) children.push(Value(model));
        category->changeProperty("_children", children);
    }
    store.updateModel(category, false, savePlaylistInDB);
    return category;
}

// --- Shop home ---

std::shared_ptr<ShopHomeContent> MusicShopController::homeContent() const {
    return Vono::store().getModel<ShopHomeContent>(ShopHomeContent::UNIQUE_ID);
}

// Shares the last request while it is usable, joins one that is still running, and otherwise sends
// a new one. The reply goes through processHomePage() before the returned future delivers.
FuturePtr MusicShopController::refreshHomePageIfNecessary(bool forceRefresh) {
    const std::optional<std::string> token = SessionController::instance().getServerToken();
    // Without a token nothing can be asked. That counts as done and not as a failure, so no error
    // popup comes of it.
    if (!token) return Future::completed();
    // A request that failed for want of a network is asked again, never handed out.
    if (!forceRefresh && withinPeriod(_homePageRequestTime, HOME_PAGE_REFRESH_PERIOD) && homeContent() && _homePageRequest &&
        !PlaylistCatalogFetcher::failedOffline(_homePageRequest) && !_ftuePlaylistsJustChosen)
        return _homePageRequest;
    // A running request is joined even when forceRefresh is set. This stands before the flag below
    // is cleared, so a choice made while a request runs still causes a fresh one on the first call
    // after it completes.
    if (_homePageRequest && !_homePageRequest->isComplete()) return _homePageRequest;
    _ftuePlaylistsJustChosen = false;
    // Set together with the new request, so the period and the future it covers stay in step.
    _homePageRequestTime = now();
    Value data = Value::object({{"authToken", *token}});
    if (const auto userId = SessionProxy::instance().getUserId()) data.set("userId", *userId);
    auto guard = _lifetime.guard();
    _homePageRequest = MusicShopRequest::call(ServerCallManager::getUrlForPath(SHOP_PATH), data)->map([this, guard](const Value& reply) {
        if (!guard.expired()) processHomePage(reply);
        return Value();
    });
    _homePageRequest->onError([this, guard](const Value& error) {
        if (!guard.expired()) onLoadError(error);
    });
    return _homePageRequest;
}

// Takes two things from the reply: the ids and next times of the two release sections, and the
// list of sections itself, which is kept as the content of the home page.
void MusicShopController::processHomePage(const Value& reply) {
    if (const Value::List* sections = reply.asList(); sections && !sections->empty()) {
        for (const Value& section : *sections) {
            // Only "genres" sections with one of the two release ids matter here. The rest are
            // left to the stored sections.
            if (section.get("type").toText() != "genres") continue;
            const std::string id = section.get("id").toText();
            const bool newReleases = id == MusicShopCategory::NEW_RELEASES_ID;
            if (!newReleases && id != MusicShopCategory::RE_RELEASES_ID) continue;
            const std::int32_t next = wholeSeconds(section.get("nextTimestamp"));
            if (newReleases)
                setNextNewReleaseTimestamp(next);
            else
                setNextReReleaseTimestamp(next);
            // The ids are added to those from earlier replies, so an id keeps its order from one
            // home page to the next. Each genreId is later looked up as the id of a playlist.
            std::vector<std::string>& ids = newReleases ? _newReleaseIds : _reReleaseIds;
            if (const Value::List* entries = section.get("data").asList())
                for (const Value& entry : *entries)
                    if (entry.has("genreId")) appendOnce(ids, entry.get("genreId").toText());
            // The check runs at once, so newly announced releases needn't wait for the next
            // playlist list to show.
            if (newReleases) onPlaylistVisibilityChecker();
        }
    }
    Store& store = Vono::store();
    std::shared_ptr<ShopHomeContent> content = homeContent();
    // The model is created even if the reply turns out not to be a list.
    if (!content) {
        content = std::make_shared<ShopHomeContent>();
        store.updateModel(content, false, savePlaylistInDB);
    }
    // A reply that isn't a list keeps the sections already held.
    if (reply.isList()) content->changeProperty("sections", reply);
    store.updateModel(content, false, savePlaylistInDB);
    // Leaves a single content model in the store. The comparison is by pointer, so the one just
    // filled is the one that stays.
    for (const auto& other : store.getModelsOfType<ShopHomeContent>())
        if (other != content) other->remove(vono_sdk);
    Vono::signalQueue().releaseSignalDispatchQueue();
    _homePageUpdated.dispatch();
}

// --- Releases ---

void MusicShopController::setNextNewReleaseTimestamp(std::int32_t value) {
    // Listeners hear only of real changes, so a home page that repeats the same time causes no
    // signal. The field is set before the signal, so a listener that reads it sees the new value.
    if (value == _nextNewReleaseTimestamp) return;
    _nextNewReleaseTimestamp = value;
    _nextNewReleaseTimeChanged.dispatch(value);
}

void MusicShopController::setNextReReleaseTimestamp(std::int32_t value) {
    if (value == _nextReReleaseTimestamp) return;
    _nextReReleaseTimestamp = value;
    _nextReReleaseTimeChanged.dispatch(value);
}

// Works out again which playlists are hidden, and the order of the releases, but only while at
// least one release is live. It runs after a playlist list as well as after a section of new
// releases, because either may arrive first and both are needed.
void MusicShopController::onPlaylistVisibilityChecker() {
    // This local hides the function now() above: it is server time in seconds, not the loop's
    // clock.
    const double now = TimeUtil::serverTime();
    const auto liveIn = [now](const std::vector<std::string>& ids, bool reReleasesOnly) {
        for (const std::string& id : ids) {
            // The home page may name a playlist that the store doesn't hold yet; such an id is
            // passed over. A re-release must also be scheduled to count.
            const auto playlist = Vono::store().getModel<Playlist>(id);
            if (playlist && (!reReleasesOnly || playlist->reReleaseScheduled()) && isLiveRelease(*playlist, now)) return true;
        }
        return false;
    };
    // With no live release the playlists keep the visibility they have, and the caches stay valid.
    if (!liveIn(_newReleaseIds, false) && !liveIn(_reReleaseIds, true)) return;

    Store& store = Vono::store();
    for (const PlaylistPtr& playlist : store.getModelsOfType<Playlist>()) {
        const double shown = playlist->displayTimestamp();
        // With now at 1000, a playlist due at 1008 is already shown and one due at 1011 is hidden.
        // Those with no time or a time of 0 are hidden as well.
        if (std::isnan(shown) || shown == 0 || shown > now + SHOW_AHEAD_SECONDS) {
            playlist->changeProperty("_hidden", Value(true));
        } else {
            playlist->changeProperty("_hidden", Value(false));
            // The order is the place in the id list: the third id gets 2. If a playlist is in both
            // lists and its re-release has started, the order set last, from the re-releases, is
            // the one that stays.
            if (const auto i = indexOf(_newReleaseIds, playlist->getId())) {
                playlist->changeProperty("_newRelease", Value(true));
                playlist->changeProperty("_newReleaseOrder", Value(static_cast<std::int64_t>(*i)));
            }
            if (const auto j = indexOf(_reReleaseIds, playlist->getId()); j && playlist->reReleaseStarted())
                playlist->changeProperty("_newReleaseOrder", Value(static_cast<std::int64_t>(*j)));
        }
        store.updateModel(playlist, false, savePlaylistInDB);
    }
    // The remembered lists may still contain playlists that were just hidden, so they are dropped
    // after the loop, once each flag is final.
    buildCatalogCachesAsync();
}

// International playlists pass for everyone. For the others the player's country must be known:
// without a profile, a user or a country code they fail.
bool MusicShopController::passesRegionTest(const Playlist& playlist) {
    if (playlist.isInternational()) return true;
    if (!ProfileService::me()) return false;
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    if (!user || user->countryCode().empty()) return false;
    const auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    // The country is the region part of a tag: "US" fits "en-US".
    const std::string country = upper(user->countryCode());
    for (const std::string& tag : playlist.locales()) {
        // Only what follows the last separator is compared, so "pt_BR" and "zh-Hans-CN" give BR
        // and CN, while a bare "en" has no region and can't match.
        const auto at = tag.find_last_of("-_");
        if (at != std::string::npos && upper(tag.substr(at + 1)) == country) return true;
    }
    return false;
}

// A playlist with a scheduled re-release is left out here, as it belongs to the other list. An
// unset display time is NaN, which fails the comparison, so such a playlist is out too.
bool MusicShopController::filterNewRelease(const Playlist& playlist) {
    return !playlist.hidden() && passesRegionTest(playlist) && playlist.hasMasteryRace() && !playlist.reReleaseScheduled() &&
           playlist.displayTimestamp() <= TimeUtil::serverTime();
}

// Being scheduled is not enough here: the re-release must have started.
bool MusicShopController::filterReRelease(const Playlist& playlist) {
    return !playlist.hidden() && passesRegionTest(playlist) && playlist.reReleaseStarted();
}

std::vector<PlaylistPtr> MusicShopController::newReleases() const {
    std::vector<PlaylistPtr> out = getPlaylistsForShop();
    // The filter runs before the sort, so the ordering only has to deal with real releases. Ties
    // keep the order of getPlaylistsForShop().
    std::erase_if(out, [](const PlaylistPtr& p) { return !filterNewRelease(*p); });
    std::stable_sort(out.begin(), out.end(),
                     [this](const PlaylistPtr& a, const PlaylistPtr& b) { return sortByNewReleaseOrder(*a, *b) < 0; });
    return out;
}

std::vector<PlaylistPtr> MusicShopController::reReleases() const {
    std::vector<PlaylistPtr> out = getPlaylistsForShop();
    std::erase_if(out, [](const PlaylistPtr& p) { return !filterReRelease(*p); });
    std::stable_sort(out.begin(), out.end(),
                     [this](const PlaylistPtr& a, const PlaylistPtr& b) { return sortByReReleaseOrder(*a, *b) < 0; });
    return out;
}

// --- Failures and purge ---

void MusicShopController::onLoadError(const Value& error) {
    // The common end of the three refreshes' failures. The error is logged in any case; what
    // follows decides whether the player hears of it.
    Logger::deprecatedError(LOAD_ERROR, ServerError::textOf(error));
    const std::size_t shopCount = getPlaylistsForShop().size();
    // All three parts are needed to stay silent. With 40 playlists in the shop but no new release
    // among them, the popup still appears.
    const bool hasSomeData = shopCount > 0 && !newReleases().empty() && homeContent();
    // Several requests can fail at nearly the same time. The future of the open popup keeps the
    // later failures from stacking more popups on it.
    const bool isDisplayingError = _errorPopup && !_errorPopup->isComplete();
    if (hasSomeData || isDisplayingError) {
        Logger::deprecatedError(LOAD_ERROR_NOT_BAD, std::string("hasSomeData=") + (hasSomeData ? "true" : "false") +
                                                        " (getPlaylistsForShop.length=" + std::to_string(shopCount) +
                                                        "), isDisplayingError=" + (isDisplayingError ? "true" : "false"));
        return;
    }
    // Without a network the player is told so, not of a server error.
    IGameHost* gameHost = IGameHost::installed();
    // With no host to ask, the network is taken to be there, and the texts speak of a server
    // error.
    const bool online = !gameHost || gameHost->hasInternetConnection();
    const std::string title = Translations::getText(online ? "SERVER_ERROR_POPUP_TITLE" : "NO_NETWORK_POPUP_TITLE");
    const std::string body = Translations::getText(online ? "SERVER_ERROR_POPUP_BODY" : "NO_NETWORK_POPUP_BODY");
    // The host is looked up again when the popup closes, since the one installed now may be gone
    // by then.
    const auto showHome = [] {
        if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    };
    // The screen manager's popup brings its own future. The host's popup only takes a callback, so
    // a TriggerFuture is made for it, to keep the test for an open popup working. With neither
    // installed, the failure is only logged.
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) {
        _errorPopup = screens->showErrorPopupWithFuture(title, body);
        _errorPopup->onResult(showHome);
    } else if (IGameHost* host = IGameHost::installed()) {
        auto closed = std::make_shared<TriggerFuture>();
        _errorPopup = closed;
        host->showErrorPopup(title, body, [closed, showHome] {
            // Completed before the main screen opens, so a load error raised by that screen can
            // show a popup of its own.
            closed->complete();
            showHome();
        });
    }
}

// Makes the next refreshes ask the server again by forgetting the request times, the fetch and the
// stored hash. The models in the store are not removed here. With both flags down, cleaning the
// saved list waits until a server list has been processed again.
void MusicShopController::purge() {
    if (const auto store = PlaylistCatalogFetcher::storage()) store->remove(RESPONSE_HASH_KEY);
    _categoriesRequestTime.reset();
    _homePageRequestTime.reset();
    _fetcher.clear();
    _catalogLoaded = false;
    _serverListProcessed = false;
}

}  // namespace qx
