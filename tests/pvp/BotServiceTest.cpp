/*
 * Checks that a bot service registers itself on construction and unregisters on destruction, and
 * that it tells the practice bot from the challenge bots by looking for a known id in a list.
 */
#include <gtest/gtest.h>

#include "pvp/BotService.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class BotServiceTest : public test::CoreFixture {};

TEST_F(BotServiceTest, KnowsThePracticeBotAndTheChallengeBotsWhileItLives) {
    {
        // The inner block ends the service's life early, so the last line can see the registration
        // gone.
        BotService bots;
        ASSERT_EQ(IBotService::installed(), &bots);
        const Value table = BotService::bots();
        EXPECT_EQ(table.get("quavixId").toText().size(), 10u);
        EXPECT_EQ(table.get("fuid").size(), 2u);
        EXPECT_EQ(table.get("pvpBotQuavixIds").size(), 23u);
        const std::string facebookId = BotService::practiceBotFacebookIds().at(1);
        // A match at any position in the list is enough: the id stands third here, behind an empty
        // and an unknown entry.
        EXPECT_TRUE(bots.isPracticeBot({"", "x", BotService::practiceBotId()}));
        EXPECT_TRUE(bots.isPracticeBot({facebookId}));
        EXPECT_FALSE(bots.isPracticeBot({"", BotService::pvpBotIds().front()}));
        EXPECT_TRUE(bots.isPvPBot({"x", BotService::pvpBotIds().back()}));
        // The two kinds do not overlap, so the practice bot's id does not count as a challenge
        // bot.
        EXPECT_FALSE(bots.isPvPBot({BotService::practiceBotId(), ""}));
        // The table handed out is a copy.
        Value copy = BotService::bots();
        copy.set("quavixId", "1");
        EXPECT_EQ(BotService::bots().get("quavixId").toText(), BotService::practiceBotId());
    }
    EXPECT_EQ(IBotService::installed(), nullptr);
}

}  // namespace
}  // namespace qx
