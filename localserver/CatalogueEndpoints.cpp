// The playlist catalogue as the shop reads it: the playlist list, the category tree and the
// shop-home sections, all made from catalogue.json. Each playlist's category is the first word
// of its name ("Rock Classics" is in "rock").
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "localserver/EndpointTable.h"
#include "localserver/Labels.h"
#include "localserver/PlayerReplies.h"

namespace qx::localserver {

namespace {

using Access = EndpointTable::Access;

// When the catalogue's playlists were made (server seconds).
constexpr std::int64_t CREATED_AT = 1600000000;
// The colours of the categories, in the order met.
constexpr const char* COLORS[] = {"C0392B", "2980B9", "27AE60", "8E44AD", "D35400", "16A085"};

std::string categoryOf(const Catalogue::Playlist& playlist) { return Catalogue::categoryOf(playlist); }

}  // namespace

Json playlistRecordOf(const EndpointContext& c, const Catalogue::Playlist& playlist) {
    const std::string file = playlist.picUrl.substr(playlist.picUrl.rfind('/') + 1);
    return Json{{"genreId", playlist.genreId},
                {"genreName", playlist.genreName},
                {"picUrl", file},
                {"dynamicPicUrl", c.rootUrl + playlist.picUrl + "?kind=playlist"},
                {"basePrice", playlist.price},
                {"buyCount", static_cast<int>(playlist.songs.size())},
                {"categories", Json::array({categoryOf(playlist)})},
                {"international", true},
                {"locales", Json::array({"en-US", "en-GB"})},
                {"createdAt", CREATED_AT},
                {"displayTimestamp", CREATED_AT},
                {"hasMasteryRace", false},
                {"hasJoinedMasteryRace", playlist.rerelease && c.game.hasJoinedRace(c.userId, playlist.genreId)},
                {"isRerelease", playlist.rerelease},
                {"description", playlist.genreName + ": " + std::to_string(playlist.songs.size()) + " songs"}};
}

namespace {

Json records(const EndpointContext& c) {
    Json out = Json::array();
    for (const auto& playlist : c.catalogue.playlists()) out.push_back(playlistRecordOf(c, playlist));
    return out;
}

// FNV-1a of the text, as 16 hexadecimal digits: the list's hash changes with its content.
std::string hashOf(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const unsigned char ch : text) hash = (hash ^ ch) * 1099511628211ULL;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::vector<std::string> categoryIds(const Catalogue& catalogue) { return catalogue.genreCategoryIds(); }

// "api/v3/playlist/list": every playlist is in the shop; none is hidden.
ApiReply list(EndpointContext& c) {
    Json playlists = records(c);
    const std::string hash = hashOf(playlists.dump());
    return ApiReply::json(Json{{"playlists", std::move(playlists)}, {"hiddenPlaylists", Json::array()}, {"hash", hash}});
}

// "api/v3/playlist/categories": one top-level category per first word, without children; with
// onboarding decades in the catalogue, also "all" and each decade ("1980s").
ApiReply categories(EndpointContext& c) {
    Json tree = Json::array();
    std::size_t i = 0;
    std::vector<std::string> ids = categoryIds(c.catalogue);
    if (!c.catalogue.decades().empty()) {
        ids.push_back("all");
        for (const auto& [decade, playlists] : c.catalogue.decades()) ids.push_back(decade);
    }
    constexpr std::string_view DECADE_PREFIX = "decades.";
    for (const std::string& id : ids) {
        // A decade reads as "1980s"; any other id capitalised.
        std::string label = id.rfind(DECADE_PREFIX, 0) == 0 ? id.substr(DECADE_PREFIX.size()) + "s" : id;
        if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
        tree.push_back(Json{{"category", Json{{"id", id}, {"label", Labels::instance().object(label)}, {"color", COLORS[i++ % 6]}}},
                            {"children", Json::array()}});
    }
    return ApiReply::json(Json{{"categories", std::move(tree)}});
}

// "api/v3/playlist/shop": a row of every playlist and a row of the categories, after the row of
// the playlists on sale while a playlist sale runs; no release rows.
ApiReply shop(EndpointContext& c) {
    Json categoryEntries = Json::array();
    for (const std::string& id : categoryIds(c.catalogue)) categoryEntries.push_back(Json{{"id", id}});
    Json rows = Json::array();
    Json onSale = Json::array();
    const std::map<std::string, int> sale = playlistsOnSale(c);
    for (const auto& playlist : c.catalogue.playlists())
        if (sale.count(playlist.genreId) != 0) onSale.push_back(playlistRecordOf(c, playlist));
    if (!onSale.empty()) rows.push_back(Json{{"type", "genres"}, {"id", "OnSale"}, {"data", std::move(onSale)}, {"homePageCount", 10}});
    rows.push_back(Json{{"type", "genres"}, {"id", "Popular"}, {"label", Labels::instance().object("Popular")}, {"data", records(c)},
                        {"homePageCount", 10}, {"seeAllLink", "browseAll"}});
    rows.push_back(Json{{"type", "sections"}, {"id", "Categories"}, {"label", Labels::instance().object("Categories")},
                        {"data", std::move(categoryEntries)}, {"seeAllLink", "browseAll"}});
    return ApiReply::json(rows);
}

}  // namespace

void addCatalogueEndpoints(EndpointTable& table) {
    table.add("api/v3/playlist/list", Access::Session, list);
    table.add("api/v3/playlist/categories", Access::SessionIfGiven, categories);
    table.add("api/v3/playlist/shop", Access::Session, shop);
}

}  // namespace qx::localserver
