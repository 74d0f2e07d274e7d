/*
 * Checks how a quiz object from the server becomes a quiz with opponents and questions, and how
 * answers are scored, stored and followed during play. The static builders make the objects, the
 * tests change single fields, and read() passes the result through the service for one shared
 * party. A quiz keeps its source object in step with its id and mods, so it can be rebuilt from
 * it, while a cached round carries such an object together with the player's own answers. Progress
 * objects take up an opponent's answers one question at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/value/Json.h"
#include "party/logic/CachedQuizData.h"
#include "party/logic/MyQuizAnswers.h"
#include "party/logic/Party.h"
#include "party/logic/PartyPlayerQuizProgress.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyService.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

class PartyQuizTest : public test::ServerFixture {
protected:
    // The service and the party are members, so both exist before this body runs; the sign-in and
    // the party's entry in the store follow. The name signed in here is the user id that
    // MyQuizAnswers reports.
    PartyQuizTest() {
        Logger::init(LogLevel::WARN, LogLevel::ERROR);
        signIn("me", "t");
        // Called for its effect alone; the returned proxy is not used.
        SessionProxy::instance();
        Vono::store().updateModel(party, true);
    }

    // Without a score the key is left out altogether, and the score then has to be worked out from
    // the time.
    static Value answer(bool right, double time, std::optional<int> score = std::nullopt) {
        Value a = Value::object({{"isRight", right}, {"time", time}});
        if (score) a.set("score", *score);
        return a;
    }
    // Builds a single wrong answer, Other; a test that needs more replaces wrongAnswers.
    static Value question(const char* type, const char* artist, const char* title) {
        return Value::object({{"type", type},
                              {"correctAnswer", Value::object({{"artist", artist}, {"title", title}, {"id", 7}})},
                              {"wrongAnswers", Value::list({Value::object({{"label", "Other"}})})}});
    }
    // A quiz object of three questions against two opponents; the second one used the speedster.
    static Value quizObject() {
        // u1 answers all three questions. u2 answers only two, so there is no answer from u2 at
        // index 2, which the progress test relies on.
        return Value::object(
            {{"playlistId", "pl-1"},
             {"opponents",
              Value::object({{"u1", Value::object({{"displayName", "Ann"},
                                                   {"pictureUrl", "https://pics/ann"},
                                                   {"answers", Value::list({answer(true, 500), answer(false, 900, 80),
                                                                            answer(true, 2000, 10)})}})},
                             {"u2", Value::object({{"displayName", "Bob"},
                                                   {"quizMods", Value::list({"preGameDoubleDown"})},
                                                   {"answers", Value::list({answer(true, 500), answer(true, 700)})}})}})},
             {"questions", Value::list({question("Artist", "Queen", "Bohemian Rhapsody"), question("Song", "Abba", "SOS"),
                                        question("Title", "Muse", "Uprising")})},
             {"myBucketId", "bucket-3"}});
    }
    // Adds the quiz wrapper the service expects. Each call builds a new quiz, but the party is
    // shared, so what one read sets on it, such as the bucket, is still there for the next.
    PartyQuizPtr read(const Value& quiz) { return service.processQuizWithCachedUsers(party, Value::object({{"quiz", quiz}})); }

    // Searches the console and the client log, so a message counts whichever of the two it
    // reached.
    bool logged(const std::string& text) const {
        return std::any_of(console.begin(), console.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }) ||
               std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                           [&](const auto& e) { return e.message.find(text) != std::string::npos; });
    }

    PartyService service;
    PartyPtr party = std::make_shared<Party>("p1");
};

TEST_F(PartyQuizTest, OpponentAnswersWithoutScoreGetTheTimeScore) {
    PartyQuizPtr quiz = read(quizObject());
    ASSERT_TRUE(quiz);
    ASSERT_EQ(quiz->numOpponents(), 2);
    auto ann = quiz->opponents()[0];
    auto bob = quiz->opponents()[1];
    EXPECT_EQ(ann->userId(), "u1");
    EXPECT_EQ(ann->displayName(), "Ann");
    EXPECT_FALSE(ann->isMe());
    // The same 500 ms give 100 here and 150 to the opponent with preGameDoubleDown, half as much
    // again. Another 200 ms bring that opponent down to 147.
    EXPECT_EQ(ann->getAnswer(0)->score(), 100);
    EXPECT_EQ(ann->getAnswer(1)->score(), 80) << "a score sent is kept";
    EXPECT_EQ(bob->getAnswer(0)->score(), 150) << "the speedster's score";
    EXPECT_EQ(bob->getAnswer(1)->score(), 147);
    // Answers 0 and 2 are the right ones. Index 3 is past the end and gives no answer instead of
    // failing.
    EXPECT_EQ(ann->numCorrect(), 2);
    EXPECT_FALSE(ann->getAnswer(3));
}

TEST_F(PartyQuizTest, QuestionsNameTheArtistOrTheTitle) {
    PartyQuizPtr quiz = read(quizObject());
    ASSERT_TRUE(quiz);
    ASSERT_EQ(quiz->numQuestions(), 3);
    struct Case {
        int index;
        const char* right;
    };
    // An Artist question is answered by the artist, while Song and Title are both answered by the
    // title.
    for (const Case& c : std::vector<Case>{{0, "Queen"}, {1, "SOS"}, {2, "Uprising"}}) {
        SCOPED_TRACE(c.index);
        const auto& q = quiz->getQuestion(c.index);
        EXPECT_EQ(q->correctAnswer().label(), c.right);
        EXPECT_TRUE(q->correctAnswer().isRight());
        ASSERT_EQ(q->wrongAnswers().size(), 1u);
        EXPECT_EQ(q->wrongAnswers()[0].label(), "Other");
        EXPECT_FALSE(q->wrongAnswers()[0].isRight());
    }
    // With three questions the valid indexes are 0 to 2; one step outside on either side gives
    // null.
    EXPECT_EQ(quiz->getQuestion(-1), nullptr);
    EXPECT_EQ(quiz->getQuestion(3), nullptr);
    EXPECT_EQ(quiz->getQuestionIndex(quiz->getQuestion(2)), 2);
    // The lookup goes by the question object and not by its content: this question has the same
    // texts and is still not found.
    EXPECT_EQ(quiz->getQuestionIndex(read(quizObject())->getQuestion(0)), -1) << "a question of another quiz";
}

// A server that repeats a name among a question's answers: the question offers it once (the
// right answer first, letter case aside); a blank name stays for the answer buttons to refuse.
TEST_F(PartyQuizTest, AQuestionOffersEachNameOnce) {
    Value q = question("Artist", "Queen", "Bohemian Rhapsody");
    Value wrong = Value::list();
    // QUEEN falls to the right answer Queen, muse to Muse, and the second Abba to the first, so
    // six labels leave three. The order stays, and the spelling met first is the one kept.
    for (const char* label : {"QUEEN", "Muse", "Abba", "muse", "", "Abba"}) wrong.push(Value::object({{"label", label}}));
    q.set("wrongAnswers", wrong);
    Value object = quizObject();
    object.set("questions", Value::list({q}));
    PartyQuizPtr quiz = read(object);
    ASSERT_TRUE(quiz);
    std::vector<std::string> labels;
    for (const PartyChoice& choice : quiz->getQuestion(0)->wrongAnswers()) labels.push_back(choice.label());
    EXPECT_EQ(labels, (std::vector<std::string>{"Muse", "Abba", ""}));
}

TEST_F(PartyQuizTest, TheQuizObjectGivesIdModsExperienceAndBucket) {
    Value object = quizObject();
    PartyQuizPtr fetched = read(object);
    ASSERT_TRUE(fetched);
    // The object has no id, userXP or quizMods yet. A missing XP reads as -1, which keeps it apart
    // from a real 0.
    EXPECT_FALSE(fetched->hasId());
    EXPECT_EQ(fetched->userXP(), -1);
    EXPECT_TRUE(fetched->quizMods().empty());
    EXPECT_EQ(party->myBucketId(), "bucket-3") << "given to the party that had none";

    object.set("id", "q-9");
    object.set("userXP", 120);
    object.set("quizMods", Value::list({"preGameXpBoost"}));
    // The same object with the three fields added. It is read for the same party, and the new quiz
    // must point to that very party.
    PartyQuizPtr resumed = read(object);
    EXPECT_EQ(resumed->id(), "q-9");
    EXPECT_EQ(resumed->userXP(), 120);
    EXPECT_TRUE(resumed->hasQuizMod("preGameXpBoost"));
    EXPECT_EQ(resumed->party(), party);
}

TEST_F(PartyQuizTest, InvalidQuizObjectsGiveNoQuiz) {
    Value withoutOpponents = quizObject();
    withoutOpponents.remove("opponents");
    Value questionsNoList = quizObject();
    questionsNoList.set("questions", Value::object());
    // Three ways to be unreadable: no opponents, questions that are an object and not a list, and
    // no quiz at all. The service is called directly because read() would add a wrapper around
    // each of them.
    for (const Value& data : {Value::object({{"quiz", withoutOpponents}}), Value::object({{"quiz", questionsNoList}}),
                              Value::object()}) {
        SCOPED_TRACE(Json::stringify(data));
        console.clear();
        EXPECT_EQ(service.processQuizWithCachedUsers(party, data), nullptr);
        EXPECT_TRUE(logged("Couldn't create quiz; invalid data"));
    }
}

TEST_F(PartyQuizTest, IdAndModsAreKeptInStepWithTheInitData) {
    PartyQuizPtr quiz = read(quizObject());
    // Both setters also write to initData. Without that, the quiz rebuilt from it further down
    // would lack the id and the mods.
    quiz->setId("q-1");
    quiz->setQuizMods(std::vector<std::string>{"preGameDoubleDown", "preGameXpBoost"});
    EXPECT_EQ(quiz->initData().get("id").toText(), "q-1");
    EXPECT_EQ(Json::stringify(quiz->initData().get("quizMods")), R"(["preGameDoubleDown","preGameXpBoost"])");

    // An empty Value stands for a list that was not sent. The setter logs it and keeps the two
    // mods, so missing data cannot wipe them.
    quiz->setQuizMods(Value());
    EXPECT_TRUE(logged("invalid data passed to PartyQuiz.set quizMods()"));
    EXPECT_EQ(quiz->quizMods().size(), 2u) << "a missing list changes nothing";

    PartyQuizPtr rebuilt = read(quiz->initData());
    EXPECT_EQ(rebuilt->id(), "q-1");
    EXPECT_EQ(rebuilt->quizMods(), quiz->quizMods());
}

TEST_F(PartyQuizTest, MyAnswersAreAppendedInOrderOnly) {
    MyQuizAnswers mine({"preGameDoubleDown"});
    EXPECT_EQ(mine.userId(), "me");
    EXPECT_TRUE(mine.isMe());
    EXPECT_EQ(mine.displayName(), "ME") << "the translation of ME (the key without tables)";
    mine.setAnswer(0, PartyAnswer(true, 640, 148, {"inGameFreeze"}));
    // Answers go in at the next free index. With one answer present that is 1, so 2 is refused
    // with a log line and the list stays as it was; the same answer is then accepted at 1.
    mine.setAnswer(2, PartyAnswer(false, 900, 96));
    EXPECT_EQ(mine.answers().size(), 1u);
    EXPECT_TRUE(logged("Can't set arbitrary answers"));
    mine.setAnswer(1, PartyAnswer(false, 900, 96));
    ASSERT_EQ(mine.answers().size(), 2u);

    // Compared as text to fix the stored form: key order, times written as decimals, and an empty
    // powerups list for an answer that used none.
    EXPECT_EQ(Json::stringify(mine.toObject()),
              R"({"answers":[{"isRight":true,"time":640.0,"score":148,"powerups":["inGameFreeze"]},)"
              R"({"isRight":false,"time":900.0,"score":96,"powerups":[]}],"mods":["preGameDoubleDown"]})");
}

TEST_F(PartyQuizTest, CachedRoundsRoundTripWithAndWithoutPerformance) {
    CachedQuizData started("p1", {"preGameXpBoost"}, Value::object({{"id", "q-1"}}), 1700000000);
    // Without a performance the key is left out, and reading back gives a null pointer and not an
    // empty list of answers.
    Value stored = started.toObject();
    EXPECT_FALSE(stored.has("performance"));
    CachedQuizDataPtr back = CachedQuizData::fromObject(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->performance, nullptr);
    EXPECT_EQ(back->partyId, "p1");
    EXPECT_EQ(back->timestamp, 1700000000);
    EXPECT_EQ(back->quizData.get("id").toText(), "q-1");

    started.performance = std::make_shared<MyQuizAnswers>(
        std::vector<std::string>{"preGameXpBoost"},
        std::vector<PartyAnswer>{PartyAnswer(true, 500, 100), PartyAnswer(false, 800, 97), PartyAnswer(true, 1200, 93)});
    // This time the round passes through JSON text and back, so the answers and both lists of mods
    // must survive being written out as well.
    back = CachedQuizData::fromObject(Json::parse(Json::stringify(started.toObject())).getRight());
    ASSERT_TRUE(back && back->performance);
    ASSERT_EQ(back->performance->answers().size(), 3u);
    EXPECT_EQ(back->performance->answers()[2].score(), 93);
    EXPECT_EQ(back->performance->quizMods(), (std::vector<std::string>{"preGameXpBoost"}));
    EXPECT_EQ(back->quizMods, (std::vector<std::string>{"preGameXpBoost"}));

    // A missing value gives null, so a caller can tell that there is no round.
    EXPECT_EQ(CachedQuizData::fromObject(Value()), nullptr);
}

TEST_F(PartyQuizTest, ProgressRecordsRankChangesAndRightAnswersScores) {
    PartyQuizPtr quiz = read(quizObject());
    PartyPlayerQuizProgress ann(quiz, quiz->opponents()[0]);
    std::vector<std::string> changes;
    // A smaller rank is better. The first, 3, has nothing before it and counts as the same; 3 to 2
    // is up, 2 to 4 is down, and 4 to 4 is the same.
    for (int rank : {3, 2, 4, 4}) {
        ann.setRank(rank);
        changes.push_back(ann.lastRankChange());
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"rankSame", "rankUp", "rankDown", "rankSame"}));

    std::vector<int> scores;
    int answered = 0;
    Lifetime owner;
    ann.onScoreChanged.add([&](int s) { scores.push_back(s); }, owner);
    // Adds 1 only if the signal passes this very object, so the 2 expected below checks the sender
    // as well as the number of signals.
    ann.onAnswered.add([&](PartyPlayerQuizProgress& p) { answered += &p == &ann; }, owner);
    ann.answerQuestion(quiz->getQuestion(0));
    // answerQuestion() takes up the answer and updateScore() then brings the score up to date. The
    // first answer is right and takes it to 100. The second is wrong: its 80 can be read through
    // getAnswer() but is not added.
    ann.updateScore();
    ann.answerQuestion(quiz->getQuestion(1));
    ann.updateScore();
    EXPECT_EQ(scores, std::vector<int>{100}) << "a wrong answer's score adds nothing; no change, no signal";
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(ann.getTotalCorrect(), 1);
    EXPECT_EQ(ann.getAnswer(quiz->getQuestion(1))->score(), 80);
    // The opponent did answer this question, but the progress does not give the answer out until
    // answerQuestion() has been called for it.
    EXPECT_FALSE(ann.getAnswer(quiz->getQuestion(2)));

    PartyPlayerQuizProgress bob(quiz, quiz->opponents()[1]);
    // Bob sent two answers for three questions. The call for the third logs this and records
    // nothing.
    bob.answerQuestion(quiz->getQuestion(2));
    EXPECT_TRUE(logged("No answer for question index 2"));
    EXPECT_FALSE(bob.getAnswer(quiz->getQuestion(2)));
}

TEST_F(PartyQuizTest, ProgressCountsThePowerupsUsed) {
    Value object = quizObject();
    // This value shares its contents with object, so the answers set on it are the ones
    // read(object) sees.
    Value opponent = object.get("opponents").get("u1");
    // The key in an opponent's answer is powerUps, with a capital U, while MyQuizAnswers writes
    // powerups.
    opponent.set("answers", Value::list({Value::object({{"isRight", true}, {"time", 1}, {"powerUps", Value::list({"inGameFreeze"})}}),
                                         Value::object({{"isRight", true}, {"time", 1}, {"powerUps", Value::list({"inGameFreeze", "inGameRemoveTwo"})}})}));
    PartyQuizPtr quiz = read(object);
    PartyPlayerQuizProgress ann(quiz, quiz->opponents()[0]);
    ann.answerQuestion(quiz->getQuestion(0));
    // inGameFreeze is in both answers and inGameRemoveTwo only in this second one, so the counts
    // over the answered questions are 2 and 1.
    ann.answerQuestion(quiz->getQuestion(1));
    EXPECT_EQ(ann.getNumPowerupsUsed("inGameFreeze"), 2);
    EXPECT_EQ(ann.getNumPowerupsUsed("inGameRemoveTwo"), 1);
}

}  // namespace
}  // namespace qx
