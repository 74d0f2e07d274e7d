/*
 * Plays built-in sounds and network streams from loading to the last recorded entry. Clips are
 * really decoded, a loopback HTTP server provides the streamed files and a recording backend takes
 * the output. Loading and decoding depend on Qt's events, so tests wait for them with until;
 * playback follows the loop's virtual time and is advanced by hand. What was heard is then read
 * from the recorded entries, and what was reported from counters and lists filled by listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/IOErrorEvent.h"
#include "platform/StatusEvent.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/NetStream.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;

class SoundTest : public test::CoreFixture {
protected:
    SoundTest() { AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>()); }
    // Runs the loop and Qt's events until done holds.
    bool until(const std::function<bool()>& done) {
        return LoopbackHttpServer::processEventsUntil([&] {
            loop().flush();
            return done();
        });
    }
    std::vector<RecordingAudioBackend::Entry> recorded(const std::string& source) {
        return AudioEngine::instance().recording()->entriesOf(source);
    }
};

TEST_F(SoundTest, ABuiltInSoundPlaysItsLoopsOnOneChannelAndCompletesOnce) {
    const std::string path = test::fixturePath("clip.mp3");
    auto sound = Sound::builtIn(path);
    int completes = 0;
    // The arguments are start position, number of plays and transform: 3 means three plays in all,
    // not three repeats after the first.
    auto channel = sound->play(0, 3, SoundTransform{0.7});  // before it is decoded
    ASSERT_NE(channel, nullptr);
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&] { ++completes; });
    bool loaded = false;
    sound->addEventListener(Sound::COMPLETE, [&] { loaded = true; });
    ASSERT_TRUE(until([&] { return loaded; }));
    // Taken from the decoded sound, since the clip is only about six seconds long and the next
    // step needs its exact length.
    const TimeMs length = static_cast<TimeMs>(sound->length());
    EXPECT_EQ(sound->bytesLoaded(), sound->bytesTotal());
    // Stops one millisecond short of the end of the third play. A clip of 6000 ms would stand at
    // 17999 here and complete at 18000.
    loop().advance(3 * length - 1);
    EXPECT_EQ(completes, 0);
    loop().advance(1);
    EXPECT_EQ(completes, 1);
    int plays = 0;
    for (const auto& e : recorded(path)) {
        if (e.action != "play") continue;
        ++plays;
        EXPECT_DOUBLE_EQ(e.volume, 0.7);
    }
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(channel->active());
}

TEST_F(SoundTest, AStoppedChannelFallsSilentWithoutCompleting) {
    const std::string path = test::fixturePath("clip.mp3");
    auto sound = Sound::builtIn(path);
    ASSERT_TRUE(until([&] { return sound->length() > 0; }));
    auto channel = sound->play(2000);
    bool completed = false;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&] { completed = true; });
    loop().advance(500);
    // Starts at 2000 and plays for 500 ms.
    EXPECT_EQ(channel->position(), 2500);
    channel->stop();
    // Far more than the roughly 3500 ms that were left, so a completion that slipped through the
    // stop would show.
    loop().advance(10000);
    EXPECT_FALSE(completed);
    EXPECT_EQ(recorded(path).back().action, "stop");
}

TEST_F(SoundTest, AMissingFileIsAnIoErrorAndThenNothingPlays) {
    auto sound = Sound::builtIn("assets/sounds/no-such-effect.mp3");
    std::string error;
    // Added after builtIn has returned, so the error must be reported later and not from inside
    // that call.
    sound->addEventListener(IOErrorEvent::IO_ERROR, [&](IOErrorEvent& e) { error = e.text(); });
    ASSERT_TRUE(until([&] { return !error.empty(); }));
    EXPECT_NE(error.find("no-such-effect"), std::string::npos);
    // Once a sound has failed, play gives no channel, so callers must check for null. Before the
    // failure is known it still gives one that waits.
    EXPECT_EQ(sound->play(), nullptr);
}

TEST_F(SoundTest, ASoundAndItsChannelLetGoBeforeTheDecodingStillPlayToTheEnd) {
    const std::string path = test::fixturePath("clip.mp3");
    {
        auto sound = Sound::builtIn(path);
        // The returned channel is dropped at once and the sound at the closing brace, so something
        // other than the caller must keep the playback alive.
        sound->play(1000, 2, SoundTransform{0.5});
    }
    EXPECT_EQ(AudioEngine::instance().playingChannels(), 1u);
    ASSERT_TRUE(until([&] { return !recorded(path).empty(); }));
    // Two plays from 1000 to about 6000 take roughly 10000 ms, so 20000 covers both.
    loop().advance(20000);
    std::vector<std::string> actions;
    for (const auto& e : recorded(path)) actions.push_back(e.action + "@" + std::to_string(e.positionMs));
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0], "play@1000");
    // The second play starts at the given 1000 again, not at the beginning of the clip.
    EXPECT_EQ(actions[2], "play@1000");
    EXPECT_EQ(actions[1].substr(0, 4), "end@");
    EXPECT_EQ(actions[3], actions[1]);
    EXPECT_EQ(AudioEngine::instance().playingChannels(), 0u);

    // A failed sound lets its waiting channels go; a stopped channel goes at once.
    auto missing = Sound::builtIn("assets/sounds/no-such-effect.mp3");
    missing->play();
    ASSERT_TRUE(until([&] { return missing->failed(); }));
    EXPECT_EQ(AudioEngine::instance().playingChannels(), 0u);
    auto sound = Sound::builtIn(path);
    // Stopped before decoding, so no wait is needed before the count drops back to 0.
    sound->play()->stop();
    EXPECT_EQ(AudioEngine::instance().playingChannels(), 0u);
}

TEST_F(SoundTest, ANetStreamBuffersPausedReportsItsDurationAndPlaysFromASeek) {
    LoopbackHttpServer server;
    server.respond("clip.m4a", LoopbackHttpServer::Response::ok(test::fixtureBytes("clip.m4a")));
    auto stream = std::make_shared<NetStream>();
    std::vector<std::string> codes;
    stream->addEventListener(NetStream::NET_STATUS, [&](StatusEvent& e) { codes.push_back(e.code()); });
    double duration = 0;
    stream->onMetaData = [&](double d) { duration = d; };
    stream->play(server.url("clip.m4a"));
    // Paused before the file has arrived: it must still load, decode and report its duration, but
    // start no playback.
    stream->pause();
    ASSERT_TRUE(until([&] { return duration > 0; }));
    EXPECT_NEAR(duration, 6.0, 0.25);
    EXPECT_EQ(stream->bytesLoaded(), stream->bytesTotal());
    EXPECT_TRUE(recorded(server.url("clip.m4a")).empty());  // paused: buffered, silent

    stream->seek(2);
    stream->setVolume(0.4);
    stream->resume();
    loop().advance(1000);
    // The stream counts in seconds while the entries count in milliseconds: a seek to 2 plus 1000
    // ms of playing gives 3.0, and the play is recorded at 2000.
    EXPECT_DOUBLE_EQ(stream->time(), 3.0);
    const auto entries = recorded(server.url("clip.m4a"));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().positionMs, 2000);
    EXPECT_DOUBLE_EQ(entries.front().volume, 0.4);
    // Pausing, seeking and resuming add no status codes of their own here.
    EXPECT_EQ(codes, std::vector<std::string>{"NetStream.Play.Start"});
}

TEST_F(SoundTest, ANetStreamReportsMissingAndUndecodableFiles) {
    LoopbackHttpServer server;
    server.respond("bad.m4a", LoopbackHttpServer::Response::ok(std::string(5000, 'q')));
    for (const char* path : {"missing.m4a", "bad.m4a"}) {
        SCOPED_TRACE(path);
        auto stream = std::make_shared<NetStream>();
        std::vector<std::string> codes;
        stream->addEventListener(NetStream::NET_STATUS, [&](StatusEvent& e) {
            codes.push_back(e.code() + "/" + e.level());
        });
        stream->play(server.url(path));
        ASSERT_TRUE(until([&] { return codes.size() == 2; }));
        // Data that arrives but cannot be decoded is told apart from a path for which the server
        // has no response. The first code is left unchecked.
        EXPECT_EQ(codes[1], std::string(path) == "bad.m4a" ? "NetStream.Play.FileStructureInvalid/error"
                                                          : "NetStream.Play.StreamNotFound/error");
    }
}

}  // namespace
}  // namespace qx
