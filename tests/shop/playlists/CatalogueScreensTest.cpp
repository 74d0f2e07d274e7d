/*
 * Opens the browse, category, list and region screens through the screen manager and checks what
 * they show after taps, returns and a change of region. The fixture's constructor fills the real
 * shop controller by answering its two requests with a made-up catalogue, so every test starts
 * from the same 45 playlists. The selected region lives in a singleton that the screens share, so
 * it is reset before and after each test. Navigation takes frames: a test shows or taps, lets
 * frames run, then asks the manager for the current screen and casts it to the type it expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "server/RegionController.h"
#include "shop/ShopController.h"
#include "shop/playlists/BrowseCategoryList.h"
#include "shop/playlists/CategoryPlaylistsListView.h"
#include "shop/playlists/CategorySubListScreen.h"
#include "shop/playlists/CategoryViewScreen.h"
#include "shop/playlists/PlayListItem.h"
#include "shop/playlists/PlaylistBrowseScreen.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "shop/playlists/SelectPlaylistRegionScreen.h"
#include "welcome/LanguageListPanel.h"

namespace qx::test {
namespace {

// Builds one node of the category tree in the shape the categories answer uses: id and label go
// under "category", while "children" sits beside it, not inside. A null children value leaves the
// key out, so category("happy") has an id and nothing else. Leaving out the label makes the case
// where a screen has to fall back to the id.
Value category(const std::string& id, Value children = Value(), const char* label = nullptr) {
    Value data = Value::object({{"id", id}});
    if (label) data.set("label", Value::object({{"en", label}}));
    Value entry = Value::object({{"category", data}});
    if (!children.isNull()) entry.set("children", children);
    return entry;
}

// The browse, category and region screens over the real catalogue: "moods" holds "happy" (12
// playlists) and "sad" (30, five of them also happy), "rock" holds 3, and the local category
// counts the selected region's own playlists (two French, one German, one of an unknown region).
class CatalogueScreensTest : public PlaylistShopFixture {
protected:
    CatalogueScreensTest() {
        // Called for its side effect: it puts the real controller in place before loadCatalogue
        // asks that same instance to refresh.
        MusicShopController::instance();
        RegionController::resetInstance();
        RegionController::instance().setSelectedRegion("fr-FR");
        loadCatalogue();
    }
    // The manager is let go before the region singleton is reset, and a region chosen in one test,
    // such as de-DE, does not leak into the next.
    ~CatalogueScreensTest() override {
        manager.reset();
        RegionController::resetInstance();
    }

    // Extra keys are copied last, so they would replace a default of the same name; the local
    // playlists use this to add their locales. The shown time decides the newest order and the
    // bought count the popular one.
    static Value record(const std::string& id, const std::string& name, Value categories, double shown, int bought,
                        Value extra = Value::object()) {
        Value r = Value::object({{"genreId", id}, {"genreName", name}, {"basePrice", 400}, {"categories", categories},
                                 {"displayTimestamp", shown}, {"buyCount", bought}});
        for (const std::string& key : extra.keys()) r.set(key, extra.get(key));
        return r;
    }
    // A separate void method because googletest's fatal assertions return from the function they
    // stand in and so cannot be used in a constructor. If one fails here, googletest does not run
    // the test body.
    void loadCatalogue() {
        Value playlists = Value::list();
        // Indexes 0 to 11 are "happy" (12) and 7 to 36 are "sad" (30), so 7 to 11 are in both.
        // That makes 37 distinct playlists but 42 memberships, which lets a test tell a sum from a
        // count of distinct ones.
        for (int i = 0; i < 37; ++i) {
            Value in = Value::list();
            if (i < 12) in.push("happy");
            if (i >= 7) in.push("sad");
            playlists.push(record("m" + std::to_string(i), "Mood " + std::to_string(100 - i), in, NOW - i, i % 5));
        }
        // The three rock playlists give a different order for each tab: by name r2 r1 r3, by time
        // r2 r3 r1, by purchases r1 r3 r2. Changing a name, time or count here can make two tabs
        // look alike and weaken the grid test.
        playlists.push(record("r1", "banana", Value::list({"rock"}), NOW - 300, 9));
        playlists.push(record("r2", "Apple", Value::list({"rock"}), NOW - 100, 1));
        playlists.push(record("r3", "cherry", Value::list({"rock"}), NOW - 200, 5));
        const auto local = [](const char* locale) {
            return Value::object({{"international", false}, {"locales", Value::list({locale})}});
        };
        // The local playlists are in no category, so the count of the local category can come from
        // their locales alone.
        playlists.push(record("fr1", "Chanson", Value::list(), NOW, 0, local("fr-FR")));
        playlists.push(record("fr2", "Variété", Value::list(), NOW, 0, local("fr-FR")));
        playlists.push(record("de1", "Schlager", Value::list(), NOW, 0, local("de-DE")));
        playlists.push(record("xx1", "Unknown", Value::list(), NOW, 0, local("xx-XX")));
        // Lists four locales but is international, so it must not count as local anywhere. It is
        // the one playlist that names it-IT, which is why Italy must be missing from the offered
        // regions.
        playlists.push(record("int", "World", Value::list(), NOW, 0,
                              Value::object({{"international", true}, {"locales", Value::list({"xx-XX", "it-IT", "fr-FR", "de-DE"})}})));
        MusicShopController& catalogue = MusicShopController::instance();
        catalogue.refreshCategoriesIfNecessary(true);
        catalogue.refreshPlaylistsCatalogIfNecessary(true);
        // The order of the entries is the order the browse buttons are expected in. "happy" has no
        // label on purpose, while its sibling "sad" has one.
        ASSERT_TRUE(respond("api/v3/playlist/categories",
                            Value::object({{"categories", Value::list({category("moods", Value::list({category("happy"), category("sad", Value(), "Sad")}), "Moods"),
                                                                       category("rock", Value(), "Rock"), category("local", Value(), "Local")})}})));
        ASSERT_TRUE(respond("api/v3/playlist/list", Value::object({{"playlists", playlists}, {"hiddenPlaylists", Value::list()}, {"hash", "h"}})));
        runFrames(2);
    }
    MusicShopCategoryPtr categoryById(const std::string& id) { return MusicShopController::instance().getCategoryById(id); }
    // Gives null when the current screen is of another type, so tests assert the result before
    // they use it.
    template <class T>
    std::shared_ptr<T> current() const {
        return std::dynamic_pointer_cast<T>(manager->getCurrentScreen());
    }
    // Each text is followed by a space, the last one too, which is why the expected strings end in
    // a space. ids() below follows the same format.
    static std::string texts(const std::vector<MovieClipPtr>& buttons, const char* field) {
        std::string out;
        for (const auto& button : buttons) out += button->getDescendantAs<TextField>(field)->text() + " ";
        return out;
    }
    static std::string ids(const std::vector<PlaylistPtr>& playlists) {
        std::string out;
        for (const auto& playlist : playlists) out += playlist->getId() + " ";
        return out;
    }
};

TEST_F(CatalogueScreensTest, BrowseCountsSumTheSubCategoriesAndOpensSubListsOrPlaylists) {
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    auto browse = current<PlaylistBrowseScreen>();
    ASSERT_TRUE(browse && browse->list());
    const auto& buttons = browse->list()->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(texts(buttons, "playlistName"), "Moods Rock Local ");
    EXPECT_EQ(texts(buttons, "count"), "42 3 2 ") << "12 + 30 although five are in both; the region's own playlists";
    // The flag belongs to the local button; its frame label is the region code itself, so "fr-FR"
    // here is the region set by the constructor.
    EXPECT_FALSE(buttons[0]->getChildByName("flags")->visible());
    ASSERT_TRUE(browse->list()->localButton());
    EXPECT_EQ(browse->list()->localButton()->getDescendantAs<MovieClip>("flags")->currentFrameLabel(), "fr-FR");

    // Rock has no children, so its tap leads straight to the playlists. Moods, tapped further
    // down, has two and leads to the sub-list first.
    tap(buttons[1]);
    runFrames(40);
    auto rock = current<CategoryPlaylistsListView>();
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->category()->id(), "rock");
    manager->showPreviousScreen();
    runFrames(40);
    // The list is asked for again after the return instead of going through the earlier buttons
    // reference, so the tap reaches what the screen holds now.
    tap(current<PlaylistBrowseScreen>()->list()->buttons()[0]);
    runFrames(40);
    auto moods = current<CategorySubListScreen>();
    ASSERT_TRUE(moods);
    ASSERT_EQ(moods->rows().size(), 2u);
    EXPECT_EQ(moods->rows()[0]->getDescendantAs<TextField>("label")->text(), "happy") << "a category without a label shows its id";
}

TEST_F(CatalogueScreensTest, ASubListChildWithChildrenIsADeadTapAndALeafOpensItsPlaylists) {
    // "outer" holds "inner" (which has a child) and "leaf".
    MusicShopController::instance().refreshCategoriesIfNecessary(true);
    // A second forced refresh is answered with a tree three levels deep, since nothing in the
    // constructor's catalogue has a child that itself has children.
    ASSERT_TRUE(respond("api/v3/playlist/categories",
                        Value::object({{"categories", Value::list({category("outer", Value::list({category("inner", Value::list({category("deep")})),
                                                                                                  category("leaf")}))})}})));
    runFrames(2);
    manager->showCategorySubListScreen(Value(std::static_pointer_cast<Object>(categoryById("outer"))), Value("home"));
    runFrames(40);
    auto outer = current<CategorySubListScreen>();
    ASSERT_TRUE(outer);
    tap(outer->rows()[0]);
    runFrames(40);
    // Compares the screen object, not just its type: a new sub-list for "inner" would also be a
    // CategorySubListScreen.
    EXPECT_EQ(current<CategorySubListScreen>(), outer) << "the screen manager ignores a second sub-list";
    // Tapping the leaf on the same screen also shows that the ignored tap left it usable.
    tap(outer->rows()[1]);
    runFrames(40);
    ASSERT_TRUE(current<CategoryPlaylistsListView>());
    EXPECT_EQ(current<CategoryPlaylistsListView>()->category()->id(), "leaf");
}

TEST_F(CatalogueScreensTest, TheGridSortsItsOwnCopyAndComesBackOnItsTabAndScrollPosition) {
    // Taken before the grid opens and compared again after all three tabs have sorted. If the grid
    // sorted the controller's list in place, the later comparison would show it.
    const std::string catalogueOrder = ids(*MusicShopController::instance().getPlaylistsByCategory("rock"));
    manager->showCategoryViewScreen(Value(std::static_pointer_cast<Object>(categoryById("rock"))), Value("home"));
    runFrames(40);
    auto grid = current<CategoryViewScreen>();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->selectedTab(), CategoryViewScreen::ALPHABETIC_FILTER);
    EXPECT_EQ(ids(grid->playlists()), "r2 r1 r3 ") << "by name, locale-aware";
    grid->tapTab(CategoryViewScreen::NEWEST_FILTER);
    // Newest first: the times are NOW - 100, NOW - 200 and NOW - 300.
    EXPECT_EQ(ids(grid->playlists()), "r2 r3 r1 ");
    grid->tapTab(CategoryViewScreen::POPULAR_FILTER);
    // Most bought first: 9, 5, 1.
    EXPECT_EQ(ids(grid->playlists()), "r1 r3 r2 ");
    EXPECT_EQ(ids(*MusicShopController::instance().getPlaylistsByCategory("rock")), catalogueOrder);

    // A tap in the grid keeps the position; the details come and go.
    grid->scroller()->scrollToXY(0, 40, false);
    tap(grid->grid());
    // The browse screen stands in for the details here; what matters is that another screen covers
    // the grid and goes away again.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    manager->showPreviousScreen();
    runFrames(40);
    // The manager must bring back the same object, since the tab and the scroll position are then
    // read from it.
    ASSERT_EQ(current<CategoryViewScreen>(), grid);
    EXPECT_EQ(grid->selectedTab(), CategoryViewScreen::POPULAR_FILTER);
    EXPECT_EQ(ids(grid->playlists()), "r1 r3 r2 ");
    // Compared with the scroller's own value and not with the 40 asked for, so the check does not
    // depend on how far three cells let the grid scroll.
    EXPECT_DOUBLE_EQ(grid->lastScrollPosition(), grid->scroller()->scrollPosition().y);
}

TEST_F(CatalogueScreensTest, TheListLoadsEachRowPictureOnceAndOnlyWhileStandingStill) {
    manager->showCategoryPlaylistsListViewScreen(Value(std::static_pointer_cast<Object>(categoryById("sad"))), Value("home"));
    runFrames(1);
    auto list = current<CategoryPlaylistsListView>();
    ASSERT_TRUE(list && list->list());
    runFrames(40);
    std::vector<std::shared_ptr<PlayListItem>> rows;
    // The list may hold elements of other types; the cast passes over them.
    for (const auto& element : list->list()->elements())
        if (auto row = std::dynamic_pointer_cast<PlayListItem>(element)) rows.push_back(row);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.size(), 30u) << "only the rows near the window exist";
    for (const auto& row : rows) {
        EXPECT_TRUE(row->imageLoaded());
        EXPECT_EQ(row->imageRequests(), 1);
    }
    // Nothing is pending once the list stands still and its rows have their pictures.
    EXPECT_FALSE(list->picturesDue());
    runFrames(20);
    // Twenty more frames at rest must not raise the counter, so a row that has its picture does
    // not ask on every frame.
    for (const auto& row : rows) EXPECT_EQ(row->imageRequests(), 1) << "once per playlist given";

    // A fling: the rows made while the list moves wait for its rest.
    loop().advance(4);
    stage->pointerDown({320, 900});
    runFrames(1);
    // Six moves of 60, one per frame, take the pointer from 900 to 540. The release below is at
    // that same point, so the speed comes from the moves and not from a jump at the end.
    for (int i = 1; i <= 6; ++i) {
        stage->pointerMove({320, 900 - 60.0 * i});
        runFrames(1);
    }
    stage->pointerUp({320, 540});
    runFrames(2);
    // The rest of the test means something only while the list is moving, so a fling that did not
    // start ends it here.
    ASSERT_NE(list->list()->speed().y, 0);
    EXPECT_TRUE(list->picturesDue());
    // The elements are read again because the fling brings in rows that the vector collected above
    // does not hold. At least one has to be waiting, or the delay would not have been exercised.
    int waiting = 0;
    for (const auto& element : list->list()->elements())
        if (auto row = std::dynamic_pointer_cast<PlayListItem>(element); row && !row->imageLoaded()) ++waiting;
    EXPECT_GT(waiting, 0);
    ASSERT_TRUE(runFramesUntil([&] { return list->list()->speed().y == 0; }, 2000));
    // Pictures are checked two frames after the speed reaches zero, which leaves the list time to
    // notice that it has come to rest.
    runFrames(2);
    for (const auto& element : list->list()->elements())
        if (auto row = std::dynamic_pointer_cast<PlayListItem>(element)) { EXPECT_TRUE(row->imageLoaded()) << row->getIndex(); }
    // Collected afresh, since rows from before the fling may no longer belong to the list. The
    // next step needs two of them: the first is given the playlist of the second.
    rows.clear();
    for (const auto& element : list->list()->elements())
        if (auto row = std::dynamic_pointer_cast<PlayListItem>(element)) rows.push_back(row);
    ASSERT_GE(rows.size(), 2u);

    // A row given a new playlist asks again, once.
    const int asked = rows[0]->imageRequests();
    // New data clears the loaded state, but the request counter runs on, so the check below is
    // against the earlier value plus one. The second doLoadImage must add nothing.
    rows[0]->setData(rows[1]->playlist(), 1);
    EXPECT_FALSE(rows[0]->imageLoaded());
    rows[0]->doLoadImage();
    rows[0]->doLoadImage();
    EXPECT_EQ(rows[0]->imageRequests(), asked + 1);
}

TEST_F(CatalogueScreensTest, RowsShowOwnershipAndANameThatDoesNotFitEndsInDotsNeverAfterASpace) {
    useEnglish();
    auto row = std::make_shared<PlayListItem>();
    row->setData(catalogue.playlists["101"], 0);
    stage->addChild(row);
    EXPECT_TRUE(shown(*row->clip(), "owned"));
    EXPECT_TRUE(shown(*row->clip(), "stars"));
    EXPECT_FALSE(shown(*row->clip(), "unowned"));
    EXPECT_FALSE(shown(*row->clip(), "tryForFreeText"));
    EXPECT_EQ(row->clip()->getDescendantAs<MovieClip>("owned")->currentFrameLabel(), "on");

    auto field = std::make_shared<TextField>();
    field->setWidth(400);
    struct Case {
        const char* text;
        double width;
    };
    // The first text fits and must stay untouched. The second and third are too wide and have
    // spaces where a cut can land. The last has no space, and its letters take two bytes each in
    // UTF-8, so its byte length is about twice its letter count.
    for (const Case& c : {Case{"Rock", 400}, Case{"Rock and Roll Classics of the Seventies and Eighties", 200},
                          Case{"Aaaa Bbbb Cccc Dddd Eeee Ffff Gggg", 120}, Case{"Ééééééééééééééééééééééééééé", 90}}) {
        // One field serves all the cases, so auto-size and width are set again before each text
        // and nothing carries over from the case before.
        field->setAutoSize(TextAutoSize::None);
        field->setWidth(c.width);
        field->setText(c.text);
        PlayListItem::shortenName(*field);
        const std::string out = field->text();
        if (std::string(c.text) == "Rock") {
            EXPECT_EQ(out, "Rock");
            continue;
        }
        // Guards the substr calls below: with fewer than three bytes the unsigned subtraction
        // would wrap around.
        ASSERT_GE(out.size(), 3u) << c.text;
        EXPECT_EQ(out.substr(out.size() - 3), "...") << c.text;
        EXPECT_NE(out.substr(0, out.size() - 3).back(), ' ') << out;
        // rfind with position 0 can match at the very start alone, so this asks whether the
        // shortened name, without its dots, is a prefix of the original text.
        EXPECT_EQ(std::string(c.text).rfind(out.substr(0, out.size() - 3), 0), 0u) << out;
    }
}

TEST_F(CatalogueScreensTest, ARowOfAPlaylistOnSaleShowsItsSalePriceAsTheShopsCellsDoNotAFreeTry) {
    // A playlist the player neither owns nor tried: offered to try when it is not on sale; during
    // a sale that lists it, at its sale price, as the shop home's cell shows it.
    useEnglish();
    struct Case {
        bool onSale;
        bool tryShown;
        const char* price;
    };
    for (const Case c : {Case{false, true, ""}, Case{true, false, "180"}}) {
        // The cases use different playlists because packSale keeps its entries from one round to
        // the next.
        const PlaylistPtr playlist = entry(c.onSale ? "s1" : "s2");
        packSale.prices[playlist->getId()] = c.onSale ? 180 : 400;
        if (c.onSale) packSale.onSale.insert(playlist->getId());
        auto row = std::make_shared<PlayListItem>();
        row->setData(playlist, 0);
        stage->addChild(row);
        // The two looks exclude each other: "s2" shows the free try and no price, "s1" shows the
        // price 180 and no free try. The 400 set for "s2" is therefore not checked on screen.
        EXPECT_EQ(shown(*row->clip(), "tryForFreeText"), c.tryShown) << c.onSale;
        EXPECT_EQ(shown(*row->clip(), "unowned"), !c.tryShown) << c.onSale;
        if (!c.tryShown) {
            EXPECT_EQ(row->clip()->getDescendantAs<TextField>("unowned.price")->text(), c.price);
        }
        stage->removeChild(row);
    }
}

TEST_F(CatalogueScreensTest, RegionsAreThoseWithLocalPlaylistsSortedByCountryNameWhateverTheInputOrder) {
    EXPECT_EQ(SelectPlaylistRegionScreen::offeredRegions(), (std::vector<std::string>{"de-DE", "fr-FR", "xx-XX"}))
        << "Italy has no local playlist; the unknown code sorts under itself";
    std::vector<std::string> codes = {"xx-XX", "fr-FR", "de-DE", "ja-JP", "en-US", "aa-AA"};
    // next_permutation runs through every order only when it starts from the sorted one; six codes
    // give 720 rounds.
    std::sort(codes.begin(), codes.end());
    std::vector<std::string> first;
    do {
        std::vector<std::string> sorted = codes;
        // A stable sort keeps codes that compare equal in their input order. If the comparison
        // returned 0 for two different codes, some round would therefore give another result and
        // fail.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const std::string& a, const std::string& b) { return ShopController::sortWithCountryNames(a, b) < 0; });
        if (first.empty()) first = sorted;
        ASSERT_EQ(sorted, first);
    } while (std::next_permutation(codes.begin(), codes.end()));
    // "aa-AA" comes after "de-DE", "fr-FR" and "en-US", so this is not the order of the codes
    // themselves.
    EXPECT_EQ(first, (std::vector<std::string>{"de-DE", "fr-FR", "en-US", "aa-AA", "xx-XX", "ja-JP"}));
    EXPECT_EQ(ShopController::sortWithCountryNames("xx-XX", "xx-XX"), 0);
    EXPECT_EQ(ShopController::sortWithCountryNames("fr-FR", "de-DE"), 1);
}

TEST_F(CatalogueScreensTest, ChoosingARegionMarksItsRowAndTheLocalScreensFollowIt) {
    useEnglish();
    // Opened first so that it lies under the local list; the two returns at the end lead back
    // through both screens.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    manager->showCategoryPlaylistsListViewScreen(Value(std::static_pointer_cast<Object>(categoryById("local"))), Value("home"));
    runFrames(40);
    auto local = current<CategoryPlaylistsListView>();
    ASSERT_TRUE(local && local->regionButton());
    EXPECT_TRUE(local->regionButton()->visible());
    // "de1" and "xx1" belong to other regions and "int" is international, so two playlists remain.
    EXPECT_EQ(ids(local->playlists()), "fr1 fr2 ");

    tap(local->regionButton());
    runFrames(40);
    auto regions = current<SelectPlaylistRegionScreen>();
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->rows().size(), 3u);
    const auto rowText = [](const std::shared_ptr<LanguageListPanel>& row) { return row->textfield()->text(); };
    EXPECT_EQ(rowText(regions->rows()[0]), "Deutschland");
    // A code without a country name is shown as it is.
    EXPECT_EQ(rowText(regions->rows()[2]), "xx-XX");
    EXPECT_EQ(regions->rows()[1]->currentFrame(), LanguageListPanel::FRAME_CURRENT);
    EXPECT_FALSE(regions->rows()[1]->mouseEnabled()) << "the current row takes no tap";

    tap(regions->rows()[0]);
    EXPECT_EQ(RegionController::instance().getSelectedRegion(), "de-DE");
    ASSERT_EQ(regions->rows().size(), 3u);
    EXPECT_EQ(regions->rows()[0]->currentFrame(), LanguageListPanel::FRAME_CURRENT);
    EXPECT_FALSE(regions->rows()[0]->mouseEnabled());
    // The old choice must become tappable again; otherwise the player could not go back to France.
    EXPECT_EQ(regions->rows()[1]->currentFrame(), LanguageListPanel::FRAME_CHOOSABLE);
    EXPECT_TRUE(regions->rows()[1]->mouseEnabled());
    EXPECT_EQ(current<SelectPlaylistRegionScreen>(), regions) << "the screen stays open";

    manager->showPreviousScreen();
    runFrames(40);
    // The same list object comes back, yet with the German playlist: the screen has to follow the
    // region on its return, not just when it is first built.
    ASSERT_EQ(current<CategoryPlaylistsListView>(), local);
    EXPECT_EQ(ids(local->playlists()), "de1 ");
    EXPECT_EQ(local->regionButton()->getDescendantAs<MovieClip>("flagMc")->currentFrameLabel(), "de-DE");
    manager->showPreviousScreen();
    runFrames(40);
    auto browse = current<PlaylistBrowseScreen>();
    ASSERT_TRUE(browse);
    EXPECT_EQ(browse->list()->localButton()->getDescendantAs<MovieClip>("flags")->currentFrameLabel(), "de-DE");
    // The browse screen lies one step further back and was built for France with a count of 2. Its
    // count must now cover "de1" alone.
    EXPECT_EQ(browse->list()->localButton()->getDescendantAs<TextField>("count")->text(), "1");
}

}  // namespace
}  // namespace qx::test
