/*
 * Checks that work which needs the media backend waits for one shared start and runs once the
 * backend is up. The fixture installs a starter that counts its calls and keeps the release
 * callback; a test waits until a start has been asked for, then calls release to let the waiting
 * work go. Sound goes to a recording backend, so the time, position and volume of each play can be
 * read back. The last test installs no starter and loads the module itself.
 */
#include "platform/audio/MediaBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/StartupPhase.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using test::LoopbackHttpServer;

// The backend's starts are held until the test releases them.
class MediaBackendTest : public test::CoreFixture {
protected:
    MediaBackendTest() {
        AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
        MediaBackend::setStarter([this](std::function<void()> release) {
            ++starts;
            _release = std::move(release);
        });
    }
    // Runs the loop and Qt's events until done holds.
    bool until(const std::function<bool()>& done, int timeoutMs = LoopbackHttpServer::WAIT_CEILING_MS) {
        return LoopbackHttpServer::processEventsUntil(
            [&] {
                // Flushed before each look at the condition, so work already due on the loop
                // counts in that same look.
                loop().flush();
                return done();
            },
            timeoutMs);
    }
    // True from the starter's call until release, which empties the callback again. The count in
    // starts is what lasts.
    bool startAsked() const { return static_cast<bool>(_release); }
    // The member is emptied before the callback runs, so a new start asked for from inside it
    // would not be overwritten afterwards. Calling this with nothing held throws
    // std::bad_function_call, so tests wait for startAsked first.
    void release() { std::exchange(_release, nullptr)(); }
    std::vector<RecordingAudioBackend::Entry> plays(const std::string& source) {
        std::vector<RecordingAudioBackend::Entry> out;
        // Volume, stop and end entries are recorded too and would spoil the count of starts.
        for (const auto& e : AudioEngine::instance().recording()->entriesOf(source))
            if (e.action == "play") out.push_back(e);
        return out;
    }

    int starts = 0;
    // Its guard ties waiting work to the test: work whose Lifetime has ended is skipped when the
    // backend comes up.
    Lifetime lifetime;

private:
    std::function<void()> _release;
};

TEST_F(MediaBackendTest, SoundsAskedForBeforeTheBackendIsUpPlayOnceItIsWhileTheLoopGoesOn) {
    const std::string mp3 = test::fixturePath("clip.mp3"), m4a = test::fixturePath("clip.m4a");
    auto first = Sound::builtIn(mp3);
    auto channel = first->play(0, 0, SoundTransform{0.7});
    ASSERT_TRUE(until([&] { return startAsked(); }));
    auto second = Sound::builtIn(m4a);
    auto secondChannel = second->play(500);
    int ticks = 0;
    Timer tick = loop().setInterval(100, [&] { ++ticks; });
    // 2000 ms at one tick every 100 ms gives the 20 ticks expected below, which a blocked loop
    // could not reach.
    loop().advance(2000);
    // Gives Qt's events 50 ms of real time in which a sound that did not wait would give itself
    // away.
    until([] { return false; }, 50);

    EXPECT_EQ(ticks, 20) << "the loop runs while the backend is not up";
    EXPECT_FALSE(MediaBackend::started());
    EXPECT_EQ(first->length(), 0);
    EXPECT_TRUE(channel->active());
    EXPECT_TRUE(AudioEngine::instance().recording()->entries().empty());

    const TimeMs releasedAt = loop().now();
    release();
    EXPECT_TRUE(MediaBackend::started());
    // A sound's length stays 0 until it is decoded, so a length above 0 marks the end of the
    // decoding.
    ASSERT_TRUE(until([&] { return first->length() > 0 && second->length() > 0; }));
    EXPECT_EQ(starts, 1) << "one start for every sound that waited";
    const auto firstPlays = plays(mp3), secondPlays = plays(m4a);
    ASSERT_EQ(firstPlays.size(), 1u);
    ASSERT_EQ(secondPlays.size(), 1u);
    EXPECT_GE(firstPlays[0].atMs, releasedAt);
    EXPECT_DOUBLE_EQ(firstPlays[0].volume, 0.7);
    // The start position given to play before the backend was up must survive the wait.
    EXPECT_EQ(secondPlays[0].positionMs, 500);

    // Up now: a new sound decodes without waiting.
    auto third = Sound::builtIn(mp3);
    ASSERT_TRUE(until([&] { return third->length() > 0; }));
    EXPECT_EQ(starts, 1);
}

TEST_F(MediaBackendTest, ADecoderDroppedWhileWaitingReportsNothingAndOthersStillRun) {
    bool dropped = false, kept = false, plain = false;
    auto gone = AudioDecoder::decode(test::fixtureBytes("clip.mp3"), "gone", [&](AudioClipPtr, const std::string&) { dropped = true; });
    auto stays = AudioDecoder::decode(test::fixtureBytes("clip.mp3"), "stays", [&](AudioClipPtr clip, const std::string&) { kept = clip != nullptr; });
    MediaBackend::whenStarted([&] { plain = true; }, lifetime.guard());
    {
        Lifetime ended;
        // If this ran after the work above it would set plain back to false, which the check after
        // release would catch.
        MediaBackend::whenStarted([&] { plain = false; }, ended.guard());
    }
    ASSERT_TRUE(until([&] { return startAsked(); }));
    // Dropped after the start was asked for and before it is released, so the decoder is still
    // waiting at this point.
    gone.reset();
    release();
    EXPECT_TRUE(plain) << "waiting work runs as the backend comes up";
    ASSERT_TRUE(until([&] { return kept; }));
    EXPECT_FALSE(dropped);
}

TEST_F(MediaBackendTest, BadDataFailsWithoutWaitingForTheBackend) {
    std::string error;
    auto decoder = AudioDecoder::decode(std::string(4000, 'x'), "garbage", [&](AudioClipPtr, const std::string& e) { error = e; });
    ASSERT_TRUE(until([&] { return !error.empty(); }));
    EXPECT_NE(error.find("garbage"), std::string::npos);
    // The error has arrived by now, so bad data was refused without asking for a start at all.
    EXPECT_FALSE(startAsked());
}

TEST_F(MediaBackendTest, DuringTheAppsStartTheBackendWaitsForTheFirstScreensFirstFrame) {
    StartupPhase::begin(false);
    bool up = false;
    MediaBackend::whenStarted([&] { up = true; }, lifetime.guard());
    StartupPhase::frameDrawn();  // the splash
    loop().advance(1000);
    until([] { return false; }, 50);
    EXPECT_FALSE(startAsked());
    // Showing the screen is not enough by itself. The start needs a frame drawn after this call,
    // and the splash frame drawn before it does not count.
    StartupPhase::firstScreenShown("WelcomeScreen");
    until([] { return false; }, 50);
    EXPECT_FALSE(startAsked());

    StartupPhase::frameDrawn();
    EXPECT_FALSE(startAsked()) << "not inside the frame";
    // The request comes from a later turn of the events, so the frame itself is not held up by it.
    ASSERT_TRUE(until([&] { return startAsked(); }));
    release();
    // No events are pumped after release: waiting work runs inside that call.
    EXPECT_TRUE(up);
}

// The real start: the module and the backend's plugin loaded on the helper thread.
class MediaBackendRealTest : public test::CoreFixture {};

TEST_F(MediaBackendRealTest, TheModuleLoadsOnFirstUseAndDecodes) {
    Lifetime lifetime;
    bool up = false;
    MediaBackend::whenStarted([&] { up = true; }, lifetime.guard());
    EXPECT_FALSE(up);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return up; }));
    ASSERT_NE(MediaBackend::module(), nullptr);
    AudioClipPtr clip;
    auto decoder = AudioDecoder::decode(test::fixtureBytes("clip.m4a"), "clip",
                                        [&](AudioClipPtr c, const std::string&) { clip = std::move(c); });
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return clip != nullptr; }));
    EXPECT_NEAR(static_cast<double>(clip->lengthMs()), 6000, 250);
}

}  // namespace
}  // namespace qx
