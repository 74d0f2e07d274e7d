/*
 * Checks the song details' music buttons against a scripted bridge: the tests set its state, tap,
 * and read back what it was asked to do and which look the buttons took. Where a ready service is
 * wanted, authorization, capabilities and storefront are set before show(), because the screen
 * looks its song up on arrival. The lookup stays open until found() dispatches an answer, and only
 * then does the screen have a catalog id. Popups are answered through the screen manager, and the
 * manager under test reaches the screen through the service registry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/native/desktop/DesktopAppleMusicBridge.h"
#include "app/config/MusicServiceSettings.h"
#include "core/util/TimeUtil.h"
#include "platform/display/MouseEvent.h"
#include "server/UserStatusService.h"
#include "songs/AppleMusicManager.h"
#include "songs/AppleMusicPopups.h"
#include "songs/SongDetailFixture.h"
#include "support/FakeAppleMusicBridge.h"

namespace qx::test {
namespace {

using PanelAuthorization = IAppleMusicBridge::Authorization;
using Action = SongDetailScreen::MusicAction;

TEST(MusicStoreLinkTest, TheAffiliateTokenJoinsWithAQuestionMarkOrAnAmpersand) {
    // The expected links are built from the configured token, so changing the token does not break
    // the test. A link without a query gets "?at=", while one that already has "?i=1" goes on with
    // "&at=".
    const std::string token(MusicServiceSettings::MUSIC_AFFILIATE_TOKEN);
    EXPECT_EQ(SongDetailScreen::musicStoreLink("https://music.test/song/1"),
              "https://music.test/song/1?at=" + token + "&app=music");
    EXPECT_EQ(SongDetailScreen::musicStoreLink("https://music.test/song?i=1"),
              "https://music.test/song?i=1&at=" + token + "&app=music");
}

// The song details with the music service over a scripted bridge whose token is stored.
class MusicPanelTest : public SongDetailFixture {
protected:
    // The time and the stored token must be in place before the manager is made. The expiration
    // lies 86400 past the server time, so the token still counts as current when the service
    // initialises.
    MusicPanelTest() {
        TimeUtil::setServerTime(NOW);
        fakes.storage->storeObject(AppleMusicManager::DEVELOPER_TOKEN_KEY,
                                   Value::object({{"token", "dev-token"}, {"expiration", NOW + 86400}}));
        useBridge(bridge);
    }
    // Builds a new manager and a new registry around the given bridge. Call it before show(), so
    // that the arriving screen meets this bridge. The member bridge is not replaced: after a call
    // with another bridge, found() and the recorded counts no longer concern the screen.
    void useBridge(const std::shared_ptr<IAppleMusicBridge>& b) {
        music = std::make_shared<AppleMusicManager>(b);
        auto services = fakes.services();
        services.appleMusicManager = music;
        registry = NativeServiceRegistry::create(services);
    }
    // Goes through the screen manager rather than open(), since connectPopup() and answer() read
    // their popups from it. The 40 frames are 680 ms of loop time for the transition. The clip is
    // told not to start.
    std::shared_ptr<SongDetailScreen> show() {
        screens->setCurrentScreen(std::make_shared<SongDetailScreen>(Value(song()), false));
        frames(40);
        auto screen = std::dynamic_pointer_cast<SongDetailScreen>(screens->getCurrentScreen());
        EXPECT_TRUE(screen);
        return screen;
    }
    // The lookup's answer: one result.
    void found(const std::string& id = "c1") {
        bridge->searchResults.dispatch({{id, "https://music.test/song/" + id}});
        loop().flush();
    }
    // Null when no popup is open or the current one is of another type, which callers check before
    // using it.
    std::shared_ptr<ConnectAppleMusicPopup> connectPopup() {
        return std::dynamic_pointer_cast<ConnectAppleMusicPopup>(screens->getCurrentPopUp());
    }
    // Clicks through the base popup type, so it works for any two-button popup. A failed assertion
    // leaves only this helper, not the calling test. The 60 frames let the popup act on the click
    // before the caller looks at the bridge.
    void answer(bool yes) {
        auto popup = std::dynamic_pointer_cast<TwoButtonPopup>(screens->getCurrentPopUp());
        ASSERT_TRUE(popup);
        popup->clip()->getChildByName(yes ? "yesButton" : "noButton")->dispatchEvent(
            std::make_shared<MouseEvent>(MouseEvent::CLICK));
        frames(60);
    }

    // Made by its initialiser, hence ready when the constructor body hands it to useBridge(). The
    // manager shares it, so a test can change its state later and the service sees the change.
    std::shared_ptr<FakeAppleMusicBridge> bridge = std::make_shared<FakeAppleMusicBridge>();
    std::shared_ptr<AppleMusicManager> music;
};

TEST_F(MusicPanelTest, ArrivalInitialisesTheServiceWithTheTokenAndLooksTheSongUp) {
    bridge->authorize(PanelAuthorization::Authorized);
    bridge->capabilities = IAppleMusicBridge::MUSIC_CATALOG_PLAYBACK;
    bridge->storefront = "us";
    auto screen = show();
    // Comparing the whole list also proves that the service is initialised just once.
    EXPECT_EQ(bridge->initTokens, std::vector<std::string>{"dev-token"});
    ASSERT_EQ(bridge->searches.size(), 1u);
    // The term is the title, a space and the artist, taken from the defaults of song().
    EXPECT_EQ(bridge->searches[0].term, "Get Lucky Daft Punk");
    found();
    EXPECT_EQ(screen->catalogId(), std::optional<std::string>("c1"));
    EXPECT_TRUE(screen->view()->getChildByName("appleMusicCheck")->visible());
    // Only playback was granted above, so the add button stays on view at half alpha.
    EXPECT_EQ(screen->view()->getChildByName("appleMusicAdd")->alpha(), 0.5) << "no add-to-library capability";
}

TEST_F(MusicPanelTest, TheDesktopHidesThePanel) {
    useBridge(std::make_shared<DesktopAppleMusicBridge>());
    auto screen = show();
    for (const char* part : {"appleMusicPlay", "appleMusicAdd", "appleMusicOpenMusic", "appleMusicCheck", "appleMusicText"})
        EXPECT_FALSE(screen->view()->getChildByName(part)->visible()) << part;
}

// The bridge keeps its initial authorization here, so the tap cannot play at once: the action has
// to wait through the popup and the system's answer.
TEST_F(MusicPanelTest, NotDeterminedAsksToConnectAndRunsTheActionOnceEnabled) {
    auto screen = show();
    screen->onMusicButtonTap(Action::Play);
    frames(30);
    auto popup = connectPopup();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->declined());
    answer(true);
    EXPECT_EQ(bridge->authorizationRequests, 1);
    // Asking for authorization is not yet having it, so no lookup may have gone out.
    EXPECT_TRUE(bridge->searches.empty());
    bridge->authorize(PanelAuthorization::Authorized);
    bridge->capabilities = IAppleMusicBridge::MUSIC_CATALOG_PLAYBACK;
    bridge->storefront = "us";
    bridge->authorizationChanged.dispatch();
    // The repeated signal carries the same state. If the waiting action were not dropped after its
    // first run, a second search or a second played entry would show up below.
    bridge->authorizationChanged.dispatch();
    // The play action runs once: its lookup, then the song plays.
    EXPECT_EQ(bridge->searches.size(), 1u);
    EXPECT_EQ(screen->playLook(), SongDetailScreen::PLAY_LOADING_LOOK);
    found();
    EXPECT_EQ(screen->catalogId(), std::optional<std::string>("c1"));
    EXPECT_EQ(bridge->searches.size(), 1u);
    EXPECT_EQ(bridge->played, (std::vector<std::vector<std::string>>{{"c1"}}));
}

// Each action must bring up the declined popup again after the previous one was answered. Three
// yes answers open the settings three times, and authorization is not requested again.
TEST_F(MusicPanelTest, DeniedShowsTheDeclinedPopupWhoseYesOpensTheSettings) {
    bridge->authorize(PanelAuthorization::Denied);
    auto screen = show();
    for (const Action action : {Action::Play, Action::Add, Action::Open}) {
        screen->onMusicButtonTap(action);
        frames(30);
        auto popup = connectPopup();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->declined());
        answer(true);
    }
    EXPECT_EQ(bridge->settingsOpened, 3);
    EXPECT_EQ(bridge->authorizationRequests, 0);
}

TEST_F(MusicPanelTest, TrialEligiblePlayersGetTheTrialForPlayAndAddWhileOpenStillOpens) {
    bridge->authorize(PanelAuthorization::Authorized);
    bridge->capabilities = IAppleMusicBridge::MUSIC_CATALOG_SUBSCRIPTION_ELIGIBLE;
    bridge->storefront = "us";
    auto screen = show();
    found();
    screen->onMusicButtonTap(Action::Play);
    screen->onMusicButtonTap(Action::Add);
    frames(10);
    // Play and Add each lead to a trial offer, hence two, and neither reaches the bridge as a real
    // play or add.
    EXPECT_EQ(bridge->trials.size(), 2u);
    EXPECT_TRUE(bridge->played.empty());
    EXPECT_TRUE(bridge->added.empty());
    screen->onMusicButtonTap(Action::Open);
    ASSERT_FALSE(fakes.deviceCapabilities->actions.empty());
    // The fake device records an opened link as text. Checking the last entry, with the list known
    // to be filled, ties the tap to the screen's own store link.
    EXPECT_EQ(fakes.deviceCapabilities->actions.back(), "openURL " + *screen->storeLink());
    EXPECT_EQ(bridge->trials.size(), 2u);
}

TEST_F(MusicPanelTest, AddShowsItsLoadingLookForSevenFramesFirst) {
    bridge->authorize(PanelAuthorization::Authorized);
    bridge->capabilities = IAppleMusicBridge::ADD_TO_CLOUD_MUSIC_LIBRARY;
    bridge->storefront = "us";
    bridge->playlists = {{"p1", "Quavix"}};
    auto screen = show();
    found();
    screen->onMusicButtonTap(Action::Add);
    EXPECT_EQ(screen->addLook(), SongDetailScreen::ADD_LOADING_LOOK);
    // One frame short of the delay nothing may be added; the single frame after it must trigger
    // the add. Both sides of the limit are tested, so a delay off by one fails.
    frames(SongDetailScreen::ADD_DELAY_FRAMES - 1);
    EXPECT_TRUE(bridge->added.empty());
    frames(1);
    ASSERT_EQ(bridge->added.size(), 1u);
    bridge->songAdded.dispatch();
    EXPECT_EQ(screen->addLook(), SongDetailScreen::ADDED_LOOK);
}

// The bridge already plays "c1", the id that found() returns, so a tap toggles playback instead of
// starting the song anew. The look names the next action: after the first tap the music is paused
// and the button offers play.
TEST_F(MusicPanelTest, PlayOnTheNowPlayingSongTogglesItAndPausesTheClip) {
    bridge->authorize(PanelAuthorization::Authorized);
    bridge->capabilities = IAppleMusicBridge::MUSIC_CATALOG_PLAYBACK;
    bridge->storefront = "us";
    bridge->state = IAppleMusicBridge::PlaybackState::Playing;
    bridge->nowPlaying = "c1";
    auto screen = show();
    found();
    screen->onMusicButtonTap(Action::Play);
    EXPECT_EQ(bridge->toggles, 1);
    EXPECT_EQ(screen->playLook(), SongDetailScreen::PLAY_LOOK);
    screen->onMusicButtonTap(Action::Play);
    EXPECT_EQ(bridge->toggles, 2);
    EXPECT_EQ(screen->playLook(), SongDetailScreen::PAUSE_LOOK);
    EXPECT_TRUE(bridge->played.empty());
}

// No lookup is answered here, so the pause on leaving does not depend on a catalog id. The local
// pointer keeps the removed screen alive for the last check.
TEST_F(MusicPanelTest, LeavingCleansTheServiceUp) {
    bridge->authorize(PanelAuthorization::Authorized);
    bridge->state = IAppleMusicBridge::PlaybackState::Playing;
    auto screen = show();
    UIUtils::removeFromParent(screen);
    EXPECT_EQ(bridge->toggles, 1) << "the music pauses";
    EXPECT_EQ(screen->playLook(), SongDetailScreen::PLAY_LOOK);
}

}  // namespace
}  // namespace qx::test
