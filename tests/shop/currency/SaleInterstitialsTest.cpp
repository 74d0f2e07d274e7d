/*
 * Checks how the sale announcements behave over time: the delayed close button, the countdown, the
 * badge and the way into the shop. All four kinds share one base screen, so most tests use the
 * coin sale and only the table tests go through the others or the power-up badge. Results are read
 * from the screen itself and from recorders shared within a test, namely the host calls, the
 * interstitial calls and the client log. Since these add up, loops compare against an earlier
 * count or clear them first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "shop/currency/PackSaleInterstitial.h"
#include "shop/currency/PlaylistPackSaleInterstitial.h"
#include "shop/currency/PowerupPackSaleInterstitial.h"
#include "shop/currency/ShopTabsFixture.h"
#include "shop/currency/TicketPackSaleInterstitial.h"
#include "support/FakeInterstitialManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

constexpr double SALE_INTERSTITIALS_NOW = 1'800'000'000;

// The four sale announcements over the real screen manager and shop tabs, with a coin,
// ticket, power-up and playlist sale that ends 59 s from now.
class SaleInterstitialsTest : public ShopTabsFixture {
protected:
    using Show = ScreenManager::ScreenPtr (ScreenManager::*)(const Value&);

    // The clock has to stand at its fixed time before the sale starts, as the sale's end is
    // counted from it. A sale with 59 seconds left makes the countdown start at 00:00:59 and lets
    // it run out within a test.
    SaleInterstitialsTest() {
        loop().setEpochMs(SALE_INTERSTITIALS_NOW * 1000);
        startSession();
        startSale({"co", "tkt", "pu", "pl"}, 0, SALE_INTERSTITIALS_NOW + 59);
    }
    // Gives null if the manager ended up on a screen of another type, so callers assert the
    // result.
    std::shared_ptr<PackSaleInterstitial> show(Show method, const std::string& id) {
        (manager.get()->*method)(Value::object({{"id", id}}));
        return std::dynamic_pointer_cast<PackSaleInterstitial>(manager->getCurrentScreen());
    }
    std::shared_ptr<PackSaleInterstitial> showCoins() {
        return show(&ScreenManager::showStandalonePackSaleInterstitial, "packSale");
    }
    // Steps of 10 ms give timers and frames their turn in between, which the tests around the 1.5
    // second delay depend on.
    void run(TimeMs ms) {
        for (TimeMs t = 0; t < ms; t += 10) loop().advance(10);
    }
    // Counts how often the host was asked for the main screen, which is how leaving an
    // announcement shows here. The count runs over the whole test.
    int homes() const { return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "mainScreenNoUpdate")); }
    // The button must hang directly on the screen. One found under another parent does not count
    // as the close button.
    static bool hasCloseButton(const std::shared_ptr<PackSaleInterstitial>& screen) {
        auto button = screen->getChildByName("closeButton");
        return button && button->parent() == screen.get();
    }
    int displays(const std::string& id) const {
        return static_cast<int>(std::count(interstitials.calls.begin(), interstitials.calls.end(),
                                           "InterstitialManager.onDisplayed:" + id));
    }
    // Collects the messages logged under id 40100 in the order they came and leaves other log
    // entries out, so the result can be compared as a whole list.
    std::vector<std::string> assetErrors() const {
        std::vector<std::string> out;
        for (const auto& entry : clientLogs.entries)
            if (entry.errorId == 40100) out.push_back(entry.message);
        return out;
    }

    FakeInterstitialManager interstitials;
};

TEST_F(SaleInterstitialsTest, EachKindOpensItsArtAndItsShopTabWithItsIdAsSource) {
    struct Case {
        Show show;
        const PackSaleInterstitial::Kind* kind;
        const char* id;
        const char* content;
        const char* tab;
    };
    for (const Case& c : {Case{&ScreenManager::showStandalonePackSaleInterstitial, &PackSaleInterstitial::COINS, "packSale", "InterstitialCoinSale", "ShopCoinsScreen"},
                          Case{&ScreenManager::showStandaloneTicketPackSaleInterstitial, &TicketPackSaleInterstitial::TICKETS, "ticketPackSale", "InterstitialTicketSale", "ShopTicketsScreen"},
                          Case{&ScreenManager::showStandalonePowerupPackSaleInterstitial, &PowerupPackSaleInterstitial::POWERUPS, "powerupPackSale", "InterstitialPowerUpSale", "ShopPowerupsScreen"},
                          Case{&ScreenManager::showStandalonePlaylistPackSaleInterstitial, &PlaylistPackSaleInterstitial::PLAYLISTS, "playlistPackSale", "InterstitialPlaylistSale", "ShopPlaylistScreen"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(c.kind->id, c.id);
        EXPECT_STREQ(c.kind->contentLinkage, c.content);
        // Earlier cases have already added to the count, so each tap is measured as one more than
        // before.
        const int homesBefore = homes();
        auto screen = show(c.show, c.id);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->content());
        EXPECT_TRUE(screen->content()->getChildByName("savingAnimation"));
        // Each case has its own id, so the count for it starts at zero and the 2 comes from this
        // one showing.
        EXPECT_EQ(displays(c.id), 2) << "each showing counts twice";
        tap(screen->content()->getChildByName("button"));
        EXPECT_EQ(homes(), homesBefore + 1);
        auto tab = manager->getCurrentScreen();
        ASSERT_TRUE(tab);
        if (auto recorded = std::dynamic_pointer_cast<RecordingScreen>(tab)) {
            EXPECT_EQ(recorded->className, c.tab);
            ASSERT_FALSE(recorded->arguments.empty());
            EXPECT_EQ(recorded->arguments[0].toText(), c.id);
        } else {
            EXPECT_EQ(ClassName::shortName(*tab), c.tab);
        }
    }
}

// Brackets the delay: at 1490 ms there is no button and the back key does nothing, at 1510 ms both
// work. The two early presses are dropped and not saved up, as the count is still 0 before the
// last press and 1 after it.
TEST_F(SaleInterstitialsTest, NoCloseButtonAndAnInertBackKeyForTheFirstSecondAndAHalf) {
    auto screen = showCoins();
    ASSERT_TRUE(screen);
    backKey();
    run(1490);
    backKey();
    EXPECT_FALSE(hasCloseButton(screen));
    EXPECT_EQ(homes(), 0);
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    run(20);
    EXPECT_TRUE(hasCloseButton(screen));
    backKey();
    EXPECT_EQ(homes(), 1);
}

// The tap at 500 ms leaves the announcement while its delay is still running. By 3500 ms the delay
// has long passed, and it must neither add a button to the old screen nor let the back key go home
// a second time.
TEST_F(SaleInterstitialsTest, AShopTapWithinTheDelayAddsNoCloseButtonOrBackKeyLater) {
    auto screen = showCoins();
    run(500);
    tap(screen->content()->getChildByName("button"));
    EXPECT_EQ(homes(), 1);
    run(3000);
    EXPECT_FALSE(hasCloseButton(screen));
    backKey();
    EXPECT_EQ(homes(), 1);
}

TEST_F(SaleInterstitialsTest, CountdownReadsTheTimeLeftAndStaysAtZeroWithoutClosing) {
    auto screen = showCoins();
    EXPECT_EQ(textAt(screen->content(), "timer"), "00:00:59");
    // Runs 2 seconds past the sale's end, where a countdown without a lower limit would turn
    // negative. The end of the sale must not close the screen either.
    run(61'000);
    EXPECT_EQ(textAt(screen->content(), "timer"), "00:00:00");
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    EXPECT_EQ(homes(), 0);
}

TEST_F(SaleInterstitialsTest, DefaultTitleIsUpperCasedAndTheBadgeWaitsForItsFrame) {
    auto screen = showCoins();
    EXPECT_EQ(textAt(screen->content(), "title"), "SPECIAL SALE");
    auto saving = screen->content()->getDescendantAs<MovieClip>("savingAnimation");
    ASSERT_TRUE(saving);
    // The text the art was drawn with, kept as the reference for the frames before the badge is
    // filled in.
    const std::string drawn = textAt(saving, "savings.percentage");
    auto background = saving->getDescendant("savings.background");
    ASSERT_TRUE(background);
    // Checks the text before each step, and the steps are 5 ms where run takes 10, so the frames
    // leading up to 71 are followed closely. The percentage and the sale colour may appear only
    // from there on.
    while (saving->currentFrame() < 71) {
        EXPECT_EQ(textAt(saving, "savings.percentage"), drawn) << "frame " << saving->currentFrame();
        loop().advance(5);
    }
    run(200);
    EXPECT_EQ(textAt(saving, "savings.percentage"), std::to_string(sales.getPercentageOffForCoins()) + "%");
    EXPECT_TRUE(background->colorTransform() == sales.getSaleColor());
}

// A badge grown for a longer word ("de descuento") keeps the picture as far left of its own
// left edge as the drawn badge does: it grows over the card, not over the coins.
TEST_F(SaleInterstitialsTest, AGrownBadgeKeepsItsDrawnPlaceBesideThePicture) {
    // The first language, English, sets the reference gap; Spanish and Portuguese are held against
    // it.
    std::optional<double> drawnGap;
    for (const char* language : {"en", "es", "pt"}) {
        SCOPED_TRACE(language);
        TranslationManager::instance().importTextForLocale(language);
        // Leaves the previous announcement, so the next one is built with the texts of the
        // language just loaded.
        manager->setCurrentScreen(ScreenStandIns::make("ShopPlaylistScreen"));
        auto screen = showCoins();
        ASSERT_TRUE(screen && screen->content());
        run(3000);
        const DisplayObjectPtr disc = screen->content()->getDescendant("savingAnimation.savings.background");
        const DisplayObjectPtr picture = screen->content()->getChildByName("picture");
        ASSERT_TRUE(disc && picture);
        // The distance from the picture's right edge to the badge's left edge, both in the
        // content's coordinates. It shrinks when the badge grows to the left, and one unit of that
        // is tolerated.
        const double gap = disc->getBounds(screen->content().get()).x - picture->getBounds(screen->content().get()).right();
        if (!drawnGap) drawnGap = gap;
        EXPECT_GE(gap, *drawnGap - 1) << "the badge over the picture";
    }
    // The translation manager is one shared instance, so the language has to be put back for the
    // tests that run after this one.
    TranslationManager::instance().importTextForLocale("en");
}

// The table fixes the order of the checks. Without "savings" nothing else is looked at; a missing
// percentage is logged and ends the work, so the background goes unmentioned when both are gone. A
// missing background alone is logged and the percentage still written.
TEST_F(SaleInterstitialsTest, PowerUpBadgeLogsEachMissingPartAndGoesOn) {
    struct Case {
        std::vector<std::string> removed;
        std::vector<std::string> messages;
        bool percentageWritten;
    };
    // The messages are compared letter by letter. They say "saving" for the two inner parts but
    // "savings" for the parent, although the path in the art is "savings" throughout.
    const std::string bg = "_content.savingAnimation.saving.background is null in PowerupPackSaleInterstitial";
    const std::string pct = "_content.savingAnimation.saving.percentage is null in PowerupPackSaleInterstitial";
    for (const Case& c : {Case{{"savings"}, {"_content.savingAnimation.savings is null in PowerupPackSaleInterstitial"}, false},
                          Case{{"savings.background"}, {bg}, true},
                          Case{{"savings.percentage"}, {pct}, false},
                          Case{{"savings.background", "savings.percentage"}, {pct}, false},
                          Case{{}, {}, true}}) {
        SCOPED_TRACE(c.removed.empty() ? "none" : c.removed.back());
        // Entries from the case before would otherwise be counted in this one.
        clientLogs.entries.clear();
        manager->setCurrentScreen(ScreenStandIns::make("ShopPlaylistScreen"));
        ASSERT_STREQ(PowerupPackSaleInterstitial::POWERUPS.id, "powerupPackSale");
        auto screen = show(&ScreenManager::showStandalonePowerupPackSaleInterstitial, "powerupPackSale");
        ASSERT_TRUE(screen);
        auto saving = screen->content()->getDescendantAs<MovieClip>("savingAnimation");
        // The parts are taken out right after the screen opens, before the animation reaches the
        // frame at which the badge is filled in. Removed later, they would no longer be missed.
        for (const std::string& path : c.removed)
            if (auto part = saving->getDescendant(path)) part->parent()->removeChild(part.get());
        run(2000);
        EXPECT_EQ(assetErrors(), c.messages);
        if (c.percentageWritten) {
            EXPECT_EQ(textAt(saving, "savings.percentage"), std::to_string(sales.getPercentageOffForPowerups()) + "%");
        }
    }
}

}  // namespace
}  // namespace qx::test
