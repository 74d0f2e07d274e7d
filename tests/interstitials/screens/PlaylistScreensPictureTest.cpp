/*
 * Draws the playlist interstitials for three devices and checks that what they show lies inside
 * the stage and is more than a flat patch of colour. The fixture's constructor rebuilds the stage,
 * scale ratios, fonts, texts and screen manager for the device under test. A test then queues the
 * server's reply, shows a screen through the manager, lets the reply in and hands the content to
 * picture(). Where pictures come from the fake caches, the loads are completed after the reply has
 * been read, because the screen learns from it which pictures to ask for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "interstitials/screens/InviteFBFriendsForPlaylistInterstitial.h"
#include "interstitials/screens/NewReleaseInterstitial.h"
#include "interstitials/screens/PlaylistInterstitialScreen.h"
#include "interstitials/screens/PlaylistScreensFixture.h"
#include "opponents/SelectMultipleFacebookFriendsScreen.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

constexpr const char* PLAYLIST_SCREENS_PICTURE_NEW_PLAYLISTS = "api/v3/playlist/interstitial/new";
constexpr const char* PLAYLIST_SCREENS_PICTURE_FLAGS_GET = "api/v3/me/flags/get";
constexpr const char* PLAYLIST_SCREENS_PICTURE_CLAIM = "api/v3/playlist/fbinvite";
// The number of names stored under this flag decides the invite tier on show: no flag, 5 names or
// 15 names in the test below.
constexpr const char* PLAYLIST_SCREENS_PICTURE_FLAG = "InvitedFacebookFriendsNameForPlaylist";

// newPlaylists() indexes this array by playlist, so its n may go from 0 to 3.
const char* const NAMES[] = {"Summer Hits 2019", "Indie Anthems", "90s Dance Floor Classics"};
const std::uint32_t COLOURS[] = {0xFFE8524F, 0xFF7D5BD6, 0xFF2BB673, 0xFFF5A623, 0xFF4A90E2};

// The playlist interstitials on the device of the parameter, in English, drawn; with
// QX_SCREENSHOT_DIR set the pictures are written there.
class PlaylistScreensPictureTest : public PlaylistScreensFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base constructors have already run, before the device member switched the profile, so
    // whatever depends on the screen size is made again here.
    PlaylistScreensPictureTest() {
        const DeviceProfile& p = DeviceProfile::current();
        // The old manager goes before its stage is replaced; the new one comes last, when sizes,
        // ratios, fonts and texts are in place.
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        stage->setSize(p.screenWidth, p.screenHeight);
        stage->setColor(0xFFFFFF);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // NaN wipes the ratio of the earlier stage, so a stale value cannot slip into the layout
        // unnoticed.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
        manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>(), false, 0);
        runFrames(2);
    }
    // This body runs before the base destructors, which still show a screen and run frames.
    // Handing back the fixture's own translations first keeps that teardown off the ones installed
    // for the pictures.
    ~PlaylistScreensPictureTest() override {
        UIUtils::setTranslationManager(&translations);
        FontManager::setTranslationManager(&translations);
    }
    // Draws the stage; the content lies on the screen and shows more than a few colours in its box.
    void picture(const DisplayObjectPtr& content, const std::string& name) {
        // A failed ASSERT leaves this helper but not the calling test, so the pictures after it
        // are still drawn.
        ASSERT_TRUE(content) << name;
        const int w = static_cast<int>(stage->stageWidth()), h = static_cast<int>(stage->stageHeight());
        auto bitmap = test::stageSizedPicture(*stage);
        // The bounds are taken in stage coordinates, which makes them comparable with w and h;
        // half a pixel of rounding is allowed on each side.
        const auto box = content->getBounds(stage.get());
        EXPECT_GE(box.x, -0.5) << name;
        EXPECT_LE(box.x + box.width, w + 0.5) << name;
        EXPECT_GE(box.y, -0.5) << name;
        EXPECT_LE(box.y + box.height, h + 0.5) << name;
        EXPECT_GT(test::countColours(*bitmap, 3, box), 4u) << name;
        // The device is part of the name so that the runs do not overwrite each other, as in
        // playlistInterstitials_newReleases2_ipad.png.
        test::savePicture(*bitmap, std::string("playlistInterstitials_") + name + "_" + GetParam() + ".png");
    }
    // Every picture asked of the caches so far arrives, each of its own colour.
    void deliverPictures() {
        // Loads completed earlier are skipped, so this may be called again after more were asked
        // for. The colour follows the position in the whole list: load 5 takes COLOURS[0] again.
        for (std::size_t i = 0; i < pictures.loads.size(); ++i) {
            if (pictures.loads[i].future->isComplete()) continue;
            auto bitmap = std::make_shared<BitmapData>(60, 60, false, COLOURS[i % 5]);
            // The white square leaves a coloured rim of 15 pixels on each side (60 - 15 - 30 =
            // 15), so one picture adds two colours to the count.
            bitmap->fillRect({15, 15, 30, 30}, 0xFFFFFFFF);
            pictures.loads[i].future->complete(bitmap);
        }
        // The completions are flushed first, then two frames let the screen take up the pictures
        // before it is drawn.
        loop().flush();
        runFrames(2);
    }
    std::string newPlaylists(int n) const {
        Value list = Value::list();
        for (int i = 0; i < n; ++i)
            list.push(Value::object({{"genreName", NAMES[i]},
                                     {"artists", Value::list({"Katy Perry", "Dua Lipa", "Calvin Harris", "Rihanna"})},
                                     {"dynamicPicUrl", "https://pics.test/p" + std::to_string(i) + ".png"}}));
        return Json::stringify(Value::object({{"playlists", list}}));
    }
    // Both ends count: friendsValue(6, 15) gives the ten friends fb6 to fb15, and from above to
    // gives an empty list. The full names follow the same pattern as in names(), so a friend can
    // be matched with a flagged name.
    static Value friendsValue(int from, int to) {
        Value::List items;
        for (int i = from; i <= to; ++i) {
            auto f = std::make_shared<FacebookFriend>("fb" + std::to_string(i));
            f->setNames("Friend" + std::to_string(i), "Doe");
            f->setPictureURL("https://pics.test/fb" + std::to_string(i) + ".png");
            items.emplace_back(std::static_pointer_cast<Object>(f));
        }
        return Value::list(std::move(items));
    }
    static Value names(int n) {
        Value::List out;
        for (int i = 1; i <= n; ++i) out.emplace_back("Friend" + std::to_string(i) + " Doe");
        return Value::list(std::move(out));
    }

    // As a member it is built before the constructor body reads DeviceProfile::current(), and it
    // outlives the destructor body.
    DeviceProfileScope device{GetParam()};
};

// The first screen is drawn before settle() lets its reply in, which is why the loading wheel is
// still there to be pictured.
TEST_P(PlaylistScreensPictureTest, NewReleasesWaitingAndWithOneTwoAndThreePlaylists) {
    server.respond(PLAYLIST_SCREENS_PICTURE_NEW_PLAYLISTS, Response::ok(newPlaylists(1)));
    manager->showInterstitial(Value::object({{"id", "buyNewPlaylist"}, {"displayClass", "NewReleaseInterstitial"}}));
    auto waiting = std::dynamic_pointer_cast<NewReleaseInterstitial>(manager->getCurrentScreen());
    ASSERT_TRUE(waiting);
    runFrames(10);
    picture(waiting->loadingWheel(), "newReleasesWaiting");
    for (int n : {1, 2, 3}) {
        // Without this the screen of the previous round would stay, and getCurrentScreen() would
        // return it instead of a new one.
        leave();
        server.respond(PLAYLIST_SCREENS_PICTURE_NEW_PLAYLISTS, Response::ok(newPlaylists(n)));
        manager->showInterstitial(Value::object({{"id", "buyNewPlaylist"}, {"displayClass", "NewReleaseInterstitial"}}));
        auto screen = std::dynamic_pointer_cast<NewReleaseInterstitial>(manager->getCurrentScreen());
        settle();
        deliverPictures();
        // The close button does not exist until this delay has passed on the virtual clock, and it
        // belongs in the picture.
        run(NewReleaseInterstitial::DELAY_BEFORE_CLOSE_BUTTON);
        ASSERT_TRUE(screen->closeButton());
        picture(screen->background(), "newReleases" + std::to_string(n));
    }
}

TEST_P(PlaylistScreensPictureTest, EachInviteTierBeforeAndAfterItsCompletion) {
    struct Tier {
        int flagged;
        int invited;
        const char* name;
    };
    // Each name holds the total after the round: 0 + 5 = 5, 5 + 10 = 15 and 15 + 15 = 30 invited
    // friends.
    for (const Tier& t : {Tier{-1, 5, "invite5"}, Tier{5, 10, "invite15"}, Tier{15, 15, "invite30"}}) {
        // Below zero the flag is absent altogether, which is not the same reply as a flag with an
        // empty list.
        const Value flags = t.flagged < 0 ? Value::object() : Value::object({{PLAYLIST_SCREENS_PICTURE_FLAG, names(t.flagged)}});
        leave();
        server.respond(PLAYLIST_SCREENS_PICTURE_FLAGS_GET, Response::ok(Json::stringify(Value::object({{"data", flags}}))));
        server.respond(PLAYLIST_SCREENS_PICTURE_CLAIM, Response::ok(R"({"freePlaylists":1})"));
        manager->showInterstitial(
            Value::object({{"id", "inviteFBFriendsforPlaylist"}, {"displayClass", "InviteFBFriendsForPlaylistInterstitial"}}));
        auto screen = std::dynamic_pointer_cast<InviteFBFriendsForPlaylistInterstitial>(manager->getCurrentScreen());
        settle();
        runFrames(5);
        ASSERT_TRUE(screen && screen->content());
        picture(screen->content(), std::string(t.name) + "Before");

        // The -1 of the first tier becomes 0, so the new friends start right after the flagged
        // ones: 1 to 5, 6 to 15, 16 to 30. No name is counted twice.
        const int start = std::max(t.flagged, 0);
        tap(screen->inviteButton());
        auto selector = std::dynamic_pointer_cast<SelectMultipleFacebookFriendsScreen>(manager->getCurrentScreen());
        ASSERT_TRUE(selector);
        // The selection is signalled directly instead of tapping friends in the list; the second
        // list holds all 40 friends, the selected ones included.
        selector->onSelectionDone().dispatch(friendsValue(start + 1, start + t.invited), friendsValue(1, 40));
        runFrames(2);
        settle();
        deliverPictures();
        ASSERT_EQ(manager->getCurrentScreen(), screen);
        picture(screen->content(), std::string(t.name) + "After");
    }
}

TEST_P(PlaylistScreensPictureTest, TheSponsoredPlaylistWithTwoOneAndNoSocialButtons) {
    auto sponsor = std::make_shared<BitmapData>(540, 540, false, 0xFFF5A623);
    sponsor->fillRect({60, 60, 420, 420}, 0xFF7D5BD6);
    sponsor->fillRect({170, 170, 200, 200}, 0xFFFFFFFF);
    // The body is built from the byte range, not from a C string, because PNG data contains zero
    // bytes that would cut it short.
    const auto png = sponsor->encodePng();
    server.respond("pics/mobile/sponsor.png", Response::ok(std::string(png.begin(), png.end())));
    struct Case {
        const char* facebookUrl;
        const char* twitterLogin;
        const char* name;
    };
    for (const Case& c : {Case{"https://fb.test/p", "sponsor", "sponsoredTwoButtons"},
                          Case{"https://fb.test/p", "", "sponsoredOneButton"}, Case{"", "", "sponsoredNoButtons"}}) {
        // The server answers under pics/mobile, so the picture arrives only if the screen puts
        // "mobile" in place of {platform}.
        auto record = std::make_shared<PlaylistInterstitial>(
            Value::object({{"ref", "camp"},
                           {"image", server.url("pics/{platform}/sponsor.png")},
                           {"facebookUrl", c.facebookUrl},
                           {"twitterLogin", c.twitterLogin},
                           {"facebookPageId", "123"}}),
            "g7");
        leave();
        manager->showPlaylistInterstitial(record);
        auto screen = std::dynamic_pointer_cast<PlaylistInterstitialScreen>(manager->getCurrentScreen());
        ASSERT_TRUE(screen);
        // The reply comes through the sockets, its picture is decoded on the loop.
        ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] {
            loop().flush();
            auto image = screen->content()->getDescendantAs<DisplayObjectContainer>("image");
            // A second child in the image container is taken as the sign that the decoded picture
            // has been added.
            return image && image->numChildren() > 1;
        })) << c.name;
        runFrames(2);
        picture(screen->content(), c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, PlaylistScreensPictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"));

}  // namespace
}  // namespace qx::test
