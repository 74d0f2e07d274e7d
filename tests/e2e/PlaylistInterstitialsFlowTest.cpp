#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "interstitials/screens/InviteFBFriendsForPlaylistInterstitial.h"
#include "interstitials/screens/NewReleaseInterstitial.h"
#include "opponents/SelectMultipleFacebookFriendsScreen.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "quiz/Genre.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/PlaylistPurchaseManager.h"
#include "support/RecordingPopup.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// Names the player flag that holds the invited friends as an array of full names; the test seeds
// four and later expects five.
constexpr const char* FLAG = "InvitedFacebookFriendsNameForPlaylist";
// A playlist of the local catalogue the player does not own.
constexpr const char* PLAYLIST_ID = "102";

// The new-releases and invite-for-a-playlist interstitials of the app against the local server:
// the server's new playlists with their covers, and a completed invite tier whose free playlist
// the player then takes.
class PlaylistInterstitialsFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        // Four friends were invited before.
        editServerState([this](localserver::Json& state) {
            state["players"][userId]["flags"][FLAG] =
                localserver::Json::array({"Ann Lee", "Bob Ray", "Cy Poe", "Di Fox"});
        });
        popups.popup("BuyPlaylistConfirmationPopup");
        popups.popup("PlaylistBoughtPopup");
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
    }
    static std::shared_ptr<User> user() { return SessionProxy::instance().currentUser(); }
    static ScreenManager& screens() { return *Game::current()->screenManager(); }
    static FacebookFriendPtr friendNamed(const std::string& first, const std::string& last) {
        auto f = std::make_shared<FacebookFriend>("fb-" + first);
        f->setNames(first, last);
        return f;
    }
    std::shared_ptr<RecordingPopup> popup(const std::string& name) const {
        auto shown = std::dynamic_pointer_cast<RecordingPopup>(screens().getCurrentPopUp());
        // Null when no popup is up, when it isn't a recording one, or when it has another name, so
        // callers can use it directly as a condition.
        return shown && shown->className == name ? shown : nullptr;
    }
    // The bitmaps drawn into the holder.
    static int pictures(const std::shared_ptr<DisplayObjectContainer>& holder) {
        int n = 0;
        if (holder)
            for (const auto& child : holder->children()) n += std::dynamic_pointer_cast<Bitmap>(child) != nullptr;
        // Counts direct children alone; a null holder gives 0, which lets a wait call this before
        // the layout has its image holders.
        return n;
    }

    std::string userId;
    PopupStandIns popups;
};

TEST_F(PlaylistInterstitialsFlowTest, NewReleasesShowTheServersPlaylistsWithTheirCovers) {
    screens().showInterstitial(Value::object({{"id", "buyNewPlaylist"}, {"displayClass", "NewReleaseInterstitial"}}));
    auto screen = current<NewReleaseInterstitial>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(until([&] { return screen->layout() != nullptr; }));
    EXPECT_EQ(screen->layout()->linkageName(), "NewReleaseTwoArtists");
    std::vector<std::string> releases;
    for (const auto& playlist : server().catalogue().playlists())
        if (playlist.newRelease) releases.push_back(playlist.genreName);
    // The check below reads two entries, so a catalogue with another number of new releases must
    // stop here.
    ASSERT_EQ(releases.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        auto name = screen->layout()->getDescendantAs<TextField>("playlistName" + std::to_string(i));
        ASSERT_TRUE(name);
        // The layout numbers its fields from 1 and the vector from 0, so playlistName1 is compared
        // with releases[0], in catalogue order.
        EXPECT_EQ(name->text(), releases[static_cast<std::size_t>(i - 1)]);
    }
    // Covers arrive later than the layout, so they are awaited. Exactly one bitmap per holder is
    // required; a cover drawn twice would keep this from passing.
    ASSERT_TRUE(until([&] {
        return pictures(screen->layout()->getDescendantAs<DisplayObjectContainer>("image1")) == 1 &&
               pictures(screen->layout()->getDescendantAs<DisplayObjectContainer>("image2")) == 1;
    })) << "the covers from the server";
    // The close button is expected once this delay has passed.
    run(NewReleaseInterstitial::DELAY_BEFORE_CLOSE_BUTTON);
    ASSERT_TRUE(screen->closeButton());
}

TEST_F(PlaylistInterstitialsFlowTest, ACompletedTierGrantsAFreePlaylistThePlayerThenOwns) {
    screens().showInterstitial(
        Value::object({{"id", "inviteFBFriendsforPlaylist"}, {"displayClass", "InviteFBFriendsForPlaylistInterstitial"}}));
    auto screen = current<InviteFBFriendsForPlaylistInterstitial>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(until([&] { return screen->content() != nullptr; })) << "after the flags fetch";
    // Four names are stored already, so a goal of 5 leaves 5 - 4 = 1 friend to invite, as the text
    // says.
    EXPECT_EQ(screen->goal(), 5);
    EXPECT_EQ(screen->topText()->text(), "Invite 1 more friend");

    ASSERT_TRUE(screen->inviteButton());
    screen->inviteButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    auto selector = current<SelectMultipleFacebookFriendsScreen>();
    ASSERT_TRUE(selector);
    Value::List all;
    for (const auto& f : {friendNamed("Ann", "Lee"), friendNamed("Bob", "Ray"), friendNamed("Cy", "Poe"),
                          friendNamed("Di", "Fox"), friendNamed("Eve", "Moss")})
        all.emplace_back(std::static_pointer_cast<Object>(f));
    // Stands in for the player's choice: the first list holds the newly selected friend, Eve Moss,
    // and the second all five friends. Just one name is new to the flag, which brings it from four
    // to five.
    selector->onSelectionDone().dispatch(Value::list({all.back()}), Value::list(all));
    // Compares pointers: the same interstitial must come back, not a new one of its type.
    ASSERT_TRUE(until([&] { return current<InviteFBFriendsForPlaylistInterstitial>() == screen; }));

    // The grant comes from the server, so it is awaited; the server's state is read after it has
    // reached the app's user.
    ASSERT_TRUE(until([&] { return user()->getNumberOfFreePlaylistsAvailable() == 1; })) << "the claim's grant";
    EXPECT_EQ(serverState()["players"][userId]["flags"][FLAG].size(), 5u);
    EXPECT_EQ(serverState()["players"][userId]["numberOfFreePlaylistsAvailable"], 1);

    // The player takes the free playlist.
    const int coins = user()->cash();
    auto* manager = dynamic_cast<PlaylistPurchaseManager*>(IPlaylistPurchaseManager::installed());
    ASSERT_TRUE(manager);
    // The price of 150 matters to the test: if coins were charged instead of the free playlist,
    // the cash comparison below would fail.
    auto genre = Genre::createFromObject(Value::object({{"genreId", PLAYLIST_ID}, {"genreName", "Jazz"}, {"price", 150}}));
    FuturePtr bought = manager->makePlaylistPurchaseWithFuture(genre, "playlist info",
                                                               IPlaylistPurchaseManager::DEFAULT_PURCHASE_SCENARIO, "test");
    auto confirmation = popup("BuyPlaylistConfirmationPopup");
    ASSERT_TRUE(confirmation);
    // The second recorded argument is the confirming callback, so running it acts as the player's
    // yes.
    ScreenCallback::run(confirmation->arguments.at(1));
    ASSERT_TRUE(until([&] { return user()->isOwningGenreId(PLAYLIST_ID); }));
    EXPECT_EQ(user()->cash(), coins) << "paid with the token";
    // The count going from 1 back to 0, here and on the server, shows that the grant was used up.
    EXPECT_EQ(user()->getNumberOfFreePlaylistsAvailable(), 0);
    EXPECT_TRUE(serverState()["players"][userId]["genres"].contains(PLAYLIST_ID));
    EXPECT_EQ(serverState()["players"][userId]["numberOfFreePlaylistsAvailable"], 0);
}

}  // namespace
}  // namespace qx::test
