/*
 * Checks which banner, if any, is due at a given moment. A test moves the loop's clock with at(),
 * sets the coins and the stored times, then asks ToastsHelper and names the result with kind().
 * Asking is not free of effects: a returned banner writes the current time into its own flag, so a
 * second question at the same moment gets a different answer unless the flag is cleared. Stored
 * times are in seconds since the epoch, while the loop's clock counts milliseconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/Playlist.h"
#include "support/FakeMusicShopController.h"
#include "support/FakePictureCache.h"
#include "server/UserStatusService.h"
#include "support/FakeToastStatus.h"
#include "support/FakeTranslationManager.h"
#include "support/ServerFixture.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ToastsHelper.h"

namespace qx {
namespace {

constexpr std::int64_t DAY = 86400;
// Midday UTC of a Monday (day 20458 since the epoch).
constexpr std::int64_t MONDAY_NOON = 20458 * DAY + 12 * 3600;

class ToastsHelperTest : public test::ServerFixture {
protected:
    ToastsHelperTest() {
        // With no offset the local weekday equals the UTC one, which the day constants rely on
        // until a test changes it.
        loop().setTimezoneOffsetMinutes(0);
        translations.texts = {{"YOU_CAN", "You can"}, {"NEW_PLAYLISTS", "New playlists"}};
        UIUtils::setTranslationManager(&translations);
        // Thirty days is far beyond the one-day wait after the third quiz, so that wait stays out
        // of the way in the tests that don't set it themselves.
        status.thirdQuiz = MONDAY_NOON - 30 * DAY;
    }
    // The manager is a member of this fixture, so the global pointer is cleared while the object
    // still exists.
    ~ToastsHelperTest() override { UIUtils::setTranslationManager(nullptr); }

    // Sets the device clock to a day after the Monday (0 Monday, 3 Thursday, 6 Sunday).
    void at(std::int64_t secondsAfterMondayNoon) {
        loop().setEpochMs(static_cast<double>(MONDAY_NOON + secondsAfterMondayNoon) * 1000);
        // This can leave the clock slightly past the requested moment, which is why the tests work
        // out flag times from now() and not from the offset.
        loop().advance(1000);  // past the cached second
    }
    std::int64_t now() { return static_cast<std::int64_t>(loop().epochMs() / 1000); }
    void coins(int amount) { SessionProxy::instance().getUser()->setCash(amount); }
    static std::string kind(const std::shared_ptr<MovieClip>& banner) {
        if (!banner) return "none";
        if (banner->getChildByName("albums")) return "newReleases";
        if (banner->getChildByName("dude")) return "enoughCoins";
        // No child name marks this banner: whatever lacks both of the names above counts as
        // tryNew.
        return "tryNew";
    }

    test::FakeToastStatus status;
    test::FakeTranslationManager translations;
};

TEST_F(ToastsHelperTest, EachWeekdayHasItsBanner) {
    struct Case {
        std::int64_t offset;
        int coins;
        std::string banner;
    };
    // Monday and Thursday have their own banners and give them even with no coins. On Sunday 399
    // coins give nothing and 400 are enough; the Tuesday case shows that the coin banner is not
    // tied to Sunday.
    const std::vector<Case> cases = {
        {0, 0, "tryNew"},          {3 * DAY, 0, "newReleases"}, {6 * DAY, 399, "none"},
        {6 * DAY, 400, "enoughCoins"}, {DAY, 1000, "enoughCoins"},
    };
    for (const auto& c : cases) {
        // Without this reset an earlier case could silence a later one. The Sunday case with 400
        // coins would leave a stamp later than the Tuesday that follows it, and a flag from the
        // future counts as not due.
        status.tryNew = status.newReleases = status.enoughCoins = 0;
        at(c.offset);
        coins(c.coins);
        EXPECT_EQ(kind(ToastsHelper::shouldShowToast()), c.banner) << c.offset / DAY << " " << c.coins;
    }
}

TEST_F(ToastsHelperTest, AReturnedBannerSetsItsFlagAndWaitsSixWholeDays) {
    at(0);
    // Enough for the coin banner on other days, yet the null results below show that it does not
    // step in on a Monday when tryNew has to wait.
    coins(1000);
    status.tryNew = now() - (6 * DAY - 3600);  // 5 days and 23 hours ago
    EXPECT_EQ(ToastsHelper::shouldShowToast(), nullptr);
    // A refusal must not write the flag, or each question would start the six-day wait again.
    EXPECT_TRUE(status.sets.empty());

    status.tryNew = now() - 6 * DAY;
    auto banner = ToastsHelper::shouldShowToast();
    EXPECT_EQ(kind(banner), "tryNew");
    EXPECT_EQ(status.tryNew, now());
    EXPECT_EQ(banner->getDescendantAs<TextField>("textfield")->text(), "You can");
    EXPECT_EQ(ToastsHelper::shouldShowToast(), nullptr);  // just shown

    // A clock set back before the flag's time: not due.
    status.tryNew = now() + 7 * DAY;
    EXPECT_EQ(ToastsHelper::shouldShowToast(), nullptr);
}

TEST_F(ToastsHelperTest, NothingUntilADayAfterTheThirdChallengeQuiz) {
    // The three offsets cover the three kinds of banner, so the wait after the quiz is shown to
    // hold back each of them.
    for (const std::int64_t offset : {std::int64_t{0}, 3 * DAY, 6 * DAY}) {
        at(offset);
        coins(1000);
        status.thirdQuiz = now() - 23 * 3600;
        EXPECT_EQ(ToastsHelper::shouldShowToast(), nullptr) << offset;
        status.thirdQuiz = now() + DAY;  // clock set back
        EXPECT_EQ(ToastsHelper::shouldShowToast(), nullptr) << offset;
    }
    EXPECT_TRUE(status.sets.empty());
}

TEST_F(ToastsHelperTest, TheWeekdayIsTheLocalOne) {
    // 23:30 UTC on a Sunday is already Monday two hours east of UTC.
    at(-12 * 3600 - 1800);
    // Weekdays count from Sunday as 0, so Monday is 1.
    EXPECT_EQ(ToastsHelper::localWeekday(now()), 0);
    // Positive minutes lie east of UTC: 23:30 on Sunday becomes 01:30 on Monday, although the
    // instant itself has not changed.
    loop().setTimezoneOffsetMinutes(120);
    EXPECT_EQ(ToastsHelper::localWeekday(now()), 1);
    EXPECT_EQ(kind(ToastsHelper::shouldShowToast()), "tryNew");
}

TEST_F(ToastsHelperTest, NewReleasesLoadUpToFourCoversOnceOnTheStage) {
    test::FakeMusicShopController shop;
    test::FakePictureCache cache;
    for (const char* url : {"https://img.example/1?w=1", "", "https://img.example/3?w=1", "https://img.example/4?w=1",
                            "https://img.example/5?w=1"}) {
        shop.releases.push_back(Playlist::fromObject(Value::object({{"id", url}, {"dynamicPicUrl", url}})));
    }
    at(3 * DAY);
    auto banner = ToastsHelper::shouldShowToast();
    ASSERT_EQ(kind(banner), "newReleases");
    // Building the banner fetches nothing; the covers are requested when it reaches the stage.
    EXPECT_TRUE(cache.loads.empty());

    Stage stage;
    // The banner goes in through a parent, so it has to notice its arrival on the stage even
    // though it is not added there directly.
    auto holder = std::make_shared<Sprite>();
    holder->addChild(banner);
    stage.addChild(holder);
    ASSERT_EQ(cache.loads.size(), 3u);  // the second release has no picture; the fifth is beyond four
    EXPECT_EQ(cache.loads[0].address, "https://img.example/1?w=1");
    EXPECT_EQ(cache.loads[2].address, "https://img.example/4?w=1");
    // Just the first load is completed, so album1 gets its cover while album2 goes on showing its
    // own art. The old art is hidden rather than removed, hence two children in the slot.
    cache.loads[0].future->complete(std::make_shared<BitmapData>(10, 10));
    auto slot = banner->getDescendantAs<DisplayObjectContainer>("albums.album1.album");
    ASSERT_EQ(slot->numChildren(), 2);
    EXPECT_FALSE(slot->getChildAt(0)->visible());
    // The bitmap is 10 pixels wide; the cover is stretched to the slot's 70.
    EXPECT_EQ(slot->getChildAt(1)->width(), 70);
    EXPECT_TRUE(banner->getDescendantAs<DisplayObjectContainer>("albums.album2.album")->getChildAt(0)->visible());

    stage.removeChild(holder);
    stage.addChild(holder);
    EXPECT_EQ(cache.loads.size(), 3u);
}

TEST_F(ToastsHelperTest, OnATabletTheBackgroundSpansTheStageAndTheContentIsCentred) {
    at(6 * DAY);
    coins(500);
    auto phone = ToastsHelper::shouldShowToast();
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->getChildAt(0)->width(), 640);

    DeviceProfileScope tablet("ipad");
    UIUtils::setStageWidth(1536);
    UIUtils::setStageHeight(2048);
    // The stage is 1536 / 1.5 = 1024 units wide. Content drawn for 640 units therefore moves right
    // by (1024 - 640) / 2 = 192.
    UIUtils::scaleRatio = 1.5;
    // The phone banner has just stamped this flag, so it is cleared to make the same banner due
    // again.
    status.enoughCoins = 0;
    auto wide = ToastsHelper::shouldShowToast();
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->getChildAt(0)->width(), 1024);
    EXPECT_EQ(wide->getChildByName("button")->x(), phone->getChildByName("button")->x() + 192);
    // The close button keeps its phone position and takes no part in the centring.
    EXPECT_EQ(wide->getChildByName("closeBtn")->x(), phone->getChildByName("closeBtn")->x());
    // The stage size and scale ratio are global, so the tablet values are dropped before another
    // test runs.
    UIUtils::resetInstance();
}

TEST_F(ToastsHelperTest, WithoutAnInstalledSourceThePlayersStatusFlagsDecide) {
    IToastStatus::install(nullptr);
    signIn("A", "token-A");
    SessionProxy::create();
    at(0);
    ASSERT_EQ(kind(ToastsHelper::shouldShowToast()), "tryNew");
    EXPECT_EQ(UserStatusService::getToastTryNewPlaylist(), static_cast<std::uint32_t>(now()));
    // The stamp written by the first question is read back from the player's status, so the banner
    // is no longer due.
    EXPECT_EQ(kind(ToastsHelper::shouldShowToast()), "none");
}

}  // namespace
}  // namespace qx
