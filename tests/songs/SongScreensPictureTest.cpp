/*
 * Draws the song screens, their popups and the report form in chosen states and checks a picture
 * of each on three devices. A test sets up static state and fakes, puts a screen on the
 * controller, then answers the waiting requests by hand with respond. The order matters: the
 * replies answer requests that the screen or popup has already sent. picture lets frames run
 * before it looks at the stage, and fitsTheWidth then measures named parts of the view in stage
 * coordinates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "core/util/TimeUtil.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "songs/AppleMusicManager.h"
#include "songs/LikedSongScreen.h"
#include "songs/ReportSongScreen.h"
#include "songs/SongDetailFixture.h"
#include "support/FakeAppleMusicBridge.h"
#include "support/FakeStageText.h"
#include "support/StagePicture.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "songs/bandsInTown/BandsInTownEventData.h"
#include "songs/bandsInTown/SocialFeatureConcertDetailsScreen.h"
#include "songs/bandsInTown/SocialFeaturePopUpController.h"
#include "songs/youtube/YouTubePopUp.h"
#include "songs/youtube/YouTubeVideoSearchAPICall.h"

namespace qx::test {
namespace {

// A complete JSON object, so it can be pasted as a value into a larger reply or parsed alone into
// a concert record. The region is empty on purpose of layout: the venue lines are drawn with that
// part blank.
constexpr const char* CONCERT = R"({"datetime":"2016-07-04T20:00:00","ticket_url":"https://tickets.test/1",
  "artists":[{"name":"Daft Punk"},{"name":"Chic"}],
  "venue":{"name":"Royal Albert Hall","city":"London","region":"","country":"United Kingdom"}})";

// The song screens drawn headless with the English texts on each device; with QX_SCREENSHOT_DIR
// set the pictures are written there for review.
class SongScreensPictureTest : public SongDetailFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // gtest sets the parameter before it constructs the test object, so GetParam() can already be
    // passed to the fixture, which thus knows the device before a test makes its first screen.
    SongScreensPictureTest() : SongDetailFixture(GetParam()) {}

    // Draws the stage over black; the picture must show more than a few colours.
    void picture(const std::string& name) {
        // Sixty frames run first, so a change made just before the call has had time to reach the
        // stage.
        frames(60);
        // The device is part of the file name, as in songs_ipad_report-form.png, so the three runs
        // of one test do not overwrite each other's pictures.
        test::checkStagePicture(*stage, std::string("songs_") + GetParam() + "_" + name + ".png", 4, 0xFF000000u);
    }
    // The view's part lies inside the stage's width.
    void fitsTheWidth(const DisplayObjectPtr& part, const std::string& name) {
        // A failed ASSERT leaves only this helper. The missing part is reported by name and the
        // caller's loop goes on to the next part.
        ASSERT_TRUE(part) << name;
        const auto box = part->getBounds(stage.get());
        // One unit of slack is allowed on each side: on a stage 320 wide, a part from -1 to 321
        // still passes.
        EXPECT_GE(box.x, -1) << name;
        EXPECT_LE(box.x + box.width, DeviceProfile::current().screenWidth + 1) << name;
    }
};

TEST_P(SongScreensPictureTest, SongDetailsLoadingLikedAndOnTour) {
    // Set before the screen exists, so the screen finds the concert feature switched on from its
    // first step.
    GameConstants::isBandsInTownActivated = true;
    // An empty Value stands for a song that is not there yet, which gives the loading picture. The
    // song comes later through updateContent, and the two replies below follow it.
    screens->setCurrentScreen(std::make_shared<SongDetailScreen>(Value(), false));
    picture("song-details-loading");
    auto screen = std::dynamic_pointer_cast<SongDetailScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    screen->updateContent(Value(song("s1", "Daft Punk featuring Pharrell Williams and Nile Rodgers", "Get Lucky (Radio Edit) [Remastered]")));
    // The reply maps the song's id to a list. A list holding 42 gives the liked state here, while
    // SongDetailsNotLiked sends an empty list for the same id.
    ASSERT_TRUE(respond(IS_LIKING, R"({"s1":["42"]})"));
    // The key is the full artist text of the song, "featuring" included, because concerts are
    // looked up by the exact name. The final "}}" closes data and then the reply around the pasted
    // concert.
    ASSERT_TRUE(respond(CONCERTS, std::string(R"({"data":{"Daft Punk featuring Pharrell Williams and Nile Rodgers":)") + CONCERT + "}}"));
    picture("song-details-liked-on-tour");
    for (const char* part : {"albumCover", "songTextfield", "artistTextfield", "likeSongButton", "share", "youTube", "bandsInTown"})
        fitsTheWidth(screen->view()->getChildByName(part), part);
    EXPECT_EQ(screen->view()->currentLabel(), SongDetailScreen::STATE_ON_TOUR);
}

TEST_P(SongScreensPictureTest, SongDetailsNotLiked) {
    screens->setCurrentScreen(std::make_shared<SongDetailScreen>(Value(song()), false));
    ASSERT_TRUE(respond(IS_LIKING, R"({"s1":[]})"));
    picture("song-details-not-liked");
}

TEST_P(SongScreensPictureTest, ConcertDetailsAndPopups) {
    const auto concert = std::make_shared<BandsInTownEventData>(Json::parse(CONCERT).value());
    screens->setCurrentScreen(std::make_shared<SocialFeatureConcertDetailsScreen>(concert));
    picture("concert-details");
    auto details = std::dynamic_pointer_cast<SocialFeatureConcertDetailsScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(details);
    for (const char* part : {"artistsText", "dateTxt", "buttonVenue", "actionButton", "bandsInTownBtn"})
        fitsTheWidth(details->view()->getChildByName(part), part);
    // Both popups receive the same shared concert record wrapped in a Value. Nothing here closes
    // the first one before the second is asked for.
    screens->showSocialFeaturePopUp(SocialFeaturePopUpController::ARTIST_EVENT_POPUP_TYPE, false, Value(concert));
    picture("concert-info-popup");
    screens->showSocialFeaturePopUp(SocialFeaturePopUpController::SHOW_MAP_VENUE_POPUP_TYPE, false, Value(concert));
    picture("directions-popup");
}

TEST_P(SongScreensPictureTest, VideoLoadingAndNotFound) {
    YouTubeVideoSearchAPICall::setApiRoot(std::string("https://api.test/"));
    screens->setCurrentScreen(std::make_shared<SongDetailScreen>(Value(song()), false));
    ASSERT_TRUE(respond(IS_LIKING, R"({"s1":[]})"));
    screens->setCurrentPopUp(std::make_shared<YouTubePopUp>("Daft Punk", "Get Lucky", nullptr));
    picture("video-loading");
    // A valid reply without items is an answer, not a failure, yet the popup ends in
    // CONNECTION_ERROR_TYPE. That state therefore also covers a search that found nothing.
    ASSERT_TRUE(respond("youtube/v3/search", R"({"items":[]})"));
    auto video = std::dynamic_pointer_cast<YouTubePopUp>(screens->getCurrentPopUp());
    ASSERT_TRUE(video);
    EXPECT_EQ(video->state(), YouTubePopUp::CONNECTION_ERROR_TYPE);
    picture("video-not-found");
}

TEST_P(SongScreensPictureTest, MusicServicePanel) {
    // The clock is fixed before the token is stored: its expiration lies 86400 past NOW, so it is
    // still valid when the manager reads the time.
    TimeUtil::setServerTime(NOW);
    fakes.storage->storeObject(AppleMusicManager::DEVELOPER_TOKEN_KEY,
                               Value::object({{"token", "dev"}, {"expiration", NOW + 86400}}));
    auto bridge = std::make_shared<FakeAppleMusicBridge>();
    bridge->authorize(IAppleMusicBridge::Authorization::Authorized);
    bridge->capabilities = IAppleMusicBridge::MUSIC_CATALOG_PLAYBACK | IAppleMusicBridge::ADD_TO_CLOUD_MUSIC_LIBRARY;
    bridge->storefront = "us";
    bridge->playlists = {{"p1", "Quavix"}};
    // The playlist p1 already holds c1, the id that the search result below brings. This match is
    // what leads to ADDED_LOOK; another id here would leave the song not yet added.
    bridge->members["p1"] = {"c1"};
    auto services = fakes.services();
    services.appleMusicManager = std::make_shared<AppleMusicManager>(bridge);
    // The registry is rebuilt with the manager over the fake bridge before the screen is made, so
    // the screen meets this manager and not the fixture's.
    registry = NativeServiceRegistry::create(services);
    screens->setCurrentScreen(std::make_shared<SongDetailScreen>(Value(song()), false));
    ASSERT_TRUE(respond(IS_LIKING, R"({"s1":["42"]})"));
    // The fake bridge does not answer a search by itself; the result is dispatched once the screen
    // is there to receive it.
    bridge->searchResults.dispatch({{"c1", "https://music.test/song/c1"}});
    auto screen = std::dynamic_pointer_cast<SongDetailScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->addLook(), SongDetailScreen::ADDED_LOOK);
    // Scrolled down to the panel.
    ASSERT_TRUE(screen->scrollController());
    screen->scrollController()->scrollToBottom();
    picture("song-details-music-panel");
    for (const char* part : {"appleMusicPlay", "appleMusicAdd", "appleMusicOpenMusic", "appleMusicCheck"})
        fitsTheWidth(screen->view()->getChildByName(part), part);
}

TEST_P(SongScreensPictureTest, LikedSongsInBothTabs) {
    // The shared songs outlive a single test. They are emptied here and again at the end, so songs
    // do not pass from one test to another.
    ProfileDetails::emptySharedSongs();
    // The list is in neither title nor artist order, and three artists appear twice, for example
    // Ada Vale with Neon Orchard and Golden Static. The two tabs therefore have to arrange the
    // same rows differently.
    const char* songs[][2] = {{"Thunder Road Ahead", "The Iron Lanterns"}, {"Midnight Engine", "Velvet Static"},
                              {"Stone and Ember", "The Iron Lanterns"}, {"Highway of Glass", "Northbound Saints"},
                              {"Paper Satellites", "Lumen Drive"}, {"Glass Harbour", "The Quiet Tides"},
                              {"Neon Orchard", "Ada Vale"}, {"Slow Comet", "Brass Meridian"},
                              {"Golden Static", "Ada Vale"}, {"Low Tide Radio", "Harbour Lights"},
                              {"Orbit", "Cinder and Sage"}, {"Wild Circuit", "Lumen Drive"}};
    Value data = Value::list();
    Value ids = Value::list();
    int i = 0;
    for (const auto& [title, artist] : songs) {
        // The ids run from l0 to l11. Each goes both into the list of ids and into the song's own
        // record, so the two lists agree.
        const std::string id = "l" + std::to_string(i++);
        ids.push(Value(id));
        data.push(Value::object({{"id", id}, {"title", title}, {"artist", artist}, {"songUrls", Value::object()}}));
    }
    // The likes come in two halves: data holds the song records and total the ids. The profile's
    // id 9 is the one given to LikedSongScreen below.
    auto details = std::make_shared<ProfileDetails>(
        Value::object({{"id", "9"}, {"likes", Value::object({{"data", data}, {"total", ids}})}}));
    ProfileProxy::instance().setProfileDetails(details);
    screens->setCurrentScreen(std::make_shared<LikedSongScreen>(Value("9")));
    picture("liked-songs-by-title");
    auto screen = std::dynamic_pointer_cast<LikedSongScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->rows().size(), 12u);
    screen->selectTab(LikedSongScreen::Tab::Artist);
    picture("liked-songs-by-artist");
    ProfileDetails::emptySharedSongs();
}

TEST_P(SongScreensPictureTest, ReportFormDropDownAndThanks) {
    // The fake text inputs are installed before the form is made, so the form creates its input
    // fields through them.
    FakeStageTextFactory inputs;
    IStageTextFactory::install(&inputs);
    screens->setCurrentScreen(std::make_shared<ReportSongScreen>(Value(song()), Value(std::string("g101"))));
    picture("report-form");
    auto screen = std::dynamic_pointer_cast<ReportSongScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    fitsTheWidth(screen->form()->getChildByName("sendButton"), "sendButton");
    screen->tapDropDown();
    picture("report-drop-down");
    screen->tapDropDown();
    screen->tapSend();
    ASSERT_TRUE(respond("api/v3/songs/report", "{}"));
    picture("report-thanks");
    EXPECT_TRUE(screen->isSent());
    // The factory is a local of this test and was installed by address, so it is withdrawn here
    // before it goes out of scope.
    IStageTextFactory::install(nullptr);
}

// Each name picks the device in the fixture and also marks the pictures. Seven tests on three
// devices make 21 runs; a new device needs only its name here.
INSTANTIATE_TEST_SUITE_P(Devices, SongScreensPictureTest, ::testing::Values("iphone", "android", "ipad"));

}  // namespace
}  // namespace qx::test
