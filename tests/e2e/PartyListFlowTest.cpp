#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/hub/PartyListScreen.h"
#include "party/logic/PartyManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "core/util/TimeUtil.h"

namespace qx::test {
namespace {

// The party list of a signed-in player against the local server, which runs, besides the daily
// party, a party the player entered that ends ten minutes after the start and one that starts in an hour.
class PartyListFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        const auto now = static_cast<std::int64_t>(serverClock.nowSeconds());
        endsAt = now + 600;
        completesAt = now + 660;
        editServerState([&](localserver::Json& state) {
            state["parties"]["ending"] = {{"startTime", now - 3600}, {"endTime", endsAt},
                                          {"completeTime", completesAt}, {"name", "Ending Party"},
                                          {"badgeId", "pop"}, {"ticketCost", 1}};
            // The player played the ending party and placed outside the rewards.
            state["players"][userId]["party"]["events"]["ending"] = {{"myRank", 20}, {"myScore", 100},
                                                                       {"roundsPlayed", 1}, {"paid", true}};
            state["parties"]["soon"] = {{"startTime", now + 3600}, {"endTime", now + 7200},
                                        {"completeTime", now + 7500}, {"name", "Coming Party"},
                                        {"badgeId", "rock"}, {"ticketCost", 1}};
            // Past the party list's introduction, on the server too: the refresh that comes with
            // the clock's jump hands the server's flags over the app's.
            for (const char* flag : {"firstPartyClicked", "seenPartyFilters", "PartyButtonHit"})
                state["players"][userId]["flags"][flag] = now - 60;
        });
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        auto user = SessionProxy::instance().currentUser();
        for (const char* flag : {"firstPartyClicked", "seenPartyFilters", "PartyButtonHit"}) user->setFlag(flag, true);
        user->updatePartyTypesToNotifyAndDisplay(user->partyTypesToNotify(),
                                                 {"rock", "pop", "80s", "dance", "90s", "country", "rnb"}, true);
    }
    // Moves the app's clock (and the server's) to just after that server time.
    void jumpTo(std::int64_t serverSeconds) {
        loop().advance(static_cast<TimeMs>((serverSeconds - TimeUtil::serverTime()) * 1000) + 100);
        serverClock.set(loop().epochMs());
    }
    static std::vector<std::string> ids(const PartyListScreen& list, bool upcoming) {
        std::vector<std::string> out;
        if (upcoming) {
            for (const auto& row : list.upcomingRows())
                if (row->party()) out.push_back(row->party()->id());
        } else {
            for (const auto& row : list.rows())
                if (row->party()) out.push_back(row->party()->id());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string userId;
    std::int64_t endsAt = 0;
    std::int64_t completesAt = 0;
};

TEST_F(PartyListFlowTest, LiveAndComingPartiesFillTheirSectionsAndAnEndedOneMovesThenGoes) {
    currentScreenManager()->showPartyListScreen();
    std::shared_ptr<PartyListScreen> list;
    ASSERT_TRUE(until([&] {
        list = current<PartyListScreen>();
        return list && !list->rows().empty() && !list->loading();
    }));
    const std::string daily = "daily-" + std::to_string(static_cast<long long>(serverClock.nowSeconds() / 86400));
    std::vector<std::string> live{daily, "ending"};
    std::sort(live.begin(), live.end());
    EXPECT_EQ(ids(*list, false), live);
    EXPECT_EQ(ids(*list, true), std::vector<std::string>{"soon"});

    // The party ends: its clock moves it to the ended section within about a second.
    ASSERT_LT(TimeUtil::serverTime(), endsAt);
    EXPECT_FALSE(list->scrollContainer()->getDescendant("collectingResultsBar")->visible());
    jumpTo(endsAt);
    const bool endedShown = until([&] {
        auto bar = list->scrollContainer()->getDescendant("collectingResultsBar");
        return bar && bar->visible();
    }, 2000);
    std::string shown;
    for (const auto& id : ids(*list, false)) shown += id + " ";
    ASSERT_TRUE(endedShown) << "listed: " << shown;
    EXPECT_EQ(ids(*list, false), live) << "still listed, in the ended section";

    // At its completion the list refreshes and drops it.
    jumpTo(completesAt);
    ASSERT_TRUE(until([&] { return ids(*list, false) == std::vector<std::string>{daily}; }, 5000));
    auto bar = list->scrollContainer()->getDescendant("collectingResultsBar");
    EXPECT_FALSE(bar && bar->visible());
}

}  // namespace
}  // namespace qx::test
