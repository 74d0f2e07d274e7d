/*
 * Covers the balance headers that a popup can carry, the unlimited-ticket clock in the pack
 * header, and the free-ticket popup. The fixture installs the header factories and the count-up
 * and then sets known balances, so a new header starts from 5 tickets and 3 power-ups. Headers
 * differ in whether they follow later changes of the balance, and the count kept by
 * TicketsUIManager shows that a released one has let go. The free-ticket popup is closed in three
 * ways, and each must finish it exactly once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "party/badges/GotFreeTicketPopUp.h"
#include "party/badges/TicketsAndPowerupsHeader.h"
#include "party/badges/TicketsHeader.h"
#include "party/badges/UnlimitedTicketView.h"
#include "party/hub/PartyHubFixture.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TextField.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "ui/PowerUpUIManager.h"
#include "ui/TicketsUIManager.h"
#include "ui/popups/BasePopup.h"

namespace qx {
namespace {

// A popup that shows the balance headers it is asked for.
class HeaderPopup : public BasePopup {
public:
    using BasePopup::addPackHeader;
    using BasePopup::addTicketsHeader;
    // Lets a test cast the current header to its concrete type and pick up the new one after a
    // replacement.
    const std::shared_ptr<IPopupHeader>& header() const { return _header; }
};

class TicketHeadersTest : public test::PartyHubFixture {
protected:
    TicketHeadersTest() {
        TicketsHeader::installPopupHeaderFactories();
        TextNumberAnimator::installAsCountUp();
        PowerUpUIManager::listenToUser();
        TicketsUIManager::listenToUser();
        user->setTickets(5);
        user->setPowerups(3);
    }
    static std::string text(const std::shared_ptr<CoinsHeader>& header, const std::string& path) {
        auto clip = std::dynamic_pointer_cast<DisplayObjectContainer>(header->clip());
        auto field = clip ? std::dynamic_pointer_cast<TextField>(clip->getDescendant(path)) : nullptr;
        return field ? field->text() : "<none>";
    }
};

TEST_F(TicketHeadersTest, APopupsTicketsHeaderFollowsTheBalanceAndLeavesWithThePopup) {
    auto popup = std::make_shared<HeaderPopup>();
    popup->addTicketsHeader();
    auto header = std::dynamic_pointer_cast<TicketsHeader>(popup->header());
    ASSERT_TRUE(header);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(header->clip())->currentLabel(), "tickets");
    EXPECT_EQ(text(header, "ticketCounter.numTicketsText"), "5");
    user->setTickets(11);
    // The new balance is there without advancing the loop, so a following header is updated within
    // setTickets() itself.
    EXPECT_EQ(text(header, "ticketCounter.numTicketsText"), "11");
    popup->addTicketsHeader(false);  // replaces, and releases, the first
    // A count of 0 shows two things at once: the first header was released when it was replaced,
    // and the one made with false did not register.
    EXPECT_EQ(TicketsUIManager::getCount(), 0);
    auto fixed = std::dynamic_pointer_cast<TicketsHeader>(popup->header());
    user->setTickets(12);
    // The fixed header keeps 11, the balance at the time it was made.
    EXPECT_EQ(text(fixed, "ticketCounter.numTicketsText"), "11");
}

TEST_F(TicketHeadersTest, ADefaultPackHeaderFollowsTicketsButKeepsItsCreationTimePowerUps) {
    // 3909 seconds are 1 hour, 5 minutes and 9 seconds, which is why the minutes read "05" below.
    unlimitedFor(3909);
    auto popup = std::make_shared<HeaderPopup>();
    popup->addPackHeader();
    auto header = std::dynamic_pointer_cast<TicketsAndPowerupsHeader>(popup->header());
    ASSERT_TRUE(header);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(header->clip())->currentLabel(), "ticketsPowerups");
    EXPECT_EQ(text(header, "ticketCounter.numTicketsText"), "5");
    EXPECT_EQ(text(header, "powerUpCounter.numPowerupsText"), "3");
    user->setTickets(6);
    user->setPowerups(40);
    EXPECT_EQ(text(header, "ticketCounter.numTicketsText"), "6");
    EXPECT_EQ(text(header, "powerUpCounter.numPowerupsText"), "3");
    ASSERT_TRUE(header->unlimitedTicketView());
    EXPECT_TRUE(header->unlimitedTicketView()->running());
    EXPECT_EQ(text(header, "unlimitedTicketCounter.unlimitedTicketsCounter.min"), "05");
    header->dispose();
    // The view can still be reached after the dispose, but its clock has stopped, and the ticket
    // listener is gone as well.
    EXPECT_FALSE(header->unlimitedTicketView()->running());
    EXPECT_EQ(TicketsUIManager::getCount(), 0);
}

TEST_F(TicketHeadersTest, ShowAsPopupCountsFromTheBalanceBeforeThePurchaseToTheCurrentOne) {
    // The 5 is the number to count from. The header does not follow the balance, so the rise to 25
    // stays unseen until showAsPopup() counts up to it.
    auto header = CoinsHeader::create<TicketsHeader>(false, 5);
    user->setTickets(25);
    EXPECT_EQ(text(header, "ticketCounter.numTicketsText"), "5");
    auto done = header->showAsPopup();
    EXPECT_EQ(screens.calls.back(), "setCurrentPopUp overlay");
    stage->addChild(screens.popup);
    // These 1900 milliseconds end in the middle of the count, so the number lies strictly between
    // 5 and 25. Another 501 take it past the end, to 25 and a completed result.
    loop().advance(150 + 1250 + 500);
    const int midway = std::stoi(text(header, "ticketCounter.numTicketsText"));
    EXPECT_GT(midway, 5);
    EXPECT_LT(midway, 25);
    EXPECT_FALSE(done->isComplete());
    loop().advance(501);
    EXPECT_TRUE(done->isComplete());
    EXPECT_EQ(text(header, "ticketCounter.numTicketsText"), "25");
    EXPECT_EQ(screens.calls.back(), "removePopup");
}

TEST_F(TicketHeadersTest, TheClockRunsWhileUnlimitedTicketsLastThenHidesAndStops) {
    unlimitedFor(2);
    auto header = CoinsHeader::create<TicketsAndPowerupsHeader>();
    auto* clock = header->unlimitedTicketView();
    EXPECT_TRUE(clock->clip()->visible());
    // A clock made while unlimited time is already running rests on the last frame of its clip;
    // the new-ticket animation below is found at frame 2 instead.
    EXPECT_EQ(clock->clip()->currentFrame(), clock->clip()->totalFrames());
    loop().advance(2000);
    EXPECT_FALSE(clock->clip()->visible());
    EXPECT_FALSE(clock->running());
    // A purchase that just made tickets unlimited starts it with the new-ticket animation.
    unlimitedFor(60);
    clock->showNewTicketAnimation();
    EXPECT_TRUE(clock->running());
    EXPECT_EQ(clock->clip()->currentFrame(), 2);
    // Most of the minute is still left, so the dispose is what stops the clock here.
    header->dispose();
}

class GotFreeTicketPopUpTest : public test::PartyHubFixture {
protected:
    // The overlay goes on the stage before the popup, so the popup lies above it. The wait lets
    // the popup open before a test asks for its clip.
    std::shared_ptr<GotFreeTicketPopUp> show() {
        auto popup = std::make_shared<GotFreeTicketPopUp>();
        screens.popup = popup;
        stage->addChild(screens.overlay);
        stage->addChild(popup);
        loop().advance(600);
        return popup;
    }
    static int completions(const FuturePtr& future) {
        auto count = std::make_shared<int>(0);
        future->onSuccess([count] { ++*count; });
        return *count;
    }
};

TEST_F(GotFreeTicketPopUpTest, EveryWayOfClosingCompletesFinishedOnce) {
    for (const char* how : {"button", "overlay", "back"}) {
        auto popup = show();
        ASSERT_TRUE(popup->clip());
        int done = 0;
        popup->finished()->onSuccess([&] { ++done; });
        if (std::string(how) == "button") tap(popup->clip()->getChildByName("button"));
        if (std::string(how) == "overlay") tap(screens.overlay);
        // The back case hands a key event straight to the back-button handler, as there is nothing
        // on the stage to tap for it.
        if (std::string(how) == "back")
            NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
        loop().advance(1000);
        // Whichever way closed the popup, one more tap on the overlay must not complete finished
        // again.
        tap(screens.overlay);
        loop().advance(1000);
        EXPECT_EQ(done, 1) << how;
    }
}

TEST_F(GotFreeTicketPopUpTest, ItShowsItsOwnViewWithTheVideoLookAndNoBodyText) {
    auto popup = show();
    auto view = popup->clip();
    ASSERT_TRUE(view);
    auto top = view->getDescendantAs<MovieClip>("topGraphic");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->currentLabel(), "videoAD");
    EXPECT_EQ(view->getDescendantAs<TextField>("title")->text(), "YOU_GOT_1_TICKET");
    EXPECT_EQ(view->getDescendantAs<TextField>("button.text")->text(), "GREAT_BTN");
    // The body text is missing from the view altogether, not just left empty.
    EXPECT_FALSE(view->getChildByName("text"));
    EXPECT_DOUBLE_EQ(view->getChildByName("background")->height(), 500);
    EXPECT_TRUE(videoPromos().empty());
}

}  // namespace
}  // namespace qx
