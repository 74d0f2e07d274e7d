/*
 * Sets up cells, a row, screens and popups of the playlist shop with made-up data and has save()
 * draw the stage into a picture for each state. Playlists go through named() into
 * MusicShopController, where cells and rows find them by id or section, so they must be filed
 * before the view is built. A few checks after the drawing confirm that the intended state was on
 * show. The device is chosen first in each test, because scale and layout follow from it.
 */
#include <gtest/gtest.h>


#include "core/util/TimeUtil.h"
#include "platform/display/BitmapData.h"
#include "quiz/Genre.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/playlists/BuyPlaylistConfirmationPopup.h"
#include "shop/playlists/HorizontalShopList.h"
#include "shop/playlists/PlayWithBoughtPlaylistPopup.h"
#include "shop/playlists/PlaylistBoughtPopup.h"
#include "shop/playlists/PlaylistListScreen.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "shop/playlists/SavedPlaylistsScreen.h"
#include "support/FakeStageText.h"
#include "support/StagePicture.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {
namespace {

// The pictures of the playlist shop's cells, rows, grids and popups for review
// (QX_SCREENSHOT_DIR); each is also checked to have drawn something.
class PlaylistShopPicturesTest : public PlaylistShopFixture {
protected:
    // The factory is installed by address, which works here because the member inputs is already
    // built when the constructor body runs. The result of instance() is dropped: the call is there
    // so that the controller exists before a test files its first playlist.
    PlaylistShopPicturesTest() {
        IStageTextFactory::install(&inputs);
        MusicShopController::instance();
    }
    // Order matters: the manager goes first, with the screens it holds, while the text inputs they
    // may use still have their factory. The member inputs is destroyed right after this body, so
    // the installed pointer must be cleared here.
    ~PlaylistShopPicturesTest() override {
        manager.reset();
        IStageTextFactory::install(nullptr);
    }
    void save(const std::string& name) {
        // Gives transitions and animations 40 frames to settle. The name becomes part of the file
        // name, so it has to differ between pictures or the later one replaces the earlier.
        runFrames(40);
        auto bitmap = test::stageSizedPicture(*stage);
        test::savePicture(*bitmap, std::string("playlistShop_") + name + ".png");
    }
    PlaylistPtr named(const std::string& id, const std::string& name, int price = 400, Value extra = Value::object()) {
        // One price spreads the other values: 400 gives a buyCount of 40 and a timestamp 400
        // before NOW, so dearer playlists count as older and bought more often. Keys in extra are
        // set last and win over these defaults.
        Value record = Value::object({{"genreId", id}, {"genreName", name}, {"basePrice", price}, {"international", true},
                                      {"buyCount", price / 10}, {"displayTimestamp", NOW - price}});
        for (const std::string& key : extra.keys()) record.set(key, extra.get(key));
        return MusicShopController::processPlaylistData(record);
    }
    // The position counts in the holder's unscaled units. activate() is what makes a cell ask for
    // its picture, so a cell added without it would be drawn with none.
    void addCell(const PlaylistListItemPtr& cell, double x, double y) {
        cell->setX(x);
        cell->setY(y);
        cell->activate();
        holder->addChild(cell);
    }
    FakeStageTextFactory inputs;
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
};

TEST_F(PlaylistShopPicturesTest, TheLooksAndViewsOfACell) {
    useDevice("iphone-notch");
    // The ratio is read after useDevice(), as it depends on the screen chosen there.
    holder->setScaleX(UIUtils::widthScaleRatio);
    holder->setScaleY(UIUtils::widthScaleRatio);
    stage->addChild(holder);
    packSale.onSale = {"s"};
    packSale.prices = {{"s", 67}, {"r", 400}};
    packSale.percentOff = {{"s", 33}};
    proxy().updateUser(Value::object({{"id", ME}, {"genres", Value::object({{"o", Value::object({{"level", 2500}, {"activated", true}})},
                                                                             {"d", Value::object({{"level", 90}, {"activated", false}})}})}}));
    // Without this mark "r" would be offered as free to try, like "f", and the regular look would
    // be absent from the picture.
    user()->addTriedPlaylist("r");
    const char* names[] = {"Owned hits", "Switched off", "On sale", "Free to try", "Regular price", "A very long playlist name that does not fit"};
    const char* ids[] = {"o", "d", "s", "f", "r", "l"};
    for (int i = 0; i < 6; ++i) {
        named(ids[i], names[i], 100);
        auto cell = PlaylistListItem::pop();
        cell->init(Value(std::static_pointer_cast<Object>(MusicShopController::instance().getPlaylistByIdIncludeHidden(ids[i]))), "home", Value());
        // Three columns, two rows: the fifth cell, i = 4, has column 1 and row 1 and lands at x =
        // 225, y = 340. The cells of the second loop stand at y = 640, which is where a third row
        // falls.
        addCell(cell, 20 + 205.0 * (i % 3), 40 + 300.0 * (i / 3));
    }
    // Index 2 is the cell of "s" only because the holder contains nothing else and children are
    // added in loop order.
    EXPECT_EQ(std::dynamic_pointer_cast<PlaylistListItem>(holder->getChildAt(2))->look(), "sale");
    std::vector<std::string> on = {"o", "a", "b", "c", "d", "e", "f"};
    auto checker = std::make_shared<PlaylistBatchDeactivationChecker>(on);
    for (int i = 0; i < 3; ++i) {
        auto cell = PlaylistListItem::pop();
        cell->init(Value(std::static_pointer_cast<Object>(MusicShopController::instance().getPlaylistByIdIncludeHidden(ids[i]))), "home", Value());
        // The first cell shows the edit view switched on, the second the one switched off, and the
        // third the mastered view with 2500 XP. Both edit cells share one checker, as they count
        // against the same list.
        if (i < 2)
            cell->goToEditView(i == 0, checker, i == 1);
        else
            cell->goToMasteredView(2500, true, false);
        addCell(cell, 20 + 205.0 * i, 640);
    }
    save("cells");
    UIUtils::removeFromParent(holder);
}

TEST_F(PlaylistShopPicturesTest, AReleaseRowCountingDown) {
    useDevice("iphone-notch");
    for (int i = 0; i < 5; ++i)
        named("n" + std::to_string(i), "New release " + std::to_string(i), 300, Value::object({{"hasMasteryRace", true}}));
    auto row = std::make_shared<HorizontalShopList>(
        Value::object({{"id", "NewReleases"}, {"type", "genres"}, {"label", Value::object({{"en", "New releases"}})},
                       {"nextTimestamp", TimeUtil::serverTime() + 5000}}),
        "home");
    // In the tab's content, which is scaled to the screen.
    row->setScaleX(UIUtils::widthScaleRatio);
    row->setScaleY(UIUtils::widthScaleRatio);
    row->setY(100);
    stage->addChild(row);
    save("releaseRow");
    EXPECT_EQ(row->cells().size(), 5u);
    EXPECT_TRUE(row->countdownTicking());
    stage->removeChild(row);
}

TEST_F(PlaylistShopPicturesTest, TheGridOnAPhoneAndATablet) {
    Value data = Value::list();
    // The names run from "Playlist A" to "Playlist N" and the prices from 100 to 230, so each cell
    // can be told apart in the picture. These are plain records given to the screen and not filed
    // with named().
    for (int i = 0; i < 14; ++i)
        data.push(Value::object({{"genreId", "g" + std::to_string(i)}, {"genreName", "Playlist " + std::string(1, static_cast<char>('A' + i))},
                                 {"basePrice", 100 + 10 * i}, {"buyCount", i}}));
    for (const char* device : {"iphone-notch", "ipad"}) {
        SCOPED_TRACE(device);
        useDevice(device);
        manager->showPlaylistListViewScreen(data, "Pop classics", Value("home"), Value("Categories"));
        runFrames(60);
        auto screen = std::dynamic_pointer_cast<PlaylistListScreen>(manager->getCurrentScreen());
        ASSERT_TRUE(screen);
        save(std::string("grid_") + device);
        EXPECT_EQ(screen->grid()->cellCount(), std::string(device) == "ipad" ? 4 : 3);
        // Leaves the screen before the next device is set, so the tablet gets a newly built one
        // instead of a grid laid out for the phone.
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(PlaylistShopPicturesTest, TheSavedListSearching) {
    useDevice("iphone-notch");
    Value saved = Value::object();
    const char* names[] = {"Rock classics", "Rock ballads", "Jazz", "Soul", "Indie rock", "Disco"};
    for (int i = 0; i < 6; ++i) {
        named("v" + std::to_string(i), names[i]);
        // The saved list maps an id to the time of saving. Each is 10 earlier than the one before,
        // so v0 is the latest and the order is clear.
        saved.set("v" + std::to_string(i), NOW - 10 * i);
    }
    proxy().updateUser(Value::object({{"id", ME}, {"flags", Value::object({{"savedList", saved}})}}));
    manager->showSavedPlaylistsScreen(false);
    runFrames(40);
    auto screen = std::dynamic_pointer_cast<SavedPlaylistsScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    // The catalogue's answers arrive when the screen is already open, so it has to take in data
    // that comes late. The list repeats the ids and names filed above, so both sources agree.
    respond("api/v3/playlist/shop", Value::list());
    respond("api/v3/playlist/categories", Value::object({{"categories", Value::list()}}));
    Value records = Value::list();
    for (int i = 0; i < 6; ++i) records.push(Value::object({{"genreId", "v" + std::to_string(i)}, {"genreName", names[i]}}));
    respond("api/v3/playlist/list", Value::object({{"playlists", records}, {"hiddenPlaylists", Value::list()}, {"hash", "h"}}));
    runFrames(40);
    save("saved");
    screen->toggleSearch();
    screen->onSearchText("rock");
    save("savedSearching");
    // "rock" finds "Rock classics", "Rock ballads" and "Indie rock", so the search has to ignore
    // case and match anywhere in the name.
    EXPECT_EQ(screen->list()->tiles().size(), 3u);
}

TEST_F(PlaylistShopPicturesTest, ThePurchasePopups) {
    useDevice("iphone-notch");
    named("700", "Summer hits", 150, Value::object({{"hasMasteryRace", true}}));
    // The base price filed above is 150, so genre(150) gives the plain confirmation and genre(100)
    // the one with a saving.
    const auto genre = [](int price) {
        return Value(std::static_pointer_cast<Object>(
            Genre::createFromObject(Value::object({{"genreId", "700"}, {"genreName", "Summer hits"}, {"price", price}}))));
    };
    manager->showBuyPlaylistConfirmationPopup(genre(150), nullptr, nullptr);
    save("confirmation");
    // Shown while the first confirmation is still up, with no removePopup() between. The same goes
    // for the popups below, and the casts after the pictures check that the latest one has become
    // current.
    manager->showBuyPlaylistConfirmationPopup(genre(100), nullptr, nullptr);
    save("confirmationOnSale");
    ASSERT_TRUE(std::dynamic_pointer_cast<BuyPlaylistConfirmationPopup>(manager->getCurrentPopUp()));
    manager->showPlaylistBoughtThankYouPopup(genre(100), Value("shop"), true, nullptr);
    save("playWithBought");
    ASSERT_TRUE(std::dynamic_pointer_cast<PlayWithBoughtPlaylistPopup>(manager->getCurrentPopUp()));
    manager->showPlaylistBoughtThankYouPopup(genre(100), Value("shop"), false, nullptr);
    save("bought");
    ASSERT_TRUE(std::dynamic_pointer_cast<PlaylistBoughtPopup>(manager->getCurrentPopUp()));
    manager->removePopup();
}

}  // namespace
}  // namespace qx::test
