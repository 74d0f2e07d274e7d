/*
 * Follows the statistics screen from opening to the answer of its request. Opening asks the chat
 * controller for the history and puts a loading cover over the screen; the fake keeps the pending
 * answers in statsAnswers, and a test completes or fails them by hand. The cases differ in what
 * happens before the answer: nothing, the screen leaving the stage, or a second request to show
 * it. An opponent without history takes a separate path that sends no request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/ProfileScreensFixture.h"
#include "profile/screens/StatsScreen.h"
#include "profile/screens/StatsScreenContent.h"
#include "ui/generic/LoadingOverlay.h"

namespace qx::test {
namespace {

class StatsScreenTest : public ProfileScreensFixture {
protected:
    std::shared_ptr<StatsScreen> open(bool noHistory = false) {
        return show(std::make_shared<StatsScreen>(game(noHistory), std::make_shared<User>()));
    }
    // The record expected from the host, with the title and the body in English joined by a slash.
    std::string errorPopup() const {
        return "errorPopup:" + en("STATS_ERROR_POPUP_TITLE") + "/" + en("AUTHENTICATION_ERROR_POPUP_BODY");
    }
};

TEST_F(StatsScreenTest, APreviousOpponentWithoutHistoryGetsOnlyTheUnavailableMessage) {
    auto screen = open(true);
    EXPECT_TRUE(screen->unavailable());
    EXPECT_EQ(screen->unavailable()->parent(), screen->container().get());
    EXPECT_FALSE(screen->content());
    EXPECT_FALSE(screen->loadingOverlay());
    EXPECT_FALSE(screen->scroll());
    EXPECT_TRUE(chat.calls.empty());
    // Centred on the stage, 80% of a phone's width.
    const auto box = screen->unavailable()->getBounds(stage.get());
    EXPECT_NEAR(box.x + box.width / 2, stage->stageWidth() / 2.0, 1);
    EXPECT_NEAR(box.width, 0.8 * stage->stageWidth(), 1);
}

TEST_F(StatsScreenTest, TheHistoryReplacesTheLoadingCoverAndTheFadeEnds) {
    auto screen = open();
    EXPECT_EQ(screen->getTrackingName(), "stats");
    EXPECT_EQ(chat.calls, std::vector<std::string>{"ChatController.getStats"});
    ASSERT_TRUE(screen->loadingOverlay());
    EXPECT_EQ(screen->loadingOverlay()->parent(), screen.get());
    EXPECT_FALSE(screen->fade());  // 0.3 s have passed
    // Asserted before the indexing below, which would read past the end if no request had gone
    // out.
    ASSERT_EQ(chat.statsAnswers.size(), 1u);
    chat.statsAnswers[0]->complete(weeks({week(1, 2), week(3, 0)}));
    EXPECT_FALSE(screen->loadingOverlay());
    ASSERT_TRUE(screen->content());
    EXPECT_EQ(screen->content()->history().size(), 2u);
    EXPECT_EQ(screen->content()->state(), StatsScreenContent::ALL_TIME_STATE);
    // The scroller comes with the history; a screen whose history was dropped has none.
    EXPECT_TRUE(screen->scroll());
}

TEST_F(StatsScreenTest, AFailureShowsThePopupAndKeepsTheCover) {
    auto screen = open();
    ASSERT_EQ(chat.statsAnswers.size(), 1u);
    chat.statsAnswers[0]->fail(Value("error"));
    EXPECT_EQ(host.calls, std::vector<std::string>{errorPopup()});
    EXPECT_TRUE(screen->loadingOverlay());
    // The content exists from the opening on, and a failure leaves it with an empty history.
    EXPECT_TRUE(screen->content()->history().empty());
}

TEST_F(StatsScreenTest, AFailureAfterLeavingStillShowsThePopup) {
    auto screen = open();
    ASSERT_EQ(chat.statsAnswers.size(), 1u);
    // Taking the whole layer off the stage stands for leaving, while the local pointer keeps the
    // screen alive to receive the late answer.
    stage->removeChild(screens->currentScreenLayer());
    chat.statsAnswers[0]->fail(Value("error"));
    EXPECT_EQ(host.calls, std::vector<std::string>{errorPopup()});
    // The layer goes back so that the stage ends as the fixture set it up.
    stage->addChild(screens->currentScreenLayer());
}

TEST_F(StatsScreenTest, AHistoryThatArrivesAfterLeavingIsDropped) {
    auto screen = open();
    stage->removeChild(screens->currentScreenLayer());
    // A late history is ignored, unlike a late failure, which is still reported.
    chat.statsAnswers[0]->complete(weeks({week(1, 2)}));
    EXPECT_TRUE(screen->content()->history().empty());
    EXPECT_FALSE(screen->scroll());
    stage->addChild(screens->currentScreenLayer());
}

TEST_F(StatsScreenTest, AnotherRequestWhileTheStatsAreShownIsIgnored) {
    // Goes through the screen manager and not through open(), because the manager is what decides
    // whether a second screen is made.
    auto first = screens->showStatsScreen(Value(game()), Value(std::make_shared<User>()));
    ASSERT_TRUE(std::dynamic_pointer_cast<StatsScreen>(first));
    // Lets the first screen settle, so the second request meets it as the current screen.
    frames(40);
    auto again = screens->showStatsScreen(Value(game()), Value(std::make_shared<User>()));
    EXPECT_EQ(again, first);
    EXPECT_EQ(screens->getCurrentScreen(), first);
    frames(40);
    // One call in all: the ignored request must not fetch the history again either.
    EXPECT_EQ(chat.calls.size(), 1u);
}

}  // namespace
}  // namespace qx::test
