/*
 * Drives Song through its life with clip players that the test steers: reading a data object,
 * loading with retries, playing, pausing, aborting and building links. The fixture collects what
 * comes out: problems raised by a song land in problems, answers to load land in told, and
 * host.calls shows the screens and popups asked for. A load moves forward when a test calls fail,
 * succeed or progressTo on the manager's newest player. A loading test therefore makes a song,
 * loads it, steers that player and then compares the recorded lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "core/log/ErrorType.h"
#include "platform/display/Stage.h"
#include "quiz/Song.h"
#include "quiz/SoundProblemEvent.h"
#include "support/CoreFixture.h"
#include "support/FakeGameHost.h"
#include "support/FakeNativeServices.h"
#include "support/FakeSound.h"
#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {
namespace {

// Clip addresses sit in two places here: a songUrls object with one entry per key in M4A_KEYS, and
// songUrl and m4aUrl at the top level. The picture and link test needs this split, because it
// checks that the top-level pair ends up inside songUrls.
Value songObject(bool withUrls = true) {
    Value data = Value::object({{"artist", "New Band"}, {"title", "First Light"}});
    if (!withUrls) return data;
    Value urls = Value::object();
    // The key goes into the address, so different keys give different addresses.
    for (const char* key : SongPlayerManager::M4A_KEYS) urls.set(key, std::string("https://clips.test/") + key + "a.m4a");
    data.set("songUrls", urls);
    data.set("songUrl", "s/123.mp3");
    data.set("m4aUrl", "https://clips.test/123.m4a");
    data.set("id", "123");
    data.set("picUrl", "covers/123.jpg");
    return data;
}

class SongTest : public test::CoreFixture {
protected:
    SongTest() { registry = services.registry(); }

    // A problem is recorded as the error id, a colon and the url, so one string comparison covers
    // both. A problem without a url leaves nothing after the colon.
    SongPtr makeSong(const Value& data) {
        auto song = std::make_shared<Song>(data);
        // The listener holds the song by raw pointer. A shared pointer would make the song own a
        // listener that owns the song, and neither would ever be freed.
        song->addEventListener(SoundProblemEvent::PROBLEM, [this, s = song.get()](SoundProblemEvent& e) {
            problems.push_back(std::to_string(e.errorType.id()) + ":" + e.url);
            EXPECT_EQ(e.song.get(), s);
        });
        return song;
    }
    // Loads with a callback that counts its calls and keeps the event it got.
    void load(Song& song, bool vip = false) {
        // Only whether an event came is kept, not its pointer, so no entry depends on how long the
        // event lives.
        song.load([this](const Event* event, const std::shared_ptr<ISound>& player) {
            told.push_back({event != nullptr, player});
        }, vip);
    }
    // Fails the newest player n times (each failure makes the next player).
    void failTimes(int n) {
        // last() must be asked again on each pass, because a failure may have put a new player at
        // the end of the list. A player fetched once before the loop would be failed n times
        // itself.
        for (int i = 0; i < n; ++i) manager->last()->fail();
    }

    // One answer to load. withEvent is true when a download finished and false when the song
    // already held a player.
    struct Told {
        bool withEvent;
        std::shared_ptr<ISound> player;
    };
    test::FakeNativeServices services;
    NativeServiceRegistryPtr registry;
    test::FakeGameHost host;
    // Held by shared pointer so that a test can reset it and load a song with no manager present.
    std::shared_ptr<test::FakeSongPlayerManager> manager = std::make_shared<test::FakeSongPlayerManager>();
    std::vector<std::string> problems;
    std::vector<Told> told;
};

// The data does carry an id and a picture, yet both read as missing, because without songUrls only
// artist and title are taken.
TEST_F(SongTest, ReadingWithoutClipAddressesKeepsOnlyTheNamesAndTheFirstLoadReportsBothMissingKinds) {
    auto song = makeSong(Value::object({{"artist", "A"}, {"title", "T"}, {"id", "9"}, {"picUrl", "x.jpg"}}));
    EXPECT_EQ(song->getArtist(), "A");
    EXPECT_EQ(song->getTitle(), "T");
    EXPECT_EQ(song->getId(), std::nullopt);
    EXPECT_EQ(song->getPictureUrl(), std::nullopt);
    EXPECT_EQ(song->getOpenGraphUrl(), std::nullopt);
    // A missing id does not fail here; it is written into the link as the text null.
    EXPECT_EQ(song->getYoutubePopUpUrl(), GameConstants::SHARE_LINK_ROOT_PATH + "play?ytSongId=null");
    load(*song);
    load(*song);
    // The vectors are compared in order, so the MP3 problem must come before the M4A one. The
    // second load must add nothing.
    const std::vector<std::string> once = {std::to_string(ErrorType::ERROR_NO_MP3_URL.id()) + ":",
                                           std::to_string(ErrorType::ERROR_NO_M4A_URL.id()) + ":"};
    EXPECT_EQ(problems, once) << "raised on the first choice only";
}

TEST_F(SongTest, PicturesAndLinksFollowTheIdAndThePictureForm) {
    Value data = songObject();
    auto song = makeSong(data);
    EXPECT_EQ(song->getId(), "123");
    // A relative picture path is placed under the album cover directory, while the full address
    // set further down is used unchanged.
    EXPECT_EQ(song->getPictureUrl(), GameConfig::ALBUM_COVER_DIR_URL() + "covers/123.jpg");
    EXPECT_TRUE(song->getPictureUrl()->ends_with("albums/covers/123.jpg"));
    EXPECT_EQ(song->getOpenGraphUrl(), GameConfig::OPEN_GRAPH_OBJECT_DIRECTORY_URL() + "song/123/");
    EXPECT_EQ(song->getFullUrl(), "s/123.mp3");
    EXPECT_EQ(song->soundUrls().get("m4aUrl").text(), "https://clips.test/123.m4a");
    // The reply's own object, with the clip addresses written into it.
    EXPECT_EQ(data.get("songUrls").get("songUrl").text(), "s/123.mp3");
    EXPECT_EQ(data.get("songUrls").get("m4aUrl").text(), "https://clips.test/123.m4a");
    // replyUrls is a second handle on the object the song reads. Whoever changes the reply after
    // building a song changes that song's addresses as well.
    Value replyUrls = data.get("songUrls");
    replyUrls.set("extra", "x");
    EXPECT_EQ(song->soundUrls().get("extra").text(), "x") << "one object, not a copy";

    data.set("picUrl", "https://cdn.test/c.jpg");
    EXPECT_EQ(makeSong(data)->getPictureUrl(), "https://cdn.test/c.jpg");
    // An empty id counts as no id.
    data.set("id", "");
    EXPECT_EQ(makeSong(data)->getId(), std::nullopt);

    EXPECT_EQ(song->getProposalFromType("Artist"), "New Band");
    EXPECT_EQ(song->getProposalFromType("Song"), "First Light");
    // An unknown type gives an empty text and one client log entry. The two known types before it
    // must log nothing, which the exact count below proves.
    EXPECT_EQ(song->getProposalFromType("Album"), "");
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, ErrorType::ERROR_GAME_STATE_GENERAL.id());
    EXPECT_NE(clientLogs.entries[0].message.find("wrong given type :: type is Album"), std::string::npos);
}

// The load makes player 1 and nine failures make players 2 to 10, all without a problem or a
// popup. The tenth failure makes no further player and ends the round.
TEST_F(SongTest, TenFailuresInARowEndWithTheLoadErrorAndThePopupWhoseCloseGoesHome) {
    auto song = makeSong(songObject());
    load(*song, true);
    failTimes(9);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(host.calls.empty());
    ASSERT_EQ(manager->made.size(), 10u) << "each failure starts the next attempt at once";
    // Read before the last failure, so the song's final address and the reported one can be
    // compared with the address really tried.
    const std::string finalUrl = manager->last()->url();
    manager->last()->fail();
    EXPECT_EQ(manager->made.size(), 10u);
    EXPECT_EQ(song->finalSoundUrlString(), finalUrl);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], std::to_string(ErrorType::ERROR_LOADING_SOUND_PVP.id()) + ":" + finalUrl);
    EXPECT_EQ(host.calls, std::vector<std::string>{"errorPopup:SONG_ERROR_POPUP_TITLE/SONG_ERROR_POPUP_BODY"});
    // The way home hangs on the popup's close; until then the popup is the only call the host has
    // seen.
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "mainScreen");
    // The load callback is not told of a failed round, so a caller that waits only for it would
    // hear nothing.
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(song->getHasSound());
    // Each failed player, the last one included, is loaded once and closed once, so none stays
    // open.
    for (const auto& player : manager->made) EXPECT_EQ(player->calls, (std::vector<std::string>{"doLoad", "close"}));
}

TEST_F(SongTest, ASuccessAfterNineFailuresTellsTheOwnerAndTheNextLoadCountsFromZero) {
    auto song = makeSong(songObject());
    load(*song);
    failTimes(9);
    manager->last()->succeed();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].withEvent);
    EXPECT_EQ(told[0].player, manager->last());
    // The player reports success a second time, but the callback was used up by the first.
    manager->last()->succeed();
    EXPECT_EQ(told.size(), 1u) << "the callback is told once";

    // destroy lets go of the held player. Without it the next load would be answered at once by
    // that player and no new round would begin.
    song->destroy();
    load(*song);
    failTimes(9);
    // Had the count stayed at nine, the first failure of this round would have been the tenth and
    // raised the problem. Nine more pass quietly and only the next one ends the round.
    EXPECT_TRUE(problems.empty()) << "a single later failure must not end the round";
    EXPECT_TRUE(host.calls.empty());
    manager->last()->fail();
    EXPECT_EQ(problems.size(), 1u);
}

// An answer without an event means only that a player exists. The clip may still be downloading,
// so the caller must not take it as ready to sound.
TEST_F(SongTest, ALoadOnAHeldPlayerTellsAtOnceWithoutAnEvent) {
    auto song = makeSong(songObject());
    song->load();
    ASSERT_EQ(manager->made.size(), 1u);
    load(*song);
    ASSERT_EQ(told.size(), 1u) << "even while the player still downloads";
    EXPECT_FALSE(told[0].withEvent);
    EXPECT_EQ(told[0].player, manager->last());
    EXPECT_EQ(manager->made.size(), 1u);
}

TEST_F(SongTest, OfflineAFailureGoesHomeWithTheNoConnectionPopupAndStops) {
    auto song = makeSong(songObject());
    load(*song);
    // The connection drops after the load has begun, so what counts is the network state when the
    // failure arrives.
    services.networkInfo->connected = false;
    manager->last()->fail();
    // The main screen comes first and the popup second. No new player is made, as a retry without
    // a connection is not attempted.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"mainScreen", "noInternetPopup"}));
    EXPECT_EQ(manager->made.size(), 1u);
    EXPECT_TRUE(told.empty());
}

// The player shows the same popup as after ten failures, and closing it leads home in the same
// way.
TEST_F(SongTest, WithoutAManagerTheLoadLogsAndShowsTheSongErrorPopup) {
    manager.reset();
    auto song = makeSong(songObject());
    load(*song);
    EXPECT_EQ(host.calls, std::vector<std::string>{"errorPopup:SONG_ERROR_POPUP_TITLE/SONG_ERROR_POPUP_BODY"});
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_NE(clientLogs.entries.back().message.find("songUrl is null :: cannot load the song"), std::string::npos);
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "mainScreen");
}

TEST_F(SongTest, PlayerProblemsArePassedOnWithTheSong) {
    auto song = makeSong(songObject());
    song->load();
    // The event is made without a song. The listener in makeSong expects one, so the song must add
    // itself while passing the event on.
    manager->last()->dispatchEvent(std::make_shared<SoundProblemEvent>(ErrorType::ERROR_GAME_STATE_NO_SOUND, "u"));
    EXPECT_EQ(problems, std::vector<std::string>{std::to_string(ErrorType::ERROR_GAME_STATE_NO_SOUND.id()) + ":u"});
}

// The remembered position is used by the next play and then cleared to -1, which means that none
// is held.
TEST_F(SongTest, PauseRemembersThePositionAndStopKeepsIt) {
    auto song = makeSong(songObject());
    song->load();
    auto player = manager->last();
    player->succeed();
    song->play();
    player->position = 4200;
    song->pause();
    EXPECT_EQ(song->getPausePosition(), 4200);
    EXPECT_EQ(song->stop(), 4200);
    EXPECT_EQ(song->getPausePosition(), 4200);
    song->play();
    EXPECT_EQ(player->calls.back(), "play:4200");
    EXPECT_EQ(song->getPausePosition(), -1);

    player->position = 8000;
    song->pause();
    // Here the player stands at the clip's end, so play starts from 0 and not from the remembered
    // 8000.
    player->position = 20000;  // played to its end meanwhile
    song->play();
    EXPECT_EQ(player->calls.back(), "play:0");
    // The comma operator sets the position before progress is read: 5000 of 20000 gives 0.25.
    EXPECT_DOUBLE_EQ((player->position = 5000, song->progress()), 0.25);
    song->setVolume(0.5);
    EXPECT_EQ(player->calls.back(), "volume:0.5");
    EXPECT_DOUBLE_EQ(song->volume(), 0.5);
}

// With no player, length, position and stop all answer 20000, but progress is 0 and not 20000 /
// 20000.
TEST_F(SongTest, WithoutAPlayerTheClipCountsAsTwentySecondsAndLogs) {
    auto song = makeSong(songObject());
    EXPECT_EQ(song->length(), 20000);
    EXPECT_EQ(song->getPosition(), 20000);
    EXPECT_EQ(song->stop(), 20000);
    EXPECT_DOUBLE_EQ(song->progress(), 0);
    song->play();
    song->pause();
    // stop, play and pause log one entry each, in call order, while length, position and progress
    // log nothing. The assert also guards the three index reads below.
    ASSERT_EQ(clientLogs.entries.size(), 3u);
    EXPECT_NE(clientLogs.entries[0].message.find("Sound is null :: cannot stop song"), std::string::npos);
    EXPECT_NE(clientLogs.entries[1].message.find("cannot play song"), std::string::npos);
    EXPECT_NE(clientLogs.entries[2].message.find("cannot pause song"), std::string::npos);
    const Value record = song->getPlaybackData();
    EXPECT_EQ(Json::stringify(record), R"({"song":"123","duration":20000})");
}

TEST_F(SongTest, AbortClosesUnfinishedDownloadsAndRestartRunsOnlyBeforeProgress) {
    auto song = makeSong(songObject());
    song->load();
    // Kept in a local, because last() names a different player once the restart has made one.
    auto first = manager->last();
    song->restartIfNeeded();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"doLoad", "close"}));
    ASSERT_EQ(manager->made.size(), 2u);
    // Any progress marks the download as working, so the restart that follows leaves the player
    // alone.
    manager->last()->progressTo(10);
    song->restartIfNeeded();
    EXPECT_EQ(manager->made.size(), 2u);

    manager->last()->succeed();  // an MP3 fully loaded is kept open
    song->abort();
    EXPECT_EQ(manager->last()->calls, std::vector<std::string>{"doLoad"});
    EXPECT_FALSE(song->getHasSound());
}

TEST_F(SongTest, TheStoreLinkNamesTheAlbumOrSearchesByFormEncodedNames) {
    const std::string base = GameConfig::MUSIC_STORE_WEB_URL();
    const std::string tag(GameConfig::AMAZON_MP3_REFERRER_NAME);
    // The album number wins over the track number, and an empty album number counts as missing.
    // With neither number the link becomes a search.
    auto withNumbers = [](const char* album, const char* track) {
        Value data = songObject();
        data.set("albumASIN", album);
        data.set("trackASIN", track);
        return data;
    };
    EXPECT_EQ(makeSong(withNumbers("B01", "T02"))->getAmazonMP3Url(), base + "dp/B01/?&tag=" + tag);
    EXPECT_EQ(makeSong(withNumbers("", "T02"))->getAmazonMP3Url(), base + "dp/T02/?&tag=" + tag);

    const std::string search = makeSong(songObject())->getAmazonMP3Url();
    EXPECT_EQ(search, base + "s/ref=nb_ss_dmusic/?tag=" + tag + "&url=search-alias%3Ddigital-music" +
                          "&field-author=New+Band&field-title=First+Light");

    // A raw & or # in a name would split or cut the query. Spaces become +, & becomes %26, and the
    // two UTF-8 bytes of ö become %C3%B6.
    Value tricky = Value::object({{"artist", "Björk & Co"}, {"title", "Rock & Roll #1?"}});
    const std::string url = makeSong(tricky)->getAmazonMP3Url();
    // 13 is the length of "&field-title=". The title is the last parameter, so the rest of the
    // string is the title alone.
    const std::string title = url.substr(url.find("&field-title=") + 13);
    EXPECT_EQ(title, "Rock+%26+Roll+%231%3F");
    EXPECT_EQ(title.find_first_of("&#?"), std::string::npos);
    EXPECT_NE(url.find("&field-author=Bj%C3%B6rk+%26+Co&field-title="), std::string::npos);
}

TEST_F(SongTest, TheVideoPopupIsBuiltWithTheSongsArtistAndTitle) {
    test::PopupStandIns standIns;
    // Registered before the screen manager opens the popup, so that a recording popup is built
    // under this name and its arguments can be read.
    standIns.popup("YouTubePopUp");
    ScreenManager screens(std::make_shared<Stage>(640, 1136));
    screens.showYouTubeVideo(makeSong(songObject()), Value("u1"), [] {});
    auto popup = std::dynamic_pointer_cast<test::RecordingPopup>(screens.getCurrentPopUp());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->className, "YouTubePopUp");
    // The popup receives the artist, the title and the close callback; the "u1" value is not among
    // its arguments.
    EXPECT_EQ(test::describeValues(popup->arguments), "New Band,First Light,[object ScreenCallback]");
}

}  // namespace
}  // namespace qx
