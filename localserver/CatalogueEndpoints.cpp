// The playlist catalogue as the shop reads it: the playlist list, the category tree and the
// shop-home sections, all made from catalogue.json. A playlist is in its genre category, in its
// decades' categories and, for a regional one, in its region.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "localserver/EndpointTable.h"
#include "localserver/Labels.h"
#include "localserver/Pictures.h"
#include "localserver/PlayerReplies.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

constexpr std::int64_t DAY = 86400;
// When the catalogue's first playlist was made (server seconds); each next one a day later, so
// the shop's newest-first order is the catalogue's, last first.
constexpr std::int64_t CREATED_AT = 1600000000;
// The colours of the categories, in the order met.
constexpr const char* COLORS[] = {"C0392B", "2980B9", "27AE60", "8E44AD", "D35400", "16A085"};
// The regions of every international playlist when the catalogue has no regional ones.
constexpr const char* DEFAULT_LOCALES[] = {"en-US", "en-GB"};

// A playlist's description, in the language of the player who asks.
constexpr const char* PLAYLIST_DESCRIPTION = "{name}: {count} songs";

// The language of the player who asks; English when nobody signed in asks.
std::string languageOfCaller(const EndpointContext& c) {
    return c.userId.empty() ? "en" : Labels::languageOf(memberOf(std::as_const(c.game).section("players"), c.userId));
}

std::string categoryOf(const Catalogue::Playlist& playlist) { return Catalogue::categoryOf(playlist); }

// The new releases came out on the days before today, the newest today: the release rows
// count down to the next day, when they come out again.
std::int64_t startOfDay(std::int64_t now) { return now - ((now % DAY) + DAY) % DAY; }

std::int64_t releaseTimeOf(const EndpointContext& c, const Catalogue::Playlist& playlist) {
    std::int64_t index = 0, newIndex = 0;
    for (const auto& p : c.catalogue.playlists()) {
        if (&p == &playlist) break;
        ++index;
        if (p.newRelease) ++newIndex;
    }
    if (playlist.newRelease) return startOfDay(c.wholeSeconds()) - newIndex * DAY;
    return CREATED_AT + index * DAY;
}

// How many players bought it, for the shop's popular order: a number of its own per playlist.
int buyCountOf(const Catalogue::Playlist& playlist) { return 500 + static_cast<int>(stableHash(playlist.genreId) % 20000); }

Json localesOf(const Catalogue& catalogue, const Catalogue::Playlist& playlist) {
    if (!playlist.international()) return Json::array({playlist.locale});
    const std::vector<std::string> regions = catalogue.regions();
    if (regions.size() < 2) return Json(std::vector<std::string>(std::begin(DEFAULT_LOCALES), std::end(DEFAULT_LOCALES)));
    return Json(regions);
}

}  // namespace

Json playlistRecordOf(const EndpointContext& c, const Catalogue::Playlist& playlist) {
    const std::string file = playlist.picUrl.substr(playlist.picUrl.rfind('/') + 1);
    Json categories = Json::array({categoryOf(playlist)});
    for (const std::string& decade : playlist.decades) categories.push_back(decade);
    const std::int64_t released = releaseTimeOf(c, playlist);
    return Json{{"genreId", playlist.genreId},
                {"genreName", playlist.genreName},
                {"picUrl", file},
                {"dynamicPicUrl", c.rootUrl + playlist.picUrl + "?kind=playlist"},
                {"basePrice", playlist.price},
                {"buyCount", buyCountOf(playlist)},
                {"categories", std::move(categories)},
                {"international", playlist.international()},
                {"locales", localesOf(c.catalogue, playlist)},
                {"createdAt", released},
                {"displayTimestamp", released},
                // A new release's race is every player's; a re-release's is joined.
                {"hasMasteryRace", playlist.newRelease},
                {"hasJoinedMasteryRace",
                 playlist.newRelease || (playlist.rerelease && c.game.hasJoinedRace(c.userId, playlist.genreId))},
                {"isRerelease", playlist.rerelease},
                {"description", Labels::instance().text(PLAYLIST_DESCRIPTION, languageOfCaller(c),
                                                        {{"name", playlist.genreName}, {"count", std::to_string(playlist.songs.size())}})}};
}

namespace {

Json records(const EndpointContext& c) {
    Json out = Json::array();
    for (const auto& playlist : c.catalogue.playlists()) out.push_back(playlistRecordOf(c, playlist));
    return out;
}

// FNV-1a of the text, as 16 hexadecimal digits: the list's hash changes with its content.
std::string hashOf(const std::string& text) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(stableHash(text)));
    return digits;
}

std::vector<std::string> categoryIds(const Catalogue& catalogue) { return catalogue.genreCategoryIds(); }

// "api/v3/playlist/list": every playlist is in the shop; none is hidden.
ApiReply list(EndpointContext& c) {
    Json playlists = records(c);
    const std::string hash = hashOf(playlists.dump());
    return ApiReply::json(Json{{"playlists", std::move(playlists)}, {"hiddenPlaylists", Json::array()}, {"hash", hash}});
}

// "api/v3/playlist/categories": one top-level category per genre, without children; the
// regional playlists' "local" when the catalogue has some; with onboarding decades in the
// catalogue, also "all" and each decade ("1980s").
ApiReply categories(EndpointContext& c) {
    Json tree = Json::array();
    std::size_t i = 0;
    std::vector<std::string> ids = categoryIds(c.catalogue);
    if (!c.catalogue.regions().empty()) ids.push_back("local");
    if (!c.catalogue.decades().empty()) {
        ids.push_back("all");
        for (const auto& [decade, playlists] : c.catalogue.decades()) ids.push_back(decade);
    }
    for (const std::string& id : ids)
        tree.push_back(Json{{"category", Json{{"id", id}, {"label", Labels::instance().object(c.catalogue.categoryLabel(id))}, {"color", COLORS[i++ % 6]}}},
                            {"children", Json::array()}});
    return ApiReply::json(Json{{"categories", std::move(tree)}});
}

// A row of playlists of the shop home.
Json playlistRow(const char* id, const char* label, Json data) {
    return Json{{"type", "genres"}, {"id", id}, {"label", Labels::instance().object(label)}, {"data", std::move(data)}};
}

// "api/v3/playlist/shop": while a playlist sale runs the playlists on sale, then the new releases
// and the re-releases (each row counting down to the next release day), the popular playlists
// the player does not own, most bought first, the VIP exclusives, and rows of the decades and the
// genres.
ApiReply shop(EndpointContext& c) {
    const Json& owned = memberOf(c.game.player(c.userId), "genres");
    const auto owns = [&owned](const Catalogue::Playlist& p) { return owned.is_object() && owned.contains(p.genreId); };
    const std::int64_t nextRelease = startOfDay(c.wholeSeconds()) + DAY;
    Json releases = Json::array(), rereleases = Json::array(), vip = Json::array();
    std::vector<const Catalogue::Playlist*> popular;
    for (const auto& playlist : c.catalogue.playlists()) {
        if (playlist.newRelease) releases.push_back(playlistRecordOf(c, playlist));
        if (playlist.rerelease) rereleases.push_back(playlistRecordOf(c, playlist));
        if (playlist.vipOnly && !owns(playlist)) vip.push_back(playlistRecordOf(c, playlist));
        if (playlist.forEveryone() && !owns(playlist)) popular.push_back(&playlist);
    }
    std::stable_sort(popular.begin(), popular.end(),
                     [](const auto* a, const auto* b) { return buyCountOf(*a) > buyCountOf(*b); });
    Json popularRecords = Json::array();
    for (const Catalogue::Playlist* playlist : popular) popularRecords.push_back(playlistRecordOf(c, *playlist));

    Json rows = Json::array();
    // While a playlist sale runs, the playlists on sale first.
    Json onSale = Json::array();
    const std::map<std::string, int> sale = playlistsOnSale(c);
    for (const auto& playlist : c.catalogue.playlists())
        if (sale.count(playlist.genreId) != 0) onSale.push_back(playlistRecordOf(c, playlist));
    if (!onSale.empty()) rows.push_back(Json{{"type", "genres"}, {"id", "OnSale"}, {"data", std::move(onSale)}, {"homePageCount", 10}});
    if (!releases.empty()) {
        Json row = playlistRow("NewReleases", "New Releases", std::move(releases));
        row["nextTimestamp"] = nextRelease;
        rows.push_back(std::move(row));
    }
    Json popularRow = playlistRow("Popular", "Popular", std::move(popularRecords));
    popularRow["homePageCount"] = 10;
    popularRow["seeAllLink"] = "browseAll";
    rows.push_back(std::move(popularRow));
    if (!rereleases.empty()) {
        Json row = playlistRow("Rereleases", "Back for a Race", std::move(rereleases));
        row["nextTimestamp"] = nextRelease;
        rows.push_back(std::move(row));
    }
    if (!vip.empty()) rows.push_back(playlistRow("VipExclusives", "VIP Exclusives", std::move(vip)));
    Json decadeEntries = Json::array();
    for (const auto& [id, playlists] : c.catalogue.decades()) decadeEntries.push_back(Json{{"id", id}});
    if (!decadeEntries.empty())
        rows.push_back(Json{{"type", "sections"}, {"id", "Decades"}, {"label", Labels::instance().object("Decades")}, {"data", std::move(decadeEntries)}});
    Json categoryEntries = Json::array();
    for (const std::string& id : categoryIds(c.catalogue)) categoryEntries.push_back(Json{{"id", id}});
    rows.push_back(Json{{"type", "sections"}, {"id", "Categories"}, {"label", Labels::instance().object("Categories")}, {"data", std::move(categoryEntries)},
                        {"seeAllLink", "browseAll"}});
    return ApiReply::json(rows);
}

}  // namespace

void addCatalogueEndpoints(EndpointTable& table) {
    table.add("api/v3/playlist/list", Access::Session, list);
    table.add("api/v3/playlist/categories", Access::SessionIfGiven, categories);
    table.add("api/v3/playlist/shop", Access::Session, shop);
}

}  // namespace qx::localserver
