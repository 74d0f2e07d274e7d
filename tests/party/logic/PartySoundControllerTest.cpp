/*
 * Drives a PartySoundController through loading, retrying, playing, fading and aborting, without
 * real audio or real waiting. The fixture supplies songs, which hands out fake players and keeps
 * them in made, and loop(), whose clock moves when a test advances it. A test makes a player
 * succeed, fail or progress, then checks the clip's state, the future returned by load() and the
 * call list the player recorded. The number of entries in made tells how many attempts the clip
 * has started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/logic/PartyRoundFixture.h"
#include "party/logic/PartySoundController.h"
#include "quiz/ISound.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// Holds one clip for the first question's song. The clip's callbacks write to reports, so a test
// can check what was announced and in which order.
class PartySoundControllerTest : public test::PartyRoundFixture {
protected:
    PartySoundControllerTest() {
        quiz = quizOf(quizObject(1, {}));
        clip = std::make_shared<PartySoundController>(
            quiz->getQuestion(0)->song(), [this](ISound& sound, Event&) { reports.push_back("progress:" + std::to_string(sound.download())); },
            [this](ISound&, Event&) { reports.push_back("loaded"); });
    }
    // Loads the clip and lets its first player complete.
    void loaded() {
        // ASSERT_TRUE below leaves just this helper when it fails, so the calling test would still
        // run on.
        finished = clip->load();
        songs->last()->succeed();
        ASSERT_TRUE(finished->isSuccess());
    }
    std::string failure() const {
        return finished && finished->isFailure() ? ServerError::textOf(finished->result()->getLeft()) : "<none>";
    }

    PartyQuizPtr quiz;
    PartySoundControllerPtr clip;
    FuturePtr finished;
    Strings reports;
};

TEST_F(PartySoundControllerTest, ALoadSilentForFifteenSecondsStartsOverWithAFreshPlayerButProgressKeepsItGoing) {
    finished = clip->load();
    ASSERT_EQ(songs->made.size(), 1u);
    EXPECT_EQ(songs->made[0]->calls, (Strings{"doLoad"}));
    EXPECT_EQ(clip->state(), PartySoundController::STATE_LOADING);
    // The five steps add up to 50 s, far beyond the 15 s limit, so the clip survives only if each
    // progress report starts the wait again.
    for (int i = 1; i <= 5; ++i) {
        loop().advance(10000);
        songs->made[0]->progressTo(static_cast<std::uint64_t>(i * 10));
    }
    EXPECT_EQ(songs->made.size(), 1u) << "progress every 10 s never times out";
    EXPECT_EQ(reports.back(), "progress:50");

    // The wait counts from the last progress at 50 s: one millisecond short of 15 s nothing
    // happens, and the next one brings the second player.
    loop().advance(14999);
    EXPECT_EQ(songs->made.size(), 1u);
    loop().advance(1);
    ASSERT_EQ(songs->made.size(), 2u) << "15 s without progress start over";
    EXPECT_EQ(songs->made[0]->calls.back(), "close");
    EXPECT_EQ(clip->retries(), 0) << "a time-out is no retry";
    // A late success from the closed first player must not complete the future, which now belongs
    // to the second attempt.
    songs->made[0]->succeed();
    EXPECT_FALSE(finished->isComplete()) << "the dropped player is no longer heard";

    songs->made[1]->succeed();
    EXPECT_TRUE(finished->isSuccess());
    EXPECT_EQ(clip->state(), PartySoundController::STATE_LOADED);
    EXPECT_EQ(reports.back(), "loaded");
    loop().advance(60000);
    EXPECT_EQ(songs->made.size(), 2u) << "a loaded clip no longer times out";
    EXPECT_EQ(clip->load(), finished) << "and is not loaded again";
    EXPECT_EQ(songs->made.size(), 2u);
}

// With errors reported at once, the attempts start at 0, 1000 and 2000 ms. The third error ends
// the load without another wait, and the same future spans all three.
TEST_F(PartySoundControllerTest, ThreeLoadErrorsFailTheClipWithAttemptsASecondApart) {
    finished = clip->load();
    songs->made[0]->fail();
    loop().advance(999);
    EXPECT_EQ(songs->made.size(), 1u);
    loop().advance(1);
    ASSERT_EQ(songs->made.size(), 2u) << "the second attempt comes 1 s after the error";
    songs->made[1]->fail();
    loop().advance(1000);
    ASSERT_EQ(songs->made.size(), 3u);
    EXPECT_FALSE(finished->isComplete());
    songs->made[2]->fail();
    EXPECT_EQ(failure(), "failed");
    EXPECT_EQ(clip->state(), PartySoundController::STATE_ERROR);
    EXPECT_EQ(songs->made[2]->calls.back(), "close");
    // Long enough for both a 1 s retry and a 15 s time-out to show themselves, had either been
    // left pending.
    loop().advance(30000);
    EXPECT_EQ(songs->made.size(), 3u) << "no more attempts, no time-out";
    EXPECT_EQ(clip->load(), finished) << "a clip that failed for good is not tried again";
    EXPECT_TRUE(clientLogHas("[PartySoundController] error loading sound: failed"));
}

TEST_F(PartySoundControllerTest, AnAttemptWithoutAPlayerFailsTheClip) {
    struct Case {
        const char* name;
        bool byError;
    };
    // The two ways a second attempt comes about: an error followed by the 1 s delay, and 15 s of
    // silence.
    for (const Case& c : {Case{"a retry", true}, Case{"a restart after a stall", false}}) {
        SCOPED_TRACE(c.name);
        clip = std::make_shared<PartySoundController>(quiz->getQuestion(0)->song(), nullptr, nullptr);
        finished = clip->load();
        // Removed only after load() has got its first player, so that it is the follow-up attempt
        // that finds no manager.
        SongPlayerManager::install(nullptr);
        if (c.byError) {
            songs->last()->fail();
            loop().advance(1000);
        } else {
            loop().advance(15000);
        }
        // Put back so that the next round of the loop can get its first player again.
        SongPlayerManager::install(songs.get());
        EXPECT_EQ(failure(), PartySoundController::ERROR_COULDNT_GET_SOUND) << "the clip does not wait for good";
        EXPECT_EQ(clip->state(), PartySoundController::STATE_ERROR);
    }

    // A first load without a player fails only its own answer; a later load can still succeed.
    clip = std::make_shared<PartySoundController>(quiz->getQuestion(0)->song(), nullptr, nullptr);
    // Here the manager is gone before the very first load, which is treated differently from a
    // failed follow-up: the clip stays loadable and the next load() returns a new future.
    SongPlayerManager::install(nullptr);
    FuturePtr first = clip->load();
    SongPlayerManager::install(songs.get());
    EXPECT_TRUE(first->isFailure());
    finished = clip->load();
    EXPECT_NE(first, finished);
    songs->last()->succeed();
    EXPECT_TRUE(finished->isSuccess());
}

TEST_F(PartySoundControllerTest, PlayPauseResumeStopAndCloseFollowTheState) {
    EXPECT_FALSE(clip->play()) << "not loaded";
    loaded();
    // Kept so that the player's call list can still be read after the clip has closed it.
    const auto sound = songs->last();
    EXPECT_FALSE(clip->pause()) << "not playing";
    EXPECT_FALSE(clip->resume()) << "not paused";
    ASSERT_TRUE(clip->play());
    EXPECT_EQ(clip->state(), PartySoundController::STATE_PLAYING);
    // Resuming is a new play from the position the player had at the pause, hence "play:4200" in
    // the list below. A stop forgets it, so the play after that starts at 0.
    sound->position = 4200;
    ASSERT_TRUE(clip->pause());
    EXPECT_EQ(clip->state(), PartySoundController::STATE_PAUSED);
    ASSERT_TRUE(clip->resume());
    clip->stop();
    // Compared with the literal text, so a changed value of the constant is noticed.
    EXPECT_EQ(clip->state(), "PartySoundController.STATE_FINISHED_PLAYING");
    EXPECT_TRUE(clip->play()) << "a stopped clip plays again from its start";
    EXPECT_EQ(sound->calls, (Strings{"doLoad", "play:0", "pause", "play:4200", "stop", "play:0"}));

    clip->close();
    EXPECT_EQ(sound->calls.back(), "close");
    EXPECT_FALSE(clip->play()) << "a closed clip refuses";
    EXPECT_TRUE(clientLogHas("Tried to play a sound that wasn't loaded or that was closed"));
    EXPECT_TRUE(clientLogHas("Tried to pause a sound that wasn't playing"));
    EXPECT_TRUE(clientLogHas("Tried to resume a sound that wasn't paused"));
}

TEST_F(PartySoundControllerTest, FadesMoveTheVolumeAndAFadeOutClosesTheClip) {
    loaded();
    const auto sound = songs->last();
    clip->play();
    clip->fadeSongIn(500);
    // The fade-in drops the volume to 0 at once, before the clock has moved.
    EXPECT_EQ(clip->volume(), 0);
    loop().advance(600);
    EXPECT_DOUBLE_EQ(clip->volume(), 1);
    clip->fadeSongOut(1000);
    // Half of the 1000 ms fade: the volume lies strictly between its ends and the clip still
    // counts as playing. Closing comes with the end of the fade, not its start.
    loop().advance(500);
    EXPECT_GT(clip->volume(), 0);
    EXPECT_LT(clip->volume(), 1);
    EXPECT_EQ(clip->state(), PartySoundController::STATE_PLAYING);
    loop().advance(600);
    EXPECT_EQ(clip->volume(), 0);
    EXPECT_EQ(sound->calls.back(), "close");
    EXPECT_EQ(clip->state(), PartySoundController::STATE_CLOSED);
}

TEST_F(PartySoundControllerTest, AnAbortFailsAPendingLoadOnceAndSilencesLaterErrors) {
    finished = clip->load();
    const auto sound = songs->last();
    clip->abort();
    EXPECT_EQ(failure(), "User aborted");
    EXPECT_EQ(sound->calls.back(), "close");
    // Emptied so that the check at the end sees only what was logged after the abort.
    clientLogs.entries.clear();
    sound->fail();
    // Goes past the 1 s retry delay and the 15 s time-out, so either timer would have made a
    // second player if the abort had left it running.
    loop().advance(20000);
    EXPECT_EQ(songs->made.size(), 1u);
    EXPECT_FALSE(clientLogHas("error loading sound"));
}

}  // namespace
}  // namespace qx
