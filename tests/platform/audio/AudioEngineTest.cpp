/*
 * Checks how voices keep time on the fixture's loop, which is advanced by hand so that positions
 * and end times come out exact. Most tests set a backend before creating voices, then read back
 * the entries recorded for a source as one line of text. Two tests use a scripted device, one
 * absent and one that fails on play, and expect the silent recording backend to take over with a
 * single warning while clips still end on time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformWarnings.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/AudioTestClips.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using Entry = RecordingAudioBackend::Entry;

// A device output that is absent, or that fails once it is asked to play.
class ScriptedBackend : public IAudioBackend {
public:
    explicit ScriptedBackend(bool present, bool failOnPlay = false) : _present(present), _failOnPlay(failOnPlay) {}
    bool available() override { return _present; }
    void play(int, const AudioClipPtr&, const std::string&, TimeMs, double) override {
        ++plays;
        // The failure is reported from inside play, so the engine must cope with losing its
        // backend before its own call has returned. The callback may be unset, hence the test
        // before calling it.
        if (_failOnPlay && failed) failed("device unplugged");
    }
    void stop(int, TimeMs, bool) override {}
    void setVolume(int, double) override {}
    int plays = 0;

private:
    bool _present;
    bool _failOnPlay;
};

class AudioEngineTest : public test::CoreFixture {
protected:
    // Writes an entry as time:action@position and adds the volume for play and volume entries.
    // std::to_string gives six decimals and four characters are kept, so 0.5 becomes 0.500000 and
    // then 0.50.
    std::string summary(const std::vector<Entry>& entries) {
        std::string out;
        for (const auto& e : entries) {
            if (!out.empty()) out += " ";
            out += std::to_string(e.atMs) + ":" + e.action + "@" + std::to_string(e.positionMs);
            if (e.action == "play" || e.action == "volume") out += "/" + std::to_string(e.volume).substr(0, 4);
        }
        return out;
    }
    PlatformWarningCapture warnings;
};

TEST_F(AudioEngineTest, VoicesAreTimedOnTheAppClockAndRecordedWhereTheyPlayFrom) {
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    auto a = AudioEngine::instance().createVoice(test::silentClip(3000), "a");
    auto b = AudioEngine::instance().createVoice(test::silentClip(2000), "b");
    int aEnded = 0, bEnded = 0;
    a->ended().add([&] { ++aEnded; });
    b->ended().add([&] { ++bEnded; });

    a->setVolume(0.5);
    a->play(1000);
    loop().advance(500);
    b->play();  // a second voice while the first plays (a cross-fade)
    b->setVolume(0.25);
    loop().advance(700);
    // Started from 1000 and played for 500 + 700 ms, so it stands at 2200. The pause must hold it
    // there while the loop runs on.
    EXPECT_EQ(a->position(), 2200);
    a->pause();
    loop().advance(1000);
    EXPECT_EQ(a->position(), 2200);
    a->play(a->position());
    // Voice a resumes at time 2200 with 800 ms left and ends at 3000. Voice b started at 500 with
    // 2000 ms to play, so it ended at 2500.
    loop().advance(5000);

    EXPECT_EQ(aEnded, 1);
    EXPECT_EQ(bEnded, 1);
    EXPECT_EQ(a->position(), 3000);
    auto* rec = AudioEngine::instance().recording();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(summary(rec->entriesOf("a")), "0:play@1000/0.50 1200:stop@2200 2200:play@2200/0.50 3000:end@3000");
    EXPECT_EQ(summary(rec->entriesOf("b")), "500:play@0/1.00 500:volume@0/0.25 2500:end@2000");
    EXPECT_TRUE(warnings.messages.empty());
}

TEST_F(AudioEngineTest, PlayingFromBeyondTheEndEndsAtOnceAndStopGoesBackToTheStart) {
    AudioEngine::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    auto v = AudioEngine::instance().createVoice(test::silentClip(1000), "v");
    int ended = 0;
    v->ended().add([&] { ++ended; });
    v->play(5000);
    // No time is advanced: starting at 5000 in a clip of 1000 ms must end on the flush alone.
    loop().flush();
    EXPECT_EQ(ended, 1);
    v->play(200);
    loop().advance(100);
    v->stop();
    // Runs past the moment the clip would have ended, 700 ms after the stop, to show that a
    // stopped voice sends no late end.
    loop().advance(2000);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(v->position(), 0);
}

TEST_F(AudioEngineTest, WithoutAnOutputDeviceTheSilentBackendTakesOverWithOneWarning) {
    AudioEngine::instance().setBackend(std::make_unique<ScriptedBackend>(false));
    auto v = AudioEngine::instance().createVoice(test::silentClip(1500), "clip");
    int ended = 0;
    v->ended().add([&] { ++ended; });
    v->play();
    AudioEngine::instance().createVoice(test::silentClip(100), "other")->play();
    loop().advance(1500);

    EXPECT_EQ(ended, 1);
    ASSERT_NE(AudioEngine::instance().recording(), nullptr);
    // Compares the whole list, so a second warning caused by the other voice would fail the test.
    EXPECT_EQ(warnings.messages, std::vector<std::string>{std::string("[AudioEngine] ") + AudioEngine::NO_DEVICE_WARNING});
}

TEST_F(AudioEngineTest, AnOutputThatFailsHandsItsVoicesToTheSilentBackendWhereTheyStand) {
    auto device = std::make_unique<ScriptedBackend>(true, true);
    AudioEngine::instance().setBackend(std::move(device));
    auto v = AudioEngine::instance().createVoice(test::silentClip(2000), "clip");
    int ended = 0;
    v->ended().add([&] { ++ended; });
    v->play(500);
    loop().advance(1500);

    EXPECT_EQ(ended, 1);
    ASSERT_NE(AudioEngine::instance().recording(), nullptr);
    // The recording backend gets the voice at the position it had when the device failed: 500 at
    // time 0, which leaves 1500 ms until the end.
    EXPECT_EQ(summary(AudioEngine::instance().recording()->entriesOf("clip")), "0:play@500/1.00 1500:end@2000");
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_NE(warnings.messages[0].find("device unplugged"), std::string::npos);
}

TEST_F(AudioEngineTest, ThisMachineWithoutASoundDevicePlaysSilently) {
    // The build machines have no audio device: the engine's own choice must still end clips.
    auto v = AudioEngine::instance().createVoice(test::silentClip(800), "clip");
    int ended = 0;
    v->ended().add([&] { ++ended; });
    v->play();
    loop().advance(800);
    EXPECT_EQ(ended, 1);
    // Zero or one warning passes, so the test does not depend on whether the engine warns about
    // the machine it runs on.
    EXPECT_LE(warnings.messages.size(), 1u);
}

}  // namespace
}  // namespace qx
