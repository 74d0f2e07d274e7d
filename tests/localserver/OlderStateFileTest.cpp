#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver {
namespace {

// The daily party of the default manual clock's day.
constexpr const char* TODAYS_PARTY = "daily-19675";

class OlderStateFileTest : public test::SignedUpServerTest {};

// A state file written before the server kept some of its sections: the request that adds such a
// section to the state (which moves every other section) still reads the player's data whole.
TEST_F(OlderStateFileTest, ARequestThatAddsAMissingSectionAnswersInFull) {
    const Json rotation = Json::parse(R"([{"id":"tipShuffle","period":4,"periodVip":6,"priority":1}])");
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::function<void()> play;
    };
    const std::vector<Case> cases = {
        {"refill bought without stored refill offers", [](Json& state) { state.erase("powerupOffers"); },
         [&] {
             const int cash = player()["cash"].get<int>();
             const int powerups = player()["powerups"].get<int>();
             const Json bought = post("api/v3/shop/powerups/purchase", {{"productId", "powerups.refill.3"}});
             ASSERT_FALSE(last.isError) << last.body;
             EXPECT_EQ(bought["cash"], cash - 60);
             EXPECT_EQ(bought["powerup"], powerups + 3);
             EXPECT_EQ(player()["cash"], cash - 60);
         }},
        {"party round started without stored rounds",
         [](Json& state) {
             state.erase("partyRounds");
             state.erase("partyBoards");
         },
         [&] {
             const Json fetched = post("api/v3/party/quiz/fetch", {{"eventId", TODAYS_PARTY}});
             ASSERT_FALSE(last.isError) << last.body;
             const Json started = post("api/v3/party/quiz/start", {{"eventId", TODAYS_PARTY}, {"quiz", fetched["quiz"].dump()}});
             ASSERT_FALSE(last.isError) << last.body;
             EXPECT_EQ(started["tickets"], 9);
             EXPECT_EQ(player()["party"]["events"][TODAYS_PARTY]["paid"], true);
             EXPECT_TRUE(server->state()["partyRounds"].contains(started["quiz"]["id"].get<std::string>()));
         }},
        {"configuration with a stored rotation and no sale",
         [&](Json& state) {
             state.erase("sales");
             state["interstitials"] = rotation;
         },
         [&] {
             const Json config = post("api/v3/me/campaigns", {});
             ASSERT_FALSE(last.isError) << last.body;
             EXPECT_EQ(config["interstitials"], rotation);
             EXPECT_EQ(config["sales"]["id"], "local.sale.1");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editState(c.edit);
        ASSERT_EQ(server->startError(), "");
        c.play();
    }
}

}  // namespace
}  // namespace qx::localserver
