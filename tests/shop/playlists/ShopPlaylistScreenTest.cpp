/*
 * Checks the shop's playlist tab: the order of its rows, which single aid it shows, its search,
 * its overlay and what survives a rebuild. Most tests open the tab, find it waiting, and pass
 * answer() the shop sections that fill it; calling init() afterwards stands for a later build of
 * the same tab. Timers run on the fake loop, so advance() moves time while runFrames() lets queued
 * screen work happen. Sale state, saved flags and screen history have to be set before the tab
 * opens, since its first build depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "server/UserStatusService.h"
#include "shop/playlists/BrowsePlaylistButton.h"
#include "shop/playlists/OwnedPlaylistButton.h"
#include "shop/playlists/PlaylistBrowseScreen.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "shop/playlists/ShopPlaylistScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The playlists tab over the real catalogue, answered through the scripted transport.
class ShopPlaylistScreenTest : public PlaylistShopFixture {
protected:
    ShopPlaylistScreenTest() { MusicShopController::instance(); }
    ~ShopPlaylistScreenTest() override { manager.reset(); }

    static Value record(const std::string& id) {
        return Value::object({{"genreId", id}, {"genreName", "Playlist " + id}, {"basePrice", 400}});
    }
    // The id doubles as the English label, so a row can be recognised by either.
    static Value genres(const std::string& id, Value data) {
        return Value::object({{"type", "genres"}, {"id", id}, {"label", Value::object({{"en", id}})}, {"data", data}});
    }
    static Value ids(std::initializer_list<const char*> list) {
        Value out = Value::list();
        for (const char* id : list) out.push(Value::object({{"genreId", id}}));
        return out;
    }
    // Answers the three catalogue requests: these shop sections and a catalogue of count playlists.
    void answer(const Value& sections, int count = 4) {
        ASSERT_TRUE(respond("api/v3/playlist/shop", sections));
        ASSERT_TRUE(respond("api/v3/playlist/categories",
                            Value::object({{"categories", Value::list({Value::object({{"category", Value::object({{"id", "moods"}})}})})}})));
        Value playlists = Value::list();
        for (int i = 0; i < count; ++i) playlists.push(record("p" + std::to_string(i)));
        ASSERT_TRUE(respond("api/v3/playlist/list",
                            Value::object({{"playlists", playlists}, {"hiddenPlaylists", Value::list()}, {"hash", "h"}})));
        runFrames(2);
    }
    // Returns the tab without answering its requests, so tests can look at the loading state
    // first. The source names the screen the player came from and decides which aid appears.
    std::shared_ptr<ShopPlaylistScreen> open(const std::string& source) {
        manager->showShopScreen(Value(source));
        runFrames(40);
        return std::dynamic_pointer_cast<ShopPlaylistScreen>(manager->getCurrentScreen());
    }
    static std::string rowIds(const ShopPlaylistScreen& tab) {
        std::string out;
        for (const auto& row : tab.rows()) out += row->id() + " ";
        return out;
    }
    // Tooltips live on the manager's notification layer and not in the tab, so they are counted
    // there by linkage name.
    int myPlaylistsTooltips() const {
        int n = 0;
        const auto& layer = *manager->notificationLayer();
        for (int i = 0; i < layer.numChildren(); ++i)
            if (auto clip = std::dynamic_pointer_cast<MovieClip>(layer.getChildAt(i)); clip && clip->linkageName() == "shop_MyPlaylistsTooltip")
                ++n;
        return n;
    }
    // Popular comes before OnSale on purpose of the sale test: the tab has to move OnSale up for
    // it to lead.
    static Value defaultSections() { return Value::list({genres("Popular", ids({"p0", "p1"})), genres("OnSale", ids({"p2"}))}); }
    // Adds to the ids already saved instead of replacing them, and starts a new object when the
    // flag is missing or holds something else.
    void save(const char* id) {
        Value saved = user()->getFlagValue("savedList");
        if (!saved.isObject()) saved = Value::object();
        saved.set(id, NOW - 5);
        user()->setFlag("savedList", saved);
    }
};

TEST_F(ShopPlaylistScreenTest, DuringAPlaylistSaleTheBannerLeadsThenTheSaleRowThenTheSavedRowWithoutAnyAid) {
    packSale.saleStarted = true;
    packSale.playlistSale = true;
    save("p3");
    auto tab = open("pick a playlist");
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->isLoading()) << "the wheel until the data arrives";
    answer(defaultSections());
    ASSERT_FALSE(tab->isLoading());
    ASSERT_TRUE(tab->saleBanner());
    EXPECT_EQ(tab->saleBanner()->parent(), tab->content().get());
    // The server sent Popular, then OnSale. During the sale OnSale moves to the front, the saved
    // row follows, and the rest keep their order.
    EXPECT_EQ(rowIds(*tab), "OnSale saved Popular ");
    EXPECT_GE(tab->rows()[0]->y(), tab->saleBanner()->height());
    EXPECT_FALSE(tab->tip());
    EXPECT_FALSE(tab->trophyNote());
    EXPECT_TRUE(tab->bannerTimerRunning());
    EXPECT_EQ(tab->saleBanner()->getDescendantAs<TextField>("offerExpiring.timer")->text(), "00:10:00");
    packSale.expirationText = "00:09:59";
    // The countdown has to fetch its text again within half a second, with no rebuild.
    loop().advance(500);
    EXPECT_EQ(tab->saleBanner()->getDescendantAs<TextField>("offerExpiring.timer")->text(), "00:09:59");

    // The sale has ended by the next build: no banner, the sale row where the server put it.
    packSale.saleStarted = false;
    // A rebuild must stop the banner's timer along with the banner, and the saved row now leads
    // because nothing is moved ahead of it.
    tab->init();
    EXPECT_FALSE(tab->saleBanner());
    EXPECT_FALSE(tab->bannerTimerRunning());
    EXPECT_EQ(rowIds(*tab), "saved Popular OnSale ");
}

TEST_F(ShopPlaylistScreenTest, TheFirstOpeningFromThePickScreenShowsTheTryTipAndFlagsEveryRowOnlyOnce) {
    auto tab = open("pick a playlist");
    answer(defaultSections());
    ASSERT_TRUE(tab->tip());
    EXPECT_EQ(tab->tip()->getDescendantAs<TextField>("FTUEtext")->text(), "SELECT_PLAYLIST_TO_TRY_FOR_FREE");
    EXPECT_TRUE(tab->rowsTryForFree());
    // A row can hold cells that are not playlist items; the cast passes over those.
    for (const auto& row : tab->rows())
        for (const auto& item : row->cells())
            if (auto cellItem = std::dynamic_pointer_cast<PlaylistListItem>(item)) { EXPECT_EQ(cellItem->look(), "tryFree") << row->id(); }
    // This stored mark is what a later build can go by, which is why the second init() below shows
    // no tip.
    EXPECT_TRUE(UserStatusService::hasTapPlaylistForDetailDisplayed());

    // The tip's run: the content slides down after 2 s, the tip goes after its fades.
    const double top = tab->content()->y();
    // The slide starts at 2000 ms, so 2200 ms catches the content below its resting place. After
    // 8000 ms more it must be back exactly where it began.
    loop().advance(2200);
    runFrames(2);
    EXPECT_GT(tab->content()->y(), top);
    loop().advance(8000);
    runFrames(2);
    EXPECT_DOUBLE_EQ(tab->content()->y(), top);
    // Either outcome is accepted: the tab has dropped the tip, or still holds it but has taken it
    // off the stage.
    EXPECT_FALSE(tab->tip() && tab->tip()->parent());

    tab->init();
    EXPECT_FALSE(tab->rowsTryForFree()) << "a later build shows the normal looks";
    EXPECT_FALSE(tab->tip());
}

TEST_F(ShopPlaylistScreenTest, FromHomeTheDetailsTipThenTheMyPlaylistsTooltipFourSecondsLater) {
    auto tab = open("home");
    answer(defaultSections());
    ASSERT_TRUE(tab->tip());
    EXPECT_EQ(tab->tip()->getDescendantAs<TextField>("FTUEtext")->text(), "CLICK_PLAYLIST_FOR_DETAILS_TIP");
    EXPECT_FALSE(tab->rowsTryForFree());
    EXPECT_FALSE(tab->trophyNote()) << "one aid at a time";
    // The two advances bracket the four seconds: at 3900 ms there is nothing yet, and at 4100 ms
    // there is exactly one tooltip.
    loop().advance(3900);
    EXPECT_EQ(myPlaylistsTooltips(), 0);
    loop().advance(200);
    EXPECT_EQ(myPlaylistsTooltips(), 1);
}

TEST_F(ShopPlaylistScreenTest, TheMyPlaylistsTooltipStaysAwayWhenThePlayerLeftTheTabBeforeIt) {
    auto tab = open("home");
    answer(defaultSections());
    ASSERT_TRUE(tab->tip());
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    // Well past the four seconds, so a tooltip that ignored the change of screen would have
    // appeared by now.
    loop().advance(5000);
    EXPECT_EQ(myPlaylistsTooltips(), 0);
}

TEST_F(ShopPlaylistScreenTest, AnEmptyGenresSectionGivesNoRowAndTheLastShownRowStillGetsItsDivider) {
    auto tab = open("interstitial");
    // Three ways for a row to have nothing to show: "Bought" has an empty list, "NoData" has no
    // data at all, and the player has saved nothing.
    answer(Value::list({genres("Popular", ids({"p0"})), genres("Bought", Value::list()), Value::object({{"type", "genres"}, {"id", "NoData"}})}));
    EXPECT_EQ(rowIds(*tab), "Popular ") << "an empty saved list gives no row either";
    int dividers = 0;
    for (int i = 0; i < tab->content()->numChildren(); ++i)
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(tab->content()->getChildAt(i)); clip && clip->linkageName() == "graphics_DropShadowDivider")
            ++dividers;
    EXPECT_EQ(dividers, 1) << "after Popular, whose followers were skipped";
    ASSERT_TRUE(tab->trophyNote());
    // The first row keeps a gap of at least 20 below the note.
    EXPECT_GE(tab->rows()[0]->y(), tab->trophyNote()->y() + tab->trophyNote()->height() + 20);
}

TEST_F(ShopPlaylistScreenTest, TheTrophyNoteGoesOnlyForATapBeyondItsRightEnd) {
    auto tab = open("interstitial");
    answer(defaultSections());
    ASSERT_TRUE(tab->trophyNote());
    // The boundary belongs to the note: 500 leaves it alone, while 501 dismisses it and sets the
    // flag that keeps it away.
    tab->tapTrophyNote(500);
    EXPECT_TRUE(tab->trophyNote());
    EXPECT_FALSE(user()->hasFlag(ShopPlaylistScreen::TROPHY_FLAG));
    tab->tapTrophyNote(501);
    EXPECT_TRUE(user()->hasFlag(ShopPlaylistScreen::TROPHY_FLAG));
    EXPECT_FALSE(tab->trophyNote()) << "rebuilt without the note";
    // With the note gone, no space is reserved for it and the first row starts at the top.
    EXPECT_EQ(tab->rows()[0]->y(), 0);
}

TEST_F(ShopPlaylistScreenTest, TheButtonsWaitForTheCatalogueAndTheOwnedButtonShowsTheOwnedShare) {
    auto tab = open("interstitial");
    // Two of the three requests are answered and the list stays open. Building the tab by hand
    // then gives buttons that exist but are not yet active.
    ASSERT_TRUE(respond("api/v3/playlist/shop", defaultSections()));
    ASSERT_TRUE(respond("api/v3/playlist/categories",
                        Value::object({{"categories", Value::list({Value::object({{"category", Value::object({{"id", "moods"}})}})})}})));
    tab->init();
    ASSERT_TRUE(tab->browseButton() && tab->ownedButton());
    EXPECT_FALSE(tab->browseButton()->isActive());
    EXPECT_FALSE(tab->ownedButton()->isActive());
    tab->tapOwned();
    tab->tapBrowse();
    runFrames(40);
    EXPECT_TRUE(logged("ShopController.openOwnedPlaylistScreen").empty());
    EXPECT_EQ(manager->getCurrentScreen(), tab) << "taps before the catalogue do nothing";

    // 95 more make 100 shop playlists with the fixture's five; the player owns five of them.
    own({"101", "102", "103", "104", "900"});
    Value playlists = Value::list();
    for (int i = 0; i < 95; ++i) playlists.push(record("p" + std::to_string(i)));
    // This last answer must enable the buttons on its own, without another init().
    ASSERT_TRUE(respond("api/v3/playlist/list", Value::object({{"playlists", playlists}, {"hiddenPlaylists", Value::list()}, {"hash", "h"}})));
    runFrames(2);
    ASSERT_EQ(MusicShopController::instance().getPlaylistsForShop().size(), 100u);
    EXPECT_TRUE(tab->ownedButton()->isActive());
    EXPECT_EQ(tab->ownedButton()->clip()->getDescendantAs<TextField>("text")->text(), "MY_PLAYLIST_BTN (5/100)");
    // Five of 100 gives frame 5, because the share is cut down to a whole frame, as in the cases
    // of the next test.
    EXPECT_EQ(tab->ownedButton()->clip()->currentFrame(), 5);
}

TEST(OwnedPlaylistButtonFrames, AreOnePlusTheOwnedShareHeldWithinTheClip) {
    struct Case {
        int owned, shown, frame;
    };
    // The results fit 1 + 99 × owned / shown with the fraction dropped: 5 of 100 is 5.95, so 5,
    // and 1 of 3 is 34. Nothing shown gives frame 1 instead of a division by zero, 250 of 100
    // stops at 100, and a negative count stays at 1.
    for (const Case& c : {Case{5, 100, 5}, Case{0, 100, 1}, Case{100, 100, 100}, Case{3, 0, 1}, Case{250, 100, 100},
                          Case{1, 3, 34}, Case{-2, 10, 1}})
        EXPECT_EQ(OwnedPlaylistButton::frameFor(c.owned, c.shown), c.frame) << c.owned << "/" << c.shown;
}

TEST_F(ShopPlaylistScreenTest, OnceTheCatalogueIsLoadedTheButtonsOpenTheOwnedListAndTheBrowseScreen) {
    auto tab = open("interstitial");
    ASSERT_TRUE(tab);
    EXPECT_FALSE(tab->browseButton()) << "only the wheel before the data";
    answer(defaultSections());
    // Clears what opening the tab logged, so the count below belongs to this one tap.
    log.clear();
    tab->tapOwned();
    EXPECT_EQ(logged("ShopController.openOwnedPlaylistScreen").size(), 1u);
    tab->tapBrowse();
    runFrames(40);
    EXPECT_TRUE(std::dynamic_pointer_cast<PlaylistBrowseScreen>(manager->getCurrentScreen()));
}

TEST_F(ShopPlaylistScreenTest, SearchReplacesTheContentWithResultsAndTheBackButtonClosesItOnTheWayOut) {
    // Puts a screen in the history, so that the back button at the end has somewhere to return to.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    auto tab = open("interstitial");
    answer(defaultSections());
    auto search = tab->header()->getDescendantAs<MovieClip>("search");
    ASSERT_TRUE(search && search->visible());
    tab->toggleSearch();
    ASSERT_TRUE(tab->searchBar() && tab->results());
    EXPECT_EQ(search->currentLabel(), "clicked");
    EXPECT_FALSE(tab->header()->getChildByName("back")->visible());
    tab->onSearchText("playlist p1");
    EXPECT_FALSE(tab->content()->visible());
    EXPECT_TRUE(tab->results()->visible());
    tab->onSearchText("");
    EXPECT_TRUE(tab->content()->visible());
    EXPECT_FALSE(tab->results()->visible());
    // The search is closed while results for "p2" are showing, which is the case where the content
    // would stay hidden if closing did not reset the text.
    tab->onSearchText("p2");
    tab->toggleSearch();
    EXPECT_FALSE(tab->searchBar());
    EXPECT_TRUE(tab->content()->visible()) << "closing applies the empty text";
    EXPECT_EQ(search->currentLabel(), "normal");
    EXPECT_TRUE(tab->header()->getChildByName("back")->visible());

    // One tap on back has to do both things: close the search and leave the tab.
    tab->toggleSearch();
    tap(tab->header()->getChildByName("back"));
    runFrames(40);
    EXPECT_FALSE(tab->searchBar());
    EXPECT_TRUE(std::dynamic_pointer_cast<PlaylistBrowseScreen>(manager->getCurrentScreen())) << "then the previous screen";
}

TEST_F(ShopPlaylistScreenTest, TheVipOverlayComesAfterTheTransitionAndGoesWithSkip) {
    // Opened through the manager directly because open() has no overlay argument.
    manager->showShopScreen(Value("pick a playlist"), true);
    runFrames(40);
    auto tab = std::dynamic_pointer_cast<ShopPlaylistScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(tab && tab->vipOverlay());
    loop().advance(300);
    runFrames(2);
    auto skip = tab->vipOverlay()->getDescendant("skip");
    ASSERT_TRUE(skip);
    EXPECT_TRUE(skip->visible());
    EXPECT_TRUE(tab->vipOverlay()->getDescendant("arrow")->visible());
    // A higher child index is drawn later, so the overlay covers the header.
    EXPECT_GT(tab->getChildIndex(tab->vipOverlay()), tab->getChildIndex(tab->header())) << "the header under the overlay";
    // The overlay was up before the data came, so the build that answer() triggers must not remove
    // it.
    answer(defaultSections());
    EXPECT_TRUE(tab->vipOverlay()) << "a rebuild keeps it";
    tap(skip);
    EXPECT_FALSE(tab->vipOverlay());
}

TEST_F(ShopPlaylistScreenTest, ATapInARowKeepsEveryRowsPositionForTheNextBuild) {
    // Eight cards per row, meant to be wider than the screen so that the second row can scroll.
    // The count passed to answer() is 8 as well, so all of them have records.
    Value many = Value::list();
    for (int i = 0; i < 8; ++i) many.push(Value::object({{"genreId", "p" + std::to_string(i)}}));
    auto tab = open("interstitial");
    answer(Value::list({genres("Popular", many), genres("More", many)}), 8);
    ASSERT_EQ(tab->rows().size(), 2u);
    ASSERT_TRUE(tab->rows()[1]->scroller());
    tab->rows()[1]->scroller()->scrollToXY(120, 0, false);
    // The position is read back rather than taken as 120, because the test needs only some real
    // offset to compare with.
    const double kept = tab->rows()[1]->hScrollPosition();
    ASSERT_GT(kept, 0);
    // The tap lands in the first row, yet the second row's position has to be stored too.
    tap(tab->rows()[0]->cells()[0]);
    EXPECT_DOUBLE_EQ(tab->rememberedRowPosition("More"), kept);
    EXPECT_DOUBLE_EQ(tab->rememberedRowPosition("Popular"), 0);
    tab->init();
    runFrames(2);
    EXPECT_DOUBLE_EQ(tab->rows()[1]->hScrollPosition(), kept) << "the rebuilt row starts where it was";
}

TEST_F(ShopPlaylistScreenTest, AnOrientationChangeDropsTheTipAndItsSlidesAndRemakesTheOverlayWithoutAnimation) {
    manager->showShopScreen(Value("pick a playlist"), true);
    runFrames(40);
    auto tab = std::dynamic_pointer_cast<ShopPlaylistScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(tab);
    answer(defaultSections());
    ASSERT_TRUE(tab->tip() && tab->vipOverlay());
    // 2100 ms is just past the start of the tip's slide, so the orientation changes with the
    // content already on the move.
    loop().advance(2100);
    runFrames(2);
    const auto before = tab->vipOverlay();
    OrientationChangeListener::orientationChanged().dispatch();
    runFrames(2);
    EXPECT_FALSE(tab->tip());
    const double top = tab->content()->y();
    // Long enough for leftover steps of the tip's run, such as the slide back, to show themselves
    // by moving the content.
    loop().advance(6000);
    runFrames(2);
    EXPECT_DOUBLE_EQ(tab->content()->y(), top) << "no slide is left";
    ASSERT_TRUE(tab->vipOverlay());
    // The overlay has to be a newly made one, not the old one kept across the change.
    EXPECT_NE(tab->vipOverlay(), before);
    EXPECT_DOUBLE_EQ(tab->vipOverlay()->getDescendant("bg")->alpha(), 1);
    EXPECT_TRUE(tab->vipOverlay()->getDescendant("skip")->visible());
}

}  // namespace
}  // namespace qx::test
