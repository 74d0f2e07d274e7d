/*
 * Drives a loader that fetches the answer clip of each question in a round and reports progress
 * through two signals, one future and re-raised problem events. The tests let fake players
 * succeed, fail or progress by hand, in an order of their choosing, and look at what the loader
 * passes on. Progress is kept in one slot per question, whatever the clip's address or the order
 * of arrival. Once the last clip is in or the load is aborted, the signals go quiet and the future
 * keeps its result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "quiz/QuizSongLoader.h"
#include "quiz/RoundData.h"
#include "quiz/SoundProblemEvent.h"
#include "support/CoreFixture.h"
#include "support/FakeGameHost.h"
#include "support/FakeNativeServices.h"
#include "support/FakeSound.h"

namespace qx {
namespace {

using test::RoundData;

class QuizSongLoaderTest : public test::CoreFixture {
protected:
    // The listeners are attached before any load call because a clip that is already held is
    // counted while load is still running.
    QuizSongLoaderTest() {
        registry = services.registry();
        for (int i = 0; i < 5; ++i) questions.push_back(std::make_shared<Question>(RoundData::question("q" + std::to_string(i))));
        loader->onNewSongLoaded().add([this](int count) { loadedCounts.push_back(count); });
        loader->onSongLoadingSignal().add([this](const std::vector<int>& percents) { lastPercents = percents; });
    }

    // The player made for question i's answer song (the requests go out in question order).
    std::shared_ptr<test::FakeSound> playerOf(std::size_t i) const { return manager->made.at(i); }

    test::FakeNativeServices services;
    NativeServiceRegistryPtr registry;
    test::FakeGameHost host;
    std::shared_ptr<test::FakeSongPlayerManager> manager = std::make_shared<test::FakeSongPlayerManager>();
    std::vector<QuestionPtr> questions;
    QuizSongLoaderPtr loader = std::make_shared<QuizSongLoader>();
    std::vector<int> loadedCounts;
    std::vector<int> lastPercents;
};

TEST_F(QuizSongLoaderTest, LoadRequestsEveryClipInQuestionOrderAndCompletesAfterTheLast) {
    EXPECT_FALSE(loader->hasStartedLoading());
    loader->load(questions, false);
    EXPECT_TRUE(loader->hasStartedLoading());
    ASSERT_EQ(manager->made.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NE(playerOf(i)->url().find("/q" + std::to_string(i) + "-0"), std::string::npos) << playerOf(i)->url();
        EXPECT_EQ(playerOf(i)->calls, std::vector<std::string>{"doLoad"});
    }
    // The clips finish out of order on purpose. The percents still land in the slot of their
    // question, so only slot 2 stays at 0, while the count simply runs 1, 2, 3, 4.
    for (std::size_t i : {3u, 0u, 4u, 1u}) playerOf(i)->succeed();
    EXPECT_FALSE(loader->onAllSongsLoaded()->isComplete());
    EXPECT_EQ(lastPercents, (std::vector<int>{100, 100, 0, 100, 100}));
    playerOf(2)->succeed();
    EXPECT_TRUE(loader->onAllSongsLoaded()->isSuccess());
    EXPECT_EQ(loadedCounts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(loader->songLoadedCount(), 5);
    EXPECT_EQ(loader->onNewSongLoaded().numListeners(), 0u) << "the signals fall silent when all are in";
    EXPECT_EQ(loader->onSongLoadingSignal().numListeners(), 0u);
    EXPECT_TRUE(loader->prepareSongs()->isSuccess());
}

TEST_F(QuizSongLoaderTest, AClipAlreadyHeldCountsAsLoadedDuringLoad) {
    // This makes the first player of the test, so playerOf(0) belongs to question 1 here, not to
    // question 0. Its clip is in before the load begins.
    questions[1]->loadSong({});
    playerOf(0)->succeed();
    loader->load(questions, true);
    EXPECT_EQ(loadedCounts, std::vector<int>{1});
    EXPECT_EQ(manager->made.size(), 5u) << "one held, four new";
}

TEST_F(QuizSongLoaderTest, PercentsGrowPerQuestionAndARetriedClipReportsIntoItsOwnSlot) {
    std::vector<int> seen;
    // Records the size of the list at every report, so that a slot added for a moment would be
    // noticed too.
    loader->onSongLoadingSignal().add([&](const std::vector<int>& percents) { seen.push_back(static_cast<int>(percents.size())); });
    loader->load(questions, false);
    playerOf(2)->progressTo(40);
    EXPECT_EQ(lastPercents, (std::vector<int>{0, 0, 40, 0, 0}));
    playerOf(2)->progressTo(30);
    EXPECT_EQ(lastPercents[2], 40) << "percents only grow";

    // The first clip fails; the song tries again with a new player under another URL.
    playerOf(0)->fail();
    ASSERT_EQ(manager->made.size(), 6u);
    auto retried = manager->last();
    // The retry runs under a new address. If slots were keyed by URL, this would open a sixth one
    // and leave slot 0 at 0.
    retried->setUrl("https://clips.test/other-variant.m4a");
    retried->succeed();
    EXPECT_EQ(lastPercents, (std::vector<int>{100, 0, 40, 0, 0}));
    for (int size : seen) EXPECT_EQ(size, 5) << "one slot per question, never more";
}

// Both questions carry the tag "q0" and hence the same clip addresses, yet each gets a player of
// its own. Progress of the second must not show in the first one's slot.
TEST_F(QuizSongLoaderTest, TwoQuestionsWithOneClipKeepTheirOwnSlots) {
    questions.resize(2);
    questions[1] = std::make_shared<Question>(RoundData::question("q0"));
    loader->load(questions, false);
    playerOf(1)->progressTo(50);
    EXPECT_EQ(lastPercents, (std::vector<int>{0, 50}));
}

TEST_F(QuizSongLoaderTest, ClipProblemsAreRaisedAgainUnchanged) {
    std::vector<std::string> problems;
    loader->addEventListener(SoundProblemEvent::PROBLEM, [&](SoundProblemEvent& e) {
        problems.push_back(std::to_string(e.errorType.id()) + ":" + e.url + ":" + (e.song ? e.song->getTitle() : "-"));
    });
    loader->load(questions, false);
    // The event is built from a type and a URL alone; the title expected below is that of question
    // 3's answer song, so the song is filled in before listeners get it.
    playerOf(3)->dispatchEvent(std::make_shared<SoundProblemEvent>(ErrorType::ERROR_ZERO_BYTE_FILE, "u3"));
    EXPECT_EQ(problems, std::vector<std::string>{"40009:u3:Title q3-0"});
}

TEST_F(QuizSongLoaderTest, AbortGivesTheDownloadsUpAndFailsTheFutureUnlessItCompleted) {
    loader->load(questions, false);
    playerOf(0)->succeed();
    loader->abort();
    EXPECT_TRUE(loader->onAllSongsLoaded()->isFailure());
    // The clip of question 0 had finished before the abort, so the loop starts at 1, with the
    // downloads still running.
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(playerOf(i)->calls.back(), "close") << i;
    // A player may still report after it was closed; the count must stay at 1.
    playerOf(1)->succeed();
    EXPECT_EQ(loadedCounts, std::vector<int>{1}) << "the signals are silent after an abort";

    // A second loader with a single question completes at once, which shows that a late abort does
    // not turn a success into a failure.
    auto done = std::make_shared<QuizSongLoader>();
    done->load({std::make_shared<Question>(RoundData::question("late"))}, false);
    manager->last()->succeed();
    EXPECT_TRUE(done->onAllSongsLoaded()->isSuccess());
    done->abort();
    EXPECT_TRUE(done->onAllSongsLoaded()->isSuccess());
}

// With no load call there are no questions to give up, but the future must still fail, or whoever
// waits on it would wait for good. Preparing the songs succeeds since there are none.
TEST_F(QuizSongLoaderTest, AbortBeforeLoadFailsTheFutureAndTouchesNoQuestion) {
    loader->abort();
    EXPECT_TRUE(loader->onAllSongsLoaded()->isFailure());
    EXPECT_TRUE(manager->made.empty());
    EXPECT_TRUE(loader->prepareSongs()->isSuccess());
}

}  // namespace
}  // namespace qx
