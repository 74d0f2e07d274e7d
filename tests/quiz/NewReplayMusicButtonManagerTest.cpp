/*
 * Drives the sample buttons through taps, loading, playing, pausing and stopping, with scripted
 * players in place of real sound. A tap makes the manager request a player; the test then
 * completes the load and the preparation by hand, sets the playback position and advances the loop
 * to let progress and the end be noticed. The manager's state is static and shared by all buttons,
 * so a tap on one button also changes the other. The checks read the button's frame label, the
 * calls the player received, the audio mode and the tracking records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "quiz/BasePlayMusicButton.h"
#include "quiz/NewReplayMusicButtonManager.h"
#include "quiz/Song.h"
#include "quiz/SongPlayerManager.h"
#include "support/StagePicture.h"
#include "tracking/TrackerController.h"
#include "ui/MobileUIUtils.h"
#include "support/CoreFixture.h"
#include "support/FakeGameHost.h"
#include "support/FakeNativeServices.h"
#include "support/FakePlaybackCategorySetter.h"
#include "support/FakeSound.h"
#include "support/TrackerFixture.h"

namespace qx {
namespace {

using Manager = NewReplayMusicButtonManager;

// Gives every variant key its own address that contains the key, so a test can tell from a
// player's address which variant was chosen.
SongPtr makeSong(const std::string& id) {
    Value urls = Value::object();
    for (const char* key : SongPlayerManager::M4A_KEYS) urls.set(key, "https://clips.test/" + id + "/" + key + "a.m4a");
    return std::make_shared<Song>(Value::object({{"artist", "A"}, {"title", "T"}, {"id", id}, {"songUrls", urls},
                                                 {"songUrl", id + ".mp3"}}));
}

// Two buttons with their songs, the scripted players and the iOS audio session.
class SampleFixture {
protected:
    SampleFixture() {
        // The mode setter and both buttons are in place before any tap, because a tap switches the
        // audio mode and needs the song tied to its button.
        MobileUIUtils::init(&setter);
        Manager::setupPlayMusicButton(first, firstSong);
        Manager::setupPlayMusicButton(second, secondSong);
        Manager::playbackEnded().add([this] { ++ended; });
    }
    // Loads and prepares the newest player.
    void ready() {
        // Both steps are needed, in this order: after the load succeeds the button still shows
        // "loadingButton", and playback starts when the preparation completes.
        manager->last()->succeed();
        manager->last()->prepared->complete();
    }
    static std::string label(const std::shared_ptr<BasePlayMusicButton>& b) { return b->clip()->currentLabel(); }
    static int progressFrame(const std::shared_ptr<BasePlayMusicButton>& b) {
        return b->musicPlayingProgress()->currentFrame();
    }

    test::FakeNativeServices services;
    NativeServiceRegistryPtr registry = services.registry();
    test::FakeGameHost host;
    test::FakePlaybackCategorySetter setter;
    // Not handed to the button manager, yet it collects the players made for the songs, so it has
    // to exist before the first tap.
    std::shared_ptr<test::FakeSongPlayerManager> manager = std::make_shared<test::FakeSongPlayerManager>();
    std::shared_ptr<BasePlayMusicButton> first = BasePlayMusicButton::create();
    std::shared_ptr<BasePlayMusicButton> second = BasePlayMusicButton::create();
    SongPtr firstSong = makeSong("s1");
    SongPtr secondSong = makeSong("s2");
    // Passed as the event for a tap by the player; a null event stands for a start by the screen,
    // which is not tracked.
    Event tap{"click"};
    int ended = 0;
};

// Bases are built in the order listed and destroyed in reverse, so the core fixture is up before
// the buttons are made and outlives them.
class NewReplayMusicButtonManagerTest : public test::CoreFixture, public SampleFixture {};

TEST_F(NewReplayMusicButtonManagerTest, ASecondTapWhileTheFirstPlaysPausesTheFirstAndPlaysTheSecond) {
    EXPECT_EQ(label(first), "playButton");
    EXPECT_EQ(progressFrame(first), 1);
    Manager::onPlayMusicButtonClick(first, &tap);
    EXPECT_EQ(label(first), "loadingButton");
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "media");
    ASSERT_EQ(manager->made.size(), 1u);
    EXPECT_NE(manager->last()->url().find(SongPlayerManager::VIP_FOLDER), std::string::npos) << "samples use the VIP-boost variants";
    // Kept in a variable because last() moves on to the second song's player after the next tap.
    auto firstPlayer = manager->last();
    firstPlayer->succeed();
    EXPECT_EQ(label(first), "loadingButton") << "plays once the player is prepared";
    firstPlayer->prepared->complete();
    EXPECT_EQ(label(first), "pauseButton");
    // The full list matters: one load, the volume set before the start, and play from 0.
    EXPECT_EQ(firstPlayer->calls, (std::vector<std::string>{"doLoad", "volume:1.0", "play:0"}));

    // The scripted position is what the pause stores in the song, here 3000.
    firstPlayer->position = 3000;
    Manager::onPlayMusicButtonClick(second, &tap);
    EXPECT_EQ(label(first), "playButton");
    EXPECT_EQ(firstPlayer->calls.back(), "pause");
    EXPECT_EQ(firstSong->getPausePosition(), 3000);
    EXPECT_EQ(label(second), "loadingButton");
    ASSERT_EQ(manager->made.size(), 2u);
    ready();
    EXPECT_EQ(label(second), "pauseButton");
    EXPECT_EQ(manager->last()->calls.back(), "play:0");
    EXPECT_EQ(Manager::currentSong(), secondSong);

    manager->last()->position = 1500;
    Manager::onPlayMusicButtonClick(second, &tap);
    EXPECT_EQ(label(second), "playButton");
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "media") << "a pause keeps the media mode";
    Manager::onPlayMusicButtonClick(second, &tap);
    EXPECT_EQ(manager->made.size(), 2u) << "the held player plays on";
    // Resuming needs the preparation to complete again but no new load; play then starts from the
    // 1500 at which the pause was made.
    manager->last()->prepared->complete();
    EXPECT_EQ(manager->last()->calls.back(), "play:1500");
    EXPECT_EQ(label(second), "pauseButton");
}

TEST_F(NewReplayMusicButtonManagerTest, ASecondTapWhileTheFirstLoadsStartsNoLoadAndTheLastTappedSongPlays) {
    Manager::onPlayMusicButtonClick(first, &tap);
    Manager::onPlayMusicButtonClick(second, &tap);
    EXPECT_EQ(label(first), "playButton");
    EXPECT_EQ(label(second), "loadingButton");
    // The second tap moves the loading look to the second button while the load already running
    // stays the only one.
    EXPECT_EQ(manager->made.size(), 1u);
    Manager::onPlayMusicButtonClick(second, &tap);
    EXPECT_EQ(manager->made.size(), 1u) << "a tap on a loading button does nothing";
    // Completes the one player there is, made for the first song. The manager acts on the last
    // tapped song instead, which has no clip of its own, hence the log entry below.
    ready();
    EXPECT_EQ(label(second), "pauseButton");
    ASSERT_FALSE(clientLogs.entries.empty()) << "the second song, without a clip yet, was asked to play";
    EXPECT_NE(clientLogs.entries.back().message.find("cannot play song"), std::string::npos);
    EXPECT_FALSE(Manager::isLoading());
}

TEST_F(NewReplayMusicButtonManagerTest, TheProgressFollowsPlaybackAndTheEndStopsWithOneRecordAndOneNotice) {
    Manager::onPlayMusicButtonClick(first, nullptr);
    ready();
    auto player = manager->last();
    // 10000 is half of the 20000 ms clip and gives frame 60; 19990 gives 118, still short of the
    // end. The frame changes after the loop has advanced, not when the position is set.
    player->position = 10000;
    loop().advance(50);
    EXPECT_EQ(progressFrame(first), 60);
    player->position = 19990;
    loop().advance(50);
    EXPECT_EQ(progressFrame(first), 118);
    player->position = 20000;
    loop().advance(50);
    EXPECT_EQ(label(first), "playButton");
    EXPECT_EQ(progressFrame(first), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "ambient");
    EXPECT_EQ(Manager::currentButton(), nullptr);
    // Further time after the end must not raise a second notice.
    loop().advance(200);
    EXPECT_EQ(ended, 1);
    const Value records = Manager::getPlayBackTrackingInfo();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], Value::object({{"song", "s1"}, {"duration", 20000}}));
    // Reading the records also empties them, so a second read gives none.
    EXPECT_EQ(Manager::getPlayBackTrackingInfo().size(), 0u);
}

TEST_F(NewReplayMusicButtonManagerTest, StopAndAbortByTheScreenResetTheButtonAndReleaseTheLoad) {
    Manager::onPlayMusicButtonClick(first, &tap);
    ready();
    manager->last()->position = 4000;
    Manager::stopSongPlayback();
    EXPECT_EQ(label(first), "playButton");
    // A stop by the screen is not an end of playback, so the ended notice stays silent, as it does
    // for the abort below.
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "ambient");
    EXPECT_EQ(manager->last()->calls.back(), "stop");

    Manager::onPlayMusicButtonClick(second, &tap);
    auto loading = manager->last();
    loading->aac = true;
    Manager::abortSong();
    EXPECT_EQ(label(second), "playButton");
    // Aborting a load closes the player, whereas the playing one above received "stop".
    EXPECT_EQ(loading->calls.back(), "close");
    EXPECT_FALSE(secondSong->getHasSound());
    EXPECT_FALSE(Manager::isLoading());
    EXPECT_EQ(Manager::currentSong(), nullptr);
    EXPECT_EQ(MobileUIUtils::audioPlaybackMode(), "ambient");
    EXPECT_EQ(ended, 0);
    const Value records = Manager::getPlayBackTrackingInfo();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], Value::object({{"song", "s1"}, {"duration", 4000}}));
    // The aborted load leaves a record too; its duration is left unchecked.
    EXPECT_EQ(records[1]["song"], Value("s2"));

    Manager::onPlayMusicButtonClick(second, &tap);
    EXPECT_EQ(manager->made.size(), 3u) << "the next tap loads again";
}

TEST_F(NewReplayMusicButtonManagerTest, AProblemWhileLoadingOnlyClearsTheLoadingFlag) {
    auto noVariants = std::make_shared<Song>(Value::object({{"id", "s3"}, {"songUrls", Value::object()}, {"songUrl", "s3.mp3"}}));
    // Ties the first button to a new song in place of the one from the fixture.
    Manager::setupPlayMusicButton(first, noVariants);
    Manager::onPlayMusicButtonClick(first, &tap);
    // The problem is raised during the tap itself, so the flag is already down here, while the
    // button keeps its loading look and the player remains usable.
    EXPECT_FALSE(Manager::isLoading()) << "the missing variants were reported";
    EXPECT_EQ(label(first), "loadingButton");
    ready();
    EXPECT_EQ(label(first), "pauseButton") << "the clip plays after all";
}

class SampleTrackingTest : public test::TrackerFixture, public SampleFixture {};

TEST_F(SampleTrackingTest, TapsAreTrackedOnTheCurrentScreenAndScreenStartsAreNot) {
    const auto facade = makeFacade();
    game->currentScreenName = "songDetails";
    Manager::onPlayMusicButtonClick(first, nullptr);
    ready();
    // With a null event neither the start nor this pause is recorded.
    Manager::onPlayMusicButtonClick(first, nullptr);
    EXPECT_TRUE(records("pageAction").empty());
    Manager::onPlayMusicButtonClick(first, &tap);
    // The tap above resumes a paused clip, so only the preparation is completed, with no second
    // load.
    manager->last()->prepared->complete();
    Manager::onPlayMusicButtonClick(first, &tap);
    const auto actions = records("pageAction");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["pageName"], Value("songDetails"));
    EXPECT_EQ(actions[0]["pageItemAction"], Value("click"));
    EXPECT_EQ(actions[0]["pageItemRef"], Value("play sample"));
    EXPECT_EQ(actions[1]["pageItemRef"], Value("stop sample"));
}

// The drawn button in its three looks, drawn headless; with QX_SCREENSHOT_DIR set the pictures are
// written there for review.
TEST_F(NewReplayMusicButtonManagerTest, TheDrawnButtonShowsIdleLoadingAndHalfPlayed) {
    auto button = BasePlayMusicButton::create();
    ASSERT_EQ(button->clip()->totalFrames(), 3);
    ASSERT_NE(button->musicPlayingProgress(), nullptr);
    // The progress strip must reach frame 118, the highest frame the progress test expects.
    EXPECT_GE(button->musicPlayingProgress()->totalFrames(), 118);
    auto snap = [&](const char* name) {
        // A fresh, fully transparent picture for each look, so nothing drawn earlier can satisfy a
        // pixel check.
        auto picture = std::make_shared<BitmapData>(120, 142, true, 0);
        picture->draw(*button->clip());
        test::savePicture(*picture, std::string(name) + ".png");
        return picture;
    };
    // White must also be opaque: 0xFFFFFFFF passes and 0x00FFFFFF does not. The blue check below
    // compares the colour alone.
    auto white = [](std::uint32_t argb) { return (argb & 0xFFFFFF) == 0xFFFFFF && (argb >> 24) == 0xFF; };
    auto blue = [](std::uint32_t argb) { return (argb & 0xFFFFFF) == 0x20A7FC; };

    Manager::setupPlayMusicButton(button, firstSong);
    auto idle = snap("idle");
    EXPECT_TRUE(white(idle->getPixel32(62, 60))) << "the play triangle";
    EXPECT_TRUE(blue(idle->getPixel32(40, 60)));

    Manager::onPlayMusicButtonClick(button, nullptr);
    auto loading = snap("loading");
    EXPECT_TRUE(white(loading->getPixel32(36, 60))) << "the first dot";
    EXPECT_TRUE(blue(loading->getPixel32(48, 60)));
    EXPECT_EQ(button->musicPlayingProgress()->currentFrame(), 1);
    // The strip stands still by itself; its frame is set from the playback position.
    EXPECT_FALSE(button->musicPlayingProgress()->isPlaying());

    ready();
    manager->last()->position = 10000;
    loop().advance(50);
    auto half = snap("half-played");
    EXPECT_TRUE(white(half->getPixel32(46, 60))) << "the left pause bar";
    EXPECT_TRUE(blue(half->getPixel32(60, 60))) << "between the bars";
    // At half time x = 40 lies in the played part and x = 85 beyond it.
    EXPECT_TRUE(blue(half->getPixel32(10 + 30, 136))) << "the played half of the bar";
    EXPECT_FALSE(blue(half->getPixel32(10 + 75, 136))) << "the rest of the bar";
    EXPECT_FALSE(button->musicPlayingProgress()->isPlaying());
}

}  // namespace
}  // namespace qx
