/*
 * Feeds the practice bot a scripted run of bytes and checks the exact position and time of the
 * answer it then gives. The fixture's answerAfter sets the bot up afresh, builds a five-question
 * round, fills in the earlier answers of both sides and lets the bot update the round; the result
 * is read from the first question left open. Draws are counted through a pointer into the fixture,
 * so the number of bytes an answer uses is checked as well. The last test turns to the practice
 * service and the identity and status of its bot.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "practice/PracticeBotAI.h"
#include "practice/PracticeModeData.h"
#include "practice/PracticeModeService.h"
#include "pvp/BotService.h"
#include "quiz/Question.h"
#include "quiz/Quiz.h"
#include "quiz/RoundData.h"

namespace qx {
namespace {

using test::RoundData;

// Bytes handed out in order; 128 (no spread, a middling draw) once the script is used up.
class ScriptedBytes final : public IByteGenerator {
public:
    explicit ScriptedBytes(std::deque<int> bytes, int* drawn = nullptr) : _bytes(std::move(bytes)), _drawn(drawn) {}
    std::uint8_t nextByte() override {
        // Draws past the end of the script count too, so the total is what the bot really used,
        // however short the script was.
        if (_drawn) ++*_drawn;
        if (_bytes.empty()) return 128;
        const int next = _bytes.front();
        _bytes.pop_front();
        return static_cast<std::uint8_t>(next);
    }

private:
    std::deque<int> _bytes;
    int* _drawn;
};

// A round of five questions whose right answer is at rightPosition, none answered.
QuizPtr freshRound(int rightPosition = 0) {
    std::vector<Value> questions;
    for (int q = 0; q < 5; ++q) {
        Value question = RoundData::question("q" + std::to_string(q));
        question.set("answerIndex", rightPosition);
        questions.push_back(question);
    }
    // The bot is the creator and it is the second player's turn, so the bot's answers are the
    // opponent's ones.
    return std::make_shared<Quiz>(RoundData::round(BotService::practiceBotId(), "secondPlayerTurn", questions));
}

struct Play {
    bool right;
    int time;
};

// The player's answers so far, each after the bot's.
void play(const Quiz& quiz, const std::vector<Play>& plays) {
    for (std::size_t q = 0; q < plays.size(); ++q) {
        const QuestionPtr& question = quiz.getQuestions()[q];
        // The bot's answer is filled in as well, so the next open question is the one right after
        // the plays. The finished-round test also uses the 1000 to see that nothing was
        // overwritten.
        question->setOpponentAnswer(0, 1000);
        // A wrong answer is the next position round the four: with the right one at 3, (3 + 1) % 4
        // gives 0, still a valid position.
        question->setUserAnswer(plays[q].right ? question->getAnswerPosition() : (question->getAnswerPosition() + 1) % 4,
                                plays[q].time);
    }
}

class PracticeBotAITest : public ::testing::Test {
protected:
    // The bot's answer to the next question after the plays, with those bytes.
    AnswerData answerAfter(const std::vector<Play>& plays, std::deque<int> bytes, int rightPosition = 0) {
        // Each call replaces the generator, so one test can run many scripts; drawn is not reset
        // and keeps adding up between calls.
        bot.init(PracticeModeData().quizAIConfig(), std::make_unique<ScriptedBytes>(std::move(bytes), &drawn));
        quiz = freshRound(rightPosition);
        play(*quiz, plays);
        bot.updateBotAnswer(*quiz);
        // At most four plays may be passed, since with five there is no open question left to
        // read.
        const QuestionPtr& answered = quiz->getQuestions()[plays.size()];
        return AnswerData(answered->getOpponentAnswerPosition(), answered->getOpponentAnswerTime());
    }

    PracticeBotAI bot;
    QuizPtr quiz;
    int drawn = 0;
};

// The first byte decides right or wrong: a chance of 0.8 covers 0.8 * 256 = 204.8, so 204 is the
// last right byte. A right answer then takes one byte for the time, 3000 give or take 500; a wrong
// one first takes a byte for the position.
TEST_F(PracticeBotAITest, TheFirstAnswerIsRightForBytesBelow205AndTakes2500To3500Ms) {
    struct Case {
        std::deque<int> bytes;
        int index;
        int time;
    };
    const std::vector<Case> cases = {
        {{0, 0}, 0, 2500},         // right, lowest spread
        {{204, 255}, 0, 3500},     // the last right byte, highest spread
        {{205, 0, 128}, 1, 3000},  // the first wrong byte; the first of the other positions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.front());
        const AnswerData answer = answerAfter({}, c.bytes);
        EXPECT_EQ(answer.index, c.index);
        EXPECT_EQ(answer.time, c.time);
    }
}

// A mixed record gives the share of right answers, so two of three is 2/3, but an unbroken run
// never reaches 1 here: it gives 0.8, 0.5, 0.8 and 0.8 for one to four answers. The base time is
// the player's last time held within 1000 to 9000, so 9800 becomes 9000, and both 400 and the -1
// of a missing answer become 1000.
TEST_F(PracticeBotAITest, TheChanceAndBaseTimeFollowThePlayersPlay) {
    struct Case {
        const char* name;
        std::vector<Play> plays;
        double chance;
        int baseTime;
    };
    const std::vector<Case> cases = {
        {"right once", {{true, 2300}}, 0.8, 2300},
        {"right twice", {{true, 2300}, {true, 4100}}, 0.5, 4100},
        {"right, right, wrong, the base clamped", {{true, 2300}, {true, 4100}, {false, 9800}}, 2.0 / 3, 9000},
        {"right on three", {{true, 2300}, {true, 2000}, {true, 1500}}, 0.8, 1500},
        {"right on four", {{true, 2300}, {true, 2000}, {true, 1500}, {true, 1700}}, 0.8, 1700},
        {"wrong on all so far", {{false, 2300}, {false, 3000}}, 0, 3000},
        {"a last time of 400", {{false, 2000}, {true, 400}}, 0.5, 1000},
        {"no last answer", {{true, 2000}, {false, -1}}, 0.5, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnswerData answer = answerAfter(c.plays, {});
        EXPECT_DOUBLE_EQ(bot.answerGenerator()->answerCorrectProbablity, c.chance);
        EXPECT_EQ(bot.answerGenerator()->answerTime, c.baseTime);
        EXPECT_EQ(answer.time, c.baseTime) << "byte 128 spreads by 0";
    }
}

// 2/3 * 256 is about 170.7, which makes 170 the last right byte. The clamp holds the base and not
// the final time: from a base of 9000 the spread still reaches 9500.
TEST_F(PracticeBotAITest, TwoThirdsIs171Of256Bytes) {
    const std::vector<Play> plays = {{true, 2300}, {true, 4100}, {false, 9800}};
    EXPECT_EQ(answerAfter(plays, {170, 128}).index, 0);
    EXPECT_NE(answerAfter(plays, {171, 0, 128}).index, 0);
    EXPECT_EQ(answerAfter(plays, {0, 0}).time, 8500);
    EXPECT_EQ(answerAfter(plays, {0, 255}).time, 9500);
}

// With a chance of 0 the limit is 0 and the byte must lie below it, so not even byte 0 passes.
TEST_F(PracticeBotAITest, APlayerWrongOnEverythingMeetsABotThatIsAlwaysWrong) {
    const AnswerData answer = answerAfter({{false, 2000}, {false, 2500}, {false, 3000}}, {0, 0, 128});
    EXPECT_NE(answer.index, 0) << "even the lowest byte";
}

// The byte is scaled over 256: 64 gives -500 + 0.25 * 1000 = -250, which rounds up to -200, and
// 192 gives 250, which rounds up to 300.
TEST_F(PracticeBotAITest, TheSpreadIsRoundedToWholeTenthsOfASecondHalvesUp) {
    const std::vector<std::pair<int, int>> spreads = {{0, -500}, {64, -200}, {192, 300}, {255, 500}, {128, 0}};
    for (const auto& [byte, spread] : spreads) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(answerAfter({}, {0, byte}).time, 3000 + spread);
    }
}

TEST_F(PracticeBotAITest, AWrongAnswerTakesTheOtherPositionsInOrder) {
    // Right at 2: the other positions are 0, 1 and 3; the draw times 3 picks among them.
    const std::vector<std::pair<int, int>> picks = {{0, 0}, {85, 0}, {86, 1}, {170, 1}, {171, 3}, {255, 3}};
    // 85 * 3 / 256 is just under 1 and picks the first position left, 86 just over 1 and picks the
    // second; 171 is likewise the first byte above 2.
    for (const auto& [byte, position] : picks) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(answerAfter({}, {255, byte, 128}, 2).index, position);
    }
}

TEST_F(PracticeBotAITest, ARightAnswerDrawsTwiceAWrongOneThriceAndAFinishedRoundNothing) {
    answerAfter({}, {0, 128});
    EXPECT_EQ(drawn, 2);
    drawn = 0;
    answerAfter({}, {255, 0, 128});
    EXPECT_EQ(drawn, 3);
    drawn = 0;
    // Set up by hand, because answerAfter would look for a sixth question.
    bot.init(PracticeModeData().quizAIConfig(), std::make_unique<ScriptedBytes>(std::deque<int>{}, &drawn));
    quiz = freshRound();
    play(*quiz, {{true, 1}, {true, 1}, {true, 1}, {true, 1}, {true, 1}});
    bot.updateBotAnswer(*quiz);
    EXPECT_EQ(drawn, 0);
    for (const QuestionPtr& question : quiz->getQuestions()) EXPECT_EQ(question->getOpponentAnswerTime(), 1000);
}

TEST_F(PracticeBotAITest, AMissingTimeRangeMakesEveryTimeTheClampedBaseAndZerosFallBack) {
    bot.init(Value::object({{"firstAnswerCorrectProbablity", 0}, {"firstAnswerTime", 12000}}),
             std::make_unique<ScriptedBytes>(std::deque<int>{204, 0}));
    // Read before any update: init alone sets the first answer's values, and a configured 0 counts
    // as not given.
    EXPECT_DOUBLE_EQ(bot.answerGenerator()->answerCorrectProbablity, 0.8);
    EXPECT_EQ(bot.answerGenerator()->minBeforeRange, 1000);
    EXPECT_EQ(bot.answerGenerator()->maxBeforeRange, 9000);
    quiz = freshRound();
    bot.updateBotAnswer(*quiz);
    EXPECT_EQ(quiz->getQuestions()[0]->getOpponentAnswerPosition(), 0);
    EXPECT_EQ(quiz->getQuestions()[0]->getOpponentAnswerTime(), 9000) << "the lowest byte spreads by nothing";
}

TEST(PracticeModeDataTest, TheBotIsTheBotTablesPracticeBotAndItsStatusIsMadeOnce) {
    PracticeModeService service;
    EXPECT_EQ(service.userId(), BotService::practiceBotId());
    EXPECT_EQ(PracticeModeService::getPracticeModePrice(), 1);
    const PvPStatusPtr status = service.getOrCreatePvPStatus();
    ASSERT_TRUE(status);
    // Shared pointers compare by address, so a second status with equal contents would fail here.
    EXPECT_EQ(service.getOrCreatePvPStatus(), status);
    EXPECT_EQ(status->getOpponentId(), BotService::practiceBotId());
    EXPECT_EQ(status->getOpponentName(), "Cadence R.");
    EXPECT_EQ(status->getOpponentFacebookId(), BotService::practiceBotFacebookIds().front());
    EXPECT_EQ(status->getPvpId(), "practice");
    EXPECT_EQ(status->getTrackingId(), "practice");
    EXPECT_EQ(status->getOrigin(), "practice");
    EXPECT_FALSE(status->getIsOpponentVip());
    EXPECT_TRUE(BotService().isPracticeBot({status->getOpponentId()}));
}

}  // namespace
}  // namespace qx
