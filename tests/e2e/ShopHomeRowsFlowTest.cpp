/*
 * Builds the shop home's rows from the local server's sections and buys a playlist from a cell of
 * the popular row. The catalogue, the categories and the home page are loaded before the sections
 * are read, and the rows go on the stage, where a cell can be clicked. The purchase runs through
 * the details screen, the confirmation popup and the bought popup, each awaited before it is used.
 * The coins are then compared in the user, the coin header and the server's state, and the rows
 * are built anew to read the cell's look again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/PlaylistInfoScreen.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/ShopHomeContent.h"
#include "shop/playlists/BuyPlaylistConfirmationPopup.h"
#include "shop/playlists/CategoryListItem.h"
#include "shop/playlists/HorizontalShopList.h"
#include "shop/playlists/PlaylistBoughtPopup.h"
#include "shop/playlists/PlaylistListItem.h"
#include "ui/CashAmountUIManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// The shop home's rows from the local server, and a playlist bought from one of its cells
// through the details and the purchase popups.
class ShopHomeRowsFlowTest : public LocalServerFixture {
protected:
    void signIn() {
        createAccount("row@example.com");
        // No free-playlist token, so that the purchase costs coins.
        editServerState([](localserver::Json& state) {
            // The loop reaches the players already on the server, so the account has to be created
            // before this edit, and the edit made before the app signs in.
            for (auto& [id, player] : state["players"].items()) player["numberOfFreePlaylistsAvailable"] = 0;
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn("row@example.com"));
    }
    // The shop home as the playlist tab reads it, with the catalogue and categories it needs.
    const Value::List* shopHome() {
        MusicShopController& catalogue = MusicShopController::instance();
        // The three loads are joined into one future, so a single wait covers them. The wait ends
        // on completion, which a failure also brings, so success is checked separately.
        FuturePtr loaded = catalogue.refreshPlaylistsCatalogIfNecessary()
                               ->join(catalogue.refreshCategoriesIfNecessary(true))
                               ->join(catalogue.refreshHomePageIfNecessary(true));
        EXPECT_TRUE(until([&] { return loaded->isComplete(); }));
        EXPECT_TRUE(loaded->isSuccess());
        // Null when there is no home content; the test checks the pointer before it asks for the
        // size.
        return catalogue.homeContent() ? catalogue.homeContent()->getHomeSections().asList() : nullptr;
    }
    // The row of that id.
    static HorizontalShopListPtr rowOf(const std::vector<HorizontalShopListPtr>& rows, const std::string& id) {
        for (const auto& row : rows)
            if (row->id() == id) return row;
        return nullptr;
    }
    // The rows of the sections, stacked on the stage as the tab stacks them.
    std::vector<HorizontalShopListPtr> showRows(const Value::List& sections) {
        std::vector<HorizontalShopListPtr> rows;
        double y = 0;
        for (const Value& section : sections) {
            // A row is put on the stage and run for a moment before its height is read, because
            // the next row's position depends on it. A first row 200 high puts the second at y
            // 230, and one 100 high there puts the third at 360.
            auto row = std::make_shared<HorizontalShopList>(section, "home");
            row->setY(y);
            UIUtils::stage()->addChild(row);
            run(50);
            y += row->height() + 30;
            rows.push_back(row);
        }
        return rows;
    }
    // Searches depth first, a child's whole subtree before its next sibling, and returns null when
    // nothing matches. Only the matching object's own visibility counts: a hidden match is passed
    // over though its children are still searched, and a visible match inside a hidden container
    // is found.
    static DisplayObjectPtr find(const DisplayObjectContainer& root, const std::string& name) {
        for (int i = 0; i < root.numChildren(); ++i) {
            DisplayObjectPtr child = root.getChildAt(i);
            if (child->name() == name && child->visible()) return child;
            if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
                if (auto found = find(*container, name)) return found;
        }
        return nullptr;
    }
    // Null both when no popup is up and when the current one is of another type, so a wait can
    // poll it through the change from one popup to the next.
    template <class T>
    std::shared_ptr<T> popup() const {
        return std::dynamic_pointer_cast<T>(currentScreenManager()->getCurrentPopUp());
    }
    std::shared_ptr<User> user() const { return SessionProxy::instance().currentUser(); }
};

TEST_F(ShopHomeRowsFlowTest, TheShopHomeShowsItsRowsAndACellBoughtThroughItShowsTheOwnedLook) {
    // Called before the sign-in, so that the header's amount follows the user by the time it is
    // compared after the purchase.
    CashAmountUIManager::listenToUser();
    signIn();
    // During the server's sale the row of the playlists on sale comes first.
    const Value::List* sections = shopHome();
    ASSERT_TRUE(sections && sections->size() == 7u);
    ASSERT_EQ((*sections)[0].get("id").toText(), "OnSale");
    // The sale row is left out here, so the seven sections give the six rows named below.
    auto rows = showRows(Value::List(sections->begin() + 1, sections->end()));
    // Joining the ids lets one comparison check the order and the number of the rows together.
    std::string ids;
    for (const auto& row : rows) ids += row->id() + " ";
    EXPECT_EQ(ids, "NewReleases Popular Rereleases VipExclusives Decades Categories ");
    // The release rows show the catalogue's releases; the popular row ten playlists and a link
    // to them all.
    for (const char* id : {"NewReleases", "Rereleases", "VipExclusives"}) EXPECT_FALSE(rowOf(rows, id)->cells().empty()) << id;
    const auto popular = rowOf(rows, "Popular");
    EXPECT_EQ(popular->cells().size(), 10u);
    EXPECT_TRUE(popular->isSeeAllShown());
    for (const char* id : {"Decades", "Categories"}) {
        const auto row = rowOf(rows, id);
        ASSERT_FALSE(row->cells().empty()) << id;
        for (const auto& cell : row->cells()) {
            // The cast also fails for a cell of another kind, so it proves that these two rows
            // hold categories and not playlists.
            auto category = std::dynamic_pointer_cast<CategoryListItem>(cell);
            ASSERT_TRUE(category && category->category()) << id;
            EXPECT_NE(category->art()->getDescendantAs<TextField>("text")->text(), "") << id;
        }
    }

    PlaylistListItemPtr cell;
    // Takes the first playlist cell that is neither owned nor free, since those could not show a
    // purchase that costs coins.
    for (const auto& item : popular->cells())
        if (auto playlistCell = std::dynamic_pointer_cast<PlaylistListItem>(item); playlistCell && playlistCell->look() != "owned" &&
                                                                       playlistCell->playlist()->basePrice() > 0) {
            cell = playlistCell;
            break;
        }
    ASSERT_TRUE(cell) << "a paid playlist the new player does not own";
    // The id outlives the cell: it finds the same playlist again once the rows have been rebuilt.
    // The coins are read now because the later checks need the balance before the purchase.
    const std::string id = cell->getId();
    const int coins = user()->cash();

    click(cell);
    std::shared_ptr<PlaylistInfoScreen> details;
    // The screen can be current before its playlist and buttons are there, so all three are
    // awaited. The search skips hidden objects, so the button is also visible when it is clicked.
    ASSERT_TRUE(until([&] {
        details = current<PlaylistInfoScreen>();
        return details && details->genre() && find(*details, "salePurchaseButton");
    })) << currentScreenName();
    const int price = details->genre()->getPrice();
    // A price of zero would let the balance checks pass without any payment, and a price above the
    // coins could not be paid.
    ASSERT_GT(price, 0);
    ASSERT_GE(coins, price);
    EXPECT_TRUE(find(*details, "saleBadge")) << "the sale's badge on the cover";
    click(find(*details, "salePurchaseButton"));

    std::shared_ptr<BuyPlaylistConfirmationPopup> confirmation;
    ASSERT_TRUE(until([&] {
        confirmation = popup<BuyPlaylistConfirmationPopup>();
        return confirmation && confirmation->clip();
    }));
    EXPECT_EQ(confirmation->currentPrice(), price);
    run(500);
    click(confirmation->clip()->getChildByName("yesButton"));
    std::shared_ptr<PlaylistBoughtPopup> bought;
    ASSERT_TRUE(until([&] {
        bought = popup<PlaylistBoughtPopup>();
        return bought && bought->clip();
    }));
    // With 500 coins and a price of 120, the user and the header must both show 380 here, and the
    // server's state is held to the same figure at the end.
    EXPECT_EQ(user()->cash(), coins - price);
    EXPECT_EQ(CashAmountUIManager::cashAmount(), coins - price);
    EXPECT_TRUE(user()->isOwningGenreId(id));
    run(500);
    click(bought->clip()->getChildByName("button"));
    ASSERT_TRUE(until([&] { return !popup<PlaylistBoughtPopup>(); }));
    // The details of the playlist now owned no longer offer its discount.
    ASSERT_EQ(current<PlaylistInfoScreen>(), details);
    EXPECT_FALSE(find(*details, "saleBadge")) << "the sale's badge on the cover of an owned playlist";

    // The tab builds its rows again: the cell shows the owned look.
    for (const auto& row : rows) UIUtils::removeFromParent(row);
    // No load is started here: the sections come from the home content the controller holds, again
    // without the first.
    const Value::List* home = MusicShopController::instance().homeContent()->getHomeSections().asList();
    rows = showRows(Value::List(home->begin() + 1, home->end()));
    PlaylistListItemPtr again;
    // The cell is matched by playlist id and not by its place in the row, so the check does not
    // depend on the order staying the same.
    for (const auto& item : rowOf(rows, "Popular")->cells())
        if (auto playlistCell = std::dynamic_pointer_cast<PlaylistListItem>(item); playlistCell && playlistCell->getId() == id)
            again = playlistCell;
    ASSERT_TRUE(again);
    EXPECT_EQ(again->look(), "owned");
    const std::string userId = SessionProxy::instance().getUserId().value_or("");
    EXPECT_EQ(serverState()["players"][userId]["cash"], coins - price) << "the server keeps the coins taken";
    // The test put these rows on the stage itself, so it also takes them off.
    for (const auto& row : rows) UIUtils::removeFromParent(row);
}

}  // namespace
}  // namespace qx::test
