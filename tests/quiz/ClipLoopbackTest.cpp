/*
 * Takes clips through the whole chain from download to playing: a loopback server gives the bytes,
 * the song player manager makes the sound, and the audio engine's record shows when it played.
 * load() requests a clip, attaches a ClipRecorder and waits on real events for complete or
 * ioError; playing then runs on the app clock, which the tests advance by hand. The cases are a
 * good clip, two that fail to load, and a machine without an audio device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/GameConstants.h"
#include "platform/PlatformWarnings.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioTestClips.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "quiz/ClipRecorder.h"
#include "quiz/M4aSoundiOS.h"
#include "quiz/MobileSongPlayerManager.h"
#include "support/CoreFixture.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using test::ClipRecorder;
using test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

// The iPhone's clip player end to end: the desktop native player downloads from a loopback
// server, decodes through the platform and plays on the app clock.
class ClipLoopbackTest : public test::CoreFixture {
protected:
    ClipLoopbackTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        // The members, the manager among them, are already built at this point, so the flag counts
        // only for what the manager is asked later.
        GameConstants::isMobile = true;
    }
    std::shared_ptr<ISound> load(const std::string& path, ClipRecorder*& rec) {
        auto sound = manager->getSound(Value::object({{"aac-/stereo/10s/", server.url(path)}, {"songUrl", "x.mp3"}}));
        // The recorder is attached before loading starts so that open is caught, and the fixture
        // owns it so that rec stays valid after the return.
        recorders.push_back(std::make_unique<ClipRecorder>(*sound));
        rec = recorders.back().get();
        // The listeners tell the sound that loading ended well or badly, which the load-time log
        // lines depend on. They hold a plain pointer, as a shared one stored in the sound's own
        // listener would keep the sound alive.
        sound->addEventListener(ISound::COMPLETE, [s = sound.get()] { s->finishLoading(); });
        sound->addEventListener(ISound::IO_ERROR, [s = sound.get()] { s->finishLoading(true); });
        sound->startLoading();
        sound->doLoad();
        EXPECT_TRUE(LoopbackHttpServer::processEventsUntil([rec] { return rec->has("complete") || rec->has("ioError"); }));
        return sound;
    }
    bool logged(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    LoopbackHttpServer server;
    std::shared_ptr<MobileSongPlayerManager> manager = std::make_shared<MobileSongPlayerManager>();
    std::vector<std::unique_ptr<ClipRecorder>> recorders;
};

TEST_F(ClipLoopbackTest, AClipDownloadsWithRisingPercentsPlaysFromWhereAskedAndEndsAtItsLength) {
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    server.respond("clip.m4a", Response::ok(test::fixtureBytes("clip.m4a")));
    ClipRecorder* rec = nullptr;
    auto sound = load("clip.m4a", rec);
    ASSERT_NE(dynamic_cast<M4aSoundiOS*>(sound.get()), nullptr);
    EXPECT_EQ(sound->urlKey(), "aac-/stereo/10s/");

    ASSERT_GE(rec->events.size(), 3u);
    EXPECT_EQ(rec->events.front(), "open");
    EXPECT_EQ(rec->events.back(), "complete");
    int last = -1;
    // Skips open at the front and complete at the back. The number starts after the nine
    // characters of the prefix and stoi stops at the first non-digit, so "progress:30/100" reads
    // as 30.
    for (std::size_t i = 1; i + 1 < rec->events.size(); ++i) {
        const std::string& e = rec->events[i];
        ASSERT_EQ(e.rfind("progress:", 0), 0u) << e;
        const int percent = std::stoi(e.substr(9));
        EXPECT_GE(percent, last);
        last = percent;
    }
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(logged("Average load time for past 1 songs"));

    const TimeMs length = static_cast<TimeMs>(sound->length());
    EXPECT_NEAR(static_cast<double>(length), 6000, 250);
    sound->setVolume(0.5);
    const TimeMs start = loop().now();
    sound->play(4000);
    loop().advance(1000);
    EXPECT_EQ(sound->progress(), 5000);
    // Runs past the end of the clip: with a length of 6000 and a start at 4000 it ends 2000 after
    // start, and the record must show that moment, not the end of the advance.
    loop().advance(length);

    const auto entries = AudioEngine::instance().recording()->entriesOf(server.url("clip.m4a"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].action, "play");
    EXPECT_EQ(entries[0].atMs, start);
    EXPECT_EQ(entries[0].positionMs, 4000);
    EXPECT_DOUBLE_EQ(entries[0].volume, 0.5);
    EXPECT_EQ(entries[1].action, "end");
    EXPECT_EQ(entries[1].atMs, start + length - 4000);
    EXPECT_EQ(entries[1].positionMs, length);
}

TEST_F(ClipLoopbackTest, AMissingOrCutClipGivesIoErrorAndAFailedLoadingTime) {
    const std::string bytes = test::fixtureBytes("clip.m4a");
    server.respond("missing.m4a", Response::withStatus(404, "not here"));
    server.respond("cut.m4a", Response::cut(bytes));
    // Both clips go through the same manager, so the failure count in the log grows from 1 to 2.
    int failures = 0;
    for (const char* path : {"missing.m4a", "cut.m4a"}) {
        SCOPED_TRACE(path);
        ClipRecorder* rec = nullptr;
        auto sound = load(path, rec);
        EXPECT_TRUE(rec->has("ioError:"));
        EXPECT_TRUE(rec->has("problem:40010:"));
        EXPECT_FALSE(rec->has("complete"));
        ++failures;
        EXPECT_TRUE(logged("FailedCount: " + std::to_string(failures)));
        sound->close();
    }
}

TEST_F(ClipLoopbackTest, WithoutAnAudioDeviceTheClipPlaysSilentlyAndEndsOnTime) {
    // Reports no device and does nothing, so the entries checked below can't come from this
    // backend but from the engine's recording.
    struct NoDevice : IAudioBackend {
        bool available() override { return false; }
        void play(int, const AudioClipPtr&, const std::string&, TimeMs, double) override {}
        void stop(int, TimeMs, bool) override {}
        void setVolume(int, double) override {}
    };
    // Capturing starts before the backend is set, so a warning given at that point counts towards
    // the one expected.
    PlatformWarningCapture warnings;
    AudioEngine::instance().setBackend(std::make_unique<NoDevice>());
    server.respond("clip.mp3", Response::ok(test::fixtureBytes("clip.mp3")));
    ClipRecorder* rec = nullptr;
    auto sound = load("clip.mp3", rec);
    ASSERT_TRUE(rec->has("complete"));
    const TimeMs start = loop().now();
    sound->play(0);
    loop().advance(static_cast<TimeMs>(sound->length()));
    const auto entries = AudioEngine::instance().recording()->entriesOf(server.url("clip.mp3"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].action, "end");
    EXPECT_EQ(entries[1].atMs, start + static_cast<TimeMs>(sound->length()));
    EXPECT_EQ(warnings.messages.size(), 1u);
}

}  // namespace
}  // namespace qx
