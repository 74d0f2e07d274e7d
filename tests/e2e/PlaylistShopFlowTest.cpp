/*
 * Opens the playlist shop tab against a local server with an enlarged catalogue and follows the
 * player into browsing, back, and through an edit of the owned list. The constructor prepares the
 * catalogue before anything starts; signInOwningEight then gives the account its playlists and
 * brings the app home. openTab and openOwned each wait until their screen has content, so the test
 * can tap at once. One playlist is switched off, and the result is checked on the server, on the
 * user and in the list when it is opened again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "localserver/Catalogue.h"
#include "platform/display/MouseEvent.h"
#include "profile/ProfileController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/Playlist.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopController.h"
#include "shop/UserPlaylistInfo.h"
#include "shop/MusicShopController.h"
#include "shop/playlists/BrowseCategoryList.h"
#include "shop/playlists/BrowsePlaylistButton.h"
#include "shop/playlists/OwnedPlaylistButton.h"
#include "shop/playlists/OwnedPlaylistViewScreen.h"
#include "shop/playlists/PlaylistBrowseScreen.h"
#include "shop/playlists/ShopPlaylistScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// The playlist tab against the local server: its rows, the browse categories, and the own list
// whose switches the server keeps. The catalogue gets five more playlists so that the player owns
// more than the six that must stay on.
class PlaylistShopFlowTest : public LocalServerFixture {
protected:
    PlaylistShopFlowTest() {
        std::stringstream text;
        text << std::ifstream(localserver::Catalogue::defaultFile()).rdbuf();
        localserver::Json catalogue = localserver::Json::parse(text.str());
        // A copy, not a reference: push_back below may move the array's elements while this is
        // still being read.
        const localserver::Json first = catalogue["playlists"][0];
        for (int i = 4; i <= 8; ++i) {
            localserver::Json extra = first;
            // Gives the ids "104" to "108", which follow the catalogue's "101" to "103" and make
            // eight playlists.
            extra["genreId"] = "10" + std::to_string(i);
            extra["genreName"] = "Extra Mix " + std::to_string(i);
            catalogue["playlists"].push_back(extra);
        }
        const std::string file = serverData.path() + "/catalogue.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before useCatalogue is given its path.
        std::ofstream(file) << catalogue.dump();
        useCatalogue(file);
    }
    void signInOwningEight() {
        const std::string id = createAccount("own@example.com");
        editServerState([&id](localserver::Json& state) {
            localserver::Json genres = localserver::Json::object();
            // Ids "101" to "108" get levels 10 to 80, all switched on. Eight on leaves room to
            // switch off two before reaching the minimum of six.
            for (int i = 1; i <= 8; ++i) genres["10" + std::to_string(i)] = localserver::Json{{"level", 10 * i}, {"activated", true}};
            state["players"][id]["genres"] = genres;
        });
        // The genres must be on the server before the app signs in, so that the player arrives
        // already owning them.
        ASSERT_TRUE(startApp());
        signInByEmail("own@example.com");
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        userId = id;
        // The test binary links the game library without the whole archive: naming the class here
        // keeps its registration.
        ASSERT_TRUE(dynamic_cast<ProfileController*>(IProfileController::installed())) << "the game object makes it";
    }
    std::shared_ptr<ShopPlaylistScreen> openTab() {
        ShopController::instance()->openPlaylistShop("home");
        std::shared_ptr<ShopPlaylistScreen> tab;
        EXPECT_TRUE(until([&] {
            tab = current<ShopPlaylistScreen>();
            // The owned button can exist before it is active, so the wait includes its state; a
            // tap is the next thing callers do with it.
            return tab && !tab->rows().empty() && tab->ownedButton() && tab->ownedButton()->isActive();
        })) << currentScreenName();
        return tab;
    }
    std::shared_ptr<OwnedPlaylistViewScreen> openOwned(ShopPlaylistScreen& tab) {
        tab.tapOwned();
        std::shared_ptr<OwnedPlaylistViewScreen> owned;
        EXPECT_TRUE(until([&] {
            owned = current<OwnedPlaylistViewScreen>();
            return owned && !owned->isLoading() && owned->list() && !owned->list()->tiles().empty();
        })) << currentScreenName();
        // Lets the screen's entry finish before the caller taps it.
        run(600);
        return owned;
    }
    std::string userId;
};

TEST_F(PlaylistShopFlowTest, TheTabShowsItsRowsAndTheBrowseCategoriesAndSwitchedOffPlaylistsStayOff) {
    signInOwningEight();
    auto tab = openTab();
    ASSERT_TRUE(tab);
    std::string rows;
    for (const auto& row : tab->rows()) rows += row->id() + " ";
    // Each id is followed by a space, hence the one at the end of the expected text. Comparing one
    // string checks the order and the absence of extra rows together.
    EXPECT_EQ(rows, "OnSale NewReleases Popular Rereleases VipExclusives Decades Categories ")
        << "the server's sale first; no saved playlists, so no saved row";

    run(600);
    tab->tapBrowse();
    std::shared_ptr<PlaylistBrowseScreen> browse;
    ASSERT_TRUE(until([&] {
        browse = current<PlaylistBrowseScreen>();
        return browse && browse->list();
    })) << currentScreenName();
    EXPECT_EQ(browse->list()->buttons().size(), MusicShopController::instance().categories().size());
    EXPECT_GE(browse->list()->buttons().size(), 2u);
    currentScreenManager()->showPreviousScreen();
    // The same tab object must return, with its rows filled again, since openOwned below uses it.
    ASSERT_TRUE(until([&] { return current<ShopPlaylistScreen>() == tab && !tab->rows().empty(); })) << currentScreenName();

    run(600);
    auto owned = openOwned(*tab);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->shownPlaylists().size(), 8u);
    // tapEdit works both ways: this call starts editing, and the second one ends it and sends the
    // change to the server.
    owned->tapEdit();
    ASSERT_TRUE(owned->isEditing());
    PlaylistListItemPtr tile;
    for (const auto& candidate : owned->list()->tiles())
        if (candidate->getId() == "104") tile = candidate;
    ASSERT_TRUE(tile);
    tile->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    // Seven remain on, above the minimum of six, so the switch is accepted. At this point the
    // change is held by the limit check while editing goes on.
    ASSERT_FALSE(owned->limitCheck()->isPlaylistActivated("104"));
    owned->tapEdit();
    // Leaving edit mode and the server's record can come at different moments, so both are awaited
    // together.
    ASSERT_TRUE(until([&] { return !owned->isEditing() && !serverState()["players"][userId]["genres"]["104"]["activated"].get<bool>(); }));
    // A neighbour that wasn't touched must still be on, which shows that the save didn't switch
    // off more than the one tapped.
    EXPECT_TRUE(serverState()["players"][userId]["genres"]["105"]["activated"].get<bool>());

    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(until([&] { return current<ShopPlaylistScreen>() == tab; })) << currentScreenName();
    run(600);
    // Opening the list anew checks that it is built from the saved state and not from what the
    // edit left on screen.
    auto again = openOwned(*tab);
    ASSERT_TRUE(again);
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->getUserPlaylistInfo("104")->activated());
    bool found = false;
    for (const auto& playlist : again->shownPlaylists())
        if (playlist->getId() == "104") {
            found = true;
            EXPECT_FALSE(playlist->getIsActivated());
        }
    // Without this, a list that lacked "104" altogether would skip the check inside the loop and
    // go unnoticed.
    EXPECT_TRUE(found);
    EXPECT_EQ(again->shownPlaylists().back()->getId(), "104") << "switched off, so after the seven on";
}

}  // namespace
}  // namespace qx::test
