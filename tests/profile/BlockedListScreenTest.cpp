/*
 * Drives the blocked list through its paging, its loading overlay, a failed page and an unblock
 * made from a profile. The tests fetch through SettingsController, answer the requests by hand and
 * scroll the list with synthetic events, then compare the rows on screen with the request count
 * and with BlockListProxy. That proxy is a singleton, so tests purge it before they count
 * anything. A request must be sent before it is answered, and the loop flushed before its effects
 * are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/ClassName.h"
#include "profile/BlockReportFixture.h"
#include "profile/ProfileController.h"
#include "profile/screens/BlockedListScreen.h"
#include "profile/screens/BlockedUserRow.h"
#include "settings/SettingsController.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

namespace qx::test {
namespace {

class BlockedListScreenTest : public BlockReportFixture {
protected:
    BlockedListScreenTest() { standIns.screen("ProfileScreen"); }
    ScreenStandIns standIns;
    // The first page asked for and answered with count players of total, then the screen.
    std::shared_ptr<BlockedListScreen> openWith(int count, int total) {
        FuturePtr first = SettingsController::instance().fetchBlockedUsers(0);
        EXPECT_TRUE(respond(BLOCK_LIST, blockedPage(0, count, total)));
        loop().flush();
        return show(std::make_shared<BlockedListScreen>(first));
    }
    // Moves the list to y (in the list's units) as a drag would.
    static void scrollTo(BlockedListScreen& screen, double y) {
        const auto& scroller = screen.list()->scrollController();
        // A fatal assertion in a helper leaves only the helper, so the calling test carries on
        // after a failure here.
        ASSERT_TRUE(scroller);
        scroller->scrollToXY(0, y);
        // The event is sent by hand so that the screen hears of the new position at once, without
        // waiting for frames or a real drag.
        scroller->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_POSITION_CHANGE));
    }
    static double pastTheEnd(const BlockedListScreen& screen, int rows) {
        // Content height less viewport height is the furthest regular offset, and 20 more lies
        // beyond it. Without bounds the viewport counts as 0. With few rows the result can fall
        // below zero, which is why callers use a small fixed offset for short lists.
        const double viewport = screen.list()->bounds() ? screen.list()->bounds()->height : 0;
        return rows * BlockedUserRow::ROW_HEIGHT - viewport + 20;
    }
};

TEST_F(BlockedListScreenTest, APageIsAskedForPastTheEndWhileTheServerCountsMoreThanAreListed) {
    struct Case {
        int listed, total;
        bool asked;
    };
    // The last blocked player counts too: 20 of 21 asks for the page at 20.
    for (const Case& c : {Case{20, 21, true}, Case{20, 20, false}, Case{20, 22, true}, Case{3, 4, true}, Case{3, 3, false}}) {
        // Without the purge the players of the case before would still be in the shared proxy and
        // shift both the row count and the next startIndex. Requests are not reset, so they are
        // counted as a difference from here.
        BlockListProxy::instance().purge();
        const int before = requestsTo(BLOCK_LIST);
        auto screen = openWith(c.listed, c.total);
        ASSERT_TRUE(screen->list());
        EXPECT_EQ(screen->list()->dataProvider().asList()->size(), static_cast<std::size_t>(c.listed));
        // Fewer rows than fill the screen: any movement is past the end.
        scrollTo(*screen, c.listed < 5 ? 1 : pastTheEnd(*screen, c.listed));
        // One request is the first page itself; the second is the page the scroll asked for.
        EXPECT_EQ(requestsTo(BLOCK_LIST) - before, c.asked ? 2 : 1) << c.listed << " of " << c.total;
        if (!c.asked) continue;
        // The next page starts at the number already listed, so 20 of 21 asks from index 20.
        EXPECT_EQ(fieldOf(BLOCK_LIST, "startIndex"), std::to_string(c.listed));
        EXPECT_TRUE(loadingShown());
        // One page at a time.
        scrollTo(*screen, c.listed < 5 ? 2 : pastTheEnd(*screen, c.listed) + 5);
        EXPECT_EQ(requestsTo(BLOCK_LIST) - before, 2);
        // The answer carries just the remainder: for 20 of 22 it is two players from index 20, and
        // the list then holds 22.
        ASSERT_TRUE(respond(BLOCK_LIST, blockedPage(c.listed, c.total - c.listed, c.total)));
        loop().flush();
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(screen->list()->dataProvider().asList()->size(), static_cast<std::size_t>(c.total));
    }
}

TEST_F(BlockedListScreenTest, TheOverlayWaitsOnlyForAFirstPageStillOnItsWay) {
    BlockListProxy::instance().purge();
    // A future completed by hand keeps the first page pending for as long as the test needs, which
    // a request answered at once could not show.
    auto pending = std::make_shared<TriggerFuture>();
    auto screen = show(std::make_shared<BlockedListScreen>(pending));
    EXPECT_TRUE(loadingShown());
    // The player goes into the proxy directly and the future completes with an empty list, so the
    // one row expected below can only come from the proxy.
    BlockListProxy::instance().appendBlockedList({std::make_shared<OpponentDetails>(Value::object({{"id", "b1"}}))}, 1);
    pending->complete(Value::list());
    loop().flush();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(screen->list()->dataProvider().asList()->size(), 1u);

    auto answered = openWith(2, 2);
    EXPECT_FALSE(loadingShown()) << "a page already there raises no overlay";
}

TEST_F(BlockedListScreenTest, AFailedPageTakesItsOverlayDownSaysSoAndALaterScrollAsksAgain) {
    BlockListProxy::instance().purge();
    auto screen = openWith(3, 6);
    scrollTo(*screen, 1);
    ASSERT_TRUE(respond(BLOCK_LIST, Value::object({{"error", "SERVER_ERROR"}})));
    loop().flush();
    frames(10);
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(screens->getCurrentPopUp()) << "the server-error popup";
    // The failure leaves list and total as they were, 3 of 6, so the condition for asking for
    // another page still holds.
    EXPECT_EQ(BlockListProxy::instance().getBlockList().size(), 3u);
    EXPECT_EQ(BlockListProxy::instance().totalCount(), 6);
    scrollTo(*screen, 2);
    // The three requests are the first page, the one that failed and the repeat, which starts from
    // index 3 again because nothing was added.
    EXPECT_EQ(requestsTo(BLOCK_LIST), 3);
    EXPECT_EQ(fieldOf(BLOCK_LIST, "startIndex"), "3");
}

TEST_F(BlockedListScreenTest, ARowOpensItsProfileAndAnUnblockThereLeavesOneRowFewerWithTheTotalKept) {
    BlockListProxy::instance().purge();
    auto screen = openWith(3, 3);
    const auto& rows = screen->list()->elements();
    ASSERT_GE(rows.size(), 2u);
    auto row = std::dynamic_pointer_cast<BlockedUserRow>(rows[1]);
    ASSERT_TRUE(row);
    // The generated players are numbered from 0, so the second row is "Blocked 1" with the id "b1"
    // used for the unblock below.
    EXPECT_EQ(row->art()->getDescendantAs<TextField>("opponentName")->text(), "Blocked 1");
    EXPECT_FALSE(row->art()->getChildByName("amount")->visible());
    screen->list()->dispatchEvent(std::make_shared<ScrollListEvent>(ScrollListEvent::CLICK, row, Value(row->player())));
    frames(120);
    auto current = screens->getCurrentScreen();
    ASSERT_TRUE(current);
    EXPECT_TRUE(ClassName::implements(*current, "ProfileScreen"));

    FuturePtr unblocked = ProfileController::instance()->unblockProfile("b1");
    // The unblock runs in two steps: its second request goes out after the first answer is
    // delivered, so a flush has to stand between the two answers.
    ASSERT_TRUE(respond(UNBLOCK, Value::object()));
    loop().flush();
    ASSERT_TRUE(respond("api/v3/pvp/opponents/previous/pvp", Value::object({{"pvpId", "p-b1"}, {"aId", ME}, {"bId", "b1"}})));
    loop().flush();
    EXPECT_TRUE(unblocked->isSuccess());
    screens->showPreviousScreen();
    frames(120);
    // Comparing pointers proves that the same screen object came back, so the two rows below are
    // its own list brought up to date and not a newly opened one.
    ASSERT_EQ(screens->getCurrentScreen(), screen);
    EXPECT_EQ(screen->list()->dataProvider().asList()->size(), 2u);
    EXPECT_EQ(BlockListProxy::instance().totalCount(), 3);
}

}  // namespace
}  // namespace qx::test
