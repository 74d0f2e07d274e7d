/*
 * Checks what a round works out from its server object: scores, whose turn it is, ids, times,
 * playlist, region flag and the short form it writes back. Most tests build a small object, wrap
 * it in a Quiz and compare the getters, often over a table of cases. Scores come from walking the
 * answers of each side in question order while carrying a streak. Who created the round and its
 * current state together decide turns and whether the opponent has played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "quiz/Quiz.h"
#include "quiz/RoundData.h"
#include "shop/Playlist.h"
#include "support/FakeMusicShopController.h"
#include "support/FakePackSaleController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::RoundData;

// Both markers are negative so that they cannot clash with a real answer time, for which 0 is a
// valid value.
constexpr int WRONG = -2;
constexpr int NONE = -1;

// The signed-in player is "me"; the opponent "opp".
class QuizTest : public test::ServerFixture {
protected:
    // The turn and score tests depend on this: a creator of "me" is the user, and "opp" is the
    // other side.
    QuizTest() { signIn("me", "token"); }

    // A five-question round of the player's with the player's answers given by time (WRONG: a
    // wrong pick at 1 s, NONE: unanswered).
    static QuizPtr playedRound(const std::vector<int>& times) {
        std::vector<Value> questions;
        for (std::size_t i = 0; i < 5; ++i) questions.push_back(RoundData::question("q" + std::to_string(i)));
        auto quiz = std::make_shared<Quiz>(RoundData::round("me", "init", questions));
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (times[i] == NONE) continue;
            // The right answer sits at position 0, so 1 is a wrong pick. A list shorter than five
            // leaves the remaining questions unanswered, just as NONE does.
            quiz->getQuestions()[i]->setUserAnswer(times[i] == WRONG ? 1 : 0, times[i] == WRONG ? 1000 : times[i]);
        }
        return quiz;
    }
};

// A right answer is worth a base set by its time, plus 400 at streaks two and three and 800 at
// four. The fifth in a row is worth twice its base plus 400: at 1 s, 2 * (3277 + 400) = 7354. In
// the first case the miss resets the streak, so 5000 ms brings the bare 1471 and the last answer
// 2632 + 400 = 3032, without doubling.
TEST_F(QuizTest, RoundTotalsWalkTheAnswersInOrderWithTheStreak) {
    struct Case {
        const char* name;
        std::vector<int> times;
        int total;
        std::vector<int> perQuestion;
    };
    // Times from 0 to 500 ms share the top base of 3600, hence 24000 as the best total. A question
    // left unanswered scores 0 without ending the streak, unlike a wrong one: after the gap the
    // next answer still gets its 400.
    const Case cases[] = {
        {"right, right, wrong, right, right", {1200, 400, WRONG, 5000, 2000}, 11651, {3148, 4000, 0, 1471, 3032}},
        {"five right at 1 s", {1000, 1000, 1000, 1000, 1000}, 22062, {3277, 3677, 3677, 4077, 7354}},
        {"the best round", {0, 100, 200, 300, 500}, 24000, {3600, 4000, 4000, 4400, 8000}},
        {"three answered", {1000, 1000, 1000, NONE, NONE}, 10631, {3277, 3677, 3677, 0, 0}},
        {"an unanswered question keeps the streak", {1000, NONE, 1000}, 6954, {3277, 0, 3677, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuizPtr quiz = playedRound(c.times);
        const ITrackedQuiz::Scores scores = quiz->getScores();
        EXPECT_EQ(scores.user, c.total);
        EXPECT_EQ(scores.opponent, 0);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(quiz->getQuestions()[i]->getUserScore(), c.perQuestion[i]) << i;
    }
}

// The user's third answer is wrong and the opponent's are all right. The opponent still gets the
// full 22062, so the two streaks are carried separately, and the user's restarts at 3600 after the
// miss.
TEST_F(QuizTest, TheOpponentsTotalComesFromItsOwnAnswersAlone) {
    std::vector<Value> questions;
    for (int i = 0; i < 5; ++i)
        questions.push_back(RoundData::question("q", RoundData::answer(1000, 0), RoundData::answer(300, i == 2 ? 1 : 0)));
    // The opponent created the round: it played first.
    Quiz quiz(RoundData::round("opp", "secondPlayerTurn", questions));
    const ITrackedQuiz::Scores scores = quiz.getScores();
    EXPECT_EQ(scores.opponent, 22062);
    EXPECT_EQ(scores.user, 3600 + 4000 + 0 + 3600 + 4000);
}

// With only a first answer stored, it is read as the opponent's although "me" created the round.
// The user's time of -1 stands for no answer.
TEST_F(QuizTest, AStoredFirstAnswerAloneIsTheOpponentsEvenInThePlayersOwnRound) {
    Quiz quiz(RoundData::round("me", "secondPlayerTurn", {RoundData::question("q", RoundData::answer(1500, 2))}));
    const QuestionPtr& q = quiz.getQuestions().at(0);
    EXPECT_EQ(q->getOpponentAnswerTime(), 1500);
    EXPECT_EQ(q->getOpponentAnswerPosition(), 2);
    EXPECT_EQ(q->getUserAnswerTime(), -1);
}

// The id may arrive as a number or as text. Zero, negatives, null and text that is no number all
// give the empty id, while 42 gives "42" in either form.
TEST_F(QuizTest, APlaylistIdCountsOnlyAsANumberAboveZero) {
    struct Case {
        Value genreId;
        std::string id;
    };
    const Case cases[] = {{Value(0), ""}, {Value("0"), ""}, {Value("abc"), ""}, {Value(), ""}, {Value(-3), ""},
                          {Value(42), "42"}, {Value("42"), "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genreId.toText());
        Quiz quiz(Value::object({{"genreId", c.genreId}}));
        EXPECT_EQ(quiz.getPlaylistId(), c.id);
    }
}

// The time is given as a floating-point number to show that no exponent or decimal part gets into
// the id. Text is accepted as well and leads to the same form.
TEST_F(QuizTest, IdsWriteTheCreationTimeAsAWholeNumber) {
    Quiz quiz(Value::object({{"createdBy", "me"}, {"createdAt", 1.5e9}}));
    EXPECT_EQ(quiz.getQuizUId(), "me_1500000000");
    EXPECT_EQ(quiz.getQuizIdForChat(), "1500000000");
    Quiz fromText(Value::object({{"createdBy", "opp"}, {"createdAt", "1700000000"}}));
    EXPECT_EQ(fromText.getQuizUId(), "opp_1700000000");
}

// Without a last notification, or with a null one, the creation time 100 is used although a sent
// time of 200 is there. The notification given as the text "300" reads as the number 300.
TEST_F(QuizTest, TheSentTimeNeedsBothTheSentTimeAndTheLastNotification) {
    Quiz withoutNotification(Value::object({{"createdAt", 100}, {"sentAt", 200}}));
    EXPECT_EQ(withoutNotification.getSentTime(), 100);
    Quiz nullNotification(Value::object({{"createdAt", 100}, {"sentAt", 200}, {"lastNotification", Value()}}));
    EXPECT_EQ(nullNotification.getSentTime(), 100);
    Quiz both(Value::object({{"createdAt", 100}, {"sentAt", 200}, {"lastNotification", "300"}}));
    EXPECT_EQ(both.getSentTime(), 200);
    EXPECT_EQ(both.getLastNotification(), 300);
}

// The user is to play in an own round at init, or in the opponent's at secondPlayerTurn. The
// opponent counts as having played once the round is completed, or when it created the round and
// the second turn has come.
TEST_F(QuizTest, TurnsFollowTheCreatorAndTheState) {
    struct Case {
        const char* createdBy;
        const char* state;
        bool userTurn;
        bool opponentPlayed;
        const char* afterNotUserTurn;
    };
    const Case cases[] = {
        {"me", "init", true, false, "secondPlayerTurn"},
        {"me", "secondPlayerTurn", false, false, "secondPlayerTurn"},
        {"me", "completed", false, true, "secondPlayerTurn"},
        {"opp", "init", false, false, "completed"},
        {"opp", "secondPlayerTurn", true, true, "completed"},
        {"opp", "completed", false, true, "completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.createdBy) + " " + c.state);
        Quiz quiz(Value::object({{"createdBy", c.createdBy}, {"currentState", c.state}}));
        EXPECT_EQ(quiz.getIsUserTurn(), c.userTurn);
        EXPECT_EQ(quiz.hasOpponentPlayed(), c.opponentPlayed);
        EXPECT_EQ(quiz.isQuizAlreadyGenerated(), std::string(c.state) != "completed");
        // The state that follows depends on the creator, not on the state before: an own round
        // passes to the second player, and the opponent's round is finished.
        quiz.setNotUserTurn();
        EXPECT_EQ(quiz.getCurrentState(), c.afterNotUserTurn);
        quiz.setCompletedState();
        EXPECT_TRUE(quiz.isQuizCompleted());
    }
}

TEST_F(QuizTest, ARoundWithoutQuestionsAnswersAnEmptyList) {
    Quiz quiz(Value::object({{"createdBy", "me"}}));
    EXPECT_TRUE(quiz.getQuestions().empty());
    EXPECT_EQ(quiz.getScores().user, 0);
}

// The player's region is worked out once per run: each test below lives in one region.
class QuizFlagTest : public QuizTest {
protected:
    struct Case {
        Value locales;
        bool visible;
        const char* flag;
    };
    // The profile has to be in force before a Quiz is asked for its flag. Since the region sticks
    // for the run, a test should call this with one region only.
    void check(const char* region, const std::vector<Case>& cases) {
        DeviceProfile profile = DeviceProfile::named("iphone");
        profile.locale = region;
        DeviceProfileScope scope(profile);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.locales.toText());
            Value data = Value::object();
            // A null case leaves the key out altogether, which is not the same as an empty list:
            // the tests below expect different visibility for the two.
            if (!c.locales.isNull()) data.set("genreLocales", c.locales);
            Quiz quiz(data);
            EXPECT_EQ(quiz.isFlagVisibleDuringLoading(), c.visible);
            EXPECT_EQ(quiz.getFlagName(), c.flag);
        }
    }
};

// The "special-" prefix does not count towards the region, so "special-fr-FR" matches a player in
// fr-FR. One match is enough, here with de-DE beside it. The flag name is still given when the
// flag is hidden.
TEST_F(QuizFlagTest, APlaylistOfThePlayersRegionShowsNoFlag) {
    check("fr-FR", {{Value(), false, ""},
                    {Value::list({"special-fr-FR"}), false, "fr-FR"},
                    {Value::list({"fr-FR", "de-DE"}), false, "fr-FR"}});
}

// No entry matches en-US, so the first one names the flag, with its prefix removed. An empty list
// also matches nothing: the flag counts as visible, but its name is empty.
TEST_F(QuizFlagTest, APlaylistOfAnotherRegionShowsItsFirstRegionsFlag) {
    check("en-US", {{Value::list({"special-de-DE", "fr-FR"}), true, "de-DE"}, {Value::list(), true, ""}});
}

TEST_F(QuizTest, ThePlaylistValueTakesTheCataloguesCurrentPrice) {
    Value data = Value::object({{"genreId", "42"}, {"genreName", "Rock"}, {"genrePicUrl", "p.png"},
                                {"genreDynamicPicUrl", "d.png"}, {"userLevel", 10}, {"opponentLevel", 20}});
    Quiz quiz(data);
    // Neither a catalogue nor a sale controller has been set up by the test yet, so the playlist
    // is built from the round's own fields and its price is 0.
    GenrePtr unknown = quiz.getGenre();
    EXPECT_EQ(unknown->getId(), "42");
    EXPECT_EQ(unknown->getName(), "Rock");
    EXPECT_EQ(unknown->getPicUrl(), "p.png");
    EXPECT_EQ(unknown->dynamicPicUrl(), "d.png");
    EXPECT_EQ(unknown->getPrice(), 0);

    test::FakeMusicShopController catalogue;
    test::FakePackSaleController sales;
    catalogue.playlists["42"] = Playlist::fromObject(Value::object({{"id", "42"}, {"name", "Rock"}}));
    sales.prices["42"] = 90;
    // The same Quiz now answers 90: the price is looked up when the playlist is asked for, not
    // fixed when the round was made.
    EXPECT_EQ(quiz.getGenre()->getPrice(), 90);
    EXPECT_EQ(quiz.getUserMastery(), 10);
    EXPECT_EQ(quiz.getOpponentMastery(), 20);
}

// The short form leaves out the questions, the level, the fishy marks and the interstitial;
// creator and creation time remain, which is enough for the same unique id after reading back.
TEST_F(QuizTest, TheShortFormKeepsTheRoundsIdentityAndReadsBack) {
    Value data = RoundData::round("me", "init", {RoundData::question("q")});
    data.set("lastNotification", 1500000100);
    data.set("isFishy", Value::object({{"opp", true}}));
    data.set("interstitial", Value::object({{"kind", "sponsored"}}));
    Quiz quiz(data);
    EXPECT_EQ(Json::stringify(quiz.toObject()),
              R"({"createdAt":1500000000,"createdBy":"me","currentState":"init","genreId":"42","genreName":"Rock",)"
              R"("lastNotification":1500000100})");
    Quiz back(quiz.toObject());
    EXPECT_EQ(back.getQuizUId(), quiz.getQuizUId());
    EXPECT_TRUE(quiz.isUserFishy("opp"));
    EXPECT_FALSE(quiz.isUserFishy("me"));
    ASSERT_NE(quiz.getInterstitial(), nullptr);
    // The interstitial's own object holds only a kind, so this playlist id has to come from the
    // round.
    EXPECT_EQ(quiz.getInterstitial()->getGenreId(), "42");
}

}  // namespace
}  // namespace qx
