/*
 * Drives the clip players with fakes in place of the native player and the network, and compares
 * the events they raise. The iOS and Android players talk to FakeNativeAacPlayer objects, reached
 * through the bridge, whose raise calls play the native side; Mp3Sound and M4aSound use a
 * FakeHttpTransport made in the test. Timers and queued loads move when a test advances the loop.
 * Failures are also followed into the log, the client logs, the user's flag for bad devices and
 * the manager's load times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Vono.h"
#include "quiz/ClipRecorder.h"
#include "quiz/M4aSound.h"
#include "quiz/M4aSoundAndroid.h"
#include "quiz/M4aSoundiOS.h"
#include "quiz/Mp3Sound.h"
#include "quiz/SongPlayerManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeNativeAacPlayer.h"
#include "support/FakeNativeServices.h"
#include "support/LoopbackHttpServer.h"

namespace qx {
namespace {

using test::ClipRecorder;
using test::FakeNativeAacPlayer;
using AacState = NativeAacPlayer::State;

constexpr const char* URL = "https://cdn.test/a.m4a";

class ClipPlayersTest : public test::CoreFixture {
protected:
    ClipPlayersTest() {
        Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
        Vono::config("qx2_dev", "2.1.0", "prod", fakes.registry());
        user = SessionProxy::create()->getUser();
    }
    std::string deviceId() { return Vono::tools()->getDeviceID(); }
    bool logged(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    test::FakeNativeServices fakes;
    // Installed before a test makes a sound, so the sounds get fake native players; players holds
    // them in the order they were made.
    std::shared_ptr<test::FakeNativeAacBridge> bridge = test::FakeNativeAacBridge::install();
    std::shared_ptr<User> user;
};

// --- iOS

TEST_F(ClipPlayersTest, IosReadyClipRaisesOpenThenCompleteAtOnce) {
    // The native player comes up ready, so doLoad raises both events itself and asks for no native
    // load.
    bridge->nextState = AacState::Ready;
    auto sound = std::make_shared<M4aSoundiOS>(URL);
    ClipRecorder rec(*sound);
    sound->doLoad();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "complete"}));
    EXPECT_EQ(bridge->last().count("load"), 0);
}

TEST_F(ClipPlayersTest, IosDownloadRaisesOneProgressObjectAndAZeroDurationIsAProblemThenIoError) {
    auto sound = std::make_shared<M4aSoundiOS>(URL);
    ClipRecorder rec(*sound);
    sound->doLoad();
    FakeNativeAacPlayer& native = bridge->last();
    native.raiseDownload(30);
    native.raiseDownload(60);
    EXPECT_EQ(sound->download(), 60);
    EXPECT_EQ(sound->bytesLoaded(), 1000u);
    // The zero has to be set before prepared is raised, as that is when the duration is judged;
    // the clip then fails instead of completing.
    native.durationMs = 0;
    native.raisePrepared();

    EXPECT_EQ(native.calls, std::vector<std::string>{"load"});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "progress:30/100", "progress:60/100",
                                                     "problem:40009:" + std::string(URL),
                                                     "ioError:Bad duration on song file: " + std::string(URL)}));
    ASSERT_EQ(rec.progressEvents.size(), 2u);
    // One event object serves both reports, so a listener that keeps it doesn't keep the earlier
    // numbers.
    EXPECT_EQ(rec.progressEvents[0], rec.progressEvents[1]);
}

TEST_F(ClipPlayersTest, IosNativeErrorRaisesIoErrorBeforeTheProblem) {
    auto sound = std::make_shared<M4aSoundiOS>(URL);
    ClipRecorder rec(*sound);
    sound->doLoad();
    bridge->last().raiseError("AVPlayer failed");
    EXPECT_EQ(rec.events, (std::vector<std::string>{"open", "ioError:AVPlayer failed",
                                                     "problem:40010:AVPlayer failed:" + std::string(URL)}));
    sound->close();
    EXPECT_EQ(bridge->last().calls, (std::vector<std::string>{"load", "stop", "dispose"}));
}

// --- Android

class AndroidPlayersTest : public ClipPlayersTest {
protected:
    // Takes effect after the base fixture is set up and before the test body makes its sounds.
    DeviceProfileScope android{"android"};
};

TEST_F(AndroidPlayersTest, TheFirstClipCompletesOnPreparedALaterOneAtLoadedAndPreparesWhenPlayed) {
    auto first = std::make_shared<M4aSoundAndroid>("https://cdn.test/1.mp3");
    auto second = std::make_shared<M4aSoundAndroid>("https://cdn.test/2.mp3");
    // A sound gets its native player on construction, so both can be reached before doLoad.
    FakeNativeAacPlayer& n1 = *bridge->players[0];
    FakeNativeAacPlayer& n2 = *bridge->players[1];
    ClipRecorder r1(*first), r2(*second);
    first->doLoad();
    second->doLoad();
    EXPECT_EQ(n1.count("load"), 0);  // queued on the scheduler
    loop().advance(100);
    EXPECT_EQ(n1.count("load"), 1);
    EXPECT_EQ(n2.count("load"), 1);

    n1.raiseLoaded();
    EXPECT_EQ(n1.count("prepare"), 1);
    EXPECT_FALSE(r1.has("complete"));
    n1.raisePrepared();
    EXPECT_EQ(r1.events, std::vector<std::string>{"complete"});

    // A later clip completes at loaded and puts off preparing until play. The position 1500.7 is
    // held until prepared arrives and is then passed on, cut to 1500, without a second complete.
    n2.raiseLoaded();
    EXPECT_EQ(r2.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(n2.count("prepare"), 0);
    second->play(1500.7);
    EXPECT_EQ(n2.count("prepare"), 1);
    EXPECT_EQ(n2.count("play:1500"), 0);
    n2.raisePrepared();
    EXPECT_EQ(n2.count("play:1500"), 1);
    EXPECT_EQ(r2.events, std::vector<std::string>{"complete"});
}

TEST_F(AndroidPlayersTest, TwoLibraryErrorsReplayFromZeroTheThirdFailsCountsTheDeviceAndPlayRefuses) {
    auto sound = std::make_shared<M4aSoundAndroid>(URL);
    bridge->last().durationMs = 4000;
    FakeNativeAacPlayer& native = bridge->last();
    ClipRecorder rec(*sound);
    sound->doLoad();
    loop().advance(100);
    native.raiseLoaded();
    native.raisePrepared();
    rec.events.clear();

    // Each of the first two errors leads to one replay from 0, and the listeners hear nothing of
    // it. Before the advance the count is still i, after it i + 1.
    for (int i = 0; i < 2; ++i) {
        native.raiseError(FakeNativeAacPlayer::LIBRARY_ERROR);
        EXPECT_EQ(native.count("play:0"), i);  // the replay waits for the next frame
        loop().advance(50);
        EXPECT_EQ(native.count("play:0"), i + 1);
    }
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(logged("M4aSoundAndroid retrying init"));

    // The third error is final: the problem is raised first, then ioError, the native player is
    // disposed and the device gets a count of 1.
    native.raiseError(FakeNativeAacPlayer::LIBRARY_ERROR);
    const std::string text = FakeNativeAacPlayer::LIBRARY_ERROR;
    EXPECT_EQ(rec.events, (std::vector<std::string>{"problem:40004:" + text + ":" + URL, "ioError:" + text}));
    EXPECT_TRUE(sound->hasError());
    EXPECT_TRUE(native.disposed);
    EXPECT_EQ(user->getFlagValue(UserFlagsController::BAD_ANDROID_SOUND_DEVICES),
              Value::object({{deviceId(), 1}}));

    // Playing the failed sound must neither throw nor reach the disposed player, and no replay may
    // be left waiting: the count of play:0 stays at two.
    const std::size_t calls = native.calls.size();
    EXPECT_NO_THROW(sound->play(0));
    EXPECT_EQ(native.calls.size(), calls);
    EXPECT_TRUE(logged("don't play me"));
    loop().advance(100);
    EXPECT_EQ(native.count("play:0"), 2);
}

TEST_F(AndroidPlayersTest, DeviceFailureCountsAddToTheEntryOfThisDeviceOnly) {
    user->setFlag(UserFlagsController::BAD_ANDROID_SOUND_DEVICES, Value::object({{"other", 5}, {deviceId(), 2}}));
    auto sound = std::make_shared<M4aSoundAndroid>(URL);
    sound->doLoad();
    sound->setVolume(0.3);
    // Three errors make one failure of the clip, so this device goes from 2 to 3, not to 5, and
    // the other entry is kept. The advance lets a replay run before the next error.
    for (int i = 0; i < 3; ++i) {
        bridge->last().raiseError(FakeNativeAacPlayer::LIBRARY_ERROR);
        loop().advance(50);
    }
    EXPECT_EQ(user->getFlagValue(UserFlagsController::BAD_ANDROID_SOUND_DEVICES),
              Value::object({{"other", 5}, {deviceId(), 3}}));
}

TEST_F(AndroidPlayersTest, ZeroByteAndOtherNativeErrorsFailAtOnceWithoutCountingTheDevice) {
    struct Case {
        const char* text;
        int errorId;
        std::string url;
    };
    const Case cases[] = {
        {FakeNativeAacPlayer::ZERO_BYTES_ERROR, 40009, URL},
        {"java.io.FileNotFoundException", 40003, std::string("java.io.FileNotFoundException:") + URL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto sound = std::make_shared<M4aSoundAndroid>(URL);
        ClipRecorder rec(*sound);
        sound->doLoad();
        // One error is enough here: ioError follows without a replay, and the flag stays null,
        // with no entry for the device.
        bridge->last().raiseError(c.text);
        EXPECT_EQ(rec.events, (std::vector<std::string>{"problem:" + std::to_string(c.errorId) + ":" + c.url,
                                                         std::string("ioError:") + c.text}));
        EXPECT_TRUE(user->getFlagValue(UserFlagsController::BAD_ANDROID_SOUND_DEVICES).isNull());
    }
}

TEST_F(AndroidPlayersTest, ProgressAndLengthRoundDownTo100Ms) {
    auto sound = std::make_shared<M4aSoundAndroid>(URL);
    bridge->last().progressMs = 1234;
    // 9999 gives 9900, where rounding to the nearest would give 10000. After close both values
    // read 0 although the fake still holds its own.
    bridge->last().durationMs = 9999;
    EXPECT_EQ(sound->progress(), 1200);
    EXPECT_EQ(sound->length(), 9900);
    EXPECT_EQ(sound->bytesTotal(), 100);
    sound->close();
    EXPECT_EQ(sound->progress(), 0);
    EXPECT_EQ(sound->length(), 0);
}

// --- Loading times and the runtime players

TEST_F(ClipPlayersTest, OnlyTheNativeAndNetStreamPlayersReportLoadingTimes) {
    test::FakeHttpTransport transport;
    auto manager = std::make_shared<SongPlayerManager>();
    // Passing true marks a failure, yet the time still enters the average. The 9000 of Mp3Sound
    // leaves no trace: (2000 + 4000) / 2 is 3000, with two songs and two failures logged.
    auto load = [&](std::shared_ptr<BaseSound> sound, TimeMs ms) {
        sound->setManager(manager);
        sound->startLoading();
        loop().advance(ms);
        sound->finishLoading(true);
    };
    load(std::make_shared<Mp3Sound>("https://cdn.test/a.mp3"), 9000);
    EXPECT_EQ(manager->averageLoadTime(), SongPlayerManager::START_AVERAGE_LOAD_TIME);
    load(std::make_shared<M4aSoundiOS>(URL), 2000);
    load(std::make_shared<M4aSound>(URL), 4000);
    EXPECT_EQ(manager->averageLoadTime(), 3000);
    EXPECT_TRUE(logged("Average load time for past 2 songs: 3000 - FailedCount: 2"));
}

TEST_F(ClipPlayersTest, Mp3SoundReadsMinusOneBeforeItsFirstPlay) {
    test::FakeHttpTransport transport;
    auto sound = std::make_shared<Mp3Sound>("https://cdn.test/a.mp3");
    EXPECT_EQ(sound->progress(), -1);
    EXPECT_EQ(sound->download(), 0);
    sound->play(0);
    EXPECT_EQ(sound->progress(), 0);
}

TEST_F(ClipPlayersTest, M4aSoundCompletesAtTheFirstTickWithEqualCountsZeroIncluded) {
    test::FakeHttpTransport transport;
    auto sound = std::make_shared<M4aSound>(URL);
    ClipRecorder rec(*sound);
    sound->doLoad();
    ASSERT_EQ(transport.sent.size(), 1u);
    // Nothing has arrived, so loaded and total are both 0, and the tick takes equal counts as
    // done. No second event in the next 500 shows that completion is raised once.
    loop().advance(100);
    EXPECT_EQ(rec.events, std::vector<std::string>{"complete"});
    loop().advance(500);
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(ClipPlayersTest, M4aSoundReportsProgressThenAFailedStreamAsIoErrorWithClientLogs) {
    test::FakeHttpTransport transport;
    auto sound = std::make_shared<M4aSound>(URL);
    ClipRecorder rec(*sound);
    sound->doLoad();
    transport.last().status(200);
    // Four of ten bytes are in when the tick compares the counts, so it reports progress, not
    // completion.
    transport.last().progress("abcd", 10);
    loop().advance(100);
    transport.last().failWithStatus(404, "");
    EXPECT_EQ(rec.events, (std::vector<std::string>{"progress:4/10", "ioError:NetStream.Play.StreamNotFound"}));
    EXPECT_EQ(clientLogs.entries.size(), 2u);
    // The failure has to end the reports as well: later ticks must add neither progress nor
    // complete.
    loop().advance(1000);
    EXPECT_EQ(rec.events.size(), 2u);
}

TEST_F(ClipPlayersTest, M4aSoundReportsUndecodableAndEmptyFilesWithTheirClientLogs) {
    struct Case {
        std::string body;
        const char* status;
        const char* log;
    };
    const Case cases[] = {
        {std::string(3000, 'q'), "NetStream.Play.FileStructureInvalid", "The file structure is invalid."},
        {"", "NetStream.Play.NoSupportedTrackFound", "The file doesn't contain any supported tracks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Made anew for each case and before the sound, so it outlives the sound that uses it.
        test::FakeHttpTransport transport;
        clientLogs.entries.clear();
        auto sound = std::make_shared<M4aSound>(URL);
        ClipRecorder rec(*sound);
        sound->doLoad();
        transport.last().respond(c.body);
        // The verdict on the body is awaited on real events; the app clock isn't advanced for it.
        ASSERT_TRUE(test::LoopbackHttpServer::processEventsUntil([&] { return rec.has("ioError"); }));
        EXPECT_EQ(rec.events.back(), std::string("ioError:") + c.status);
        ASSERT_EQ(clientLogs.entries.size(), 1u);
        EXPECT_NE(clientLogs.entries[0].message.find(c.log), std::string::npos);
        const std::size_t count = rec.events.size();
        // An empty file has equal counts of zero, which a tick would otherwise take as complete,
        // so nothing more may be raised once the error is out.
        loop().advance(500);
        EXPECT_EQ(rec.events.size(), count) << rec.events.back();
    }
}

}  // namespace
}  // namespace qx
