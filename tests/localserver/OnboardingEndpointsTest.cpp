/*
 * Checks what a new player meets first: the configuration document and category tree built from
 * the catalogue, the pick of playlists with the game it brings, and the flags of a new account. A
 * test that needs known playlists swaps the fixture's server for one with a small catalogue, then
 * compares ids by position, so order matters as much as content. The pick tests keep the fixture's
 * server and signed-up player, and the flag test restarts on an edited state file. Both get and
 * post leave their reply in last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "localserver/LocalGameServer.h"
#include "support/TempDirectory.h"
#include "localserver/SignedUpServerTest.h"
#include "support/SmallCatalogue.h"

namespace qx::localserver {
namespace {

class OnboardingEndpointsTest : public test::SignedUpServerTest {
protected:
    // The small catalogue of three playlists over four decades, with a regional and a VIP one
    // beside them when asked (neither of which the onboarding offers).
    void useSmallCatalogue(bool withRegionalAndVip = false) { useCatalogue(qx::test::smallCatalogue(), withRegionalAndVip); }
    // The small catalogue with two 1980s playlists: a rock one beside its three.
    void useEightiesCatalogue() {
        Json catalogue = qx::test::smallCatalogue();
        // A copy of the first playlist keeps all but its id and name, so 104 falls under rock
        // together with 101.
        Json extra = catalogue["playlists"][0];
        extra["genreId"] = "104";
        extra["genreName"] = "Rock Eighties";
        catalogue["playlists"].push_back(extra);
        // Replaces every decade of the small catalogue: 1980 is the only one left, with 104 for
        // rock and 102 for pop. 101 is now in no decade and can only show up under all.
        catalogue["decades"] = Json{{"decades.1980", Json::array({"104", "102"})}};
        useCatalogue(catalogue, false);
    }
    void useCatalogue(Json catalogue, bool withRegionalAndVip) {
        if (withRegionalAndVip) {
            // Both extras copy playlists that are offered and change only the id and one property,
            // so that property alone can keep them out. They are added to a decade as well, which
            // means the filter has to hold in the decade lists and not just in the defaults.
            Json regional = catalogue["playlists"][0];
            regional["genreId"] = "105";
            regional["locale"] = "fr-FR";
            Json vip = catalogue["playlists"][1];
            vip["genreId"] = "106";
            vip["vipOnly"] = true;
            catalogue["playlists"].push_back(regional);
            catalogue["playlists"].push_back(vip);
            catalogue["decades"]["decades.1980"].push_back("105");
            catalogue["decades"]["decades.1980"].push_back("106");
        }
        LocalGameServer::Options options;
        options.dataFolder = data.path();
        options.clock = &clock;
        options.catalogueFile = qx::test::writeCatalogue(catalogue, data.path());
        server = std::make_unique<LocalGameServer>(options);
    }
    Json get(const std::string& path) {
        ApiRequest request;
        request.method = "GET";
        request.path = path;
        last = server->handle(request);
        return Json::parse(last.body, nullptr, false);
    }
};

TEST_F(OnboardingEndpointsTest, TheConfigurationDocumentListsTheCatalogueByGenreAndDecade) {
    useEightiesCatalogue();
    for (const char* path : {"game-config/game-config.json", "game-config/game-config_test.json"}) {
        SCOPED_TRACE(path);
        const Json doc = get(path);
        EXPECT_EQ(last.status, 200);
        EXPECT_EQ(doc["playlistDefaults"], Json::array({"101", "102", "103", "104"}));
        ASSERT_EQ(doc["playlistByDemographic"].size(), 7u);
        const Json& decades = doc["playlistPersonalizationData"]["decades"];
        // The entry all comes first and groups the offered playlists by genre whatever their
        // decade; a decade's entry has the same genres with its own ids only. So rock has 101 and
        // 104 under all, but 104 alone in 1980.
        ASSERT_EQ(decades.size(), 2u);
        EXPECT_EQ(decades[0]["id"], "all");
        EXPECT_EQ(decades[0]["genres"][0], (Json{{"id", "rock"}, {"playlistIds", Json::array({"101", "104"})}}));
        EXPECT_EQ(decades[1]["id"], "decades.1980");
        EXPECT_EQ(decades[1]["genres"][0]["playlistIds"], Json::array({"104"}));
        EXPECT_EQ(decades[1]["genres"][1], (Json{{"id", "pop"}, {"playlistIds", Json::array({"102"})}}));
    }
    const Json tree = post("api/v3/playlist/categories", {}, false);
    std::vector<std::string> ids;
    for (const Json& entry : tree["categories"]) ids.push_back(entry["category"]["id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"rock", "pop", "country", "all", "decades.1980"}));
}

TEST_F(OnboardingEndpointsTest, NeitherRegionalNorVipPlaylistsAreOffered) {
    useSmallCatalogue(true);
    const Json doc = get("game-config/game-config.json");
    EXPECT_EQ(doc["playlistDefaults"], Json::array({"101", "102", "103"}));
    for (const Json& entry : doc["playlistByDemographic"]) EXPECT_EQ(entry["female"], doc["playlistDefaults"]);
    const Json& decades = doc["playlistPersonalizationData"]["decades"];
    ASSERT_EQ(decades[0]["id"], "all");
    EXPECT_EQ(decades[0]["genres"][0], (Json{{"id", "rock"}, {"playlistIds", Json::array({"101"})}}));
    EXPECT_EQ(decades[0]["genres"][1], (Json{{"id", "pop"}, {"playlistIds", Json::array({"102"})}}));
    ASSERT_EQ(decades[2]["id"], "decades.1980");
    EXPECT_EQ(decades[2]["genres"][0]["playlistIds"], Json::array({"101"}));
    EXPECT_EQ(decades[2]["genres"][1]["playlistIds"], Json::array({"102"}));
    EXPECT_EQ(doc["playlistPersonalizationData"]["newUserQuantity"], 3) << "as many as are offered";
}

// Whatever three genres and decade a new player picks, the default catalogue has six playlists
// of them: each genre's first playlist, and in every decade another one of each genre.
TEST_F(OnboardingEndpointsTest, TheDefaultCatalogueHasSixPlaylistsForAnyThreeGenresAndADecade) {
    const Json doc = get("game-config/game-config.json");
    const Json& personalization = doc["playlistPersonalizationData"];
    EXPECT_EQ(personalization["newUserQuantity"], 6);
    const Json& decades = personalization["decades"];
    ASSERT_EQ(decades[0]["id"], "all");
    ASSERT_GE(decades[0]["genres"].size(), 6u);
    ASSERT_GE(decades.size(), 5u);
    // Starts at 1, since entry 0 is all and is what each decade is measured against. A genre must
    // have the same position in both entries, which the ASSERT on the ids checks before the two
    // lists are compared.
    for (std::size_t d = 1; d < decades.size(); ++d)
        for (std::size_t g = 0; g < decades[0]["genres"].size(); ++g) {
            const Json& anyDecade = decades[0]["genres"][g];
            const Json& cell = decades[d]["genres"][g];
            SCOPED_TRACE(decades[d]["id"].get<std::string>() + " " + anyDecade["id"].get<std::string>());
            ASSERT_EQ(cell["id"], anyDecade["id"]);
            ASSERT_FALSE(anyDecade["playlistIds"].empty());
            bool another = false;
            // True once the decade has an id other than the genre's first playlist. If the first
            // is 7, a cell of [7] fails and [7, 9] passes: with three genres, three firsts and
            // three others make six, while a repeated first would leave fewer.
            for (const Json& id : cell["playlistIds"]) another = another || id != anyDecade["playlistIds"][0];
            EXPECT_TRUE(another);
        }
}

TEST_F(OnboardingEndpointsTest, TheQuantitiesGrantedNeverExceedTheCatalogueAndEveryDecadeIsACategory) {
    const struct {
        bool eighties;
        // The number for new users follows the catalogue, 3 for three playlists and 4 for four, up
        // to the 6 seen with the default one; the number for the others is 3 in both cases.
        int newUsers, others;
        std::vector<std::string> decades;
    } cases[] = {
        // The small catalogue: three playlists over four decades.
        {false, 3, 3, {"all", "decades.1970", "decades.1980", "decades.1990", "decades.2000"}},
        {true, 4, 3, {"all", "decades.1980"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eighties);
        if (c.eighties)
            useEightiesCatalogue();
        else
            useSmallCatalogue();
        const Json doc = get("game-config/game-config.json");
        const Json& personalization = doc["playlistPersonalizationData"];
        EXPECT_EQ(personalization["newUserQuantity"], c.newUsers);
        EXPECT_EQ(personalization["lapsedUserQuantity"], c.others);
        EXPECT_EQ(personalization["activeUserQuantity"], c.others);
        std::vector<std::string> decades;
        for (const Json& decade : personalization["decades"]) decades.push_back(decade["id"]);
        EXPECT_EQ(decades, c.decades);

        std::map<std::string, std::string> labels;
        const Json tree = post("api/v3/playlist/categories", {}, false);
        for (const Json& entry : tree["categories"])
            labels[entry["category"]["id"]] = entry["category"]["label"]["en"];
        // Counted before the lookups below, because operator[] on a map adds a missing key with an
        // empty label.
        for (const std::string& decade : c.decades) EXPECT_TRUE(labels.count(decade)) << decade;
        EXPECT_EQ(labels["all"], "All Playlists");
        EXPECT_EQ(labels["decades.1980"], "1980s");
    }
}

TEST_F(OnboardingEndpointsTest, APickMakesTheKnownPlaylistsTheGrantedPlayersOwn) {
    post("api/v3/playlist/pick", {{"genreIds", R"(["101","103"])"}});
    EXPECT_EQ(Json::parse(last.body), (Json{{"success", true}}));
    EXPECT_EQ(player()["genres"]["101"], (Json{{"level", 0}, {"activated", true}}));
    EXPECT_TRUE(player()["genres"].contains("103"));
    const Json refreshed = post("api/v3/me/refresh", {});
    std::string owned = refreshed.dump();
    // The quotes are part of the search, so 103 cannot match inside a longer number such as 1103.
    EXPECT_NE(owned.find("\"103\""), std::string::npos);

    // The first case mixes a known id with an unknown one, and the whole pick is refused. The last
    // asks for 102, a playlist that can be picked, so the lack of a session is the only reason for
    // its refusal.
    const struct {
        Fields fields;
        bool signedIn;
        const char* error;
    } refused[] = {
        {{{"genreIds", R"(["101","999"])"}}, true, "GenreNotAvailable"},
        {{{"genreIds", "[]"}}, true, "INVALID_INPUT"},
        {{{"genreIds", R"(["102"])"}}, false, "AUTHENTICATION_FAILED"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.error);
        const Json reply = post("api/v3/playlist/pick", c.fields, c.signedIn);
        EXPECT_EQ(reply["error"], c.error);
        EXPECT_FALSE(player()["genres"].contains("102")) << "nothing granted";
    }
}

// The first pick of a player who never had a game brings a first one: a bot's challenge without
// a round, the player's turn to pick; it then plays as any challenge. A later pick brings none.
TEST_F(OnboardingEndpointsTest, AFirstPickBringsAGameFromABotThePlayerToPickItsPlaylist) {
    post("api/v3/playlist/pick", {{"genreIds", R"(["101","102"])"}});
    ASSERT_FALSE(last.isError) << last.body;
    const Json refreshed = post("api/v3/me/refresh", {});
    ASSERT_EQ(refreshed["pvp"].size(), 1u);
    // This refers into refreshed and does not copy, so refreshed has to live until the last check
    // of the test. The ASSERT on the size makes sure the element exists.
    const Json& game = refreshed["pvp"][0];
    EXPECT_EQ(game["aId"], "bot-ava");
    EXPECT_EQ(game["bId"], userId);
    EXPECT_FALSE(game.contains("quiz")) << "no round yet";
    EXPECT_EQ(game["isNewChallenge"], false);
    EXPECT_EQ(game["aGlobalScore"], 0);
    EXPECT_EQ(game["bGlobalScore"], 0);

    post("api/v3/playlist/pick", {{"genreIds", R"(["103"])"}});
    EXPECT_EQ(post("api/v3/me/refresh", {})["pvp"].size(), 1u) << "one first game";

    // The bot is side a, yet the player opens the first round: the reply must hold a round made by
    // the player with the playlist asked for, in the same challenge instead of a second one.
    const Json round = post("api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}, {"genreId", "102"}});
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(round["quiz"]["createdBy"], userId);
    EXPECT_EQ(round["quiz"]["genreId"], "102");
    EXPECT_EQ(round["pvpId"], game["pvpId"]);
}

TEST_F(OnboardingEndpointsTest, NewAccountsGetTheStatesNewPlayerFlagsAndEarlierOnesKeepTheirOwn) {
    EXPECT_EQ(player()["flags"].size(), 1u) << player()["flags"].dump();
    EXPECT_TRUE(player()["flags"].contains("isNewUserQX2")) << "a new player of this edition, unless the state names others";
    Json state = server->state();
    // The 7 is there to be dropped: only text entries become flags.
    state["newPlayerFlags"] = Json::array({"isNewUserQX2", 7, "isQX2ActiveFromQX1"});
    // The server goes before its state file is written over, and the stream closes at the end of
    // its statement, so the new server reads the edited text in full.
    server.reset();
    std::ofstream(data.path() + "/state.json", std::ios::binary) << state.dump();
    LocalGameServer::Options options;
    options.dataFolder = data.path();
    options.clock = &clock;
    server = std::make_unique<LocalGameServer>(options);
    const Json reply = post("api/v3/account/create", {{"email", "bob@example.com"}, {"passwordHash", HASH}}, false);
    const Json bob = server->state()["players"][reply["meData"]["userId"].get<std::string>()];
    // Flags carry whole seconds, so the milliseconds are divided and the fraction is cut: 1500 ms
    // gives 1. The manual clock is not advanced in this test, which allows an exact comparison.
    const auto now = static_cast<std::int64_t>(clock.nowMs() / 1000);
    EXPECT_EQ(bob["flags"], (Json{{"isNewUserQX2", now}, {"isQX2ActiveFromQX1", now}}))
        << "names only, each with the time it was set";
    EXPECT_EQ(player()["flags"].size(), 1u) << "an earlier account keeps its own";

    // An empty list gives none.
    state = server->state();
    // An empty list counts as a choice of its own: it does not fall back to the isNewUserQX2 that
    // the first player got.
    state["newPlayerFlags"] = Json::array();
    server.reset();
    std::ofstream(data.path() + "/state.json", std::ios::binary) << state.dump();
    server = std::make_unique<LocalGameServer>(options);
    const Json carl = post("api/v3/account/create", {{"email", "carl@example.com"}, {"passwordHash", HASH}}, false);
    EXPECT_TRUE(server->state()["players"][carl["meData"]["userId"].get<std::string>()]["flags"].empty());
}

}  // namespace
}  // namespace qx::localserver
