#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/logic/PartyManager.h"
#include "party/round/ClaimRewardsScreen.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx::test {
namespace {

// A player who finished second in yesterday's daily party collects its reward on the claim
// screen against the local server.
class PartyRewardFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        editServerState([&](localserver::Json& state) {
            state["players"][userId]["party"]["events"][yesterday()] = {
                {"myRank", 2}, {"myScore", 900}, {"roundsPlayed", 1}, {"paid", true}};
        });
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        waitForParties();
    }
    // The parties the sign-in (or the session a restart resumes) loads.
    void waitForParties() {
        ASSERT_TRUE(until([&] { return !service().getCachedParties().empty(); })) << [&] {
            std::string lines;
            for (const std::string& line : serverLog) lines += line + "\n";
            return lines;
        }();
    }
    std::string yesterday() const {
        return "daily-" + std::to_string(static_cast<long long>(serverClock.nowSeconds() / 86400) - 1);
    }
    static PartyService& service() { return PartyManager::installed()->partyService(); }
    int cash() const { return serverState()["players"][userId]["cash"].get<int>(); }

    std::string userId;
};

TEST_F(PartyRewardFlowTest, AnEndedPartyShowsItsCardTheClaimCountsTheCoinsAndARestartOffersItNoMore) {
    ASSERT_EQ(service().getPartiesWithRewardsToClaim().size(), 1u) << "yesterday's party waits for its collect";
    const int before = cash();

    PartyManager::installed()->showClaimRewardsScreenIfAny();
    std::shared_ptr<ClaimRewardsScreen> screen;
    ASSERT_TRUE(until([&] {
        screen = current<ClaimRewardsScreen>();
        auto claim = screen ? screen->card()->getChildByName("claimButton") : nullptr;
        return claim && claim->visible() && screen->cardsShown() == 1;
    }));
    EXPECT_EQ(cash(), before + 500) << "the second rank's band pays 500 coins";
    ASSERT_TRUE(screen->currentParty());
    EXPECT_EQ(screen->currentParty()->id(), yesterday());
    // The band's badge shows on the card before its coins, and the server credits it.
    ASSERT_GE(screen->animations().size(), 2u);
    EXPECT_EQ(screen->animations()[0]->resource().type(), "badge");
    EXPECT_EQ(screen->animations()[0]->resource().badgeId().value_or(""), screen->currentParty()->badgeId());
    EXPECT_EQ(screen->animations()[1]->resource().type(), "coins");
    EXPECT_EQ(serverState()["players"][userId]["badges"][screen->currentParty()->badgeId()]["levels"]["1"], 1);

    screen->card()->getChildByName("claimButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // The coins count up in their own slot: the only one, else the badge's neighbour.
    auto counted = [&] {
        const std::string slot = screen->animations().size() == 1 ? "reward" : "secondReward";
        auto field = screen->card()->getDescendantAs<TextField>(slot + ".coinCounter.numCoinsText");
        return field ? field->text() : std::string();
    };
    ASSERT_TRUE(until([&] { return counted() == std::to_string(cash()); }, 10000))
        << "the counter ends at the balance the server holds: " << counted();
    EXPECT_EQ(SessionProxy::instance().currentUser()->cash(), cash());

    // Next leads to the party list; a restart lists the party no more.
    ASSERT_TRUE(until([&] { return screen->card()->getDescendantAs<TextField>("claimButton.textfield")->text() != ""; }));
    run(3000);
    stopApp();
    ASSERT_TRUE(startApp());
    waitForParties();
    EXPECT_TRUE(service().getPartiesWithRewardsToClaim().empty()) << "a collected reward is not offered again";
    EXPECT_EQ(cash(), before + 500);
}

}  // namespace
}  // namespace qx::test
