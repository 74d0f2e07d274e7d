/*
 * Checks the timing of BackgroundSoundPlayer on a simulated clock: when clips switch, how they
 * fade, and what pause, resume and stop leave behind. The player takes its clips from the
 * questions, the fake manager lists the sounds made, and serve() completes their downloads.
 * Because a switch starts a new load, tests move time through advance(), which serves after each
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "quiz/Question.h"
#include "quiz/RoundData.h"
#include "results/BackgroundSoundPlayer.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/FakeSound.h"
#include "ui/tween/TweenHelper.h"

namespace qx::test {
namespace {

// Five questions whose clips the fake player manager makes; every clip load succeeds at once
// when serve() is called, and each clip is named by its question ("q0" ... "q4").
class BackgroundSoundPlayerTest : public CoreFixture {
protected:
    BackgroundSoundPlayerTest() {
        registry = services.registry();
        TweenHelper::init();
        loop().setFrameRate(60);
        for (int i = 0; i < 5; ++i) questions.push_back(std::make_shared<Question>(RoundData::question("q" + std::to_string(i))));
    }

    // Completes every clip download that is under way.
    void serve() {
        // Sounds already fully loaded are passed over, so repeated calls do not report success for
        // them a second time.
        for (const auto& sound : manager->made)
            if (sound->loaded < static_cast<std::uint64_t>(sound->total)) sound->succeed();
    }
    void advance(TimeMs ms) {
        // Steps of at most 100 ms keep a load started by a timer from waiting until the whole span
        // has passed; 250 ms runs as 100, 100 and 50.
        for (TimeMs done = 0; done < ms; done += 100) {
            loop().advance(std::min<TimeMs>(100, ms - done));
            serve();
        }
    }
    // The questions whose clips were played, in order of play.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& sound : manager->made)
            for (const auto& call : sound->calls)
                if (call.rfind("play:", 0) == 0) out.push_back(sound->url().substr(19, 2));
        return out;
    }
    double volumeOf(int question) const { return questions[question]->getAnswerSong()->volume(); }

    FakeNativeServices services;
    NativeServiceRegistryPtr registry;
    std::shared_ptr<FakeSongPlayerManager> manager = std::make_shared<FakeSongPlayerManager>();
    std::vector<std::shared_ptr<Question>> questions;
};

TEST_F(BackgroundSoundPlayerTest, PlaysEachClipEightSecondsInALoopAndSignalsEverySwitch) {
    BackgroundSoundPlayer player(questions);
    std::vector<int> indexes;
    // The index is read inside the listener, which shows that it already names the new clip when
    // the signal goes out.
    player.onSongChanged().add([&] { indexes.push_back(player.currentlyPlayingIndex()); });
    player.start();
    serve();
    EXPECT_EQ(played(), std::vector<std::string>{"q0"});
    advance(500);
    EXPECT_DOUBLE_EQ(volumeOf(0), BackgroundSoundPlayer::BACKGROUND_VOLUME);
    // 500 + 7400 ms is 100 ms short of the eight seconds, so the next step of 100 ms brings the
    // switch.
    advance(7400);
    EXPECT_TRUE(indexes.empty());
    advance(100);
    EXPECT_EQ(indexes, std::vector<int>{1});
    advance(1000);
    EXPECT_DOUBLE_EQ(volumeOf(1), BackgroundSoundPlayer::BACKGROUND_VOLUME) << "the new clip is in after 1 s";
    EXPECT_TRUE(questions[0]->getAnswerSong()->getHasSound()) << "the old one fades for 2 s";
    advance(1000);
    EXPECT_FALSE(questions[0]->getAnswerSong()->getHasSound()) << "then it is released";
    // Ten seconds have passed by here; 30 more reach 40, the moment of the fifth switch, which
    // wraps from question 4 to 0.
    advance(4 * 8000 - 2000);
    EXPECT_EQ(played(), (std::vector<std::string>{"q0", "q1", "q2", "q3", "q4", "q0"}))
        << "a released clip is loaded again for the next pass";
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4, 0}));
    advance(1000);
    EXPECT_DOUBLE_EQ(volumeOf(0), BackgroundSoundPlayer::BACKGROUND_VOLUME) << "the second pass sounds";
}

TEST_F(BackgroundSoundPlayerTest, PauseAndResumeOnlyActInTheirStateAndRestartTheFullInterval) {
    BackgroundSoundPlayer player(questions);
    int changes = 0;
    player.onSongChanged().add([&] { ++changes; });
    player.resume();
    EXPECT_TRUE(player.isPlaying()) << "before start, resume plays the first clip";
    advance(20000);
    EXPECT_EQ(changes, 0) << "but no switch happens before start";
    player.start();
    advance(3000);
    player.pause();
    player.pause();
    advance(500);
    EXPECT_FALSE(questions[0]->getAnswerSong()->getHasSound()) << "paused: faded out over 0.5 s";
    advance(20000);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(player.currentlyPlayingIndex(), 0);
    const std::size_t playsBefore = played().size();
    player.resume();
    player.resume();
    // 100 + 7800 ms after the resume is still too early and 8100 is not; had the three seconds
    // before the pause counted, the switch would have come after five.
    advance(100);
    EXPECT_EQ(played().size(), playsBefore + 1) << "resume while playing does nothing";
    advance(7800);
    EXPECT_EQ(changes, 0);
    advance(200);
    EXPECT_EQ(changes, 1) << "a full 8 s after the resume";
}

TEST_F(BackgroundSoundPlayerTest, AfterStopTheLastClipFadesOutAndNoSignalFollows) {
    BackgroundSoundPlayer player(questions);
    int changes = 0;
    player.onSongChanged().add([&] { ++changes; });
    player.start();
    // The switch to question 1 came at 8 s, so its clip has been in for a second when stop()
    // begins the fade.
    advance(9000);
    ASSERT_EQ(changes, 1);
    player.stop();
    advance(1400);
    EXPECT_TRUE(questions[1]->getAnswerSong()->getHasSound());
    advance(100);
    EXPECT_FALSE(questions[1]->getAnswerSong()->getHasSound()) << "1.5 s fade-out";
    advance(40000);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(player.onSongChanged().numListeners(), 0u);
    player.resume();
    EXPECT_FALSE(player.isPlaying()) << "a stopped medley stays stopped";
}

TEST_F(BackgroundSoundPlayerTest, AStartedLoadThatArrivesAfterTheMedleyMovedOnStaysSilent) {
    BackgroundSoundPlayer player(questions);
    player.start();
    // The pause comes before serve(), so the clip of question 0 finishes loading when the player
    // no longer wants it and must not start.
    player.pause();
    serve();
    EXPECT_TRUE(played().empty());
}

TEST_F(BackgroundSoundPlayerTest, WithoutQuestionsNothingPlays) {
    BackgroundSoundPlayer player({});
    player.start();
    EXPECT_FALSE(player.isPlaying());
    player.resume();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(manager->made.empty());
}

}  // namespace
}  // namespace qx::test
