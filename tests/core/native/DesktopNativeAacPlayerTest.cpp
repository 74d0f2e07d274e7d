/*
 * Plays real clip files through the desktop player and bridge, with a recording backend in place
 * of sound output. Loading and decoding finish later, so the tests wait by processing events until
 * an expected entry appears in the events list. Once a clip is ready, playback follows the test
 * loop's clock, and advancing the loop moves it on without real waiting. What was played is then
 * read back from the recording backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/NativeAacEvent.h"
#include "core/native/desktop/DesktopNativeAacBridge.h"
#include "core/native/desktop/DesktopNativeAacPlayer.h"
#include "platform/FileSystem.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;

// Records a native player's events as "download:<percent>", "loaded", "prepared", "finished"
// and "error:<text>".
class DesktopNativeAacPlayerTest : public test::CoreFixture {
protected:
    // Set before a test body runs, so that no player or bridge made there starts on another
    // backend.
    DesktopNativeAacPlayerTest() { AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>()); }
    void watch(NativeAacPlayer& p) {
        p.addEventListener(NativeAacPlayer::DOWNLOAD, [this](NativeAacEvent& e) { events.push_back("download:" + std::to_string(e.percent())); }, life);
        p.addEventListener(NativeAacPlayer::LOADED, [this] { events.push_back("loaded"); }, life);
        p.addEventListener(NativeAacPlayer::PREPARED, [this] { events.push_back("prepared"); }, life);
        p.addEventListener(NativeAacPlayer::PLAYBACK_FINISHED, [this] { events.push_back("finished"); }, life);
        p.addEventListener(NativeAacPlayer::ERROR, [this](NativeAacEvent& e) { events.push_back("error:" + e.text()); }, life);
    }
    // Also returns true on an error event, so that a failed load ends the wait at once. True
    // therefore does not prove that the named event came, and callers check events afterwards.
    bool waitFor(const std::string& event) {
        return LoopbackHttpServer::processEventsUntil([&] {
            loop().flush();
            for (const auto& e : events)
                if (e == event || e.rfind("error:", 0) == 0) return true;
            return false;
        });
    }

    std::vector<std::string> events;
    // Declared after events and so destroyed first, which ends the listeners' owner while the
    // vector they write to still exists.
    Lifetime life;
};

TEST_F(DesktopNativeAacPlayerTest, OnAndroidLoadEndsWithLoadedAndPrepareDecodesThenPlaysToTheEnd) {
    DeviceProfileScope android("android");
    auto player = std::make_shared<DesktopNativeAacPlayer>(test::fixturePath("clip.m4a"));
    watch(*player);
    player->load();
    EXPECT_EQ(player->state(), NativeAacPlayer::State::Loading);
    ASSERT_TRUE(waitFor("loaded"));
    EXPECT_EQ(events, (std::vector<std::string>{"download:100", "loaded"}));
    // Under the android profile load() stops before decoding, so the length is still unknown and
    // reads 0 until prepare() is done.
    EXPECT_EQ(player->duration(), 0);
    player->prepare();
    ASSERT_TRUE(waitFor("prepared"));
    EXPECT_EQ(player->state(), NativeAacPlayer::State::Ready);
    const TimeMs length = player->duration();
    EXPECT_NEAR(static_cast<double>(length), 6000, 250);
    player->setVolume(0.25);
    player->play(1000);
    loop().advance(500);
    // Progress counts from the start position: 1000 + 500 = 1500 ms. Advancing by the full length
    // from there is certain to pass the end.
    EXPECT_EQ(player->progress(), 1500);
    loop().advance(length);
    EXPECT_EQ(events.back(), "finished");
    const auto played = AudioEngine::instance().recording()->entriesOf(test::fixturePath("clip.m4a"));
    ASSERT_FALSE(played.empty());
    EXPECT_DOUBLE_EQ(played.front().volume, 0.25);
}

TEST_F(DesktopNativeAacPlayerTest, AnEmptyFileAndAnUndecodableOneEndInErrorEvents) {
    test::TempDirectory dir;
    const std::string empty = dir.path() + "/empty.m4a";
    const std::string broken = dir.path() + "/broken.mp3";
    ASSERT_TRUE(FileSystem::writeFileAtomic(empty, ""));
    ASSERT_TRUE(FileSystem::writeFileAtomic(broken, std::string(3000, 'z')));
    for (const std::string& path : {empty, broken}) {
        SCOPED_TRACE(path);
        // Both files share the fixture's list, and an error left from the first would end the
        // second wait immediately.
        events.clear();
        auto player = std::make_shared<DesktopNativeAacPlayer>(path);
        watch(*player);
        player->load();
        // No "prepared" is expected here. The wait ends through the error event, which the next
        // lines then require to be the last one.
        ASSERT_TRUE(waitFor("prepared"));
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().rfind("error:", 0), 0u);
        // Just the empty file must name zero bytes as its cause. The other has 3000 bytes that
        // cannot be decoded, so any error text will do.
        if (path == empty) { EXPECT_NE(events.back().find(NativeAacPlayer::ZERO_BYTES_TEXT), std::string::npos); }
        EXPECT_EQ(player->duration(), 0);
    }
}

TEST_F(DesktopNativeAacPlayerTest, SimpleSoundsPlayOnceAndKeepTheirClipWhenAskedTo) {
    DesktopNativeAacBridge bridge;
    const std::string path = test::fixturePath("clip.mp3");
    bridge.playSimpleSound(path, true, 0.7);
    // The first sound loads its clip in the background, and the second call must wait for the
    // cache or it would not test the held clip.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] {
        loop().flush();
        return bridge.isCached(path);
    }));
    bridge.playSimpleSound(path, true, 0.7);  // from the held clip, at once
    auto* rec = AudioEngine::instance().recording();
    EXPECT_EQ(rec->entriesOf(path).size(), 2u);
    loop().advance(7000);
    int ends = 0;
    // The comparison adds 1 for each entry whose action is "end". Both sounds must finish by
    // themselves within the 7000 ms.
    for (const auto& e : rec->entriesOf(path)) ends += e.action == "end";
    EXPECT_EQ(ends, 2);
    bridge.setPlaybackCategory(3);
    EXPECT_EQ(bridge.playbackCategory(), 3);
}

}  // namespace
}  // namespace qx
