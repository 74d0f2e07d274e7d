/*
 * Runs the static VIP clock on virtual time and checks its status windows, countdown text, change
 * notices and status clips. A test gives the clock an end in server seconds with initClock, then
 * moves it on with tick, or jumps the server time and calls sync, and reads back the status and
 * the log. The clock's state is static, so a later round within a test starts from reset or from a
 * new initClock. Controller and callbacks write to one log, so a single comparison checks both who
 * was told and in what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "server/IVipTimeUIManager.h"
#include "shop/vip/VipTimeUIManager.h"
#include "support/CoreFixture.h"
#include "support/FakeInterstitialController.h"
#include "support/FakeTranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
using Clock = VipTimeUIManager;
// Large enough that an end a week in the past is still positive, and small enough that the ends
// used here fit a signed 32 bit integer.
constexpr std::int32_t VIP_TIME_UIMANAGER_NOW = 1700000000;

// The clock on virtual time with the server clock at NOW, unit letters d/h/m/s, and a log of
// the status changes as the interstitial controller and the callbacks see them.
class VipTimeUIManagerTest : public test::CoreFixture {
protected:
    VipTimeUIManagerTest() {
        TimeUtil::setServerTime(VIP_TIME_UIMANAGER_NOW);
        translations.texts = {{"ONE_LETTER_DAY", "d"}, {"ONE_LETTER_HOUR", "h"}, {"ONE_LETTER_MINUTE", "m"},
                              {"ONE_LETTER_SECOND", "s"}, {"VIP_TIME_LEFT", "left"}};
        UIUtils::setTranslationManager(&translations);
    }
    // Runs before the member translations is destroyed, so UIUtils is not left holding a pointer
    // to it.
    ~VipTimeUIManagerTest() override { UIUtils::setTranslationManager(nullptr); }

    // A callback that logs name.
    Clock::StatusChangeCallback logging(const std::string& name) {
        // Each call makes a new shared pointer, so a test that registers a callback twice or
        // unregisters it must keep the returned one. The lambda holds this and must not run once
        // the fixture is gone.
        return std::make_shared<const std::function<void()>>([this, name] { log.push_back(name); });
    }
    // One tick takes one second off a running countdown, so n is also the number of seconds
    // counted down.
    void tick(int n = 1) { loop().advance(n * Clock::TICK_MS); }
    // A status clip with those text fields.
    static std::shared_ptr<Sprite> clipWith(std::initializer_list<const char*> names) {
        auto clip = std::make_shared<Sprite>();
        for (const char* name : names) {
            auto text = std::make_shared<TextField>();
            text->setName(name);
            clip->addChild(text);
        }
        return clip;
    }
    static std::shared_ptr<TextField> text(const std::shared_ptr<Sprite>& clip, const char* name) {
        return clip->getDescendantAs<TextField>(name);
    }

    // Declared before interstitials, which is given its address and is therefore destroyed first.
    Strings log;
    test::FakeInterstitialController interstitials{&log};
    test::FakeTranslationManager translations;
};

TEST_F(VipTimeUIManagerTest, TheWindowsAroundTheEnd) {
    struct Case {
        const char* name;
        // Seconds from NOW to the end, negative for an end in the past.
        std::int64_t offset;
        bool vip;
        bool expired;
        bool expiringSoon;
    };
    // The outer edges are exclusive: at exactly 172800 seconds ahead the end is not yet "soon",
    // and at exactly 604800 seconds past it no longer counts as expired. At offset 0 the player is
    // neither VIP nor expired.
    const std::vector<Case> cases = {
        {"end is now", 0, false, false, false},
        {"just under two days ahead", 172799, true, false, true},
        {"two days ahead", 172800, true, false, false},
        {"one second ahead", 1, true, false, true},
        {"just under a week past", -604799, false, true, false},
        {"a week past", -604800, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps the status of one case from carrying over into the next.
        Clock::reset();
        Clock::initClock(static_cast<std::int32_t>(VIP_TIME_UIMANAGER_NOW + c.offset), false);
        EXPECT_EQ(Clock::isVip(), c.vip);
        EXPECT_EQ(Clock::expired(), c.expired);
        EXPECT_EQ(Clock::isExpiringSoon(), c.expiringSoon);
    }
    Clock::reset();
    // Auto renewal does not give an end at NOW a countdown: after a tick the text is still empty
    // and the units are at their defaults.
    Clock::initClock(VIP_TIME_UIMANAGER_NOW, true);
    tick();
    EXPECT_EQ(Clock::getTimeLeft(), "");
    EXPECT_EQ(Clock::countdown(), Clock::Countdown{});
    // An end of 0 is never VIP nor expired.
    TimeUtil::setServerTime(100);
    Clock::initClock(0, false);
    EXPECT_FALSE(Clock::isVip() || Clock::expired());
}

TEST_F(VipTimeUIManagerTest, TheCountdownBorrowsAndTheTextShowsItsTwoLargestUnits) {
    // The extra second is used up by the first tick: 86401 becomes 86400, one day exactly, and the
    // next tick's 86399 borrows through every unit to 23:59:59.
    Clock::initClock(VIP_TIME_UIMANAGER_NOW + 86400 + 1, false);
    EXPECT_EQ(Clock::getTimeLeft(), "") << "a sync builds no text";
    tick();
    EXPECT_EQ(Clock::countdown(), (Clock::Countdown{1, 0, 0, 0}));
    EXPECT_EQ(Clock::getTimeLeft(), "1d 0h");
    tick();
    EXPECT_EQ(Clock::countdown(), (Clock::Countdown{0, 23, 59, 59}));
    EXPECT_EQ(Clock::getTimeLeft(), "23h 59m");
    struct Case {
        std::int64_t left;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{3 * 86400 + 4 * 3600 + 1, "3d 4h"}, {45 * 60 + 7 + 1, "45m 7s"}, {2 * 3600 + 1, "2h 0m"}}) {
        SCOPED_TRACE(c.text);
        // Measures left from the same instant in each round. The trailing + 1 in the cases pays
        // for the tick below: 45 * 60 + 8 seconds become "45m 7s".
        TimeUtil::setServerTime(VIP_TIME_UIMANAGER_NOW);
        Clock::initClock(static_cast<std::int32_t>(VIP_TIME_UIMANAGER_NOW + c.left), false);
        tick();
        EXPECT_EQ(Clock::getTimeLeft(), c.text);
    }
}

TEST_F(VipTimeUIManagerTest, TheEndOfTheCountdownEndsVipOnceInterstitialControllerFirst) {
    Clock::registerVipStatusChangeCallback(logging("first"));
    const auto second = logging("second");
    Clock::registerVipStatusChangeCallback(second);
    // Registering the same pointer again adds nothing: "second" is logged once per change, and one
    // unregister removes it.
    Clock::registerVipStatusChangeCallback(second);
    int updates = 0;
    Clock::updatedSignal().add([&] { ++updates; });
    // Becoming VIP is a status change as well, so the log fills before the first tick.
    Clock::initClock(VIP_TIME_UIMANAGER_NOW + 2, false);
    EXPECT_EQ(log, (Strings{"InterstitialController.onVipStatusChange", "first", "second"}));
    log.clear();
    // Two ticks take the two seconds to zero, but the status holds until the tick after that,
    // which reports the change and stops the timer.
    tick(2);
    EXPECT_TRUE(Clock::isVip()) << "the countdown shows zero";
    EXPECT_EQ(Clock::getTimeLeft(), "0m 0s");
    tick();
    EXPECT_FALSE(Clock::isVip());
    EXPECT_TRUE(Clock::expired());
    EXPECT_FALSE(Clock::isTimerRunning());
    EXPECT_EQ(log, (Strings{"InterstitialController.onVipStatusChange", "first", "second"}));
    EXPECT_EQ(updates, 3);
    log.clear();
    tick(5);
    EXPECT_EQ(log, Strings{});
    Clock::unregisterVipStatusChangeCallback(second);
    Clock::initClock(VIP_TIME_UIMANAGER_NOW + 100, false);
    EXPECT_EQ(log, (Strings{"InterstitialController.onVipStatusChange", "first"}));
}

TEST_F(VipTimeUIManagerTest, AnEndPassedInTheBackgroundChangesTheStatusOnceAtTheSync) {
    Clock::initClock(VIP_TIME_UIMANAGER_NOW + 50, false);
    log.clear();
    // Jumps past the end without running the loop, so sync has to find the change by itself.
    TimeUtil::setServerTime(VIP_TIME_UIMANAGER_NOW + 100);
    Clock::sync();
    EXPECT_EQ(log, Strings{"InterstitialController.onVipStatusChange"});
    EXPECT_TRUE(Clock::expired());
    // This tick stops the timer without reporting the end a second time.
    tick();
    EXPECT_FALSE(Clock::isTimerRunning());
    EXPECT_EQ(log, Strings{"InterstitialController.onVipStatusChange"});
}

TEST_F(VipTimeUIManagerTest, AfterALogoutAPlayerWithoutVipRecordIsNotVip) {
    Clock::initClock(VIP_TIME_UIMANAGER_NOW + 3 * 86400, true);
    ASSERT_TRUE(Clock::isVip());
    Clock::reset();
    EXPECT_FALSE(Clock::isVip() || Clock::expired() || Clock::isExpiringSoon() || Clock::isAutoRenewSubscription());
    tick();
    EXPECT_EQ(Clock::getTimeLeft(), "");
    // The next player has no VIP record: no initClock, only the return to the foreground.
    log.clear();
    // The old end would still be three days ahead here, so a sync that remembered it would make
    // the next player VIP.
    Clock::sync();
    EXPECT_FALSE(Clock::isVip());
    EXPECT_EQ(Clock::getDaysBeforeExpiring(), 0);
    EXPECT_EQ(log, Strings{});
    tick();
    EXPECT_FALSE(Clock::isTimerRunning());
}

TEST_F(VipTimeUIManagerTest, TheServiceDrivesTheClockForTheServerLayer) {
    {
        // Installed for as long as it lives, hence the inner block: once it is destroyed,
        // installed() is null again.
        Clock::Service service;
        ASSERT_EQ(IVipTimeUIManager::installed(), &service);
        // The end carries a fraction here, unlike the whole seconds given to the static initClock
        // above.
        IVipTimeUIManager::installed()->initClock(VIP_TIME_UIMANAGER_NOW + 10.9, true);
        EXPECT_TRUE(Clock::isVip());
        EXPECT_TRUE(Clock::isAutoRenewSubscription());
        IVipTimeUIManager::installed()->reset();
        EXPECT_FALSE(Clock::isVip());
    }
    EXPECT_EQ(IVipTimeUIManager::installed(), nullptr);
}

TEST_F(VipTimeUIManagerTest, StatusClipsAreFilledAtRegistrationAndOnEveryTick) {
    const auto account = clipWith({"title", "expirationTime", "expiredTime"});
    const auto settings = clipWith({"title", "time"});
    // Has no title, so its time must be filled without a field to place it beside.
    const auto untitled = clipWith({"time"});
    Clock::registerVipShopMobileStatus(account);
    // A repeated clip is counted once, which leaves three.
    Clock::registerVipShopMobileStatus(account);
    Clock::registerVipMobileStatus(settings);
    Clock::registerVipMobileStatus(untitled);
    EXPECT_EQ(Clock::getCount(), 3);
    // The fixture has no texts for these labels, so the fields show the keys themselves.
    EXPECT_EQ(text(account, "title")->text(), "QUAVIX_VIP_STATUS_LABEL");
    EXPECT_EQ(text(account, "expirationTime")->text(), "NOT_YET_SUBSCRIBE_LABEL");
    EXPECT_FALSE(text(account, "expiredTime")->visible());
    EXPECT_EQ(text(settings, "title")->text(), "NOT_VIP_QUAVIX_PLAYER_TITLE");
    EXPECT_FALSE(text(settings, "time")->visible());

    Clock::initClock(VIP_TIME_UIMANAGER_NOW + 3 * 86400 + 1, false);
    tick();
    EXPECT_TRUE(text(account, "expirationTime")->visible());
    EXPECT_EQ(text(account, "expirationTime")->text(), "3d 0h");
    EXPECT_FALSE(text(account, "expiredTime")->visible());
    EXPECT_EQ(text(settings, "title")->text(), "VIP_TOOLTIP_TITLE");
    EXPECT_TRUE(text(settings, "time")->visible());
    EXPECT_GT(text(settings, "time")->x(), text(settings, "title")->x());
    EXPECT_TRUE(text(untitled, "time")->visible());

    TimeUtil::setServerTime(VIP_TIME_UIMANAGER_NOW);
    // 3600 seconds after the tick is inside the two day window, so the account clip moves its text
    // from expirationTime to expiredTime and hides the former. Three days, as above, is outside
    // it.
    Clock::initClock(VIP_TIME_UIMANAGER_NOW + 3601, false);
    tick();
    EXPECT_TRUE(text(account, "expiredTime")->visible());
    EXPECT_EQ(text(account, "expiredTime")->text(), "1h 0m");
    EXPECT_FALSE(text(account, "expirationTime")->visible());

    Clock::unRegisterVipShopMobileStatus(account);
    Clock::unRegisterVipMobileStatus(settings);
    EXPECT_EQ(Clock::getCount(), 1);
}

}  // namespace
}  // namespace qx
