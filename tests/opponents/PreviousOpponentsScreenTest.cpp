/*
 * Follows the previous-opponents list from the server's replies to the rows on the stage. The
 * tests open the screen, answer its page requests by hand, and bring the list to rest at a chosen
 * height, which is what asks for the next page. A request stays open until a test answers it or
 * the clock passes the timeout, so the order of opening, replying, running frames and resting
 * decides what the screen has seen. The paging position is kept by the session and not by the
 * screen, so the fixture resets it for each test.
 */
#include "opponents/PreviousOpponentsScreen.h"

#include <gtest/gtest.h>


#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "pvp/PvPControllerFixture.h"
#include "support/FakeProfileController.h"
#include "support/StagePicture.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {
namespace {

constexpr const char* PREVIOUS = "api/v3/pvp/opponents/previous";

// A page of n previous opponents, ids from first on.
Value pageOf(int n, int first = 0) {
    // Ids run on from first: pageOf(7, 20) gives u20 to u26, which continues pageOf(20) without
    // overlap.
    Value::List items;
    for (int i = first; i < first + n; ++i) {
        const std::string id = "u" + std::to_string(i);
        items.push_back(Value::object({{"pvp", Value::object({{"pvpId", "p" + id}, {"opponentName", "Name " + id},
                                                               {"aId", "42"}, {"bId", id}})},
                                       {"user", Value::object({{"userId", id}, {"lastOnline", 1699990000}})},
                                       {"presence", Value::object({{"isOnline", i % 2 == 0}})}}));
    }
    return Value::list(std::move(items));
}

// The screen opened through the session, over the real challenge controller and screen manager.
class PreviousOpponentsScreenTest : public test::PvPControllerFixture {
protected:
    PreviousOpponentsScreenTest() {
        screens.screen("ProfileScreen");
        session().resetPreviousOpponentsRequestIndex();
        controller.setForceLoadPreviousOpponents(true);
    }
    // As the session opens it (the game host stands in here for the screen manager).
    std::shared_ptr<PreviousOpponentsScreen> open() {
        // The screen goes up first and the session then sends the first request. The cast gives
        // null when another screen is current, so a test can assert the result.
        manager->showPreviousOpponentsScreen();
        session().loadPreviousOpponents();
        runFrames(40);
        return std::dynamic_pointer_cast<PreviousOpponentsScreen>(manager->getCurrentScreen());
    }
    // The list comes to rest at y.
    static void restAt(PreviousOpponentsScreen& screen, double y) {
        // No real drag takes place here, so the stop event is dispatched by hand; it is what makes
        // the screen consider asking for another page.
        screen.scrollController()->scrollToXY(0, y);
        screen.scrollController()->dispatchEvent(std::make_shared<Event>(ScrollController::SCROLL_MOVE_STOP));
    }
    std::vector<std::string> listStarts() const {
        std::vector<std::string> out;
        // Kept in sending order. A request without the field is listed as "?", so it breaks a
        // comparison instead of vanishing.
        for (const auto& c : http.sent)
            if (c->request.url.ends_with(PREVIOUS)) out.push_back(test::FakeHttpTransport::field(c->request, "listStart").value_or("?"));
        return out;
    }
    bool respondNth(int n, const Value& body) {
        // Counts from 0 over the requests for this address, answered ones included. The count
        // moves before isOpen is tested, so if the nth was already answered the result is false
        // and no later request is answered in its place.
        int seen = 0;
        for (auto& c : http.sent)
            if (c->request.url.ends_with(PREVIOUS) && seen++ == n && c->isOpen()) {
                c->respond(Json::stringify(body));
                return true;
            }
        return false;
    }

    test::FakeProfileController profiles;
};

TEST_F(PreviousOpponentsScreenTest, PagesOfTwentyUntilAShortPage) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->loadingWheel());
    ASSERT_EQ(listStarts(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(fieldOf(PREVIOUS, "listLength"), "20");
    ASSERT_TRUE(respond(PREVIOUS, pageOf(20)));
    runFrames(2);
    EXPECT_EQ(screen->rows().size(), 20u);
    EXPECT_FALSE(screen->loadingWheel());
    // Any rest below the top asks for the next page, with the small wheel.
    restAt(*screen, 300);
    EXPECT_EQ(listStarts(), (std::vector<std::string>{"0", "20"}));
    EXPECT_TRUE(screen->loadingMore());
    // Seven entries are fewer than the twenty asked for, which ends the paging: the rest at 400
    // below sends nothing and the count stays at 2.
    ASSERT_TRUE(respond(PREVIOUS, pageOf(7, 20)));
    runFrames(2);
    EXPECT_EQ(screen->rows().size(), 27u);
    EXPECT_FALSE(screen->loadingMore());
    // Adding rows must not move the list under the player's finger.
    EXPECT_DOUBLE_EQ(screen->scrollController()->scrollPosition().y, 300);
    restAt(*screen, 400);
    EXPECT_EQ(listStarts().size(), 2u);
    // At the very top nothing is asked.
    EXPECT_FALSE(controller.forceLoadPreviousOpponents());
}

TEST_F(PreviousOpponentsScreenTest, NoEntryShowsTheEmptyStateOnceThePagesAreOver) {
    auto screen = open();
    ASSERT_TRUE(respond(PREVIOUS, Value::list()));
    runFrames(2);
    EXPECT_TRUE(screen->rows().empty());
    ASSERT_TRUE(screen->emptyState());
    EXPECT_EQ(screen->emptyState()->getDescendantAs<TextField>("text")->text(), "NO_PREVIOUS_OPPONENTS");
}

TEST_F(PreviousOpponentsScreenTest, ALateReplyAndItsRequestAgainNeitherRepeatNorSkip) {
    auto screen = open();
    ASSERT_TRUE(respond(PREVIOUS, pageOf(20)));
    runFrames(2);
    restAt(*screen, 300);
    // No page within 20 s: the wheel goes and the next rest asks for the same page again.
    loop().advance(SessionController::PREVIOUS_OPPONENTS_TIMEOUT_MS + 10);
    runFrames(2);
    EXPECT_FALSE(screen->loadingMore());
    restAt(*screen, 320);
    EXPECT_EQ(listStarts(), (std::vector<std::string>{"0", "20", "20"}));
    // Requests 1 and 2 both asked from 20 and both bring u20 to u39. Only one copy may count: 40
    // rows instead of 60, and the next request starts at 40 instead of 60.
    ASSERT_TRUE(respondNth(1, pageOf(20, 20)));
    ASSERT_TRUE(respondNth(2, pageOf(20, 20)));
    runFrames(2);
    ASSERT_EQ(screen->rows().size(), 40u);
    EXPECT_EQ(screen->rows()[39]->opponentDetails()->getOpponentId(), "u39");
    restAt(*screen, 340);
    EXPECT_EQ(listStarts().back(), "40");
}

TEST_F(PreviousOpponentsScreenTest, ARowMovedMoreThanTenPixelsOpensNothing) {
    auto screen = open();
    ASSERT_TRUE(respond(PREVIOUS, pageOf(3)));
    runFrames(2);
    auto row = screen->rows()[1];
    const auto tapAfterMoving = [&](double dy) {
        row->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::MOUSE_DOWN));
        row->setY(row->y() + dy);
        row->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    };
    // The distance is measured from each press, so the 11 pixels left over from the first tap
    // don't add to the second. A move of exactly 10 still counts as a tap.
    tapAfterMoving(11);
    EXPECT_TRUE(profiles.shownProfiles.empty());
    tapAfterMoving(10);
    EXPECT_EQ(profiles.shownProfiles, (std::vector<std::string>{"u1"}));
}

TEST_F(PreviousOpponentsScreenTest, RebuiltFromTheHistoryItShowsTheSavedPlaceAndGetsLaterPages) {
    auto screen = open();
    ASSERT_TRUE(respond(PREVIOUS, pageOf(20)));
    runFrames(2);
    screen->scrollController()->scrollToXY(0, 250);
    manager->showScreen("ProfileScreen", {}, true, 1);
    runFrames(40);
    // Drops the test's own reference, so that it doesn't keep the old screen alive while the
    // history builds a new one.
    screen.reset();
    const std::size_t sent = listStarts().size();
    manager->showPreviousScreen();
    runFrames(40);
    auto rebuilt = std::dynamic_pointer_cast<PreviousOpponentsScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(rebuilt);
    // The rows come back without a new request; the next page is asked for only when the rebuilt
    // list comes to rest.
    EXPECT_EQ(listStarts().size(), sent);
    EXPECT_EQ(rebuilt->rows().size(), 20u);
    EXPECT_DOUBLE_EQ(rebuilt->scrollController()->scrollPosition().y, 250);
    restAt(*rebuilt, 260);
    ASSERT_TRUE(respond(PREVIOUS, pageOf(5, 20)));
    runFrames(2);
    EXPECT_EQ(rebuilt->rows().size(), 25u);
}

// The screen drawn on the stage: rows under the header; with QX_SCREENSHOT_DIR the picture is
// written there.
TEST_F(PreviousOpponentsScreenTest, TheListDrawsItsRowsUnderTheHeader) {
    auto screen = open();
    ASSERT_TRUE(respond(PREVIOUS, pageOf(12)));
    runFrames(80);
    auto bitmap = test::drawPicture(*stage, 640, 1136, 0xFFFFFFFFu);
    EXPECT_GT(test::countColours(*bitmap, 6, Rectangle::fromEdges(0, 120, 640, 1100)), 10u);
    // Bounds are taken in stage coordinates, so a row left under the header would fail here.
    EXPECT_GT(screen->rows()[0]->getBounds(stage.get()).y, screen->scrollContainer()->y());
    test::savePicture(*bitmap, "opponents_previousOpponents.png");
}

TEST(PreviousOpponentsWindow, RowsWithinThreeRowsOfTheView) {
    // Both ends are inclusive. 1000 / 110 puts row 9 at the lower edge, and three more give 12;
    // the upper end stops at 0.
    EXPECT_EQ(PreviousOpponentsScreen::visibleWindow(0, 0, 1000, 110, 100), (std::pair<int, int>{0, 12}));
    // 10000 / 110 puts row 90 at the top, less three is 87; the lower end is cut to the last of
    // 100 rows, 99.
    EXPECT_EQ(PreviousOpponentsScreen::visibleWindow(10000, 0, 1000, 110, 100), (std::pair<int, int>{87, 99}));
    EXPECT_EQ(PreviousOpponentsScreen::visibleWindow(0, 100, 1000, 110, 5), (std::pair<int, int>{0, 4}));
}

}  // namespace
}  // namespace qx
