/*
 * Checks a quiz question: scoring by answer time and streak, the mapping of stored answers to
 * player and opponent, and the handling of the answer song's clip. Scoring tests need no sound.
 * Clip tests create a fake player manager first, let the question load its answer song, complete
 * the load by hand and then advance the loop to run the fades. A question without an answer song
 * has to accept the same clip calls and return default values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/value/Json.h"
#include "quiz/Question.h"
#include "quiz/SoundProblemEvent.h"
#include "quiz/RoundData.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/FakeSound.h"

namespace qx {
namespace {

using test::RoundData;

class QuestionTest : public test::CoreFixture {
protected:
    QuestionTest() { registry = services.registry(); }

    // A question whose right song is at 0, the player's pick and time set.
    static QuestionPtr answeredAt(int time, bool right = true) {
        // Index 0 is the right song in the generated data, so any other pick, here 2, is wrong.
        auto q = std::make_shared<Question>(RoundData::question("q"));
        q->setUserAnswer(right ? 0 : 2, time);
        return q;
    }

    bool logged(const std::string& text) const {
        // Both the error id and the text must match, so an entry of another kind with similar
        // words does not count.
        for (const auto& e : clientLogs.entries)
            if (e.errorId == ErrorType::ERROR_GAME_STATE_GENERAL.id() && e.message.find(text) != std::string::npos) return true;
        return false;
    }

    test::FakeNativeServices services;
    NativeServiceRegistryPtr registry;
};

TEST_F(QuestionTest, PointsFollowTheTimeCurveAndTheStreakInTheTablesOrder) {
    struct Case {
        int timeMs;
        int streak;
        int points;
    };
    // Time gives the base: 3600 up to 500 ms, falling to 100 at 20000 and nothing after it. The
    // streak then adds 400 for 1 or 2 and 800 for 3 or 4, and a streak of 4 also doubles the base.
    // So 1000 ms gives 3277, with streak 3 3277 + 800 = 4077, and with streak 4 2 * 3277 + 800 =
    // 7354.
    const Case cases[] = {
        {300, 0, 3600},   {1000, 0, 3277},       {1200, 0, 3148},  {2000, 1, 2632 + 400}, {3600, 2, 2000},
        {5000, 0, 1471},  {10000, 0, 1014},      {11800, 0, 849},  {20000, 0, 100},       {20100, 3, 800},
        {1000, 4, 7354},  {500, 0, 3600},        {3600, 0, 1600},  {20001, 1, 400},       {0, 0, 3600},
        {-40, 0, 3600},   {400, 1, 4000},        {1000, 3, 4077},
        // A streak beyond the five bonus entries takes the last one, without the multiplier.
        {1000, 5, 3277 + 800}, {1000, 9, 3277 + 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeMs) + " ms, streak " + std::to_string(c.streak));
        EXPECT_EQ(answeredAt(c.timeMs)->computeUserScore(c.streak), c.points);
    }
}

TEST_F(QuestionTest, AWrongPickScoresNothingAndBreaksTheStreak) {
    QuestionPtr wrong = answeredAt(300, false);
    EXPECT_EQ(wrong->computeUserScore(3), 0);
    EXPECT_EQ(wrong->computeUserCombo(3), 0);
    EXPECT_EQ(answeredAt(300)->computeUserCombo(3), 4);
    // The opponent's side is scored by the same rules and is not affected by the player's wrong
    // pick.
    wrong->setOpponentAnswer(0, 1000);
    EXPECT_EQ(wrong->computeOpponentScore(4), 7354);
    EXPECT_EQ(wrong->computeOpponentCombo(4), 5);
}

TEST_F(QuestionTest, StoredAnswersMapToTheSidesByTheOrderOfPlay) {
    struct Case {
        const char* name;
        bool opponentFirst;
        std::optional<Value> first;
        std::optional<Value> second;
        int userTime, userPosition, opponentTime, opponentPosition;
    };
    // With both answers stored, the flag decides which side each belongs to. A first answer on its
    // own goes to the opponent whatever the flag says. Without an answer both times are -1, but
    // the position is 0 for the player and -1 for the opponent.
    const Case cases[] = {
        {"no answer", false, {}, {}, -1, 0, -1, -1},
        {"only the first, player created", false, RoundData::answer(1000, 1), {}, -1, 0, 1000, 1},
        {"only the first, opponent created", true, RoundData::answer(1000, 1), {}, -1, 0, 1000, 1},
        {"both, player first", false, RoundData::answer(1000, 1), RoundData::answer(2000, 2), 1000, 1, 2000, 2},
        {"both, opponent first", true, RoundData::answer(1000, 1), RoundData::answer(2000, 2), 2000, 2, 1000, 1},
        {"a null first", true, Value(), RoundData::answer(2000, 2), 2000, 2, -1, -1},
        // A lone second answer sets only the second player's side.
        {"lone second, player first", false, {}, RoundData::answer(2000, 2), -1, 0, 2000, 2},
        {"lone second, opponent first", true, {}, RoundData::answer(2000, 2), 2000, 2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Question q(RoundData::question("q", c.first, c.second), c.opponentFirst);
        EXPECT_EQ(q.getUserAnswerTime(), c.userTime);
        EXPECT_EQ(q.getUserAnswerPosition(), c.userPosition);
        EXPECT_EQ(q.getOpponentAnswerTime(), c.opponentTime);
        EXPECT_EQ(q.getOpponentAnswerPosition(), c.opponentPosition);
    }
}

TEST_F(QuestionTest, MissingKeysTakeTheirDefaultsWithTheirLogs) {
    Question q(Value::object());
    EXPECT_EQ(q.getType(), "Song");
    EXPECT_EQ(q.getAnswerPosition(), 0);
    EXPECT_TRUE(q.getSongs().empty());
    EXPECT_TRUE(logged("No answer index has been found"));
    EXPECT_TRUE(logged("No songs have been found for this question"));

    Value data = RoundData::question("q");
    // The generated question has four songs, so the valid indexes are 0 to 3 and 4 is the first
    // one outside.
    data.set("answerIndex", 4);
    Question outOfRange(data);
    EXPECT_EQ(outOfRange.getAnswerSong(), nullptr);
    EXPECT_TRUE(logged("Cannot get the right Song :: answerPosition is out of range (4/4)"));
}

TEST_F(QuestionTest, WithoutAnAnswerSongTheClipOperationsDoNothingAndGiveTheDefaults) {
    Value outOfRange = RoundData::question("q");
    outOfRange.set("answerIndex", 7);
    // Two ways to lack an answer song: no songs at all, and an index beyond the list.
    for (const QuestionPtr& q : {std::make_shared<Question>(Value::object({{"answerIndex", 0}})),
                                 std::make_shared<Question>(outOfRange)}) {
        bool told = false;
        q->loadSong([&](const Event*, const std::shared_ptr<ISound>&) { told = true; });
        q->abortSong();
        q->checkSong();
        q->playSong();
        q->pauseSong();
        q->fadeSongIn(500);
        q->fadeSongOut(1000);
        EXPECT_FALSE(told);
        // Stop, length and position all fall back to 20000, while the progress is 0 and the pause
        // position -1.
        EXPECT_EQ(q->stopSong(), 20000);
        EXPECT_EQ(q->getSongLength(), 20000);
        EXPECT_EQ(q->getSongPosition(), 20000);
        EXPECT_EQ(q->getSongProgress(), 0);
        EXPECT_EQ(q->getPausePosition(), -1);
    }
}

TEST_F(QuestionTest, TheAnswerSongsClipLoadsPassesItsProblemsOnAndIsReleasedWhenStopped) {
    // The question is not given this manager, yet its load shows up in the manager's list, so the
    // manager has to exist before loadSong.
    auto manager = std::make_shared<test::FakeSongPlayerManager>();
    auto q = std::make_shared<Question>(RoundData::question("q"));
    std::vector<std::string> problems;
    q->addEventListener(SoundProblemEvent::PROBLEM, [&](SoundProblemEvent& e) {
        problems.push_back(std::to_string(e.errorType.id()) + ":" + e.url + ":" + (e.song ? e.song->getTitle() : "-"));
    });
    int told = 0;
    q->loadSong([&](const Event*, const std::shared_ptr<ISound>&) { ++told; }, true);
    ASSERT_EQ(manager->made.size(), 1u);
    auto player = manager->last();
    // Sent while the clip is still loading and without a song; the question passes it on with its
    // answer song attached, as the title in the text shows.
    player->dispatchEvent(std::make_shared<SoundProblemEvent>(ErrorType::ERROR_IOS_AUDIO, "u"));
    EXPECT_EQ(problems, std::vector<std::string>{"40010:u:Title q-0"});
    player->succeed();
    EXPECT_EQ(told, 1);
    // With a clip present the stop returns the player's position, 0 here, not the 20000 given
    // without one.
    EXPECT_EQ(q->stopSong(), 0);
    EXPECT_EQ(player->calls.back(), "close");
    EXPECT_EQ(q->getSongLength(), 20000) << "the clip was released";
}

TEST_F(QuestionTest, FadesMoveTheSongsVolumeAndAFadeOutEndsWithTheStop) {
    auto manager = std::make_shared<test::FakeSongPlayerManager>();
    auto q = std::make_shared<Question>(RoundData::question("q"));
    q->loadSong({});
    manager->last()->succeed();
    const SongPtr song = q->getAnswerSong();

    q->fadeSongIn(500, 0.8);
    // The fade-in sets the volume to 0 at once, before the loop has moved.
    EXPECT_EQ(song->volume(), 0);
    // Half of the 500 ms: a quadratic ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way, about
    // 0.6 of the target 0.8.
    loop().advance(250);
    EXPECT_GT(song->volume(), 0.4) << "a quadratic ease-out is past half way at half time";
    loop().advance(300);
    EXPECT_DOUBLE_EQ(song->volume(), 0.8);

    q->fadeSongOut(1000);
    loop().advance(500);
    EXPECT_LT(song->volume(), 0.8 * 0.1) << "the strong ease-out has done most of the fade at half time";
    // The clip must stay loaded until the fade has finished, or the rest of it would be silent.
    EXPECT_TRUE(song->getHasSound());
    loop().advance(600);
    EXPECT_EQ(song->volume(), 0);
    EXPECT_FALSE(song->getHasSound()) << "the fade-out ends with the stop, which releases the clip";
}

TEST_F(QuestionTest, StoppingEndsARunningFade) {
    auto manager = std::make_shared<test::FakeSongPlayerManager>();
    auto q = std::make_shared<Question>(RoundData::question("q"));
    q->loadSong({});
    manager->last()->succeed();
    const SongPtr song = q->getAnswerSong();
    q->fadeSongIn(1000);
    loop().advance(100);
    const double during = song->volume();
    q->stopSong();
    // The fade had 900 ms left, so 2000 ms would show any step that still ran after the stop.
    loop().advance(2000);
    EXPECT_EQ(song->volume(), during);
}

TEST_F(QuestionTest, TheUserResultCarriesThePlayersAnswer) {
    QuestionPtr q = answeredAt(1200, false);
    q->setPowerUpUsed();
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(Json::stringify(q->toUserResult()), R"({"answerTime":1200,"answerIndex":2,"usedPowerUp":true})");
}

}  // namespace
}  // namespace qx
