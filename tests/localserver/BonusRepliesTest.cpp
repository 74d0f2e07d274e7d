/*
 * Writes a bonus into the server's stored state, restarts the server on it and checks that the
 * next refresh credits and announces the bonus, while the one after it does not.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// A bonus granted in the stored state: the next player data credits and announces it once.
class BonusRepliesTest : public SignedUpServerTest {
protected:
    void grant(const Json& bonus) {
        Json state = Json::parse(stateFile());
        state["bonuses"][userId] = bonus;
        // The old server is gone before the file is written, so it cannot save its own state over
        // the edit; the new one then starts from the edited file with the same clock.
        server.reset();
        std::ofstream(data.path() + "/state.json") << state.dump();
        LocalGameServer::Options options;
        options.dataFolder = data.path();
        options.clock = &clock;
        options.seed = 7;
        server = std::make_unique<LocalGameServer>(options);
    }
};

TEST_F(BonusRepliesTest, TheNextRefreshCreditsAndAnnouncesTheBonusOnce) {
    struct Case {
        Json bonus;
        int cash;
        int powerups;
        Json amount;
    };
    // The totals carry over from case to case: 25 coins make 225 cash, 4 power-ups turn 3 into 7,
    // and the bonus without an amount leaves both as they are.
    const Case cases[] = {
        {Json{{"type", "coin"}, {"amount", 25}}, 225, 3, 25},
        {Json{{"type", "powerup"}, {"amount", 4}}, 225, 7, 4},
        {Json{{"type", "powerup"}}, 225, 7, nullptr},  // announced without an amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus.dump());
        grant(c.bonus);
        const Json reply = post("api/v3/me/refresh", {});
        EXPECT_EQ(reply["showBonus"], c.bonus["type"]);
        // A missing amount reads as null here, which is what the third case expects.
        EXPECT_EQ(reply.value("bonusAmount", Json()), c.amount);
        EXPECT_EQ(reply["user"]["cash"], c.cash);
        EXPECT_EQ(reply["user"]["powerups"], c.powerups);
        const Json again = post("api/v3/me/refresh", {});
        EXPECT_FALSE(again.contains("showBonus"));
        EXPECT_EQ(again["user"]["cash"], c.cash);
    }
}

}  // namespace
}  // namespace qx::localserver::test
