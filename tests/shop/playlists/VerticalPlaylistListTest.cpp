/*
 * Exercises the scrolling playlist grid and the list screen built around it. Grid tests create a
 * list with grid(), move it by changing its y and call update(), which gives tiles to the rows now
 * in view; what tiles() returns is therefore only current after an update. Screen tests go through
 * the screen manager, let frames run, and compare playlist order as one string of joined ids. Both
 * kinds depend on the stage and the controllable clock of the base fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "server/ProfileDetails.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/playlists/PlaylistListScreen.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "shop/playlists/VerticalPlaylistList.h"

namespace qx::test {
namespace {

class VerticalPlaylistListTest : public PlaylistShopFixture {
protected:
    std::vector<PlaylistPtr> playlists(int count) {
        std::vector<PlaylistPtr> out;
        for (int i = 0; i < count; ++i) out.push_back(entry("p" + std::to_string(i)));
        return out;
    }
    // The list joins the stage before update(), because the rows that get tiles depend on where
    // they lie on the stage. Ids follow the index, so p7 sits in row 7 / 3 = 2 of a three-column
    // grid.
    VerticalPlaylistListPtr grid(int count) {
        auto list = std::make_shared<VerticalPlaylistList>(playlists(count), "home", Value());
        stage->addChild(list);
        list->update();
        return list;
    }
};

// Content height is a 37 margin plus 298 per row: 7 playlists in three columns make 3 rows and 37
// + 894 = 931, in four columns 2 rows and 633, and an empty list keeps just the 37.
TEST_F(VerticalPlaylistListTest, LaysOutRowsOfThreeOnPhonesAndFourOnTablets) {
    struct Case {
        const char* device;
        int playlists;
        std::size_t rows;
        std::size_t lastRowTiles;
    };
    for (const Case& c : {Case{"iphone", 7, 3, 1}, Case{"ipad", 7, 2, 3}, Case{"iphone", 0, 0, 0}}) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.playlists));
        useDevice(c.device);
        auto list = grid(c.playlists);
        EXPECT_EQ(list->rowCount(), c.rows);
        EXPECT_DOUBLE_EQ(list->getContentHeight(), 37 + 298.0 * static_cast<double>(c.rows));
        const auto tiles = list->tiles();
        if (!tiles.empty()) {
            EXPECT_DOUBLE_EQ(tiles[1]->x(), 37 + 201);
            EXPECT_DOUBLE_EQ(tiles.back()->y(), 37 + 298.0 * static_cast<double>(c.rows - 1));
            // The modulo on the right lets a full last row compare as 0, as it does on the left.
            // Here 7 % 3 = 1 and 7 % 4 = 3.
            EXPECT_EQ(tiles.size() % static_cast<std::size_t>(list->cellCount()), c.lastRowTiles % static_cast<std::size_t>(list->cellCount()));
        }
        stage->removeChild(list);
        EXPECT_EQ(list->rowsWithTiles(), 0u);
    }
}

TEST_F(VerticalPlaylistListTest, RowsExactlyAtTheStageEdgesHoldNoTiles) {
    auto list = grid(6);
    const double tileHeight = PlaylistListItem::pop()->height();
    list->setY(-(37 + tileHeight));  // the first row's bottom on the stage's top edge
    list->update();
    EXPECT_EQ(list->tiles().size(), 3u) << "only the second row";
    list->setY(stage->stageHeight() - 37);  // the first row's top on the stage's bottom edge
    list->update();
    EXPECT_TRUE(list->tiles().empty());
}

TEST_F(VerticalPlaylistListTest, ScrollingALongGridDownAndUpKeepsTilesOnlyForTheRowsInView) {
    auto list = grid(300);
    // An upper bound: a stage can cut one row at its top and one at its bottom besides the whole
    // rows between. A height of 1000 would give 3 + 2 = 5.
    const std::size_t visibleRows = static_cast<std::size_t>(stage->stageHeight() / 298) + 2;
    std::set<PlaylistListItem*> seen;
    for (int step = 0; step <= 200; ++step) {
        // Steps 0 to 100 scroll down and the rest scroll back, so step 150 gives 50 and y = -7500.
        // A move of 150 is about half a row.
        const int at = step <= 100 ? step : 200 - step;
        list->setY(-at * 150.0);
        list->update();
        EXPECT_LE(list->rowsWithTiles(), visibleRows);
        for (const auto& tile : list->tiles()) seen.insert(tile.get());
    }
    // Tile objects are told apart by address. With 5 visible rows the limit is 18, while the
    // scroll passes about 50 rows of three, so keeping a fresh tile for each row passed would
    // break it.
    EXPECT_LE(seen.size(), visibleRows * 3 + 3) << "returned tiles are reused";
    EXPECT_EQ(list->tiles().front()->getId(), "p0");
}

TEST_F(VerticalPlaylistListTest, TheSeeAllScreenSortsItsOwnListAndBlocksEarlyTouches) {
    MusicShopController::instance();
    Value data = Value::list();
    struct Row {
        const char* id;
        const char* name;
        int buys;
        double shown;
    };
    // Names give b, c, a when case is ignored; plain character codes would put "abba hits" last.
    // Buy counts, highest first, give b, a, c, and display times, latest first, give b, c, a.
    for (const Row& r : {Row{"a", "Cumbia", 5, NOW - 300}, Row{"b", "abba hits", 50, NOW - 100}, Row{"c", "Blues", 1, NOW - 200}})
        data.push(Value::object({{"genreId", r.id}, {"genreName", r.name}, {"buyCount", r.buys}, {"displayTimestamp", r.shown}}));
    // An entry without a genreId is left out, so the id strings below have three letters.
    data.push(Value::object({{"title", "no id"}}));
    manager->showPlaylistListViewScreen(data, "Latin", Value("home"), Value("Categories"));
    runFrames(2);
    auto screen = std::dynamic_pointer_cast<PlaylistListScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    const auto ids = [&screen] {
        std::string out;
        for (const auto& p : screen->playlists()) out += p->getId();
        return out;
    };
    EXPECT_EQ(screen->currentTab(), PlaylistListScreen::Tab::Alphabetical);
    EXPECT_EQ(ids(), "bca");
    EXPECT_EQ(textAt(*screen->tabStrip(), "title"), "Latin");

    tap(screen->grid()->tiles().at(0));
    EXPECT_TRUE(actions().empty()) << "touches within 500 ms do nothing";
    loop().advance(500);
    runFrames(1);
    tap(screen->grid()->tiles().at(0));
    EXPECT_EQ(actions(), std::vector<std::string>{"ShopController.showPlaylistInfo:b,home,Categories"});

    screen->tapTab(PlaylistListScreen::Tab::Popular);
    EXPECT_EQ(ids(), "bac");
    // Popular is tapped in between because Newest and Alphabetical give the same order for this
    // data, and a tab that did nothing would otherwise go unnoticed.
    screen->tapTab(PlaylistListScreen::Tab::Newest);
    EXPECT_EQ(ids(), "bca");
    EXPECT_EQ(screen->tabStrip()->getDescendantAs<MovieClip>("buttons.newest")->currentLabel(), "clicked");
    EXPECT_EQ(screen->tabStrip()->getDescendantAs<MovieClip>("buttons.popular")->currentLabel(), "normal");

    log.clear();
    tap(screen->header()->getChildByName("coins"));
    EXPECT_EQ(actions(), std::vector<std::string>{"ShopController.openCashShop:home"});
    EXPECT_FALSE(screen->header()->getChildByName("search")->visible());
    auto previous = manager->getCurrentScreen();
    tap(screen->header()->getChildByName("back"));
    runFrames(40);
    EXPECT_NE(manager->getCurrentScreen(), previous) << "back returns to the previous screen";
}

TEST_F(VerticalPlaylistListTest, TheNewReleasesScreenOpensInReReleaseOrderAndLeavesTheCatalogueAlone) {
    MusicShopController& catalogue = MusicShopController::instance();
    struct Release {
        const char* id;
        double shown;
        double race;
    };
    // Display times rank n1, n2, n3 and race times rank n2, n3, n1, so the result shows which of
    // the two was used.
    for (const Release& r : {Release{"n1", NOW - 100, NOW - 300}, Release{"n2", NOW - 200, NOW - 100}, Release{"n3", NOW - 300, NOW - 200}})
        MusicShopController::processPlaylistData(Value::object({{"genreId", r.id}, {"genreName", std::string("New ") + r.id},
                                                               {"international", true}, {"hasMasteryRace", true},
                                                               {"displayTimestamp", r.shown}, {"masteryRaceTimestamp", r.race}}));
    const auto order = [](const std::vector<PlaylistPtr>& list) {
        std::string out;
        for (const auto& p : list) out += p->getId();
        return out;
    };
    ASSERT_EQ(order(catalogue.newReleases()), "n1n2n3");
    // The list handed over is empty; with "NewReleases" as the last argument the playlists come
    // from the catalogue.
    manager->showPlaylistListViewScreen(Value::list(), "New", Value("home"), Value("NewReleases"));
    runFrames(2);
    auto screen = std::dynamic_pointer_cast<PlaylistListScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->currentTab(), PlaylistListScreen::Tab::Newest);
    EXPECT_EQ(order(screen->playlists()), "n2n3n1");
    screen->tapTab(PlaylistListScreen::Tab::Alphabetical);
    EXPECT_EQ(order(screen->playlists()), "n1n2n3");
    screen->tapTab(PlaylistListScreen::Tab::Newest);
    // The screen has just sorted by race time again, so a sort done in place on the catalogue's
    // own list would show here.
    EXPECT_EQ(order(catalogue.newReleases()), "n1n2n3");
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

TEST_F(VerticalPlaylistListTest, EditModeSwitchesOnlyTheProfilesOwnedTilesAndNewRowsComeInEditLook) {
    auto list = grid(30);
    auto details = std::make_shared<ProfileDetails>(Value::object(
        {{"id", "opp1"},
         {"playlists", Value::list({Value::object({{"genreId", "p0"}, {"genreName", "p0"}, {"level", 400}, {"activated", true}}),
                                    Value::object({{"genreId", "p1"}, {"genreName", "p1"}, {"level", 90}, {"activated", false}}),
                                    Value::object({{"genreId", "p27"}, {"genreName", "p27"}, {"level", 10}, {"activated", true}})})}}));
    list->goToMasteredView(details);
    // Searches the tiles now in view. A playlist that is scrolled off has no tile and yields
    // nullptr, so the ASSERTs must come before a look is read.
    const auto tileOf = [&list](const std::string& id) -> PlaylistListItemPtr {
        for (const auto& tile : list->tiles())
            if (tile->getId() == id) return tile;
        return nullptr;
    };
    ASSERT_TRUE(tileOf("p0") && tileOf("p1") && tileOf("p2"));
    EXPECT_EQ(tileOf("p0")->look(), "owned");
    EXPECT_EQ(tileOf("p1")->look(), "deactivated");
    const std::string before = tileOf("p2")->look();

    std::vector<std::string> on = {"p0", "p27"};
    list->goToEditView(std::make_shared<PlaylistBatchDeactivationChecker>(on));
    EXPECT_EQ(tileOf("p0")->look(), "activateCheck");
    EXPECT_EQ(tileOf("p1")->look(), "deactivateCheck");
    EXPECT_EQ(tileOf("p2")->look(), before) << "not among the profile's playlists";

    // p27 is in row 27 / 3 = 9, whose top lies at 37 + 9 * 298 in the list; this shift brings it
    // to 37 on the stage.
    list->setY(-(298.0 * 9));  // the row of p27 comes into view
    list->update();
    auto late = tileOf("p27");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->look(), "activateCheck");
    // A tile that arrives during edit mode must have its final scale at once, as no time passes
    // between update() and this check.
    EXPECT_DOUBLE_EQ(late->clip()->getDescendantAs<MovieClip>("checkCircle")->scaleX(), PlaylistListItem::EDIT_SCALE)
        << "without animation";

    list->exitEditView();
    EXPECT_FALSE(late->isInEditMode());
    EXPECT_EQ(late->clip()->getDescendantAs<MovieClip>("checkCircle")->currentLabel(), "activeShrink");
}

}  // namespace
}  // namespace qx::test
