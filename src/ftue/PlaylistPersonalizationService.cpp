/*
 * Picks the playlists to offer a player from a configured table of decades and genres, from
 * defaults by age and gender, and from the shop catalogue. init fills the table and needs the
 * catalogue installed by then; the player's choice of genres and decade is recorded separately and
 * decides which source is tried first. The sources feed one Result, which refuses duplicates and,
 * through offer, owned playlists, so the order of the calls is the order of the final list. If the
 * first source falls short of the quantity set for the player's category, fallbacks fill the rest.
 * The caller gets exactly that quantity or an empty list.
 */
#include "ftue/PlaylistPersonalizationService.h"

#include <algorithm>
#include <unordered_set>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "ftue/PlaylistService.h"
#include "party/badges/BadgeConfig.h"
#include "server/IMusicShopController.h"
#include "server/IPartyService.h"
#include "server/User.h"
#include "server/UserFlagsController.h"

namespace qx {

namespace {

// A playlist id of the configuration: a text, or an integer written as one; anything else none.
std::optional<std::string> idOf(const Value& value) {
    if (value.isText()) return value.text();
    if (value.isInt()) return value.toText();
    return std::nullopt;
}

// Entries that are neither text nor integer are skipped, and a value that is not a list gives an
// empty result, so callers need no check of their own.
std::vector<std::string> idsOf(const Value& list) {
    std::vector<std::string> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto id = idOf(item)) out.push_back(*id);
    return out;
}

// Negative numbers and other types count as 0. Casting -3 straight to an unsigned size would give
// a huge quantity that no list could reach.
std::size_t countOf(const Value& value) {
    return value.isNumber() && value.toInt() > 0 ? static_cast<std::size_t>(value.toInt()) : 0;
}

std::string labelOf(const MusicShopCategory& category) { return category.label().value_or(category.id()); }

void configError(const std::string& text) { Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_CONFIG_DATA, text); }

// The party types used when the player has not chosen both genres and a decade. The caller works
// on a copy, so its later additions do not reach this shared list.
const std::vector<std::string>& skipPartyTypes() {
    static const std::vector<std::string> types = {"pop", "rock", "dance", "mix", "soundtrack", "country"};
    return types;
}

}  // namespace

// The list being built: offered playlists are appended unless owned or already in it.
class PlaylistPersonalizationService::Result {
public:
    // The owned ids are read once, so ownership stays fixed while this list is being built.
    explicit Result(const User& user) {
        for (const std::string& id : user.getUserPlaylistIds()) _owned.insert(id);
    }
    void offer(const PlaylistPtr& playlist) {
        if (!playlist || _owned.count(playlist->getId())) return;
        append(playlist);
    }
    // Appended when not in the list yet, owned or not.
    void append(const PlaylistPtr& playlist) {
        // The insertion reports whether the id was new, which makes the first occurrence win and
        // keeps its place. Null playlists are ignored, so lookups in the catalogue can be passed
        // in unchecked.
        if (playlist && _taken.insert(playlist->getId()).second) _list.push_back(playlist);
    }
    std::size_t size() const { return _list.size(); }
    std::size_t ownedCount() const { return _owned.size(); }
    std::vector<PlaylistPtr>& list() { return _list; }

private:
    std::unordered_set<std::string> _owned;
    std::unordered_set<std::string> _taken;
    std::vector<PlaylistPtr> _list;
};

PlaylistPersonalizationService::PlaylistPersonalizationService(std::shared_ptr<User> user, const PlaylistService& owner)
    : _user(std::move(user)), _owner(owner) {}

void PlaylistPersonalizationService::init(const Value& config) {
    const Value& data = config.get("playlistPersonalizationData");
    _newUserQuantity = countOf(data.get("newUserQuantity"));
    _lapsedUserQuantity = countOf(data.get("lapsedUserQuantity"));
    _activeUserQuantity = countOf(data.get("activeUserQuantity"));
    _demographics = config.get("playlistByDemographic").isList() ? config.get("playlistByDemographic") : Value::list();
    _defaultIds = config.get("playlistDefaults").isList() ? config.get("playlistDefaults") : Value::list();

    IMusicShopController* catalogue = IMusicShopController::installed();
    const Value::List* decades = data.get("decades").asList();
    // The quantities and the defaults are already set here. Without a catalogue or decades the
    // table just gets no rows, and the choice falls back on other sources.
    if (!catalogue || !decades) return;
    for (const Value& entry : *decades) {
        const std::optional<std::string> decadeId = idOf(entry.get("id"));
        if (!decadeId) continue;
        MusicShopCategoryPtr decade = catalogue->getCategoryById(*decadeId);
        if (!decade) {
            Logger::warn("no category found with id = " + *decadeId);
            continue;
        }
        // The decade with this id is held apart from the others, since getGenres, the picks for
        // new players and the fallbacks read its row directly. Its row still lives in the same
        // table.
        if (*decadeId == ANY_DECADE_ID)
            _anyDecade = decade;
        else
            _decades.push_back(decade);
        // Rows are keyed by the address of the category object, not by its id, so a later lookup
        // must use the same object the catalogue returned here. The row is made even if the entry
        // has no genres, and rowOf then finds an empty row instead of null.
        Row& row = _matrix[decade.get()];
        const Value::List* genres = entry.get("genres").asList();
        if (!genres) continue;
        for (const Value& genreEntry : *genres) {
            const std::optional<std::string> genreId = idOf(genreEntry.get("id"));
            if (!genreId) continue;
            MusicShopCategoryPtr genre = catalogue->getCategoryById(*genreId);
            if (!genre) {
                Logger::warn("no category for genre id = " + *genreId);
                continue;
            }
            // Added before the playlist ids are checked, so a genre can be in the order without
            // having a list. Code that walks the order has to look the list up and allow for its
            // absence.
            row.order.push_back(genre);
            const Value& ids = genreEntry.get("playlistIds");
            if (!ids.isList()) {
                Logger::warn("no playlist ids for decade = " + *decadeId + "/" + *genreId);
                continue;
            }
            // Created before the ids are resolved, so it exists but stays empty when none of them
            // is in the catalogue. offerChoice tests for that before taking the front of a list.
            std::vector<PlaylistPtr>& list = row.lists[genre.get()];
            for (const std::string& id : idsOf(ids)) {
                if (PlaylistPtr playlist = catalogue->getPlaylistById(id))
                    list.push_back(playlist);
                else
                    Logger::warn("No playlist with id = " + id);
            }
        }
    }
}

PlaylistPersonalizationService::Genres PlaylistPersonalizationService::getGenres() const {
    const Row* any = rowOf(_anyDecade);
    // The error means that the row is missing. A row without genres gives an empty list and no
    // error.
    if (!any) return {{}, std::string(NO_GENRES_ERROR)};
    return {any->order, std::nullopt};
}

void PlaylistPersonalizationService::setSelectedGenreAndDecadeCategories(const std::vector<MusicShopCategoryPtr>& genres,
                                                                         const MusicShopCategoryPtr& decade) {
    _selectedGenres = genres;
    _selectedDecade = decade;
    Value preferences = Value::list();
    std::vector<std::string> partyTypes;
    // Both parts are needed. With genres but no decade the preferences stay empty and the default
    // party types apply; two genres and a decade give three preferences and up to three party
    // types before "flash" is added.
    if (!genres.empty() && decade) {
        std::vector<MusicShopCategoryPtr> chosen = genres;
        chosen.push_back(decade);
        for (const MusicShopCategoryPtr& category : chosen) {
            if (!category) continue;
            preferences.push(Value(category->id()));
            if (auto badge = BadgeConfig::getIdForShopCategory(category->id())) partyTypes.push_back(*badge);
        }
    } else {
        partyTypes = skipPartyTypes();
    }
    if (std::find(partyTypes.begin(), partyTypes.end(), "flash") == partyTypes.end()) partyTypes.push_back("flash");
    // The party settings go to the server once the player holds the new types.
    const auto sendPartySettings = [] {
        if (IPartyService* parties = IPartyService::installed()) parties->updatePartyTypesToNotifyAndDisplay();
    };
    if (_user)
        _user->updatePartyTypesToNotifyAndDisplay(partyTypes, partyTypes)->onResult([sendPartySettings](const Either&) {
            sendPartySettings();
        });
    else
        sendPartySettings();
    // Set outside the callback, so it does not hang on the outcome of the update. An empty list is
    // written as well when no full choice was made.
    UserFlagsController::instance().setFlag(CATEGORY_PREFERENCES_FLAG, preferences);
}

std::vector<PlaylistPtr> PlaylistPersonalizationService::getPersonalizedPlaylists() const {
    if (!_user) return {};
    const UserCategory category = UserCategory::getUserCategory();
    const bool isNew = category == UserCategory::NEW_USER || category == UserCategory::LAPSED_LOW_ENGAGED;
    // A limit of 0 passes both size checks below and ends in an empty list.
    const std::size_t limit = getLimit(category);
    Result result(*_user);
    if (!_selectedGenres.empty())
        offerChoice(result, isNew);
    else
        offerSkip(result, isNew, limit);
    if (result.size() < limit) offerFallbacks(result, limit);
    // All or nothing: with a limit of 10 and 9 playlists found after the fallbacks, the caller
    // gets none.
    if (result.size() < limit) return {};
    std::vector<PlaylistPtr> list = std::move(result.list());
    // Can only shorten the list, as the check above ensures at least this many entries. On a
    // shorter one it would add null playlists.
    list.resize(limit);
    return list;
}

// Offers without regard to the limit and leaves the trimming to the caller, so what is offered
// first is what survives.
void PlaylistPersonalizationService::offerChoice(Result& result, bool isNew) const {
    const Row* any = rowOf(_anyDecade);
    if (!any) configError("personalization matrix has no data for 'any' decade category");
    if (isNew && any) {
        for (const MusicShopCategoryPtr& genre : _selectedGenres) {
            auto list = genre ? any->lists.find(genre.get()) : any->lists.end();
            if (list == any->lists.end() || list->second.empty()) {
                configError("personalization matrix has no data for " + (genre ? labelOf(*genre) : std::string()) +
                            " in 'any' decade category");
                continue;
            }
            // One playlist per chosen genre. If the player owns it, offer drops it and the next in
            // the list is not tried here.
            result.offer(list->second.front());
        }
    }
    const Row* decade = rowOf(_selectedDecade);
    if (!decade) {
        configError("personalization matrix has no data for selected decade category");
        return;
    }
    // Copies, because the loop below empties them while the table must stay intact for later
    // calls.
    std::vector<std::vector<PlaylistPtr>> copies;
    for (const MusicShopCategoryPtr& genre : _selectedGenres) {
        auto list = genre ? decade->lists.find(genre.get()) : decade->lists.end();
        if (list == decade->lists.end()) {
            configError("personalization matrix has no data for '" + (genre ? labelOf(*genre) : std::string()) +
                        "' in selected decade category");
            continue;
        }
        // Reversed, so that the first playlist comes off the back.
        copies.emplace_back(list->second.rbegin(), list->second.rend());
    }
    // One playlist from each copy in turn; an emptied copy is dropped, and the one that moves
    // into its place waits for the next pass.
    std::size_t cursor = 0;
    // With a1 a2 a3, b1 and c1 c2 the order is a1, b1, c1, a2, a3, c2. After a2 the second copy is
    // found empty and removed, c2 moves into its place, and the cursor wraps to a3 before reaching
    // it.
    while (!copies.empty()) {
        if (copies[cursor].empty()) {
            copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(cursor));
        } else {
            result.offer(copies[cursor].back());
            copies[cursor].pop_back();
        }
        if (copies.empty()) break;
        // Compared with the size after a possible removal, so the cursor stays within the copies
        // that are left.
        cursor = cursor + 1 < copies.size() ? cursor + 1 : 0;
    }
}

void PlaylistPersonalizationService::offerSkip(Result& result, bool isNew, std::size_t limit) const {
    IMusicShopController* catalogue = IMusicShopController::installed();
    if (!catalogue) return;
    // A new player who already owns enough is shown those playlists. They go through append, since
    // offer would refuse them as owned.
    if (isNew && result.ownedCount() >= limit) {
        for (const std::string& id : _user->getUserPlaylistIds()) result.append(catalogue->getPlaylistById(id));
        return;
    }
    for (const std::string& id : _owner.substitutePlaylistIdsByRegion(demographicDefaultIds()))
        result.offer(catalogue->getPlaylistById(id));
}

std::vector<std::string> PlaylistPersonalizationService::demographicDefaultIds() const {
    const int age = std::max(0, _user->getAge());
    const std::string& gender = _user->getGender();
    std::vector<std::string> ids;
    if (gender.empty()) {
        ids = idsOf(_defaultIds);
    } else if (const Value::List* entries = _demographics.asList()) {
        for (const Value& entry : *entries) {
            // The first entry whose maxAge reaches the age wins, so the entries must be in
            // ascending order. With 17, 24 and 99, an age of 20 takes the second. If that entry
            // has nothing for the gender, the later ones are not tried and the error below is
            // logged.
            if (!entry.get("maxAge").isNumber() || entry.get("maxAge").toNumber() < age) continue;
            ids = idsOf(entry.get(gender));
            break;
        }
    }
    if (ids.empty())
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "No Defaults for age = " + std::to_string(age) +
                                                                     " and gender = " + (gender.empty() ? "null" : gender));
    return ids;
}

void PlaylistPersonalizationService::offerFallbacks(Result& result, std::size_t limit) const {
    // Checks the limit before each playlist, so once the list is full the remaining calls add
    // nothing.
    const auto offer = [&](const std::vector<PlaylistPtr>& list) {
        for (const PlaylistPtr& playlist : list) {
            if (result.size() >= limit) return;
            result.offer(playlist);
        }
    };
    if (const Row* any = rowOf(_anyDecade))
        for (const MusicShopCategoryPtr& genre : any->order)
            if (auto list = any->lists.find(genre.get()); list != any->lists.end()) offer(list->second);
    IMusicShopController* catalogue = IMusicShopController::installed();
    if (!catalogue) return;
    offer(catalogue->newReleases());
    // The catalogue hands its playlists out in no particular order: by id, for a stable one.
    std::vector<PlaylistPtr> shop = catalogue->getPlaylistsForShop();
    // Nulls have to go before the sort, whose comparison reads the id of both sides. The ids
    // compare as text, so "10" comes before "9".
    std::erase(shop, nullptr);
    std::stable_sort(shop.begin(), shop.end(), [](const PlaylistPtr& a, const PlaylistPtr& b) { return a->getId() < b->getId(); });
    offer(shop);
}

// Without a category the player's current one is used. Categories not named here get 0, which
// leads to an empty list.
std::size_t PlaylistPersonalizationService::getLimit(const std::optional<UserCategory>& category) const {
    const UserCategory c = category ? *category : UserCategory::getUserCategory();
    if (c == UserCategory::NEW_USER || c == UserCategory::LAPSED_LOW_ENGAGED) return _newUserQuantity;
    if (c == UserCategory::LAPSED_HIGH_ENGAGED) return _lapsedUserQuantity;
    if (c == UserCategory::ACTIVE) return _activeUserQuantity;
    return 0;
}

// Afterwards getPersonalizedPlaylists returns an empty list for want of a player, and getGenres
// returns its error.
void PlaylistPersonalizationService::destroy() {
    _user.reset();
    _anyDecade.reset();
    _decades.clear();
    _matrix.clear();
}

// Null stands for both no decade and a decade without a row. The pointer leads into the table, so
// it must not be kept beyond destroy, which clears it.
const PlaylistPersonalizationService::Row* PlaylistPersonalizationService::rowOf(const MusicShopCategoryPtr& decade) const {
    if (!decade) return nullptr;
    auto row = _matrix.find(decade.get());
    return row == _matrix.end() ? nullptr : &row->second;
}

}  // namespace qx
