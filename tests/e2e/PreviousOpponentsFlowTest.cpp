/*
 * Plays 23 rounds on the server before the app starts, then opens the list of previous opponents
 * and compares its rows with the number of requests made. The first request brings 20 rows, and
 * the end of a scroll brings the other three with a second request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "opponents/FriendsHomeList.h"
#include "opponents/PreviousOpponentsScreen.h"
#include "platform/Event.h"
#include "server/SessionController.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The previous opponents of a signed-in player, the app against the local server.
class PreviousOpponentsFlowTest : public LocalServerFixture {};

TEST_F(PreviousOpponentsFlowTest, TheListShowsTwentyThenTheRestOnScrolling) {
    const Player ann = createPlayer("ann@example.com", "ann");
    for (int i = 0; i < 23; ++i) {
        const Player opponent = createPlayer("p" + std::to_string(i) + "@example.com", "player" + std::to_string(i));
        playRound(ann, opponent);
    }
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // No Facebook on the desktop: the friends area is the connect button.
    auto home = current<HomeScreen>();
    ASSERT_TRUE(until([&] { return home->friendsArea() != nullptr; }));
    EXPECT_EQ(home->friendsArea(), home->friendsHomeList().connectButton());

    SessionController::instance().showPreviousOpponents();
    std::shared_ptr<PreviousOpponentsScreen> screen;
    ASSERT_TRUE(until([&] {
        // Fetched again at each try, and tested for null before its rows are counted, since the
        // screen may not have come yet.
        screen = current<PreviousOpponentsScreen>();
        return screen && screen->rows().size() == 20;
    })) << currentScreenName();
    EXPECT_EQ(asked("api/v3/pvp/opponents/previous"), 1);
    screen->scrollController()->scrollToXY(0, 400);
    // No finger drags the list here, so the test itself sends the event that ends a scroll.
    screen->scrollController()->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_MOVE_STOP));
    ASSERT_TRUE(until([&] { return screen->rows().size() == 23; }));
    EXPECT_EQ(asked("api/v3/pvp/opponents/previous"), 2);
}

}  // namespace
}  // namespace qx::test
