/*
 * Checks the big-reward overlays of the daily bonus, the two day-28 offers and the popup shown on
 * declining the mastery offer. Cards are parsed from small JSON rewards, an overlay is built
 * around a card and usually put on the fixture's stage, and time is moved by hand before
 * positions, texts and callbacks are read. The overlays share one pattern: they reveal their parts
 * after delays, then collapse onto a target and report back once through a callback. The fixture
 * signs a player in and swaps the screens' translations for echoed keys before a test body runs.
 * The popup tests extend that fixture with a screen, a popup manager and a fake shop that records
 * calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "dailyBonus/DailyBonusItem.h"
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
#include "platform/DeviceProfile.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeShopController.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/WelcomeFixture.h"

namespace qx::test {
namespace {

using OverlayPtr = std::shared_ptr<DailyBonus7Overlay>;
using Make = std::function<OverlayPtr(DailyBonusItemPtr)>;

// Wraps the construction of one overlay class so that tables of cases can hold different classes
// side by side. It fits overlays built from the item alone; the streak overlay takes a second
// argument and is made by its own lambda.
template <class T>
Make make() {
    return [](DailyBonusItemPtr item) -> OverlayPtr { return std::make_shared<T>(std::move(item)); };
}

// The big-reward overlays and the day-28 offers on a phone stage, texts shown as their keys and
// values, with the player signed in.
class DailyBonusOverlaysTest : public WelcomeFixture {
protected:
    // Runs before each test body, so overlays built there already find the echoing translations
    // and a current user.
    DailyBonusOverlaysTest() {
        TranslationManager::instance().init();
        // The screens' texts as their keys; the card titles keep the real English.
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
        // With values echoed, a text with a placeholder reads as the key followed by its value,
        // such as DAILYBONUS_YOU_COMPLETED_WEEK{weekNum=1}, so a test can check the number passed
        // in.
        translations.echoValues = true;
        session = SessionProxy::create();
        session->setUser(std::make_shared<User>());
    }

    // Splices the reward's JSON into an item and places it in the calendar. dayIndex counts from 0
    // within a 28-day month, while the full index runs on across months: day index 6 in month 1
    // gives 1 * 28 + 6 = 34. The parse result is unwrapped unchecked, so the reward must be valid
    // JSON.
    static DailyBonusItemPtr card(const std::string& reward, int dayIndex, int month = 0) {
        auto item = DailyBonusItem::getFromObject(Json::parse(R"({"baseReward":)" + reward + "}").getRight());
        item->setDayIndex(dayIndex);
        item->setFullDayIndex(month * 28 + dayIndex);
        return item;
    }
    // Putting the overlay on the stage matters to tests of its running state, such as the list
    // that is attached there. Tests that need just the constructed layout build the overlay
    // directly.
    OverlayPtr show(const Make& maker, DailyBonusItemPtr item) {
        auto overlay = maker(std::move(item));
        stage->addChild(overlay);
        return overlay;
    }
    static std::string text(const OverlayPtr& overlay, const std::string& path) {
        auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(overlay->clip());
        auto field = root ? root->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    // Stands in for the card on the row that an overlay shrinks onto. It has no parent unless the
    // test adds it to the stage; the default scale of 0.26 is also the final scale the collapse
    // test expects.
    static std::shared_ptr<Sprite> target(double x, double y, double scale = 0.26) {
        auto t = std::make_shared<Sprite>();
        t->setX(x);
        t->setY(y);
        t->setScaleX(scale);
        t->setScaleY(scale);
        return t;
    }
    // Moves the fixture's loop on by whole milliseconds; a fraction of a millisecond is cut off.
    void seconds(double s) { loop().advance(static_cast<long long>(s * 1000)); }
    // Gives the promo records as "name/interaction" in order. The loop is flushed first so that
    // queued records are counted, and the list covers the whole test so far, not just the records
    // since the last call.
    std::vector<std::string> promoActions() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : records("promoAction")) out.push_back(r["promoName"].text() + "/" + r["promoInteraction"].text());
        return out;
    }

    std::shared_ptr<SessionProxy> session;
};

// The week comes from the full index and the day from the index within the month. Full index 27
// lies in week 27 / 7 + 1 = 4 and is day 28; index 6 of month 1 is full index 34, thus week 5, yet
// the day is again 7.
TEST_F(DailyBonusOverlaysTest, TheWeekAndDayFollowTheCardsPlaceInTheCalendar) {
    struct Case {
        int dayIndex, month;
        const char* week;
        const char* day;
    };
    for (const Case& c : {Case{6, 0, "1", "7"}, Case{27, 0, "4", "28"}, Case{6, 1, "5", "7"}}) {
        auto overlay = show(make<CoinsDay7Overlay>(), card(R"({"cash":500})", c.dayIndex, c.month));
        EXPECT_EQ(text(overlay, "subtitle"), std::string("DAILYBONUS_YOU_COMPLETED_WEEK{weekNum=") + c.week + "}")
            << c.dayIndex << " of month " << c.month;
        EXPECT_EQ(text(overlay, "dayRewardText"), std::string("DAILYBONUS_DAY_X_REWARD{dayNum=") + c.day + "}");
        EXPECT_EQ(text(overlay, "description.textfield"), "USE_COINS_BUY_TO");
    }
}

// The checks fall at 0.9, 1.4 and 2.6 seconds after the overlay is shown. At the first both parts
// are hidden, at the second the amount is in and enlarged while the description still waits, and
// at the third both have settled.
TEST_F(DailyBonusOverlaysTest, TheAmountAndDescriptionAreRevealedAfterTheirDelays) {
    auto overlay = show(make<TicketsDay7Overlay>(), card(R"({"tickets":5})", 6));
    const auto amount = overlay->clip()->getChildByName("rewardAmountText");
    const auto description = overlay->clip()->getChildByName("description");
    ASSERT_TRUE(amount && description);
    // The resting scale is taken before any time passes, since the amount grows beyond it and must
    // come back to exactly this value.
    const double scale = amount->scaleX();
    seconds(0.9);
    EXPECT_EQ(amount->alpha(), 0);
    EXPECT_EQ(description->alpha(), 0);
    seconds(0.5);
    EXPECT_GT(amount->alpha(), 0.9);
    EXPECT_GT(amount->scaleX(), scale) << "grown";
    EXPECT_EQ(description->alpha(), 0);
    seconds(1.2);
    EXPECT_NEAR(amount->scaleX(), scale, 1e-6) << "shrunk back";
    EXPECT_NEAR(description->alpha(), 1, 1e-6);
}

// Runs all nine kinds on a phone and a tablet. The art ends 320 to the right of the target and
// below it by the kind's offset, plus 125 on a tablet: coins aimed at (100, 200) end at (420, 770)
// on the phone and (420, 895) on the tablet.
TEST_F(DailyBonusOverlaysTest, EachKindCollapsesOntoItsCardAtItsOffsetAndRunsDoneOnce) {
    struct Case {
        const char* name;
        Make maker;
        const char* reward;
        double offset;
    };
    const std::vector<Case> cases = {
        {"coins", make<CoinsDay7Overlay>(), R"({"cash":500})", 570},
        {"power-ups", make<PowerupsDay7Overlay>(), R"({"powerups":5})", 570},
        {"tickets", make<TicketsDay7Overlay>(), R"({"tickets":5})", 570},
        {"mastery badge", make<MasteryBadgeOverlay>(), R"({"masteryBadge":1})", 560},
        {"thank-you badge", make<ThankYouBadgeOverlay>(), R"({"thankYouBadge":1})", 560},
        {"VIP minutes", make<VipMinutesOverlay>(), R"({"vipMinutes":30})", 560},
        {"gold rush", make<GoldRushOverlay>(), R"({"goldRush":30})", 560},
        {"VIP offer", make<VipOfferOverlay>(), R"({"vipMinutes":30})", 560},
        {"mastery offer", make<MasteryOfferOverlay>(), R"({"vipMinutes":30})", 560},
    };
    for (const char* device : {"iphone", "ipad"}) {
        // The profile is in force before the overlay is built, so both its layout and its collapse
        // run for that device.
        DeviceProfileScope profile{device};
        const double extra = std::string(device) == "ipad" ? 125 : 0;
        for (const Case& c : cases) {
            auto overlay = show(c.maker, card(c.reward, 6));
            int done = 0;
            overlay->collapse([&] { ++done; }, target(100, 200));
            // The title is checked before time moves on: it has to be gone as the collapse starts,
            // not when it ends. Some kinds may have no title at all, which also passes.
            const auto title = overlay->clip()->getChildByName("title");
            EXPECT_TRUE(!title || !title->visible()) << c.name;
            seconds(1.1);
            EXPECT_EQ(done, 1) << c.name << " on " << device;
            EXPECT_NEAR(overlay->clip()->x(), 420, 1e-6) << c.name;
            EXPECT_NEAR(overlay->clip()->y(), 200 + c.offset + extra, 1e-6) << c.name << " on " << device;
            EXPECT_NEAR(overlay->clip()->scaleX(), 0.26, 1e-6) << c.name;
            EXPECT_FALSE(overlay->clip()->parent()) << c.name << ": the art goes";
            // A second call by hand, after the animation has already finished, must not run the
            // callback again.
            overlay->onDone();
            EXPECT_EQ(done, 1) << c.name << ": done runs once";
        }
    }
}

// Without a target there is nothing to shrink onto, so the call leaves the art and its title in
// place. Three seconds is well past the 1.1 in which a real collapse finishes, so a late callback
// would be noticed.
TEST_F(DailyBonusOverlaysTest, ACollapseWithoutTargetKeepsTheOverlayAndNeverRunsDone) {
    auto overlay = show(make<CoinsDay7Overlay>(), card(R"({"cash":500})", 6));
    int done = 0;
    overlay->collapse([&] { ++done; });
    seconds(3);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(overlay->clip()->parent());
    EXPECT_TRUE(overlay->clip()->getChildByName("title")->visible());
}

// The overlay reads the amount from the item it shares with the test, so changing the reward and
// calling updateAmount must be enough to refresh the text. Coins, power-ups and tickets show a
// translated phrase, the two timed rewards the bare number.
TEST_F(DailyBonusOverlaysTest, ADoubledRewardShowsTheAmountThatIsCounted) {
    struct Case {
        const char* name;
        Make maker;
        const char* reward;
        std::function<std::string(int)> expected;
    };
    // Builds the expected text through the real translation manager, because these titles keep
    // their English instead of echoing the key. The returned lambda keeps the two pointers, which
    // stay valid because string literals are passed.
    auto title = [](const char* key, const char* placeholder) {
        return [key, placeholder](int amount) {
            return TranslationManager::instance().getText(key, Value::object({{placeholder, Value(amount)}}));
        };
    };
    const std::vector<Case> cases = {
        {"coins", make<CoinsDay7Overlay>(), R"({"cash":500})", title("PARTY_NUM_COINS", "num")},
        {"power-ups", make<PowerupsDay7Overlay>(), R"({"powerups":5})", title("PARTY_NUM_POWERUPS", "num")},
        {"tickets", make<TicketsDay7Overlay>(), R"({"tickets":5})", title("PARTY_NUM_TICKETS", "num")},
        {"VIP minutes", make<VipMinutesOverlay>(), R"({"vipMinutes":30})", [](int a) { return std::to_string(a); }},
        {"gold rush", make<GoldRushOverlay>(), R"({"goldRush":30})", [](int a) { return std::to_string(a); }},
    };
    for (const Case& c : cases) {
        auto item = card(c.reward, 6);
        auto overlay = show(c.maker, item);
        // The amount is read back from the item, so the expected texts follow what was parsed, and
        // the doubled one follows from it.
        const int amount = item->reward()->amount();
        EXPECT_EQ(text(overlay, "rewardAmountText"), c.expected(amount)) << c.name;
        item->reward()->setAmount(amount * 2);
        overlay->updateAmount();
        EXPECT_EQ(text(overlay, "rewardAmountText"), c.expected(amount * 2)) << c.name;
    }
}

// Unlike the other kinds, this art is not removed after its collapse: it lands exactly on the
// target without an offset and takes over as the card. Tier 3 shows in three places, as the 3RD
// text, the "+3" label and the streak3 background.
TEST_F(DailyBonusOverlaysTest, TheStreakArtStaysOnTheRowAsTheNewCard) {
    auto item = card(R"({"masteryBonusTier":3})", 2);
    // The second argument, 130, is the height of the footer the backdrop has to leave free.
    auto overlay = std::dynamic_pointer_cast<StreakBonusOverlay>(
        show([](DailyBonusItemPtr i) { return std::make_shared<StreakBonusOverlay>(std::move(i), 130); }, item));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(text(overlay, "rewardAmountText"), "STREAK_BOOST_3RD");
    EXPECT_EQ(text(overlay, "description.additionalDescription"), "STREAK_BOOST_DAILY");
    auto row = target(200, 300, 0.16);
    // The row is on the stage here, so it has a real parent when the overlay aims at it.
    stage->addChild(row);
    int done = 0;
    overlay->collapse([&] { ++done; }, row);
    seconds(1.6);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(overlay->clip()->parent()) << "the art stays";
    EXPECT_NEAR(overlay->clip()->x(), 200, 1e-6);
    EXPECT_NEAR(overlay->clip()->y(), 300, 1e-6);
    // The art has to rest on the last frame of its timeline, the state in which it serves as the
    // card.
    EXPECT_EQ(overlay->clip()->currentFrame(), overlay->clip()->totalFrames());
    EXPECT_EQ(text(overlay, "textfieldSM"), "+3");
    auto background = overlay->clip()->getDescendantAs<MovieClip>("background");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->currentLabel(), "streak3");
}

// Neither overlay is put on the stage, so the difference comes from construction alone. Smaller y
// is higher: with the notch the coins stay at 568 and the streak art sits at 550, without it both
// are at 568.
TEST_F(DailyBonusOverlaysTest, OnANotchedIphoneTheStreakArtSits18Higher) {
    for (const auto& [device, lift] : std::vector<std::pair<const char*, double>>{{"iphone", 0}, {"iphone-notch", 18}}) {
        DeviceProfileScope profile{device};
        auto coins = std::make_shared<CoinsDay7Overlay>(card(R"({"cash":500})", 6));
        auto streak = std::make_shared<StreakBonusOverlay>(card(R"({"masteryBonusTier":2})", 2), 130);
        EXPECT_NEAR(coins->clip()->y() - streak->clip()->y(), lift, 1e-6) << device;
        EXPECT_NEAR(coins->clip()->y(), 568, 1e-6) << device << ": the middle of the canvas";
    }
}

// Going from a footer of 130 to one of 300 must shorten the tablet's backdrop by 170. On a phone
// the same call leaves the height exactly as it was.
TEST_F(DailyBonusOverlaysTest, TheStreakBackdropFollowsTheFooterOnTabletsOnly) {
    for (const char* device : {"iphone", "ipad"}) {
        DeviceProfileScope profile{device};
        auto overlay = std::make_shared<StreakBonusOverlay>(card(R"({"masteryBonusTier":2})", 2), 130);
        const double before = overlay->bg()->height();
        overlay->redrawBg(300);
        if (std::string(device) == "iphone") {
            EXPECT_EQ(overlay->bg()->height(), before) << "nothing changes on a phone";
        } else {
            EXPECT_NEAR(before - overlay->bg()->height(), 170, 1e-6) << "the taller footer takes its height";
            // Across the whole stage about the art's origin (the stage's middle), from the
            // stage's top down to the footer, whichever way the art's backdrop is drawn.
            const double r = UIUtils::scaleRatio;
            // Bounds are measured in the art's own coordinates, so stage sizes are divided by the
            // scale ratio. With H as the scaled stage height, the backdrop runs from -H / 2 to H /
            // 2 - 300, which makes it H - 300 tall.
            const Rectangle drawn = overlay->bg()->getBounds(overlay->clip().get());
            EXPECT_NEAR(drawn.x + drawn.width / 2, 0, 0.5);
            EXPECT_NEAR(drawn.width, UIUtils::stageWidth() / r, 0.5);
            EXPECT_NEAR(drawn.y, -UIUtils::stageHeight() / r / 2, 0.5);
            EXPECT_NEAR(drawn.y + drawn.height, UIUtils::stageHeight() / r / 2 - 300, 0.5);
        }
    }
}

// Coins must not fly while the list is scrolled away, so the preparation first brings it back to
// the top. A second call during the glide completes together with the first, and a call after the
// controller is dropped succeeds at once.
TEST_F(DailyBonusOverlaysTest, TheVipDaysListGlidesToItsTopOnceAndThenIsDropped) {
    auto overlay = std::dynamic_pointer_cast<VipDay7Overlay>(show(make<VipDay7Overlay>(), card(R"({"vipDays":3})", 13)));
    ASSERT_TRUE(overlay && overlay->scrollController()) << "attached once on the stage";
    EXPECT_EQ(text(overlay, "content.description.text1"), "VIP_PERK_NO_ADS") << "the parts scroll in one container";
    // Moves the list away from its top; otherwise there would be no glide for the futures to wait
    // on.
    overlay->scrollController()->scrollToXY(0, 120);
    runFrames(2);
    FuturePtr first = overlay->prepareForCoinsAnimation();
    FuturePtr second = overlay->prepareForCoinsAnimation();
    EXPECT_FALSE(first->isComplete()) << "the list glides";
    EXPECT_FALSE(second->isComplete());
    EXPECT_TRUE(runFramesUntil([&] { return first->isComplete(); }, 300));
    EXPECT_TRUE(first->isSuccess());
    EXPECT_TRUE(second->isSuccess()) << "with the first";
    EXPECT_FALSE(overlay->scrollController()) << "dropped";
    FuturePtr later = overlay->prepareForCoinsAnimation();
    EXPECT_TRUE(later->isSuccess()) << "at once";
}

// The counter's callback has to run once, on frame total - 2. In a timeline of 50 frames that
// would be 48, with 49 and 50 still to play.
TEST_F(DailyBonusOverlaysTest, AVipDaysTradeStartsTheCounterOnTheTradeSegmentsThirdToLastFrame) {
    auto overlay = std::dynamic_pointer_cast<VipDay7Overlay>(show(make<VipDay7Overlay>(), card(R"({"vipDays":3})", 13)));
    ASSERT_TRUE(overlay);
    // Asks again on each check until the list is at its top and the call reports success.
    // Repeating the call is harmless, as requests made during a glide end with it.
    ASSERT_TRUE(runFramesUntil([&] { return overlay->prepareForCoinsAnimation()->isSuccess(); }, 300));
    auto animation = std::dynamic_pointer_cast<MovieClip>(overlay->getIcon());
    ASSERT_TRUE(animation);
    int started = 0;
    int frameAtStart = 0;
    // The frame is recorded inside the callback, because the animation plays on and reading it
    // afterwards would give a later frame.
    overlay->showTradeAnimation([&] {
        ++started;
        frameAtStart = animation->currentFrame();
    });
    EXPECT_EQ(overlay->collapseFrame(), std::string("tradeSmall"));
    EXPECT_TRUE(runFramesUntil([&] { return started > 0; }, 120));
    // Plays on past the end of the wait to show that the callback does not come a second time.
    runFrames(30);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(frameAtStart, animation->totalFrames() - 2);
    // The collapse switches the icon to the frame named by collapseFrame right away, so the label
    // can be checked without moving time.
    overlay->collapse([] {}, target(0, 0));
    EXPECT_EQ(animation->currentLabel(), "tradeSmall");
}

// Destroying the overlay drops its scroll controller and takes its art off the stage. A collapse
// asked for afterwards must stay without effect, even with a valid target, and never call back.
TEST_F(DailyBonusOverlaysTest, AnOverlayDroppedWithoutCollapseEndsItsScrollAndListeners) {
    auto overlay = std::dynamic_pointer_cast<VipDay7Overlay>(show(make<VipDay7Overlay>(), card(R"({"vipDays":3})", 13)));
    ASSERT_TRUE(overlay && overlay->scrollController());
    overlay->destroy();
    EXPECT_FALSE(overlay->scrollController());
    EXPECT_FALSE(overlay->clip()->parent());
    int done = 0;
    overlay->collapse([&] { ++done; }, target(0, 0));
    seconds(2);
    EXPECT_EQ(done, 0);
}

// The info text is chosen by the tier after the current one, so its key ends in tier + 1: -1 gives
// 0 and 5 gives 6.
TEST_F(DailyBonusOverlaysTest, TheVipOfferNamesTheNextStreakTier) {
    for (const auto& [tier, key] : std::vector<std::pair<int, std::string>>{
             {-1, "VIP_OFFER_INFO_0"}, {0, "VIP_OFFER_INFO_1"}, {3, "VIP_OFFER_INFO_4"}, {5, "VIP_OFFER_INFO_6"}}) {
        // The tier is set before the overlay is built, so the text it shows on appearing already
        // follows it.
        session->currentUser()->setMasteryBonusTier(tier);
        auto overlay = show(make<VipOfferOverlay>(), card(R"({"vipMinutes":30})", 27));
        EXPECT_EQ(text(overlay, "infoText.textfield"), key) << "tier " << tier;
        EXPECT_EQ(text(overlay, "acceptButton.textfield"), "VIP_OFFER_VIP_REWARD");
        EXPECT_EQ(text(overlay, "declineButton.textfield"), "VIP_OFFER_NORMAL_REWARD");
    }
    // The mastery offer has one fixed info text, even though the user is still at tier 5 from the
    // loop.
    auto mastery = show(make<MasteryOfferOverlay>(), card(R"({"vipMinutes":30})", 27));
    EXPECT_EQ(text(mastery, "infoText.textfield"), "MASTERY_OFFER_INFO");
}

// Accepting completes the offer's future with success and declining with failure, and whichever
// comes first stands. Tracking is separate from settling: the VIP offer records later taps too.
TEST_F(DailyBonusOverlaysTest, TheFirstTapSettlesAnOfferAndTheVipOfferTracksEveryTap) {
    auto offer = std::dynamic_pointer_cast<VipOfferOverlay>(show(make<VipOfferOverlay>(), card(R"({"vipMinutes":30})", 27)));
    ASSERT_TRUE(offer);
    auto animation = offer->clip()->getDescendantAs<MovieClip>("animation");
    ASSERT_TRUE(animation && animation->totalFrames() >= 146);
    // 200 frames are more than enough to run past 146, so staying there shows a real stop and not
    // a lucky moment.
    runFrames(200);
    EXPECT_EQ(animation->currentFrame(), 146) << "the animation stops on its frame 146";
    auto accept = offer->clip()->getChildByName("acceptButton");
    auto decline = offer->clip()->getChildByName("declineButton");
    accept->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    accept->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    decline->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(offer->doneFuture->isSuccess()) << "settled once, by the first tap";
    EXPECT_EQ(promoActions(), (std::vector<std::string>{"vip offer 28th day overlay/accept", "vip offer 28th day overlay/accept",
                                                        "vip offer 28th day overlay/decline"}));

    auto mastery = std::dynamic_pointer_cast<MasteryOfferOverlay>(
        show(make<MasteryOfferOverlay>(), card(R"({"vipMinutes":30})", 27)));
    // The order is reversed here, decline before accept, so the future must stay a failure.
    mastery->clip()->getChildByName("declineButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    mastery->clip()->getChildByName("acceptButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(mastery->doneFuture->isFailure());
    // The list still holds the three VIP entries from before, so an unchanged count means that
    // neither mastery tap added one.
    EXPECT_EQ(promoActions().size(), 3u) << "the mastery offer tracks nothing";
}

// --- The decline popup

class DeclineMasteryOfferPopUpTest : public DailyBonusOverlaysTest {
protected:
    // The popup opens over a current screen that has had 30 frames to arrive. Back-button handling
    // is switched on afterwards for the test that sends the key.
    DeclineMasteryOfferPopUpTest() {
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>());
        runFrames(30);
        NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    }
    // The returned future completes when the popup is removed. The frames let it open before it is
    // looked up; if the current popup is of another class, popup is null, so callers assert it
    // before going on.
    FuturePtr open() {
        FuturePtr removed = manager->showDeclineMasteryOfferPopUp();
        runFrames(60);
        popup = std::dynamic_pointer_cast<DeclineMasteryOfferPopUp>(manager->getCurrentPopUp());
        return removed;
    }
    // Sends a click straight to a named child of the open popup and gives it a few frames to act.
    // It needs an earlier successful open().
    void tap(const char* name) {
        popup->clip()->getChildByName(name)->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        runFrames(5);
    }

    // Records shop calls as text, so a test can check which shop was opened and with which
    // arguments.
    FakeShopController shop{nullptr};
    std::shared_ptr<DeclineMasteryOfferPopUp> popup;
};

// A tap on the dimmed area behind it must not dismiss this popup, as the player has to choose. The
// manager reuses that overlay, so the error popup opened afterwards checks that the ban ended with
// this popup.
TEST_F(DeclineMasteryOfferPopUpTest, ATapOutsideKeepsItAndLaterPopupsStillCloseOnTheirOverlay) {
    FuturePtr removed = open();
    ASSERT_TRUE(popup);
    auto field = [&](const char* path) { return popup->clip()->getDescendantAs<TextField>(path)->text(); };
    EXPECT_EQ(field("title"), "REALLY_DELETE_CONFIRM_TITLE");
    EXPECT_EQ(field("text"), "MASTERY_OFFER_VIP_ONLY");
    EXPECT_EQ(field("warningText"), "LOSE_STREAK_BOOSTS");
    EXPECT_EQ(field("yesButton.text"), "BECOME_VIP");
    EXPECT_EQ(field("noButton.text"), "GET_NORMAL_REWARD");
    manager->getOverlay()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // Enough frames for a closing popup to vanish, so that finding it still current means the tap
    // was ignored.
    runFrames(30);
    EXPECT_FALSE(removed->isComplete());
    EXPECT_EQ(manager->getCurrentPopUp(), popup);
    tap("noButton");
    EXPECT_TRUE(removed->isSuccess());
    EXPECT_FALSE(manager->getCurrentPopUp());
    manager->showErrorPopup("OOOPS", "SOMETHING_WENT_WRONG");
    runFrames(60);
    ASSERT_TRUE(manager->getCurrentPopUp());
    manager->getOverlay()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    runFrames(30);
    EXPECT_FALSE(manager->getCurrentPopUp()) << "the shared overlay closes other popups again";
}

TEST_F(DeclineMasteryOfferPopUpTest, BecomeVipOpensTheVipShopAndCloses) {
    FuturePtr removed = open();
    ASSERT_TRUE(popup);
    tap("yesButton");
    EXPECT_TRUE(removed->isSuccess());
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"ShopController.openVipShop:decline mastery offer popup,keepPrevious,disableTabs"}));
}

// The back key closes the popup as the "no" button does. Since becoming a VIP also completes the
// future with success, the empty shop list is what tells the two apart.
TEST_F(DeclineMasteryOfferPopUpTest, TheBackKeyTakesTheNormalReward) {
    FuturePtr removed = open();
    ASSERT_TRUE(popup);
    NativeApplicationBackButtonUtil::onKeyDown(
        std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    runFrames(5);
    EXPECT_TRUE(removed->isSuccess());
    EXPECT_TRUE(shop.calls.empty());
}

}  // namespace
}  // namespace qx::test
