/*
 * Draws playlist shop screens on several devices, writes each drawing to a PNG and fails when the
 * sampled pixels share one colour. A test picks its device, opens a screen through the manager and
 * feeds it the catalogue with answer(), then calls save(), which lets the screen settle before
 * drawing. The device has to be set before the screen is opened, and the catalogue has to be in
 * before category() is asked for an entry. The text input factory and the region controller are
 * process-wide, so the fixture sets them up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/BitmapData.h"
#include "server/ProfileProxy.h"
#include "server/RegionController.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopController.h"
#include "shop/playlists/CategoryPlaylistsListView.h"
#include "shop/playlists/CategorySubListScreen.h"
#include "shop/playlists/CategoryViewScreen.h"
#include "shop/playlists/OwnedPlaylistViewScreen.h"
#include "shop/playlists/PlaylistBrowseScreen.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "shop/playlists/SelectPlaylistRegionScreen.h"
#include "shop/playlists/ShopPlaylistScreen.h"
#include "support/FakeStageText.h"
#include "support/StagePicture.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {
namespace {

// The pictures of the playlist tab, the browse, category and region screens and the owned
// playlists for review (QX_SCREENSHOT_DIR), over a small catalogue in English.
class PlaylistShopScreensPicturesTest : public PlaylistShopFixture {
protected:
    // The factory goes in before any screen is opened, so a search bar made later gets a fake
    // input. The region is reset first so that an earlier test's choice can't leak in; fr-FR then
    // matches fr1, fr2 and the locale list of "world" in answer().
    PlaylistShopScreensPicturesTest() {
        IStageTextFactory::install(&inputs);
        MusicShopController::instance();
        RegionController::resetInstance();
        RegionController::instance().setSelectedRegion("fr-FR");
    }
    // The manager goes first, while the factory is still installed and inputs still exists. Left
    // to the base class, it would be released only after the member inputs was destroyed.
    ~PlaylistShopScreensPicturesTest() override {
        manager.reset();
        IStageTextFactory::install(nullptr);
        RegionController::resetInstance();
    }
    // Draws the stage; true when it holds more than one colour.
    bool save(const std::string& name) {
        // Forty frames give a screen change or a search result time to settle, so callers may save
        // right after asking for a screen.
        runFrames(40);
        auto bitmap = test::stageSizedPicture(*stage);
        test::savePicture(*bitmap, std::string("playlistShopScreens_") + name + ".png");
        // The reference is the pixel at the left edge, halfway down the stage. The loops then test
        // one pixel in 7 each way, which is cheap but can miss a detail that lies between the
        // sampled points.
        const std::uint32_t first = bitmap->getPixel32(0, static_cast<int>(stage->stageHeight() / 2));
        for (int y = 0; y < bitmap->height(); y += 7)
            for (int x = 0; x < bitmap->width(); x += 7)
                if (bitmap->getPixel32(x, y) != first) return true;
        return false;
    }
    // One shop section in the server's shape: data holds bare genreId entries, whose names and
    // prices come from the separate list answer, matched by id.
    static Value section(const std::string& id, const char* label, std::initializer_list<const char*> ids) {
        Value data = Value::list();
        for (const char* id : ids) data.push(Value::object({{"genreId", id}}));
        return Value::object({{"type", "genres"}, {"id", id}, {"label", Value::object({{"en", label}})}, {"data", data}});
    }
    // Builds one catalogue and answers its three requests. The ids have to agree between them:
    // sections and categories refer to playlists and category ids that the list answer carries.
    void answer() {
        // Buy count and display time both derive from the name's length in bytes, which gives the
        // records varied values without a table. "World" has 5 bytes, so it gets 5 buys and the
        // time NOW - 50.
        const auto record = [](const std::string& id, const std::string& name, Value categories, Value extra = Value::object()) {
            Value r = Value::object({{"genreId", id}, {"genreName", name}, {"basePrice", 400}, {"categories", categories},
                                     {"buyCount", static_cast<int>(name.size())}, {"displayTimestamp", NOW - 10 * static_cast<int>(name.size())}});
            // Extra keys are written last, so they would replace a default of the same name.
            for (const std::string& key : extra.keys()) r.set(key, extra.get(key));
            return r;
        };
        // The loop below reads nine names by index, so the two counts must change together. The
        // seventh, p6, is the overlong one; it is also listed in the Popular section, which puts
        // it on the tab.
        const char* names[] = {"Rock Classics", "Indie Anthems", "Eighties Pop", "Summer Hits", "Jazz Standards", "Disco Fever",
                               "A playlist with a name far too long for its row", "Movie Themes", "Soul Legends"};
        Value playlists = Value::list();
        // Each playlist gets two categories: p0 to p4 are rock and the rest pop, while odd numbers
        // are happy and even ones sad. So p3 is rock and happy, and p6 is pop and sad.
        for (int i = 0; i < 9; ++i)
            playlists.push(record("p" + std::to_string(i), names[i], Value::list({i < 5 ? "rock" : "pop", i % 2 ? "happy" : "sad"})));
        // A record bound to one locale and not international. These records have no categories, so
        // nothing but their locale ties them to a region.
        const auto local = [](const char* locale) { return Value::object({{"international", false}, {"locales", Value::list({locale})}}); };
        playlists.push(record("fr1", "Chanson Française", Value::list(), local("fr-FR")));
        playlists.push(record("fr2", "Variété", Value::list(), local("fr-FR")));
        playlists.push(record("de1", "Schlager", Value::list(), local("de-DE")));
        playlists.push(record("world", "World", Value::list(),
                              Value::object({{"international", true}, {"locales", Value::list({"fr-FR", "de-DE", "en-GB"})}})));
        playlists.push(record("gb1", "Britpop", Value::list(), local("en-GB")));
        // Without children the entry has no "children" key at all, rather than an empty list. Here
        // "genres" is the one parent, holding rock and pop; the others are leaves.
        const auto category = [](const char* id, const char* label, Value children = Value()) {
            Value entry = Value::object({{"category", Value::object({{"id", id}, {"label", Value::object({{"en", label}})}, {"color", "2980B9"}})}});
            if (!children.isNull()) entry.set("children", children);
            return entry;
        };
        // Only the requests still open: a later tab reuses the catalogue.
        respond("api/v3/playlist/shop",
                            Value::list({section("OnSale", "On sale", {"p2", "p3", "p4"}), section("Popular", "Popular", {"p0", "p1", "p5", "p6"})}));
        respond("api/v3/playlist/categories",
                            Value::object({{"categories", Value::list({category("genres", "Genres", Value::list({category("rock", "Rock"), category("pop", "Pop")})),
                                                                       category("happy", "Happy"), category("sad", "Sad"), category("local", "Local")})}}));
        respond("api/v3/playlist/list", Value::object({{"playlists", playlists}, {"hiddenPlaylists", Value::list()}, {"hash", "h"}}));
        runFrames(2);
    }
    // The two frames before answer() let the opened tab send its requests, since there must be
    // something open to respond to. The result is null when another class of screen is current, so
    // tests assert it before use.
    std::shared_ptr<ShopPlaylistScreen> tab(const std::string& source, bool overlay = false) {
        manager->showShopScreen(Value(source), overlay);
        runFrames(2);
        answer();
        runFrames(40);
        return std::dynamic_pointer_cast<ShopPlaylistScreen>(manager->getCurrentScreen());
    }
    MusicShopCategoryPtr category(const std::string& id) { return MusicShopController::instance().getCategoryById(id); }
    FakeStageTextFactory inputs;
};

TEST_F(PlaylistShopScreensPicturesTest, TheTabOnSaleWithATipSearchingAndUnderTheVipOverlay) {
    useDevice("iphone-notch");
    // The sale is set before the tab opens because the banner is expected in its first build. p2
    // and p3 drop from the record price of 400 to 300.
    packSale.saleStarted = true;
    packSale.playlistSale = true;
    packSale.onSale = {"p2", "p3"};
    packSale.prices = {{"p2", 300}, {"p3", 300}};
    auto onSale = tab("home");
    ASSERT_TRUE(onSale && onSale->saleBanner());
    EXPECT_TRUE(save("tab_sale_iphone"));

    packSale.saleStarted = false;
    // Leaves the shop tab before opening it again, so that the second call builds a new tab with
    // the pick screen as its source and no sale.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    auto tip = tab("pick a playlist");
    ASSERT_TRUE(tip && tip->tip());
    // The tip slides the content down after 2 s, so 2.5 s on, the picture catches it in place.
    loop().advance(2500);
    EXPECT_TRUE(save("tab_tip_iphone"));

    tip->toggleSearch();
    tip->onSearchText("rock");
    EXPECT_TRUE(save("tab_search_iphone"));
    tip->toggleSearch();
}

TEST_F(PlaylistShopScreensPicturesTest, TheTabUnderTheVipOverlayAndOnATablet) {
    useDevice("iphone");
    auto overlaid = tab("pick a playlist", true);
    ASSERT_TRUE(overlaid && overlaid->vipOverlay());
    loop().advance(1000);
    EXPECT_TRUE(save("tab_vipOverlay_iphone"));
    // The device changes while the browse screen is up, so the next tab is laid out for the tablet
    // from the start.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    useDevice("ipad");
    auto tablet = tab("interstitial");
    ASSERT_TRUE(tablet);
    EXPECT_TRUE(save("tab_ipad"));
    // The search button at the screen's right edge, clear of the coin counter.
    auto search = tablet->header()->getChildByName("search");
    auto coins = tablet->header()->getChildByName("coins");
    ASSERT_TRUE(search && search->visible() && coins);
    const Rectangle searchBox = search->getBounds(stage.get());
    const Rectangle coinsBox = coins->getBounds(stage.get());
    // Both boxes are in stage coordinates, so they compare directly: with coins from 500 and 100
    // wide, the button must start at 600 or further right.
    EXPECT_GE(searchBox.x, coinsBox.x + coinsBox.width) << "the search button covers the coins";
    // One unit of overshoot is tolerated at the right edge.
    EXPECT_LE(searchBox.x + searchBox.width, stage->stageWidth() + 1);
}

TEST_F(PlaylistShopScreensPicturesTest, BrowseCategoriesAndRegions) {
    useDevice("iphone-notch");
    // The shop tab is opened first to load the catalogue; the category lookups below depend on it.
    manager->showShopScreen(Value("home"));
    runFrames(2);
    answer();
    manager->showPlaylistBrowseScreen(Value("home"));
    EXPECT_TRUE(save("browse"));
    manager->showCategorySubListScreen(Value(std::static_pointer_cast<Object>(category("genres"))), Value("home"));
    EXPECT_TRUE(save("subList"));
    manager->showCategoryViewScreen(Value(std::static_pointer_cast<Object>(category("rock"))), Value("home"));
    EXPECT_TRUE(save("grid"));
    manager->showCategoryPlaylistsListViewScreen(Value(std::static_pointer_cast<Object>(category("happy"))), Value("home"));
    EXPECT_TRUE(save("playlistList"));
    // "happy" and "local" use the same screen class, so another screen has to come between them.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    // No record names "local" among its categories; the regional records are told apart by their
    // locales.
    manager->showCategoryPlaylistsListViewScreen(Value(std::static_pointer_cast<Object>(category("local"))), Value("home"));
    EXPECT_TRUE(save("localList"));
    manager->showPlaylistRegionScreen();
    EXPECT_TRUE(save("regions"));
}

TEST_F(PlaylistShopScreensPicturesTest, TheOwnListEditingAndAnotherPlayersList) {
    useDevice("iphone-notch");
    manager->showShopScreen(Value("home"));
    runFrames(2);
    answer();
    // The same ownership in two shapes: a map keyed by id for the user's data, and a list of
    // records for profile details. Levels run from 0 for p0 to 3200 for p8, and p4 is the one not
    // activated.
    Value genres = Value::object();
    Value records = Value::list();
    for (int i = 0; i < 9; ++i) {
        const std::string id = "p" + std::to_string(i);
        genres.set(id, Value::object({{"level", 400 * i}, {"activated", i != 4}}));
        records.push(Value::object({{"genreId", id}, {"level", 400 * i}, {"activated", i != 4}}));
    }
    proxy().updateUser(Value::object({{"id", ME}, {"genres", genres}}));
    ShopController shopController;
    auto mine = std::make_shared<ProfileDetails>(Value::object({{"id", ME}, {"name", "Me"}, {"playlists", records}}));
    // The player's own id with these last two arguments has to open the list in editing mode. The
    // call for player 77 leaves them out and has to give the opponent's view.
    manager->showOwnedPlaylistsScreen(Value(ME), Value(std::static_pointer_cast<Object>(mine)), false, true);
    runFrames(40);
    auto own = std::dynamic_pointer_cast<OwnedPlaylistViewScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(own && own->isEditing());
    EXPECT_TRUE(save("own_editing"));

    auto other = std::make_shared<ProfileDetails>(Value::object({{"id", "77"}, {"name", "Zoe"}, {"playlists", records}}));
    ProfileProxy::instance().setProfileDetails(other);
    // The screen manager shows no second screen of the current one's class.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    manager->showOwnedPlaylistsScreen(Value("77"), Value(std::static_pointer_cast<Object>(other)));
    runFrames(40);
    auto theirs = std::dynamic_pointer_cast<OwnedPlaylistViewScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(theirs && theirs->isOpponentProfile());
    EXPECT_TRUE(save("opponent_list"));
}

}  // namespace
}  // namespace qx::test
