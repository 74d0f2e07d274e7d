/*
 * Runs a LocalGameServer on a temporary folder with a manual clock and compares its playlist
 * replies with the Catalogue the same server holds. Most expected ids, categories and rows are
 * computed from that catalogue, so they follow its content; a few fixed values pin down the labels
 * and the first playlist. The fixture creates an account for every test, and its id and token
 * travel as ordinary form fields. The last test puts a second server on the same folder to see
 * that a player's flags outlive the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "localserver/LocalGameServer.h"
#include "support/TempDirectory.h"

namespace qx::localserver {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

const std::string HASH = "5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8";

// The catalogue's three endpoints and the saved-list flags of a signed-up player.
class CatalogueEndpointsTest : public ::testing::Test {
protected:
    CatalogueEndpointsTest() {
        LocalGameServer::Options options;
        options.dataFolder = data.path();
        options.clock = &clock;
        server = std::make_unique<LocalGameServer>(options);
        const Json reply = post("api/v3/account/create", {{"email", "ann@example.com"}, {"passwordHash", HASH}});
        // userId has to stay the first field: the test of wrong tokens takes the id from
        // session[0].
        session = {{"userId", reply["meData"]["userId"]}, {"authToken", reply["meData"]["authToken"]}};
    }
    Json post(const std::string& path, const Fields& fields) {
        // With the last argument false, a body that is not JSON gives a discarded value instead of
        // a parse exception.
        return Json::parse(server->handle(ApiRequest::form(path, fields)).body, nullptr, false);
    }

    // Members are destroyed in reverse order, so the server goes before the clock it points to and
    // the folder it was given. Keep data and clock declared above it.
    qx::test::TempDirectory data;
    ManualServerClock clock;
    std::unique_ptr<LocalGameServer> server;
    Fields session;
};

TEST_F(CatalogueEndpointsTest, TheListTheCategoriesAndTheShopHomeComeFromTheCatalogue) {
    const Json list = post("api/v3/playlist/list", session);
    ASSERT_TRUE(list["playlists"].is_array());
    ASSERT_GE(list["playlists"].size(), 30u);
    EXPECT_EQ(list["playlists"][0]["genreId"], "101");
    EXPECT_EQ(list["playlists"][0]["genreName"], "Rock Classics");
    EXPECT_EQ(list["playlists"][0]["categories"], Json::array({"rock"}));
    EXPECT_TRUE(list["hiddenPlaylists"].empty());
    const Catalogue& catalogue = server->catalogue();
    const std::vector<std::string> regions = catalogue.regions();
    ASSERT_GE(regions.size(), 2u);
    // Both sets span the whole loop, so a song id has to be unique across all playlists, not just
    // within its own.
    std::set<std::string> genreIds, songIds;
    for (const Json& record : list["playlists"]) {
        const Catalogue::Playlist& playlist = *catalogue.playlist(record["genreId"]);
        SCOPED_TRACE(playlist.genreId);
        EXPECT_TRUE(genreIds.insert(playlist.genreId).second) << "one id a playlist";
        EXPECT_GE(playlist.songs.size(), 12u);
        for (const auto& song : playlist.songs) EXPECT_TRUE(songIds.insert(song.songId).second) << song.songId;
        // Every playlist for sale has a price: a price of 0 is the client's mark of a free-playlist token.
        EXPECT_GT(record["basePrice"].get<int>(), 0);
        // In its genre and its decades; a regional one in its region only, the others in every region.
        Json categories = Json::array({Catalogue::categoryOf(playlist)});
        // Array equality depends on order: the genre comes first, then the decades as the
        // catalogue lists them. A rock playlist of the eighties would have to give rock,
        // decades.1980.
        for (const std::string& decade : playlist.decades) categories.push_back(decade);
        EXPECT_EQ(record["categories"], categories);
        // An empty locale marks a playlist for every region; it decides both this flag and the
        // regions listed below.
        EXPECT_EQ(record["international"], playlist.locale.empty());
        EXPECT_EQ(record["locales"], playlist.locale.empty() ? Json(regions) : Json::array({playlist.locale}));
        EXPECT_EQ(record["hasMasteryRace"], playlist.newRelease);
        EXPECT_EQ(record["isRerelease"], playlist.rerelease);
    }
    EXPECT_EQ(list["hash"], post("api/v3/playlist/list", session)["hash"]) << "the same content, the same hash";

    const Json tree = post("api/v3/playlist/categories", {});
    std::vector<std::string> ids;
    for (const Json& entry : tree["categories"]) ids.push_back(entry["category"]["id"]);
    // A copy, extended below in the order the reply must have, since the id lists are compared
    // position by position.
    std::vector<std::string> expected = catalogue.genreCategoryIds();
    EXPECT_GE(expected.size(), 6u);
    expected.push_back("local");
    expected.push_back("all");
    for (const auto& [decade, playlists] : catalogue.decades()) expected.push_back(decade);
    EXPECT_EQ(ids, expected) << "the genres, the regional playlists, then the onboarding's all and decades";
    EXPECT_EQ(tree["categories"][0]["category"]["label"]["en"], "Rock");
    EXPECT_EQ(tree["categories"][0]["category"]["color"].get<std::string>().size(), 6u);
    // Looked up by id, because the position of a category depends on how many genres the catalogue
    // has.
    std::map<std::string, std::string> labels;
    for (const Json& entry : tree["categories"]) labels[entry["category"]["id"]] = entry["category"]["label"]["en"];
    EXPECT_EQ(labels["rnb"], "R&B");
    EXPECT_EQ(labels["decades.1980"], "1980s");
}

TEST_F(CatalogueEndpointsTest, TheShopHomeHasReleasesPopularVipDecadeAndCategoryRows) {
    const Catalogue& catalogue = server->catalogue();
    std::map<std::string, Json> rows;
    std::vector<std::string> order;
    // Refills rows and order from a new shop request. A failed ASSERT only leaves the lambda,
    // which must return void for it, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop
    // the test as well.
    const auto fetch = [&] {
        rows.clear();
        order.clear();
        const Json home = post("api/v3/playlist/shop", session);
        ASSERT_TRUE(home.is_array());
        for (const Json& row : home) {
            order.push_back(row["id"]);
            rows[row["id"]] = row;
        }
    };
    ASSERT_NO_FATAL_FAILURE(fetch());
    // During the server's sale the row of the playlists on sale comes first.
    EXPECT_EQ(order, (std::vector<std::string>{"OnSale", "NewReleases", "Popular", "Rereleases", "VipExclusives", "Decades",
                                               "Categories"}));
    EXPECT_FALSE(rows["OnSale"]["data"].empty());
    // The ids of a row in the order shown. Playlist entries carry genreId, while decade and
    // category entries carry id, so one helper serves every row.
    const auto idsOf = [](const Json& row) {
        std::vector<std::string> ids;
        for (const Json& entry : row["data"]) ids.push_back(entry.contains("genreId") ? entry["genreId"] : entry["id"]);
        return ids;
    };
    // The ids of the playlists that pass the test, in catalogue order. Rows compared with this
    // directly must keep that order too.
    const auto where = [&](const std::function<bool(const Catalogue::Playlist&)>& keep) {
        std::vector<std::string> ids;
        for (const auto& playlist : catalogue.playlists())
            if (keep(playlist)) ids.push_back(playlist.genreId);
        return ids;
    };
    // The new releases came out within the week and count down to the next day's release.
    const std::int64_t now = static_cast<std::int64_t>(clock.nowSeconds());
    EXPECT_EQ(idsOf(rows["NewReleases"]), where([](const auto& p) { return p.newRelease; }));
    EXPECT_GT(rows["NewReleases"]["nextTimestamp"].get<std::int64_t>(), now);
    EXPECT_LE(rows["NewReleases"]["nextTimestamp"].get<std::int64_t>(), now + 86400);
    for (const Json& record : rows["NewReleases"]["data"]) {
        EXPECT_LE(record["displayTimestamp"].get<std::int64_t>(), now);
        // Seven days are 604800 seconds, so this bound is ten seconds tighter: a release dated
        // exactly a week ago fails, as does one 604790 seconds old.
        EXPECT_GT(record["displayTimestamp"].get<std::int64_t>(), now - 604790);
        EXPECT_TRUE(record["hasMasteryRace"].get<bool>());
    }
    EXPECT_EQ(idsOf(rows["Rereleases"]), where([](const auto& p) { return p.rerelease; }));
    EXPECT_EQ(idsOf(rows["VipExclusives"]), where([](const auto& p) { return p.vipOnly; }));
    std::vector<std::string> decades;
    for (const auto& [decade, playlists] : catalogue.decades()) decades.push_back(decade);
    EXPECT_EQ(idsOf(rows["Decades"]), decades);
    EXPECT_EQ(idsOf(rows["Categories"]), catalogue.genreCategoryIds());
    // Popular: the playlists of every region the player does not own, most bought first.
    std::vector<std::string> popular = idsOf(rows["Popular"]);
    // Popular is ordered by purchases and the catalogue is not, so both id lists are sorted here
    // to compare membership alone. The unsorted copy is kept for the pick below.
    std::vector<std::string> sorted = popular;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, [&] {
        auto ids = where([](const auto& p) { return p.forEveryone(); });
        std::sort(ids.begin(), ids.end());
        return ids;
    }());
    // Compares neighbours, starting at 1 so that i - 1 is valid. Equal counts may stand in either
    // order.
    for (std::size_t i = 1; i < rows["Popular"]["data"].size(); ++i)
        EXPECT_GE(rows["Popular"]["data"][i - 1]["buyCount"].get<int>(), rows["Popular"]["data"][i]["buyCount"].get<int>());

    // The ids go as JSON text inside one form field. Taking the first two means the row must
    // afterwards equal the old one from index 2 on, with the order of the rest unchanged.
    Fields pick = session;
    pick.emplace_back("genreIds", Json::array({popular[0], popular[1]}).dump());
    ASSERT_EQ(post("api/v3/playlist/pick", pick)["success"], true);
    ASSERT_NO_FATAL_FAILURE(fetch());
    EXPECT_EQ(idsOf(rows["Popular"]), std::vector<std::string>(popular.begin() + 2, popular.end())) << "owned ones are not offered";
}

// Every category and region the shop lists has playlists to buy, for a new player and for one
// who owns the six of a genre choice.
TEST_F(CatalogueEndpointsTest, EveryCategoryAndRegionOfTheShopHasPlaylistsToBuy) {
    const Catalogue& catalogue = server->catalogue();
    std::set<std::string> owned;
    for (const char* genre : {"rock", "pop", "jazz"}) {
        // taken++ stands last in the condition, so it counts only playlists that passed the other
        // tests. The first two see 0 and 1 and are taken, the third sees 2 and is not: three
        // genres give the six ids asserted below.
        int taken = 0;
        for (const auto& playlist : catalogue.playlists())
            if (Catalogue::categoryOf(playlist) == genre && playlist.forEveryone() && taken++ < 2) owned.insert(playlist.genreId);
    }
    ASSERT_EQ(owned.size(), 6u);
    const Json list = post("api/v3/playlist/list", session);
    const Json tree = post("api/v3/playlist/categories", {});
    for (const Json& entry : tree["categories"]) {
        const std::string id = entry["category"]["id"];
        SCOPED_TRACE(id);
        int forSale = 0;
        for (const Json& record : list["playlists"]) {
            // The ids all and local are not looked up in a record's categories: all takes every
            // record and local takes those that are not international. Any other id must be among
            // the record's categories.
            const bool in = id == "all" || (id == "local" ? !record["international"].get<bool>()
                                                          : std::find(record["categories"].begin(), record["categories"].end(), Json(id)) !=
                                                                record["categories"].end());
            if (in && !owned.contains(record["genreId"])) ++forSale;
        }
        EXPECT_GE(forSale, 2);
    }
    for (const std::string& region : catalogue.regions()) {
        SCOPED_TRACE(region);
        // Counts only records whose locales are exactly this region; international ones would
        // otherwise hide a region with nothing of its own.
        int forSale = 0;
        for (const Json& record : list["playlists"])
            if (!record["international"].get<bool>() && record["locales"] == Json::array({region})) ++forSale;
        EXPECT_GE(forSale, 1);
    }
}

TEST_F(CatalogueEndpointsTest, TheListAndTheShopHomeNeedASessionAndTheSavedListFlagsAreKept) {
    for (const char* path : {"api/v3/playlist/list", "api/v3/playlist/shop"}) {
        SCOPED_TRACE(path);
        // A real player id with a wrong token must get the same error as a request with no session
        // at all.
        EXPECT_EQ(post(path, {{"userId", session[0].second}, {"authToken", "wrong"}})["error"], "AUTHENTICATION_FAILED");
        EXPECT_EQ(post(path, {})["error"], "AUTHENTICATION_FAILED");
    }
    Fields update = session;
    update.emplace_back("flags", R"({"savedList":{"101":1700000000.5},"wishlist":["102"]})");
    post("api/v3/me/flags/update", update);
    // The old server is destroyed before the new one is built, so two never work on the folder at
    // once. What the new one knows must come from the folder, including the session used to read
    // the flags back.
    server.reset();
    LocalGameServer::Options options;
    options.dataFolder = data.path();
    options.clock = &clock;
    server = std::make_unique<LocalGameServer>(options);
    const Json flags = post("api/v3/me/flags/get", session)["data"];
    EXPECT_DOUBLE_EQ(flags["savedList"]["101"].get<double>(), 1700000000.5);
    EXPECT_EQ(flags["wishlist"], Json::array({"102"}));
}

}  // namespace
}  // namespace qx::localserver
