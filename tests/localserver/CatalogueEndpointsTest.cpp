#include <gtest/gtest.h>

#include <memory>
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
        session = {{"userId", reply["meData"]["userId"]}, {"authToken", reply["meData"]["authToken"]}};
    }
    Json post(const std::string& path, const Fields& fields) {
        return Json::parse(server->handle(ApiRequest::form(path, fields)).body, nullptr, false);
    }

    qx::test::TempDirectory data;
    ManualServerClock clock;
    std::unique_ptr<LocalGameServer> server;
    Fields session;
};

TEST_F(CatalogueEndpointsTest, TheListTheCategoriesAndTheShopHomeComeFromTheCatalogue) {
    const Json list = post("api/v3/playlist/list", session);
    ASSERT_TRUE(list["playlists"].is_array());
    ASSERT_EQ(list["playlists"].size(), 3u);
    EXPECT_EQ(list["playlists"][0]["genreId"], "101");
    EXPECT_EQ(list["playlists"][0]["genreName"], "Rock Classics");
    EXPECT_EQ(list["playlists"][0]["categories"], Json::array({"rock"}));
    EXPECT_TRUE(list["hiddenPlaylists"].empty());
    // Every playlist for sale has a price: a price of 0 is the client's mark of a free-playlist token.
    for (const Json& playlist : list["playlists"]) EXPECT_GT(playlist["basePrice"].get<int>(), 0) << playlist["genreId"];
    EXPECT_EQ(list["hash"], post("api/v3/playlist/list", session)["hash"]) << "the same content, the same hash";

    const Json tree = post("api/v3/playlist/categories", {});
    // The three genres, then the onboarding's "all" and the four decades.
    ASSERT_EQ(tree["categories"].size(), 8u);
    EXPECT_EQ(tree["categories"][0]["category"]["id"], "rock");
    EXPECT_EQ(tree["categories"][0]["category"]["label"]["en"], "Rock");
    EXPECT_EQ(tree["categories"][0]["category"]["color"].get<std::string>().size(), 6u);

    // During the server's sale the row of the playlists on sale comes first.
    const Json home = post("api/v3/playlist/shop", session);
    ASSERT_TRUE(home.is_array());
    ASSERT_EQ(home.size(), 3u);
    EXPECT_EQ(home[0]["id"], "OnSale");
    EXPECT_EQ(home[1]["type"], "genres");
    EXPECT_EQ(home[1]["data"].size(), 3u);
    EXPECT_EQ(home[2]["type"], "sections");
}

TEST_F(CatalogueEndpointsTest, TheListAndTheShopHomeNeedASessionAndTheSavedListFlagsAreKept) {
    for (const char* path : {"api/v3/playlist/list", "api/v3/playlist/shop"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(post(path, {{"userId", session[0].second}, {"authToken", "wrong"}})["error"], "AUTHENTICATION_FAILED");
        EXPECT_EQ(post(path, {})["error"], "AUTHENTICATION_FAILED");
    }
    Fields update = session;
    update.emplace_back("flags", R"({"savedList":{"101":1700000000.5},"wishlist":["102"]})");
    post("api/v3/me/flags/update", update);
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
