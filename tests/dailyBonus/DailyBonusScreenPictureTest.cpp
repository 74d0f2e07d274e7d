/*
 * Draws the daily-bonus screen, its overlays and its footers on three devices in both
 * orientations, and checks a few positions and colours in the result. The fixture's constructor
 * rebuilds stage and screen manager for the device, gives the player a calendar with nothing due
 * and opens the screen; a test then draws that screen or calls reopen to get one with a card due.
 * Refreshes and claims wait in a scripted transport until a helper answers them, and virtual time
 * is moved by hand. A test therefore has to open, wait, click, answer and wait again before it
 * draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonusController.h"
#include "dailyBonus/screen/DailyBonusScreen.h"
#include "dailyBonus/views/CoinsDay7Overlay.h"
#include "dailyBonus/views/DeclineMasteryOfferPopUp.h"
#include "dailyBonus/views/GoldRushOverlay.h"
#include "dailyBonus/views/MasteryBadgeOverlay.h"
#include "dailyBonus/views/MasteryOfferOverlay.h"
#include "dailyBonus/views/PowerupsDay7Overlay.h"
#include "dailyBonus/views/StreakBonusOverlay.h"
#include "dailyBonus/views/ThankYouBadgeOverlay.h"
#include "dailyBonus/views/TicketsDay7Overlay.h"
#include "dailyBonus/views/VipDay7Overlay.h"
#include "dailyBonus/views/VipMinutesOverlay.h"
#include "dailyBonus/views/VipOfferOverlay.h"
#include "party/hub/PartyTimeOverlay.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/SessionFixture.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {
namespace {

using Param = std::tuple<const char*, bool>;

// Builds the 28-card calendar with the first `given` cards claimed, each of those repeating its
// base reward as the claimed one. With `given` 9, indices 0 to 8 are claimed and index 9 is the
// first open card.
std::string calendarJsonDailyBonusScreenPicture(int given) {
    std::string out = R"({"lastUpdateDate":1699999500,"nextRewardDate":1700003600,"deadline":1700090000,"calendar":[)";
    for (int i = 0; i < 28; ++i) {
        std::string reward = R"({"cash":100})";
        // From here on a later line overwrites an earlier one. The last card of a week (6, 13, 20)
        // gives a VIP day, and index 27 gives VIP minutes instead.
        if (i % 7 == 6) reward = i == 27 ? R"({"vipMinutes":60})" : R"({"vipDays":1})";
        // The tier is the number of the week: index 16 gives 16 / 7 + 1 = 3. Only the even indices
        // 2 and 16 keep it, because 9 and 23 are odd and become powerups on the next line.
        if (i % 7 == 2) reward = R"({"masteryBonusTier":)" + std::to_string(i / 7 + 1) + "}";
        // The test for 6 keeps the week-end rewards at the odd indices 13 and 27 from being
        // overwritten.
        if (i % 2 == 1 && i % 7 != 6) reward = R"({"powerups":2})";
        out += std::string(i ? "," : "") + R"({"baseReward":)" + reward +
               (i < given ? R"(,"claimedReward":)" + reward : std::string()) + "}";
    }
    return out + "]}";
}

// The daily-bonus screen and its overlays in English, on the device and orientation of the
// parameter; with QX_SCREENSHOT_DIR set the pictures are written there.
class DailyBonusScreenPictureTest : public WelcomeFixtureOn<SessionFixture>, public ::testing::WithParamInterface<Param> {
protected:
    // The base fixture is constructed before `profile`, so its stage and manager cannot have been
    // made for the device of the parameter. The body replaces both, and it may read
    // DeviceProfile::current() because `profile` is already in place by then.
    DailyBonusScreenPictureTest() : profile(std::get<0>(GetParam())) {
        const DeviceProfile& p = DeviceProfile::current();
        const bool landscape = std::get<1>(GetParam());
        // The profile holds portrait measures, so landscape swaps width and height.
        const int w = landscape ? p.screenHeight : p.screenWidth, h = landscape ? p.screenWidth : p.screenHeight;
        // The manager goes before the stage is replaced, and a new one is made only once stage
        // size, scale ratios, fonts and translations are set.
        manager.reset();
        stage = std::make_shared<Stage>(w, h);
        stage->setSize(w, h);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(w);
        UIUtils::setStageHeight(h);
        // Clears the ratio held so far, so that no value for another stage size is left when the
        // ratios are computed for this one.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
        TimeUtil::setServerTime(NOW);
        // A bonus time ahead of the server time means that no card is due when the screen first
        // opens. reopen moves it into the past.
        proxy().dailyBonusTimestamp = NOW + 5000;
        controller = std::make_unique<DailyBonusController>();
        // Three hours, 25 minutes and 7 seconds ahead, 12307 seconds in all, so hours, minutes and
        // seconds each have a value of their own.
        controller->setNextRewardTime(NOW + 3 * 3600 + 25 * 60 + 7);
        proxy().getUser()->updateWithObject(
            Json::parse(R"({"masteryBonusTier":2,"dailyBonus":)" + calendarJsonDailyBonusScreenPicture(9) + "}").getRight(), false);
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
        manager->showDailyBonusScreen(false);
        runFrames(90);
        // Null if another screen is current, which is why the tests assert `screen` before they
        // use it.
        screen = std::dynamic_pointer_cast<DailyBonusScreen>(manager->getCurrentScreen());
    }
    // Members are destroyed in reverse order of declaration, which would release `screen` before
    // the controller. The explicit reset ends the controller first, while the screen and the base
    // fixture still exist.
    ~DailyBonusScreenPictureTest() override { controller.reset(); }

    // Keeps the files of the six parameter pairs apart; the month on a portrait iphone is saved as
    // dailyBonus_month-iphone-portrait.png.
    std::string suffix() const {
        return std::string(std::get<0>(GetParam())) + (std::get<1>(GetParam()) ? "-landscape" : "-portrait");
    }
    // The stage drawn; it shows more than a few colours.
    BitmapDataPtr picture(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto bitmap = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(bitmap, std::string("dailyBonus_") + name + "-" + suffix() + ".png");
        test::expectColours(*bitmap, 8, name, 9);
        return bitmap;
    }
    // The overlay in the screen's picture under the footers, revealed, as a claim shows it
    // (the clocks and the large button hidden).
    void showOverlay(const std::shared_ptr<DailyBonus7Overlay>& overlay, const std::string& name) {
        screen->hideClocks();
        screen->collectButton()->setVisible(false);
        auto main = screen->mainClip();
        // Inserting at the footer's own index moves the footer up by one, so the overlay is drawn
        // directly beneath it.
        main->addChildAt(overlay, main->getChildIndex(main->getChildByName("reviveFooter").get()));
        runFrames(200);
        picture(name);
        // Destroyed and taken out again so that the next overlay starts on the same screen. The
        // clocks and the button stay hidden afterwards.
        overlay->destroy();
        main->removeChild(overlay.get());
    }
    // Makes a card from its reward alone, outside any calendar, so both day indices have to be set
    // by hand. They count from zero: 6 is the seventh day.
    static DailyBonusItemPtr card(const std::string& reward, int dayIndex) {
        auto item = DailyBonusItem::getFromObject(Json::parse(R"({"baseReward":)" + reward + "}").getRight());
        item->setDayIndex(dayIndex);
        item->setFullDayIndex(dayIndex);
        return item;
    }

    // The screen opened again on a calendar of `cards` (day index to its inner fields, "cash":100
    // by default), the first `given` claimed, today's card due; a refresh on arrival is answered
    // with the same calendar.
    void reopen(int given, const std::function<std::string(int)>& cards, const std::string& fields = "") {
        // Shared by the tests of a run and raised before use, so each calendar is newer than the
        // one before and than the constructor's, dated 1699999500.
        static int updated = 1699999600;
        std::string calendar = R"({"lastUpdateDate":)" + std::to_string(++updated) +
                               R"(,"nextRewardDate":1700003600,"deadline":1700090000)" + fields + R"(,"calendar":[)";
        for (int i = 0; i < 28; ++i) {
            // `cards` returns the fields without the braces around them, and an empty string
            // stands for the default. `fields`, in contrast, has to begin with a comma, as it is
            // pasted in after the deadline.
            const std::string card = cards(i).empty() ? R"("baseReward":{"cash":100})" : cards(i);
            // The base reward is read back out of the card's own text, so a claimed card repeats
            // exactly what it offered, whatever other fields it has.
            const std::string base = Json::stringify(Json::parse("{" + card + "}").getRight().get("baseReward"));
            calendar += std::string(i ? "," : "") + "{" + card + (i < given ? R"(,"claimedReward":)" + base : "") + "}";
        }
        calendar += "]}";
        consent.inEU = false;
        // The old screen is left, and given 40 frames to go, before the timestamp and the calendar
        // change. The new state is thus met by a newly opened screen.
        manager->showPreviousScreen();
        runFrames(40);
        proxy().dailyBonusTimestamp = NOW - 10;
        proxy().getUser()->updateWithObject(Json::parse(R"({"dailyBonus":)" + calendar + "}").getRight(), false);
        manager->showDailyBonusScreen(false);
        runFrames(3);
        // Not each calendar causes a refresh, so finding no open request is fine. One that was
        // sent has to be answered, since the screen keeps its content hidden until then.
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, DailyBonusController::GET_PATH))
                connection->respond(R"({"dailyBonus":)" + calendar + "}");
        runFrames(3);
        // The member still points to the screen that was left; without this line the tests would
        // go on with that one.
        screen = std::dynamic_pointer_cast<DailyBonusScreen>(manager->getCurrentScreen());
    }
    // Moves virtual time in steps of 17 ms, so animations and timers pass through their stages
    // instead of jumping to the end. The last step may overshoot: 1 second takes 59 steps, or 1003
    // ms.
    void seconds(double s) {
        for (double t = 0; t < s; t += 0.017) loop().advance(17);
    }
    // Answers the open claim with the given user fields, written without their braces. It has to
    // follow the click that sends the claim; with no open claim it just runs three frames.
    void claimAccepted(const std::string& user) {
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, DailyBonusController::CLAIM_PATH))
                connection->respond(R"({"user":{)" + user + "}}");
        runFrames(3);
    }
    static void click(const DisplayObjectPtr& target) {
        if (target) target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }

    // Declared first, so it is ready before the constructor body runs and outlives the controller
    // and the screen.
    DeviceProfileScope profile;
    std::unique_ptr<DailyBonusController> controller;
    std::shared_ptr<DailyBonusScreen> screen;
};

TEST_P(DailyBonusScreenPictureTest, TheMonthWithNothingDueAndACardsDetails) {
    ASSERT_TRUE(screen);
    picture("month");
    const auto calendar = screen->mainClip()->getChildByName("fullMonth")->getBounds(stage.get());
    EXPECT_GE(calendar.x, -1);
    EXPECT_LE(calendar.x + calendar.width, stage->stageWidth() + 1);
    const auto button = screen->collectButton()->getBounds(stage.get());
    EXPECT_NEAR(button.x + button.width / 2, stage->stageWidth() / 2.0, 2) << "the large button centred";
    EXPECT_LE(button.y + button.height, stage->stageHeight() + 1);
    // Widened to the stage, its ends stay half circles (stretched, they drew as flat ovals): at
    // 35% of its height above its middle, each end comes in by 29% of its radius, not more.
    {
        const auto drawn = DisplayRenderer::renderToBitmap(*stage, stage->stageWidth(), stage->stageHeight());
        ASSERT_TRUE(drawn);
        const double radius = button.height / 2;
        // Finds the first pixel of the button's green in a row, from its left edge to its centre,
        // ignoring alpha. A row without that green yields the centre, so an upper row that misses
        // it gives a large inset and fails.
        const auto greenFrom = [&](int y) {
            for (int x = static_cast<int>(button.x); x < button.x + button.width / 2; ++x)
                if ((drawn->getPixel(x, y) & 0xFFFFFF) == 0x23DB93) return x;
            return static_cast<int>(button.x + button.width / 2);
        };
        const int middle = greenFrom(static_cast<int>(button.y + radius));
        // The row lies 0.7 radii above the middle, where a circle comes in by 1 - sqrt(1 - 0.49),
        // about 0.286 radii. For a radius of 40 that is 11.4 pixels, against a limit of 0.29 * 40
        // + 2 = 13.6.
        const int upper = greenFrom(static_cast<int>(button.y + radius - 0.7 * radius));
        EXPECT_LE(upper - middle, 0.29 * radius + 2) << "the large button's end, radius " << radius;
    }
    screen->itemViews()[12]->clip()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    runFrames(90);
    picture("details");
}

TEST_P(DailyBonusScreenPictureTest, EachOverlayRevealed) {
    ASSERT_TRUE(screen);
    // The table holds factories, not overlays, so each overlay is made only when its turn comes
    // and the previous one is gone.
    const std::pair<const char*, std::function<std::shared_ptr<DailyBonus7Overlay>()>> overlays[] = {
        {"coins", [] { return std::make_shared<CoinsDay7Overlay>(card(R"({"cash":500})", 6)); }},
        {"powerups", [] { return std::make_shared<PowerupsDay7Overlay>(card(R"({"powerups":5})", 6)); }},
        {"tickets", [] { return std::make_shared<TicketsDay7Overlay>(card(R"({"tickets":5})", 6)); }},
        {"vipDays", [] { return std::make_shared<VipDay7Overlay>(card(R"({"vipDays":3})", 13)); }},
        {"vipMinutes", [] { return std::make_shared<VipMinutesOverlay>(card(R"({"vipMinutes":60})", 20)); }},
        {"goldRush", [] { return std::make_shared<GoldRushOverlay>(card(R"({"goldRush":30})", 6)); }},
        {"partyTime", [] { return std::make_shared<PartyTimeOverlay>(card(R"({"partyTime":30})", 6)); }},
        {"masteryBadge", [] { return std::make_shared<MasteryBadgeOverlay>(card(R"({"masteryBadge":1})", 27)); }},
        {"thankYouBadge", [] { return std::make_shared<ThankYouBadgeOverlay>(card(R"({"thankYouBadge":1})", 20)); }},
        {"streak", [] { return std::make_shared<StreakBonusOverlay>(card(R"({"masteryBonusTier":3})", 16), 130); }},
        {"vipOffer", [] { return std::make_shared<VipOfferOverlay>(card(R"({"vipMinutes":60})", 27)); }},
        {"masteryOffer", [] { return std::make_shared<MasteryOfferOverlay>(card(R"({"vipMinutes":60})", 27)); }},
    };
    for (const auto& [name, make] : overlays) showOverlay(make(), name);
}

TEST_P(DailyBonusScreenPictureTest, TheDeclinePopup) {
    ASSERT_TRUE(screen);
    manager->showDeclineMasteryOfferPopUp();
    runFrames(60);
    // The type is checked before drawing, because the picture alone would not tell which pop-up is
    // open.
    ASSERT_TRUE(std::dynamic_pointer_cast<DeclineMasteryOfferPopUp>(manager->getCurrentPopUp()));
    picture("declinePopup");
}

TEST_P(DailyBonusScreenPictureTest, TheDoubleOfferWithAndWithoutAVideoAndTheCounter) {
    // Set before the screen opens, so that a video is there to offer from the start.
    fakes.videoService->manager->fill = true;
    reopen(8, [](int) { return std::string(); });
    ASSERT_TRUE(screen);
    seconds(4);
    picture("doubleOffer");
    fakes.videoService->manager->fill = false;
    // The screen is already open, so the loss of the video has to be passed on by hand: first the
    // buttons are updated, then the video manager reports that loading failed.
    screen->updateVideoButton(DailyBonusScreen::ACTION_TYPE_DOUBLE, screen->mainClip()->getDescendant("claim2xFooter.collectButton"),
                              screen->mainClip()->getDescendant("claim2xFooter.videoButton"));
    fakes.videoService->manager->loaded(false);
    runFrames(2);
    picture("noVideo");
    // The balance is set before the claim, so the answer of 1300 is a rise of 100, the reward of
    // the default card.
    proxy().getUser()->updateWithObject(Json::parse(R"({"cash":1200})").getRight(), false);
    click(screen->mainClip()->getDescendant("claim2xFooter.collectButton"));
    claimAccepted(R"("cash":1300)");
    seconds(0.6);
    picture("counter");
}

TEST_P(DailyBonusScreenPictureTest, EachMissedDayFooter) {
    struct Case {
        const char* name;
        int given;
        const char* fields;
    };
    // Neighbouring cases differ in one field: the first two in currentMonthIndex, the last two in
    // canReviveForFree. All have five cards claimed and a broken streak.
    for (const Case& c : {Case{"missedVideoRevive", 5, R"(,"hasBrokenStreak":true,"canReviveForFree":false,"currentMonthIndex":0)"},
                          Case{"missedResetOnly", 5, R"(,"hasBrokenStreak":true,"canReviveForFree":false,"currentMonthIndex":1)"},
                          Case{"missedFreeRevive", 5, R"(,"hasBrokenStreak":true,"canReviveForFree":true,"currentMonthIndex":1)"}}) {
        reopen(c.given, [](int) { return std::string(); }, c.fields);
        ASSERT_TRUE(screen) << c.name;
        seconds(1.5);
        ASSERT_TRUE(screen->missedDayOverlay()) << c.name;
        picture(c.name);
    }
}

TEST_P(DailyBonusScreenPictureTest, TheNineCardsOfTheSurprisePick) {
    // Index 2 is the first open card and so the one due. Its base reward, the redo pick and seven
    // extra cards make up the nine.
    reopen(2, [](int i) {
        return i == 2 ? std::string(R"("baseReward":{"cash":150},"redoPick":{"tickets":5},"extraCards":[{"cash":20},{"powerups":2},)"
                                    R"({"tickets":1},{"cash":50},{"powerups":1},{"vipDays":1},{"cash":300}])")
                      : std::string();
    });
    ASSERT_TRUE(screen);
    seconds(4.6);
    picture("pickShown");
    seconds(5);
    // The cards take taps only from some point on, so this is asserted before one is clicked.
    ASSERT_TRUE(screen->miniTapsOn());
    picture("pickCards");
    click(screen->miniCards()[4]);
    seconds(1.5);
    picture("pickFirst");
}

TEST_P(DailyBonusScreenPictureTest, TheMonthCompleted) {
    // With 27 cards claimed the one due is index 27, the last, and its claim completes the month.
    reopen(27, [](int i) { return i == 27 ? std::string(R"("baseReward":{"masteryBonusTier":4})") : std::string(); });
    ASSERT_TRUE(screen);
    seconds(1.2);
    click(screen->collectButton());
    claimAccepted(R"("masteryBonusTier":4)");
    seconds(4);
    ASSERT_TRUE(screen->monthCompleted());
    picture("monthCompleted");
}

// Three devices times two orientations run each test six times; Bool() gives portrait first, then
// landscape.
INSTANTIATE_TEST_SUITE_P(Devices, DailyBonusScreenPictureTest,
                         ::testing::Combine(::testing::Values("iphone", "iphone-notch", "ipad"), ::testing::Bool()));

}  // namespace
}  // namespace qx::test
