/*
 * Exercises the party screens, cards, overlay and tip that a player meets outside the party list,
 * with text rendered as translation keys so that wording never decides a result. The fixture swaps
 * the translation managers held by UIUtils and FontManager for its own and puts the base fixture's
 * back at the end. Tests store parties or set ticket time first, since the views are expected to
 * show that data as soon as they are built or added to the stage. Time then moves by hand through
 * loop().advance in milliseconds, while results are read back from text fields, recorded tracking,
 * sounds and host calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dailyBonus/DailyBonusItem.h"
#include "home/carousel/CarouselController.h"
#include "party/hub/CarouselGrandWinnerPartyView.h"
#include "party/hub/CarouselPartyTime.h"
#include "party/hub/CarouselSpecialPartyView.h"
#include "party/hub/PartyFTUEScreen.h"
#include "party/hub/PartyTimeOverlay.h"
#include "party/hub/PartyTipFirstTime.h"
#include "party/hub/SpecialPartyInterstitial.h"
#include "party/hub/VipVsLimitedPartiesInterstitial.h"
#include "party/logic/PartyManagerFixture.h"
#include "platform/Random.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "support/FakeTrackerGameAccess.h"
#include "tracking/TrackerController.h"
#include "ui/ITranslationManager.h"

namespace qx {
namespace {

// Texts as "KEY" or "KEY{name=value,...}".
class PartyEntryViewsKeyTranslations : public ITranslationManager {
public:
    std::string getText(const std::string& key, const Value& values) override { return keys.getText(key, values); }
    void setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values, bool, bool, bool,
                 bool) override {
        // A null field is passed over, and the four flags have no effect here, so a field's text
        // depends on the key and its values alone.
        if (field) field->setText(getText(key, values));
    }
    std::string getCurrentLocale() override { return "en"; }
    std::string getCurrentHalvexLocale() override { return "en-US"; }
    test::KeyTextProvider keys;
};

// The party's entry points outside the party list, in the party world with texts shown as keys
// and their values.
class PartyEntryViewsTest : public test::PartyManagerFixture {
protected:
    // The managers are handed over as raw addresses of a member, which is fully built by the time
    // this body runs.
    PartyEntryViewsTest() {
        UIUtils::setTranslationManager(&keyed);
        FontManager::setTranslationManager(&keyed);
    }
    // The body of a destructor runs before the members are destroyed, so both statics are pointed
    // back at the base fixture's manager while keyed still exists. Without this they would keep
    // the address of a dead object into the next test.
    ~PartyEntryViewsTest() override {
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
    }
    // Puts the party in the shared store, where the views find it for themselves, and returns the
    // same object so that a test can compare pointers with what a view picked. Entries in extra go
    // through party(), so a test names just the fields it cares about.
    PartyPtr storeParty(const std::string& id, std::initializer_list<ValueObject::Entry> extra = {}) {
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(party(id, extra));
        Vono::store().updateModel(p, true);
        return p;
    }
    static std::string text(const DisplayObjectPtr& root, const std::string& path) {
        auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root);
        auto field = container ? container->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    // The ASSERT returns from this helper alone: on a null target the failure is recorded, no
    // event is sent, and the calling test carries on.
    static void click(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // "name:interaction" of each promotion action so far.
    std::vector<std::string> promoActions() {
        // The loop is flushed first so that tracking still queued is delivered before it is read.
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : tracked("promoAction"))
            out.push_back(r["promoName"].text() + ":" + r["promoInteraction"].text());
        return out;
    }
    // Has a side effect besides its result: the current user is moved to the returned country.
    // grandPrize() relies on this, so the prize's country list and the player's country agree and
    // the party counts as eligible.
    std::string grandCountry() {
        proxy().currentUser()->updateWithObject(Value::object({{"country", "FR"}}));
        return "FR";
    }
    Value grandPrize() {
        return Value::object({{"externalTermsUrl", "https://terms"}, {"detailsButtonLabel", "d"},
                              {"popupTitleText", "t"}, {"popupBodyText", "b"}, {"popupLinkText", "l"},
                              {"popupYesText", "y"}, {"popupNoText", "n"},
                              {"countryCode", Value::list({Value(grandCountry())})}});
    }

    PartyEntryViewsKeyTranslations keyed;
    std::unique_ptr<TrackerController> tracker =
        std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
};

// --- First-visit introduction

TEST_F(PartyEntryViewsTest, TheIntroductionShowsItsBannerOnlyOnScreensAtLeastAsTallAsTheDesignCanvas) {
    struct Case {
        int width, height;
        bool banner;
    };
    // What counts is the height after scaling to a width of 640. 750x1334 has a ratio of about
    // 1.17 and comes to about 1138, just over the 1136 of the canvas. 1536x2048 has a ratio of 2.4
    // and comes to about 853, so the screen with the most pixels still gets no banner.
    for (const Case& c : {Case{640, 1136, true}, Case{750, 1334, true}, Case{640, 960, false}, Case{1536, 2048, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UIUtils::setStageWidth(c.width);
        UIUtils::setStageHeight(c.height);
        UIUtils::widthScaleRatio = c.width / 640.0;
        auto screen = std::make_shared<PartyFTUEScreen>();
        stage->addChild(screen);
        EXPECT_EQ(screen->hasBanner(), c.banner);
        ASSERT_TRUE(screen->art());
        auto button = screen->getChildByName("startTheParty");
        EXPECT_NEAR(button->width(), 640 - 20, 0.5) << "the start button fills the page less 20";
        EXPECT_EQ(text(screen, "welcome.partyText"), "PARTY_THE_PARTY");
        EXPECT_EQ(text(screen, "startTheParty.text"), "PARTY_START_THE_PARTY");
        stage->removeChild(screen);
        screen->destroy();
    }
}

TEST_F(PartyEntryViewsTest, StartFoldsThePageUpAndOnlyThenSucceeds) {
    auto screen = std::make_shared<PartyFTUEScreen>();
    stage->addChild(screen);
    // The future is taken before the tap, so the test can watch it stay open through the
    // animation.
    const FuturePtr clicked = screen->onButtonClicked();
    auto button = screen->getChildByName("startTheParty");
    click(button);
    EXPECT_FALSE(button->visible());
    loop().advance(700);
    EXPECT_FALSE(clicked->isComplete()) << "the fold-up takes 0.8 s";
    // Brings the total to 900 ms, past the 800 ms of the fold-up. The checks on either side
    // bracket the moment of success between 700 and 900 ms.
    loop().advance(200);
    EXPECT_TRUE(clicked->isSuccess());
    EXPECT_NEAR(screen->getChildByName("background")->height(), 100, 0.01);
    EXPECT_EQ(screen->getChildByName("welcome")->alpha(), 0);
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});
    screen->destroy();
}

// --- Carousel cards

TEST_F(PartyEntryViewsTest, ThePartyTimeCardCountsMinutesWithHoursIncludedAndMovesOnAtTheEnd) {
    CarouselController carousel{Value::list()};
    std::vector<std::string> next;
    // A signal that names no class is recorded as "-", which keeps it apart from no signal at all,
    // an empty list.
    carousel.carouselDisplayNext.add([&](const std::optional<std::string>& cls) { next.push_back(cls.value_or("-")); });
    struct Case {
        double left;
        const char* minutes;
        const char* seconds;
    };
    // 3903 s is 65 minutes and 3 seconds. The card has no hours field in play, so the hour stays
    // inside the minutes as "65" and not "05". Below ten, both figures are padded to two digits.
    for (const Case& c : {Case{3903, "65", "03"}, Case{9, "00", "09"}}) {
        proxy().currentUser()->updateTickets(Value::object({{"balance", 0}, {"unlimitedUntil", NOW + c.left}}));
        auto card = std::make_shared<CarouselPartyTime>();
        stage->addChild(card);
        EXPECT_EQ(text(card->art(), "minutes"), c.minutes);
        EXPECT_EQ(text(card->art(), "seconds"), c.seconds);
        EXPECT_EQ(text(card->art(), "minutesTextfield"), "MINUTES_LABEL");
        stage->removeChild(card);
    }
    EXPECT_TRUE(next.empty());
    // The user still has the 9 s set by the last round of the loop, so this card starts from there
    // and is run down to its end.
    auto card = std::make_shared<CarouselPartyTime>();
    stage->addChild(card);
    loop().advance(9000);
    // Puts the server clock half a second past the end of the party time. The following tick then
    // has less than nothing left, and the card must show "00", not a negative figure, and must not
    // ask again to move on.
    TimeUtil::setServerTime(NOW + 9.5);
    loop().advance(1000);
    EXPECT_EQ(text(card->art(), "seconds"), "00");
    EXPECT_EQ(next, std::vector<std::string>{"-"}) << "asked once to move on";
    EXPECT_FALSE(card->isCountingDown());
}

TEST_F(PartyEntryViewsTest, APartyCardShowsItsPartyCountsDownAndOpensItsDetails) {
    // 3725 s is 3600 + 2 * 60 + 5, shown as 1:02:05.
    PartyPtr special = storeParty("special", {{"badgeId", "secret"}, {"endTime", NOW + 3725}, {"name", "Secret Party"}});
    auto card = std::make_shared<CarouselSpecialPartyView>();
    EXPECT_EQ(card->party(), special);
    stage->addChild(card);
    EXPECT_EQ(text(card->art(), "time"), "1:02:05");
    EXPECT_EQ(text(card->art(), "title"), "SPECIAL_PARTY_TITLE{partyName=Secret Party}");
    EXPECT_EQ(text(card->art(), "partyEnds"), "PARTY_ENDS");
    // Leaves 60 s on the server clock, and the second that follows makes it 59. With no full hour
    // left the hour part goes and the minutes lose their padding: "0:59".
    TimeUtil::setServerTime(NOW + 3725 - 60);
    loop().advance(1000);
    EXPECT_EQ(text(card->art(), "time"), "0:59");
    card->handleClick(MouseEvent(MouseEvent::CLICK));
    // Gives the details screen time to open, since the tap only starts the change of screen.
    loop().advance(1000);
    ASSERT_TRUE(currentScreen());
    EXPECT_EQ(currentScreen()->className, "PartyDetailsScreen");
    card->destroy();
    EXPECT_FALSE(card->isCountingDown());
}

TEST_F(PartyEntryViewsTest, ACardWithoutAPartyIsTransparentLogsAndIgnoresTaps) {
    // The grand-winner card derives from the special one and shares this behaviour, so one body
    // checks both kinds.
    for (bool grand : {false, true}) {
        // Cleared in each round, so the log line found below comes from this card and not from the
        // one before.
        clientLogs.entries.clear();
        std::shared_ptr<CarouselSpecialPartyView> card = grand ? std::make_shared<CarouselGrandWinnerPartyView>()
                                                               : std::make_shared<CarouselSpecialPartyView>();
        stage->addChild(card);
        EXPECT_EQ(card->alpha(), 0);
        EXPECT_TRUE(clientLogHas("No special parties to show in carousel"));
        EXPECT_FALSE(card->isCountingDown());
        card->handleClick(MouseEvent(MouseEvent::CLICK));
        loop().advance(1000);
        EXPECT_FALSE(currentScreen()) << grand;
    }
}

TEST_F(PartyEntryViewsTest, EachCardPicksOnePartyFromTheRandomSourceAndTheGrandCardItsOwn) {
    storeParty("s1", {{"badgeId", "secret"}});
    storeParty("s2", {{"badgeId", "secret"}});
    // Building the prize also moves the user to its country, which is what puts this party within
    // reach of both kinds of card.
    storeParty("grand", {{"grandWinnerData", grandPrize()}});
    std::set<std::string> picked;
    RandomScope random(7);
    // Each new card draws once. With three parties and even draws, the chance that a given one
    // stays unseen through twenty cards is about (2/3)^20, or 0.0003. The parties must be stored
    // beforehand, because party() is used here without a null check.
    for (int i = 0; i < 20; ++i) picked.insert(std::make_shared<CarouselSpecialPartyView>()->party()->id());
    EXPECT_EQ(picked, (std::set<std::string>{"grand", "s1", "s2"})) << "an eligible grand-winner party is special too";
    // With one grand-winner party in the store this pick has a single possible result, whatever
    // the random source gives.
    auto grand = std::make_shared<CarouselGrandWinnerPartyView>();
    ASSERT_TRUE(grand->party());
    EXPECT_EQ(grand->party()->id(), "grand");
    stage->addChild(grand);
    EXPECT_EQ(text(grand->art(), "grandWinnerLabel"), "GRAND_WINNER_PARTY");
}

// --- Interstitials

TEST_F(PartyEntryViewsTest, TheSpecialPartyInterstitialPromotesItsPartyAndClosesHomeWithoutARefresh) {
    // The second spent on opening the screen is already counted off when the time is read: 59
    // becomes "0:58".
    PartyPtr special = storeParty("special", {{"badgeId", "secret"}, {"endTime", NOW + 59}});
    screens->showSpecialPartyInterstitial(Value(special));
    loop().advance(1000);
    auto screen = std::dynamic_pointer_cast<SpecialPartyInterstitial>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen->content(), "time"), "0:58");
    EXPECT_EQ(text(screen->content(), "description"), "SPECIAL_PARTY_DESC{badgeName=" + BadgeConfig::getTranslatedName("secret") + "}");
    EXPECT_EQ(text(screen->content(), "button.text"), "LETS_PARTY_BTN");
    click(screen->getChildByName("closeButton"));
    EXPECT_EQ(promoActions(), std::vector<std::string>{"special_party:close"});
    // Closing calls the host's variant that goes home without an update, and it calls nothing
    // else.
    EXPECT_EQ(host.calls, std::vector<std::string>{"mainScreenNoUpdate"});
    EXPECT_FALSE(currentScreen()) << "nothing but the home screen follows";
}

TEST_F(PartyEntryViewsTest, TheSpecialInterstitialsContentFollowsThePartysKindAndItsButtonOpensTheDetails) {
    // One second more than the 3725 of 1:02:05, to make up for the second that the opening takes.
    PartyPtr grand = storeParty("grand", {{"grandWinnerData", grandPrize()}, {"endTime", NOW + 3726}});
    screens->showSpecialPartyInterstitial(Value(grand));
    loop().advance(1000);
    auto screen = std::dynamic_pointer_cast<SpecialPartyInterstitial>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen->content(), "description"), "GRAND_WINNER_PARTY_DESC");
    EXPECT_EQ(text(screen->content(), "time"), "1:02:05");
    click(screen->content()->getChildByName("button"));
    loop().advance(1000);
    // The promotion keeps the name special_party for a grand-winner party too; the kind of party
    // changes the content, not the tracking name.
    EXPECT_EQ(promoActions(), std::vector<std::string>{"special_party:click"});
    ASSERT_TRUE(currentScreen());
    EXPECT_EQ(currentScreen()->className, "PartyDetailsScreen");
    EXPECT_FALSE(screen->isCountingDown()) << "its clock stops as it leaves";
}

TEST_F(PartyEntryViewsTest, TheVipOfferSettlesFinishByItsTwoButtonsOnly) {
    struct Case {
        const char* button;
        const char* action;
        bool taken;
    };
    for (const Case& c : {Case{"noThanks", "decline", false}, Case{"tryVIP", "VIP", true}}) {
        SCOPED_TRACE(c.button);
        tracked("promoAction");
        // Tracked actions pile up over both rounds of the loop, so each round compares with the
        // count it started from and expects exactly one more.
        const std::size_t before = promoActions().size();
        screens->showPartyListScreen();
        loop().advance(1000);
        // The future stands for the player's choice: tryVIP makes it succeed and noThanks makes it
        // fail. There is no close button, so the content offers no third way out that would leave
        // it open.
        const FuturePtr finish =
            screens->showVipVsLimitedPartiesInterstitial(Value::object({{"id", "vipVsLimitedParties"}}));
        loop().advance(1000);
        auto screen = std::dynamic_pointer_cast<VipVsLimitedPartiesInterstitial>(screens->getCurrentScreen());
        ASSERT_TRUE(screen);
        EXPECT_FALSE(screen->getChildByName("closeButton"));
        EXPECT_EQ(text(screen->content(), "tryVIP.textfield"), "TRY_ONE_MONTH_FREE_VIP");
        click(screen->content()->getChildByName(c.button));
        EXPECT_EQ(finish->isSuccess(), c.taken);
        EXPECT_EQ(finish->isFailure(), !c.taken);
        EXPECT_FALSE(screen->content()) << "the content goes at the close";
        const auto actions = promoActions();
        ASSERT_EQ(actions.size(), before + 1);
        EXPECT_EQ(actions.back(), std::string("vipVsLimitedParties:") + c.action);
    }
    // Checked after both rounds: one entry in the whole log shows that accepting opened the shop
    // and declining did not.
    EXPECT_EQ(logged("ShopController.openVipShop"), std::vector<std::string>{"ShopController.openVipShop:vipVsLimitedParties"});
}

// --- Party-time overlay

TEST_F(PartyEntryViewsTest, TheOverlayReadsItsDayAndItsAmountAgainAfterDoubling) {
    auto card = DailyBonusItem::getFromObject(Value::object({{"baseReward", Value::object({{"partyTime", 30}})}}));
    // The index counts from zero and the text from one, so 13 is shown as day 14.
    card->setDayIndex(13);
    auto overlay = std::make_shared<PartyTimeOverlay>(card);
    stage->addChild(overlay);
    EXPECT_EQ(text(overlay->clip(), "dayRewardText"), "DAILYBONUS_DAY_X_REWARD{dayNum=14}");
    EXPECT_EQ(text(overlay->clip(), "rewardAmountText"), "30");
    EXPECT_EQ(overlay->clip()->getChildByName("rewardAmountText")->alpha(), 1) << "shown at once";
    // The overlay and the test share the card, so a new amount on its reward is there to be read,
    // and updateAmount() brings it to the screen.
    card->reward()->setAmount(60);
    overlay->updateAmount();
    EXPECT_EQ(text(overlay->clip(), "rewardAmountText"), "60");
}

TEST_F(PartyEntryViewsTest, TheOverlayCollapsesOntoItsCardThenRunsDoneOnce) {
    auto card = DailyBonusItem::getFromObject(Value::object({{"baseReward", Value::object({{"partyTime", 30}})}}));
    auto overlay = std::make_shared<PartyTimeOverlay>(card);
    stage->addChild(overlay);
    auto target = std::make_shared<Sprite>();
    target->setX(100);
    target->setY(200);
    target->setScaleX(0.5);
    target->setScaleY(0.5);
    int done = 0;
    // The clip's goal is offset from the target's position and takes its scale. Here x ends at 100
    // + 320 = 420, y at 200 + 560 = 760, and both scales at 0.5.
    overlay->collapse([&] { ++done; }, target);
    const auto title = overlay->clip()->getChildByName("title");
    // The title may be absent from the collapse frame or merely hidden; both are accepted.
    EXPECT_TRUE(!title || !title->visible());
    EXPECT_EQ(overlay->clip()->currentFrameLabel(), "collapse");
    loop().advance(1100);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(overlay->clip()->x(), 420, 1e-6);
    EXPECT_NEAR(overlay->clip()->y(), 760, 1e-6) << "560 down, not the base's 570";
    EXPECT_NEAR(overlay->clip()->scaleX(), 0.5, 1e-6);
    // At the end the clip has left the display list, though the overlay still holds it.
    EXPECT_FALSE(overlay->clip()->parent());
}

// --- Home tip

TEST_F(PartyEntryViewsTest, TheTipNamesThePartyAndFillsWhatItLeavesInBlue) {
    // The markup in the name must reach the translation unchanged, neither stripped nor escaped.
    auto tip = std::make_shared<PartyTipFirstTime>("Disco <b>night</b>");
    EXPECT_EQ(text(tip->art(), "textAnimation.textfield"), "TIP_LETS_PARTY{partyName=Disco <b>night</b>}");
    EXPECT_FALSE(tip->mouseEnabled());
    EXPECT_FALSE(tip->mouseChildren());
    // Set before the next tip is built, because the tip compares its height with the stage's on
    // construction. At 1400, a tip 1136 high leaves 264 to fill.
    UIUtils::setStageHeight(1400);
    auto taller = std::make_shared<PartyTipFirstTime>("Disco");
    ASSERT_EQ(taller->numChildren(), 2) << "a fill below a tip less high than the screen";
    // The fill is the lowest child, behind the art. It starts transparent and fades in, which is
    // why its alpha is read twice.
    const DisplayObjectPtr fill = taller->getChildAt(0);
    EXPECT_EQ(fill->alpha(), 0);
    loop().advance(1000);
    EXPECT_NEAR(fill->alpha(), PartyTipFirstTime::FILL_ALPHA, 1e-6);
    EXPECT_NEAR(fill->getBounds(taller.get()).y, 1136, 1);
}

TEST_F(PartyEntryViewsTest, TheInvitationsGroundIsAsHighAsItsLinesAndItsMargin) {
    // The art's ground stands 22 above and below a field of room for four lines (more than half
    // a line's size: the lines keep room from its edges).
    constexpr double MARGIN = 22;
    struct Case {
        const char* party;
        bool shorter;
    };
    const Case cases[] = {{"Disco", true}, {"Disco night with the longest name that a party could ever carry along", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.party);
        auto tip = std::make_shared<PartyTipFirstTime>(c.party);
        auto field = std::dynamic_pointer_cast<TextField>(tip->art()->getDescendant("textAnimation.textfield"));
        auto ground = tip->art()->getDescendant("textAnimation.textGround");
        ASSERT_TRUE(field && ground);
        const Rectangle bounds = ground->getBounds(ground->parent());
        EXPECT_NEAR(bounds.y, field->y() - MARGIN, 0.5);
        // The bottom of the text as laid out: the measured height of the lines plus the gutter the
        // text engine keeps above and below them.
        const double linesBottom = field->y() + 2 * TextEngine::GUTTER + field->textHeight();
        const double drawnBottom = field->y() + field->height() + MARGIN;
        // The ground shrinks to its lines but never grows past the art. Say the field is 100 high
        // and its lines with gutters take 40: the ground ends 62 below the field's top instead of
        // 122, so it counts as shorter.
        EXPECT_NEAR(bounds.bottom(), std::min(drawnBottom, linesBottom + MARGIN), 0.5) << "the margin under the last line";
        EXPECT_EQ(bounds.bottom() < drawnBottom - 20, c.shorter);
    }
}

TEST_F(PartyEntryViewsTest, TheTipsFillFollowsHomeToWhereItComesToRest) {
    UIUtils::setStageHeight(1400);
    auto home = std::make_shared<Sprite>();
    home->setX(-100);  // still sliding in
    stage->addChild(home);
    auto tip = std::make_shared<PartyTipFirstTime>("Disco");
    home->addChild(tip);
    const DisplayObjectPtr fill = tip->getChildAt(0);
    // Measured in the stage's coordinates, since the tip's own would hide the offset. With home at
    // -100, the fill has to reach 100 further right in its own space to meet the stage's edge.
    EXPECT_NEAR(fill->getBounds(stage.get()).right(), UIUtils::stageWidth(), 1);
    // Home comes to rest after the fill was drawn. A fill that kept its first shape would now
    // overshoot the right edge by 100.
    home->setX(0);
    loop().advance(100);
    const Rectangle filled = fill->getBounds(stage.get());
    EXPECT_NEAR(filled.right(), UIUtils::stageWidth(), 1) << "the fill drawn where home stood came along with it";
    EXPECT_NEAR(filled.bottom(), 1400, 1);
    stage->removeChild(home);
}

}  // namespace
}  // namespace qx
