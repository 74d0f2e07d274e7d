/*
 * Drives the party header bar through its public calls, its parts' taps and the user's balances,
 * then reads the art's fields and visibility to see what the player would. The fixture builds one
 * header on the test art and puts its clip on the stage. Showing one content replaces the content
 * shown before and decides which parts answer taps. The second group swaps in a scripted video
 * service, whose state and progress the ticket meter's video button follows once the tickets are
 * shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/native/IVideoRewardService.h"
#include "party/hub/HeaderVideoButtonHelper.h"
#include "party/hub/PartyHeaderView.h"
#include "party/hub/PartyHubFixture.h"
#include "support/FakeVideoRewardService.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "ui/TicketsUIManager.h"
#include "ui/navigation/ScreenFactory.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class PartyHeaderViewTest : public test::PartyHubFixture {
protected:
    PartyHeaderViewTest() {
        header = std::make_shared<PartyHeaderView>(headerArt());
        stage->addChild(header->clip());
    }
    // Runs before the base fixture is torn down, so the header lets go while the user, stage and
    // services it was built among still exist.
    ~PartyHeaderViewTest() override { header->dispose(); }

    DisplayObjectPtr part(const std::string& path) const {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(header->clip())->getDescendant(path);
    }
    std::string text(const std::string& path) const {
        auto field = std::dynamic_pointer_cast<TextField>(part(path));
        return field ? field->text() : "<none>";
    }
    // A path that leads nowhere counts as not shown, so a false result can mean either hidden or
    // absent.
    bool shown(const std::string& path) const { return part(path) && part(path)->visible(); }
    Strings clock() const {
        const std::string base = "ticketMeter.unlimitedTicketCounter.unlimitedTicketsCounter.";
        return {text(base + "hour"), text(base + "min"), text(base + "sec")};
    }
    MovieClipPtr video() const { return std::dynamic_pointer_cast<MovieClip>(part("ticketMeter.videoAD")); }

    std::shared_ptr<PartyHeaderView> header;
};

// Checks both ways of building the header: by class name with the art as its argument, and
// directly in the fixture.
TEST_F(PartyHeaderViewTest, TheScreenManagerBuildsItByNameAndConstructionLeavesOnlyTheCoinCounter) {
    auto built = ScreenFactory::create("PartyHeaderView", {Value(std::static_pointer_cast<Object>(headerArt()))});
    ASSERT_TRUE(std::dynamic_pointer_cast<PartyHeaderView>(built));
    for (const char* hidden : {"headerText", "ticketMeter", "powerupCounter", "backButton", "iosShare", "androidShare",
                               "ticketMeter.notificationSettingsButton"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("coinCounter"));
    // The background is a shape at index 0, beneath all the other children, so it cannot cover
    // them.
    auto bg = std::dynamic_pointer_cast<Shape>(std::dynamic_pointer_cast<DisplayObjectContainer>(header->clip())->getChildAt(0));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name(), "bg");
    // The coin counter is on show from the start but does not count as a chosen content, so no
    // content is current until a show call is made.
    EXPECT_EQ(header->currentVisibleObject(), nullptr);
    // The balances reach the bar's fields.
    user->setTickets(12);
    user->setCash(3400);
    EXPECT_EQ(text("ticketMeter.ticketCounter.numTicketsText"), "12");
    EXPECT_EQ(text("coinCounter.numCoinsText"), "3,400");
    // The fixture disposes its own header alone; this second one has to be disposed here.
    std::dynamic_pointer_cast<PartyHeaderView>(built)->dispose();
}

TEST_F(PartyHeaderViewTest, EachContentFadesInOverAThirdOfASecondAndHidesThePreviousAtOnce) {
    header->showText("PARTY");
    auto title = part("headerText");
    EXPECT_EQ(header->currentVisibleObject(), title);
    EXPECT_DOUBLE_EQ(title->alpha(), 0);
    loop().advance(150);
    // 150 ms is half of the 300 ms fade. The tolerance of 0.06 allows for 18 ms, about one frame.
    EXPECT_NEAR(title->alpha(), 0.5, 0.06);
    // Called with the title half faded in. The title must be hidden at once and its alpha put back
    // to 1, or it would be left half transparent.
    header->showInboxAndTickets();
    EXPECT_FALSE(title->visible());
    EXPECT_DOUBLE_EQ(title->alpha(), 1);
    EXPECT_FALSE(shown("coinCounter"));
    loop().advance(310);
    EXPECT_DOUBLE_EQ(part("ticketMeter")->alpha(), 1);
    header->showStatsWithPowerups();
    // Jumps to the end of the fade, so the alpha is full with no time passed.
    header->finishFade();
    EXPECT_DOUBLE_EQ(part("powerupCounter")->alpha(), 1);
    EXPECT_FALSE(shown("ticketMeter"));
}

TEST_F(PartyHeaderViewTest, TheCountdownShowsHoursMinutesAndSecondsAndGivesWayToTheCountWhenItRunsOut) {
    struct Case {
        double seconds;
        Strings figures;
    };
    // 3909 s is 3600 + 5 * 60 + 9, so 1, 05 and 09: minutes and seconds are padded, hours are not.
    // 27 hours stay 27, since the hours do not roll over into days.
    for (const Case& c : {Case{3909, {"1", "05", "09"}}, Case{27 * 3600, {"27", "00", "00"}}}) {
        unlimitedFor(c.seconds);
        // Goes to another content and back, so the ticket meter is entered afresh and takes up the
        // new time.
        header->showStatsCoins();
        header->showInboxAndTickets();
        EXPECT_EQ(clock(), c.figures) << c.seconds;
        EXPECT_TRUE(shown("ticketMeter.unlimitedTicketCounter"));
        EXPECT_FALSE(shown("ticketMeter.ticketCounter"));
        EXPECT_TRUE(header->unlimitedTicketTimerRunning());
    }
    unlimitedFor(2);
    header->showStatsCoins();
    header->showInboxAndTickets();
    loop().advance(1000);
    EXPECT_EQ(clock(), (Strings{"0", "00", "01"}));
    // The second tick uses up the last second. The plain ticket count takes the counter's place
    // and the timer stops by itself.
    loop().advance(1000);
    EXPECT_FALSE(shown("ticketMeter.unlimitedTicketCounter"));
    EXPECT_TRUE(shown("ticketMeter.ticketCounter"));
    EXPECT_FALSE(header->unlimitedTicketTimerRunning());
}

TEST_F(PartyHeaderViewTest, TheSameColourStillRecoloursTheDigitsButDoesNotRedraw) {
    auto hour = std::dynamic_pointer_cast<TextField>(part("ticketMeter.unlimitedTicketCounter.unlimitedTicketsCounter.hour"));
    auto bg = std::dynamic_pointer_cast<Shape>(std::dynamic_pointer_cast<DisplayObjectContainer>(header->clip())->getChildAt(0));
    header->setBgColor(0x123456);
    EXPECT_EQ(hour->getTextFormat().color.value_or(0), 0x123456u);
    // The digits are given another colour and the drawing is emptied, so the repeated call below
    // shows exactly what it does: the digits take the colour again, while the background stays
    // empty because its colour has not changed.
    hour->setTextColor(0xFFFFFF);
    bg->graphics().clear();
    header->setBgColor(0x123456);
    EXPECT_EQ(hour->getTextFormat().color.value_or(0), 0x123456u);
    EXPECT_TRUE(bg->graphics().isEmpty());
    // A new alpha is a real change, so the background is drawn again.
    header->setBgAlpha(0.5);
    EXPECT_FALSE(bg->graphics().isEmpty());
}

TEST_F(PartyHeaderViewTest, ALongTitleIsCutAndEndsInDots) {
    header->showText("THE VERY LONG NAME OF A PARTY THAT DOES NOT FIT THE BAR AT ALL");
    const std::string shownText = text("headerText");
    ASSERT_GE(shownText.size(), 3u);
    EXPECT_EQ(shownText.substr(shownText.size() - 3), "...");
    EXPECT_LT(shownText.size(), 40u);
}

TEST_F(PartyHeaderViewTest, TapsOpenTheShopsOnlyForTheContentShown) {
    header->showInboxAndTickets();
    tap(part("ticketMeter.ticketCounter"));
    header->showStatsWithPowerups();
    tap(part("powerupCounter"));
    tap(part("ticketMeter.ticketCounter"));  // still enabled: power-ups followed the ticket meter
    // The coin content switches off the taps of both the power-ups and the tickets. The three taps
    // that follow therefore add nothing, and the coin counter itself opens no shop, which leaves
    // the three calls made before.
    header->showStatsCoins();
    tap(part("powerupCounter"));
    tap(part("ticketMeter.ticketCounter"));
    tap(part("coinCounter"));
    EXPECT_EQ(shopCalls, (Strings{"ShopController.openTicketShop:PartyHeader", "ShopController.openPowerupShop:PartyHeader",
                                  "ShopController.openTicketShop:PartyHeader"}));
}

TEST_F(PartyHeaderViewTest, ThePowerUpCountFollowsThePlayerOnlyWhileAutoUpdateIsOnAndTheBarIsShown) {
    user->setPowerups(4);
    // Switching on reads the current balance at once, so the 4 set beforehand appears without a
    // further change.
    header->setAutoUpdatePowerups(true);
    EXPECT_EQ(text("powerupCounter.numPowerupsText"), "4");
    user->setPowerups(1500);
    EXPECT_EQ(text("powerupCounter.numPowerupsText"), "1,500");
    header->setAutoUpdatePowerups(false);
    user->setPowerups(7);
    EXPECT_EQ(text("powerupCounter.numPowerupsText"), "1,500");
    // A figure set by hand is shown even with automatic updates off, and it does not touch the
    // user's balance, which is still 7.
    header->setNumPowerups(9);
    EXPECT_EQ(text("powerupCounter.numPowerupsText"), "9");
    // Switching on again replaces the 9 with the user's 7. Once the clip is off the stage, the
    // change to 8 is not followed and the 7 remains.
    header->setAutoUpdatePowerups(true);
    stage->removeChild(header->clip());
    user->setPowerups(8);
    EXPECT_EQ(text("powerupCounter.numPowerupsText"), "7");
}

TEST_F(PartyHeaderViewTest, TheBackButtonAndTheBackKeyFireTheSignalUntilTheButtonIsHidden) {
    int backs = 0;
    header->onBackClicked().add([&] { ++backs; });
    header->setBackButtonVisible(true);
    EXPECT_TRUE(shown("backButton"));
    tap(part("backButton"));
    // The key takes a different route from the tap, through the shared back callback, but ends in
    // the same signal and the same click sound, hence two of each.
    NativeApplicationBackButtonUtil::onKeyDown(std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 16777238));
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(sounds.played.size(), 2u);
    // Hiding the button must also withdraw the callback, or the key would go on firing for a
    // button that the player cannot see.
    header->setBackButtonVisible(false);
    tap(part("backButton"));
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback());
    EXPECT_EQ(backs, 2);
}

// --- The rewarded-video button

class HeaderVideoButtonTest : public PartyHeaderViewTest {
protected:
    test::FakeVideoRewardService& videos() { return *fakes.videoService; }
    // Gives -1, which is no valid frame, when the clip has no charging part.
    int chargeFrame() const {
        auto charging = std::dynamic_pointer_cast<MovieClip>(video()->getChildByName("charging"));
        return charging ? charging->currentFrame() : -1;
    }
};

TEST_F(HeaderVideoButtonTest, EnablingWhileAVideoIsAvailableShowsTheLastFrameAtOnceWithOneDisplay) {
    videos().currentState = IVideoRewardService::VIDEO_AVAILABLE;
    header->showInboxAndTickets();
    EXPECT_TRUE(video()->visible());
    // A video that is ready on entry needs no animation, so the button stands on its last frame
    // straight away.
    EXPECT_EQ(video()->currentFrame(), video()->totalFrames());
    EXPECT_EQ(videoPromos(), (Strings{"ticket:displayed"}));
}

TEST_F(HeaderVideoButtonTest, AWaitThatEndsPlaysTheButtonFromFrameTwoToItsLastFrame) {
    videos().currentState = IVideoRewardService::WAITING_FOR_TIMER;
    videos().progress = 0.5;
    header->showInboxAndTickets();
    EXPECT_EQ(video()->currentFrame(), 1);
    auto charging = std::dynamic_pointer_cast<MovieClip>(video()->getChildByName("charging"));
    ASSERT_TRUE(charging);
    // The charge is drawn as a share of the clip's frames: a progress of 0.5 gives half of them.
    EXPECT_EQ(chargeFrame(), charging->totalFrames() / 2);
    // A progress just short of 1 is already drawn as full. The button reads the progress again as
    // frames pass, with no signal from the service.
    videos().progress = 0.96;
    frames(2);
    EXPECT_EQ(chargeFrame(), charging->totalFrames());
    EXPECT_TRUE(header->videoButton()->followsCharge());

    // The end of the wait starts the button at frame 2 and ends the following of the charge. The
    // display is reported once for the whole animation, not once per frame.
    videos().changeState(IVideoRewardService::VIDEO_AVAILABLE);
    EXPECT_EQ(video()->currentFrame(), 2);
    EXPECT_FALSE(header->videoButton()->followsCharge());
    frames(20);
    EXPECT_EQ(video()->currentFrame(), video()->totalFrames());
    EXPECT_EQ(videoPromos(), (Strings{"ticket:displayed"}));
}

TEST_F(HeaderVideoButtonTest, ATapWhileWaitingOpensTheTicketShopAndATapOnAVideoPlaysIt) {
    videos().currentState = IVideoRewardService::WAITING_FOR_TIMER;
    header->showInboxAndTickets();
    tap(video());
    EXPECT_EQ(shopCalls, (Strings{"ShopController.openTicketShop:HeaderVideoAdButton"}));
    EXPECT_EQ(videos().plays, 0);

    // From here a tap plays the video. A failed play reports an error and leaves the button
    // usable, so the next tap can succeed. Of the two plays, just the successful one leaves an
    // economic transaction.
    videos().changeState(IVideoRewardService::VIDEO_AVAILABLE);
    videos().playOutcome = "failure";
    tap(video());
    EXPECT_EQ(videos().plays, 1);
    EXPECT_TRUE(videos().lastShowFirstTimePopup);
    videos().playOutcome = "success";
    tap(video());
    EXPECT_EQ(videoPromos(), (Strings{"ticket:displayed", "ticket:errored", "ticket:completed"}));
    ASSERT_EQ(records("economicTransaction").size(), 1u);
}

TEST_F(HeaderVideoButtonTest, OtherStatesHideTheButtonAndDisablingStopsFollowing) {
    for (const char* state : {IVideoRewardService::NOT_INITIALIZED, IVideoRewardService::NO_VIDEO_AVAILABLE}) {
        videos().currentState = IVideoRewardService::WAITING_FOR_TIMER;
        // Leaves the tickets and returns to them, so that each round starts with the button
        // enabled anew in the waiting state.
        header->showStatsCoins();
        header->showInboxAndTickets();
        EXPECT_TRUE(video()->visible());
        videos().changeState(state);
        EXPECT_FALSE(video()->visible()) << state;
        EXPECT_FALSE(header->videoButton()->followsCharge());
    }
    videos().changeState(IVideoRewardService::WAITING_FOR_TIMER);
    EXPECT_TRUE(header->videoButton()->followsCharge());
    // With the button disabled, a video that becomes available no longer moves it, and it stays on
    // frame 1.
    header->showText("TITLE");  // the ticket interactions go off
    EXPECT_FALSE(header->videoButton()->followsCharge());
    videos().changeState(IVideoRewardService::VIDEO_AVAILABLE);
    EXPECT_EQ(video()->currentFrame(), 1);
}

TEST_F(HeaderVideoButtonTest, TheBackgroundStopsTheChargeAndAReturnChecksAgainASecondLater) {
    videos().currentState = IVideoRewardService::WAITING_FOR_TIMER;
    header->showInboxAndTickets();
    fakes.application->deactivate();
    EXPECT_FALSE(header->videoButton()->followsCharge());
    // Set directly and not through changeState(), so the button is not told. The check after the
    // return is then the one way for it to find the video.
    videos().currentState = IVideoRewardService::VIDEO_AVAILABLE;
    fakes.application->activate();
    // One millisecond short of the delay nothing may be reported yet; the next one completes the
    // second and brings the display.
    loop().advance(999);
    EXPECT_TRUE(videoPromos().empty());
    loop().advance(1);
    EXPECT_EQ(videoPromos(), (Strings{"ticket:displayed"}));
    // A forced check reports the display again.
    header->videoButton()->updateVideoState(true);
    EXPECT_EQ(videoPromos(), (Strings{"ticket:displayed", "ticket:displayed"}));
}

TEST_F(HeaderVideoButtonTest, AProgressThatIsNotANumberIsLoggedAndLeavesTheCharge) {
    videos().currentState = IVideoRewardService::WAITING_FOR_TIMER;
    videos().progress = 0.25;
    header->showInboxAndTickets();
    // Taken while the progress is a valid 0.25, as the frame that must survive the bad value.
    const int before = chargeFrame();
    // No frame can be worked out from this value, and converting it to an integer is undefined in
    // C++. It has to be caught before the charge is moved.
    videos().progress = std::nan("");
    frames(1);
    EXPECT_EQ(chargeFrame(), before);
    loop().flush();
    bool logged = false;
    // Other entries may stand in the client log as well, so the loop looks for the error's id
    // among them all.
    for (const Value& r : records("clientLog"))
        logged = logged || r["errorId"].toInt() == ErrorType::DEBUG_VIDEO_REWARD_AD_TARGET_FRAME.id();
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace qx
