/*
 * Builds countdown and bundle slides on a stage, moves simulated time forward and reads the shown
 * digits back from named text fields. The end time goes into the profile, the user, the bonus fake
 * or the slide's data before shown() builds the slide, because the first reading happens then. A
 * countdown that runs out signals the carousel to move on, and the fixture writes that signal into
 * the same log that receives the fakes' calls. Taps are checked in that log, in the played sounds
 * and in the promo records returned by clicks().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/value/Json.h"
#include "home/CarouselDefinitions.h"
#include "home/HomeFixture.h"
#include "home/carousel/CarouselBundleSlide.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselDailyBonus.h"
#include "home/carousel/CarouselGoldRush.h"
#include "home/carousel/CarouselTimeRemainingView.h"
#include "home/carousel/CarouselVIPCountdown.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "server/ProfileService.h"
#include "support/FakeDailyBonusController.h"
#include "support/GameFactoryStandIns.h"
#include "ui/ClockUIManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

// Countdown and bundle slides on the stage with the real carousel controller and the game's
// tracking; promo records are read back from the analytics sink.
class CarouselCountdownSlideTest : public HomeFixture {
protected:
    // The fixture's fakes stand in for these subsystems of the game object.
    GameFactoryStandIns factories{"soundManager", "shopController", "dailyBonusController", "interstitialController"};

    // The member holding the factories is ready before this body runs, so it is in place when the
    // game is created. The game must come first here, since the carousel controller is looked up
    // right after it.
    CarouselCountdownSlideTest() {
        Game::create(Game::Config{});
        proxy().setUser(user);
        CarouselController::instance()->carouselDisplayNext.add([this](const std::optional<std::string>& kind) {
            // A signal without a kind is logged with nothing after the colon, which is the
            // "carouselDisplayNext:" the tests expect.
            log.push_back("carouselDisplayNext:" + kind.value_or(""));
        });
    }
    // Runs before the members are destroyed, so the game goes while the factories and the bonus
    // fake still exist.
    ~CarouselCountdownSlideTest() override { Game::resetInstance(); }

    template <class Slide>
    std::shared_ptr<Slide> shown(const std::string& id, Value data = Value()) {
        // The record has no display class and no condition, as the slide is built directly and not
        // chosen by the controller. The returned pointer keeps the slide alive after it leaves the
        // stage, so tests can still ask whether it counts.
        auto slide = std::make_shared<Slide>(std::make_shared<CarouselViewInfo>(id, "", nullptr, 1, std::move(data)));
        stage->addChild(slide);
        return slide;
    }
    static std::string text(const CarouselSlide& slide, const char* name) {
        auto field = std::dynamic_pointer_cast<TextField>(slide.art()->getDescendant(name));
        return field ? field->text() : "<none>";
    }
    void vipEndsIn(double seconds) {
        // Replaces the whole profile, so a second call moves the end instead of merging with the
        // first. Fractions of a second are cut off by the cast.
        ProfileService::resetInstance();
        ProfileService::instance().processProfileData(
            Json::parse(R"({"userId":"42","vip":{"isActive":true,"endDate":)" + std::to_string(static_cast<long long>(NOW + seconds)) + "}}").value(),
            true);
    }
    // "promoAction:name:interaction" records sent so far.
    std::vector<std::string> clicks() {
        // Queued events have to go out before the recorded calls are read. The result covers the
        // whole test so far; clearing the log does not clear it.
        loop().flush();
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            const Value events = call.events();
            for (std::size_t i = 0; i < events.size(); ++i)
                if (events[i]["eventName"].text() == "promoAction")
                    out.push_back("promoAction:" + events[i]["promoName"].text() + ":" + events[i]["promoInteraction"].text());
        }
        return out;
    }
    // The mark is an earlier log.size(). Clearing the log after taking it would put the start
    // beyond the end.
    std::vector<std::string> since(std::size_t mark) const { return {log.begin() + static_cast<long>(mark), log.end()}; }

    FakeDailyBonusController bonus;
};

TEST_F(CarouselCountdownSlideTest, TheVipCountdownShowsMinutesAndSecondsAndMovesOnAtZero) {
    // 725 seconds, shown as 12 and 05: the seconds are padded to two digits.
    vipEndsIn(12 * 60 + 5);
    auto slide = shown<CarouselVIPCountdown>("VipCountdown");
    EXPECT_EQ(text(*slide, "minutes"), "12");
    EXPECT_EQ(text(*slide, "seconds"), "05");
    EXPECT_EQ(text(*slide, "minutesTextfield"), "MIN");
    // The end read at build: a later change does not reach the slide.
    vipEndsIn(3600);
    const std::size_t mark = log.size();
    // Advancing takes milliseconds. 724 of the 725 seconds pass, leaving 00:01, so the next second
    // is the one that ends the countdown.
    loop().advance((12 * 60 + 4) * 1000.0);
    EXPECT_EQ(text(*slide, "minutes"), "00");
    EXPECT_EQ(text(*slide, "seconds"), "01");
    EXPECT_TRUE(slide->isCountingDown());
    loop().advance(1000);
    EXPECT_EQ(text(*slide, "seconds"), "00");
    EXPECT_FALSE(slide->isCountingDown());
    // Reaching zero must signal exactly once, counted from the mark.
    EXPECT_EQ(since(mark), (std::vector<std::string>{"carouselDisplayNext:"}));
}

TEST_F(CarouselCountdownSlideTest, AVipCountdownTapTracksPlaysAndOpensTheVipShop) {
    vipEndsIn(600);
    auto slide = shown<CarouselVIPCountdown>("VipCountdown");
    // Drops what building the slide logged. The shop call is then searched for rather than
    // compared with the whole log, so other entries may stand beside it.
    log.clear();
    slide->handleClick(MouseEvent(MouseEvent::CLICK));
    EXPECT_EQ(clicks(), (std::vector<std::string>{"promoAction:VipCountdown:click"}));
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundButtonClick"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "ShopController.openVipShop:carousel vip countdown"), log.end());
}

TEST_F(CarouselCountdownSlideTest, TheGoldRushCountsWholeMinutesAndNeverShowsAMinus) {
    const struct {
        double left;
        std::string minutes, seconds;
        bool counting;
    } cases[] = {
        {3600 + 2 * 60 + 5, "62", "05", true},  // hours count into the minutes
        {3600, "60", "00", true},               // a whole hour is no end
        {-90, "00", "00", false},               // first reading after the end
        {0.4, "00", "00", false},               // less than a whole second left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // The expiration is a whole number, so a fraction has to come from the clock. For 0.4 the
        // end is NOW + 1 and the clock NOW + 0.6, which leaves 0.4; for 3725 the end is NOW + 3725
        // and the clock stays at NOW.
        user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW + std::ceil(c.left))}}), false);
        TimeUtil::setServerTime(NOW + std::ceil(c.left) - c.left);
        const std::size_t mark = log.size();
        auto slide = shown<CarouselGoldRush>("GoldRush");
        EXPECT_EQ(text(*slide, "minutes"), c.minutes);
        EXPECT_EQ(text(*slide, "seconds"), c.seconds);
        EXPECT_EQ(slide->isCountingDown(), c.counting);
        // A slide that is already over signals during its build; a running one logs nothing.
        EXPECT_EQ(since(mark).size(), c.counting ? 0u : 1u);
        stage->removeChild(slide);
        // Without this the 0.4 case would leave the clock 0.6 seconds ahead.
        TimeUtil::setServerTime(NOW);
    }
}

TEST_F(CarouselCountdownSlideTest, TheGoldRushCountsOnPastAWholeHourAndIgnoresTaps) {
    // Starts at 60:01 so that the count passes through 60:00. A check that looked only at the
    // minutes within the hour would take that for the end.
    user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW + 3601)}}), false);
    auto slide = shown<CarouselGoldRush>("GoldRush");
    loop().advance(1000);
    EXPECT_EQ(text(*slide, "minutes"), "60");
    loop().advance(1000);
    EXPECT_EQ(text(*slide, "minutes"), "59");
    EXPECT_EQ(text(*slide, "seconds"), "59");
    log.clear();
    slide->handleClick(MouseEvent(MouseEvent::CLICK));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(clicks().empty());
    // Leaving the stage must stop the count even though nearly an hour is left.
    stage->removeChild(slide);
    EXPECT_FALSE(slide->isCountingDown());
}

TEST_F(CarouselCountdownSlideTest, TheDailyBonusRefitsItsSubtitleFromTheFirstSnapshot) {
    // One second after the build 5:06:59 remain, and since the seconds are dropped the text goes
    // from 7m to 6m.
    bonus.next = NOW + 5 * 3600 + 7 * 60;
    auto slide = shown<CarouselDailyBonus>("DailyBonus");
    auto subtitle = std::dynamic_pointer_cast<TextField>(slide->art()->getDescendant("subtitle"));
    EXPECT_EQ(subtitle->text(), "Next bonus in 5h 7m");
    const double size = subtitle->getTextFormat().size.value_or(0);
    // A long text shrinks the font; the next tick starts again from the first size.
    subtitle->setText(std::string(200, 'W'));
    // Shrinks the field the way a long translation would, so that the next tick has a smaller size
    // to recover from.
    UIUtils::autosize(subtitle);
    loop().advance(1000);
    EXPECT_EQ(subtitle->getTextFormat().size.value_or(0), size);
    EXPECT_EQ(subtitle->text(), "Next bonus in 5h 6m");
    slide->handleClick(MouseEvent(MouseEvent::CLICK));
    EXPECT_EQ(clicks(), (std::vector<std::string>{"promoAction:DailyBonus:click"}));
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundButtonClick"}));
}

TEST_F(CarouselCountdownSlideTest, ADailyBonusLineThatOneLineHoldsOnlyFarSmallerTakesTwoAboveTheButton) {
    struct Case {
        const char* language;
        int lines;
    };
    // The art draws the line at 28 over the check button's label at 26.
    // The game's own settings and translations stand in for the fixture's: take them back.
    UIUtils::setSettingsController(&settings);
    TranslationManager::instance().init();
    // English comes again at the end to show that a two-line layout leaves nothing behind for
    // slides built later.
    for (const Case& c : {Case{"en", 1}, Case{"ru", 2}, Case{"pl", 2}, Case{"en", 1}}) {
        SCOPED_TRACE(c.language);
        settings.setLanguage(c.language);
        // The 30 extra seconds keep the text at 23h 59m through the one-second advance, so both
        // fits work on the same text.
        bonus.next = NOW + 23 * 3600 + 59 * 60 + 30;
        auto slide = shown<CarouselDailyBonus>("DailyBonus");
        // A later tick refits from the first snapshot.
        loop().advance(1000);
        auto subtitle = std::dynamic_pointer_cast<TextField>(slide->art()->getDescendant("subtitle"));
        auto button = slide->art()->getDescendant("checkButton");
        ASSERT_TRUE(subtitle && button);
        EXPECT_EQ(subtitle->numLines(), c.lines) << subtitle->text();
        EXPECT_GE(subtitle->getTextFormat().size.value_or(0), 24);
        // The text's lower edge is the field's top plus the gutter plus the text height; it must
        // end at least 4 above the button.
        EXPECT_LE(subtitle->y() + TextEngine::GUTTER + subtitle->textHeight(), button->y() - 4);
        stage->removeChild(slide);
    }
}

// The art draws the bundle's title at 38 on one line over the call to see the offer and the
// clock. A title that one line holds only far smaller takes two, as large as they fit, the call
// and the clock moved down under them inside the slide; set up again, it starts from the art.
TEST_F(CarouselCountdownSlideTest, ABundleTitleThatOneLineHoldsOnlyFarSmallerTakesTwoOverTheCallAndTheClock) {
    struct Case {
        const char* language;
        int lines;
    };
    UIUtils::setSettingsController(&settings);
    TranslationManager::instance().init();
    for (const Case& c : {Case{"en", 1}, Case{"it", 2}, Case{"pl", 2}, Case{"es", 1}, Case{"en", 1}}) {
        // The language has to be set before the slide is built, since its texts are fetched then.
        SCOPED_TRACE(c.language);
        settings.setLanguage(c.language);
        auto slide = shown<CarouselBundleNew>(
            "global.pack.new", Value::object({{"globalId", "global.pack.new"}, {"offerExpiration", NOW + 3600}}));
        // Leaving and returning sets the slide up a second time. Offsets added to the previous
        // ones would push the call and the clock down twice.
        stage->removeChild(slide);
        stage->addChild(slide);
        const auto field = [&](const char* name) { return slide->art()->getDescendantAs<TextField>(name); };
        const auto title = field("title"), call = field("text"), time = field("time");
        const DisplayObjectPtr icon = slide->art()->getDescendant("timerIcon");
        ASSERT_TRUE(title && call && time && icon);
        EXPECT_EQ(title->numLines(), c.lines) << title->text();
        const int size = title->getTextFormat().size.value_or(0);
        // One line down to 85 % of the art's size; two lines larger than the call's 30.
        EXPECT_GE(size, c.lines == 1 ? 38 * 0.85 : 32) << title->text();
        const auto inkBottom = [](const TextField& f) { return f.y() + TextEngine::GUTTER + f.textHeight(); };
        EXPECT_LE(inkBottom(*title), call->y() + TextEngine::GUTTER) << "the call under the title";
        // The icon and the time differ in height, so the union of both, in the art's coordinates,
        // gives the clock's real top and bottom.
        const Rectangle clock = icon->getBounds(slide->art().get()).unionWith(time->getBounds(slide->art().get()));
        EXPECT_GE(clock.top() - inkBottom(*call), 6) << "the clock under the call";
        EXPECT_LE(clock.bottom(), 244) << "the clock clear of the slide's foot, where home's play button stands over it";
        if (c.lines == 1) {
            EXPECT_DOUBLE_EQ(call->y(), 120) << "the call stays where it is drawn";
        }
        stage->removeChild(slide);
    }
}

TEST_F(CarouselCountdownSlideTest, TheWeeklySlideIsOnTheClockExactlyWhileOnTheStage) {
    // Compared as a difference, because other clients may already be on the clock.
    const int before = ClockUIManager::getCount();
    auto slide = shown<CarouselTimeRemainingView>("TimeRemainingView");
    EXPECT_EQ(ClockUIManager::getCount(), before + 1);
    EXPECT_EQ(text(*slide, "tournamentTextfield"), "Weekly tournament ends in");
    stage->removeChild(slide);
    EXPECT_EQ(ClockUIManager::getCount(), before);
    stage->addChild(slide);
    EXPECT_EQ(ClockUIManager::getCount(), before + 1);
    // This slide takes no taps, so no button sound may follow.
    slide->handleClick(MouseEvent(MouseEvent::CLICK));
    EXPECT_TRUE(sounds.played.empty());
    stage->removeChild(slide);
}

TEST_F(CarouselCountdownSlideTest, TheBundleCountdownReadsHoursOnlyWhenThereAreSome) {
    const struct {
        double left;
        std::string shown;
        bool counting;
    } cases[] = {{3909, "1:05:09", true}, {309, "5:09", true}, {59, "0:59", true}, {-20, "0:00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        auto slide = shown<CarouselBundleWeek>(
            "global.pack.week", Value::object({{"globalId", "global.pack.week"}, {"offerExpiration", NOW + c.left}}));
        EXPECT_EQ(text(*slide, "time"), c.shown);
        EXPECT_EQ(slide->builder().isCountingDown(), c.counting);
        EXPECT_EQ(text(*slide, "title"), "Bundle of the week");
        stage->removeChild(slide);
        // Taking the slide off the stage stops its builder, whatever time is left.
        EXPECT_FALSE(slide->builder().isCountingDown());
    }
}

TEST_F(CarouselCountdownSlideTest, TheBundleStopsAtZeroAndItsTapOnlyOpensTheInterstitial) {
    auto slide = shown<CarouselBundleWeek>(
        "global.pack.week", Value::object({{"globalId", "global.pack.week"}, {"offerExpiration", NOW + 1}}));
    loop().advance(1000);
    EXPECT_EQ(text(*slide, "time"), "0:00");
    EXPECT_FALSE(slide->builder().isCountingDown());
    // Removes anything the end of the countdown logged, so the comparison below covers the tap
    // alone. The tap still works after the offer has run out.
    log.clear();
    slide->handleClick(MouseEvent(MouseEvent::CLICK));
    EXPECT_EQ(log, (std::vector<std::string>{"InterstitialController.showStandaloneGlobalPackInterstitial:global.pack.week"}));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_TRUE(clicks().empty());
}

TEST_F(CarouselCountdownSlideTest, ABundleSlideWithoutABundleShowsZeroAndIgnoresTaps) {
    // With no data passed the record holds a null value, and the slide has to cope with it both
    // when building and when tapped.
    auto slide = shown<CarouselBundleNew>("global.pack.new");
    EXPECT_EQ(text(*slide, "time"), "0:00");
    EXPECT_FALSE(slide->builder().isCountingDown());
    log.clear();
    slide->handleClick(MouseEvent(MouseEvent::CLICK));
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qx::test
