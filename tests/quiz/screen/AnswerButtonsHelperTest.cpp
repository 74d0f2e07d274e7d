/*
 * Checks how the four answers of a question are built, shuffled, shortened and flagged, and how
 * they are matched to the buttons on screen. Stub questions supply the songs, and
 * setupForQuestion() turns them into answer records whose index is the song's place in the
 * question, not the place on screen. The button at position k belongs to the record at position k,
 * and the lookups in both directions rest on that pairing. The static text helpers are also tested
 * alone, without a question or a clip.
 */
#include "quiz/screen/AnswerButtonsHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/Sprite.h"
#include "support/CoreFixture.h"
#include "support/StubQuestion.h"

namespace qx {
namespace {

using test::StubQuestion;

class AnswerButtonsHelperTest : public test::CoreFixture {
protected:
    AnswerButtonsHelperTest() { Logger::init(LogLevel::DEBUG, LogLevel::ERROR); }

    // The letters A to D follow the song positions 0 to 3, so a test can work out the expected
    // text from an answer's index. An opponent of -1 matches no index and stands for no pick.
    static StubQuestion question(const std::string& type, int right, int opponent = -1) {
        return StubQuestion(type,
                            {StubQuestion::song("Artist A", "Title A"), StubQuestion::song("Artist B", "Title B"),
                             StubQuestion::song("Artist C", "Title C"), StubQuestion::song("Artist D", "Title D")},
                            right, opponent);
    }
    bool consoleHas(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

// The limit counts UTF-16 units while the strings hold UTF-8 bytes, so neither the byte count nor
// the number of characters gives the cut. The three dots come on top of the limit, and a text that
// just fits gets none.
TEST(AnswerButtonsHelperTruncate, CutsAfterTheMaximumInUtf16UnitsNeverInsideASurrogatePair) {
    const std::string a53(53, 'a');
    const std::string a54(54, 'a');
    const std::string emoji = "\xF0\x9F\x8E\xB5";  // U+1F3B5, two UTF-16 units
    const std::string e = "\xC3\xA9";              // U+00E9, one unit in two bytes
    struct Case {
        std::string text;
        unsigned max;
        std::string expected;
    };
    // In the row built from 60 x's, two of them give way to one two-byte character, leaving 59
    // units. The cut keeps that character and 53 x's, 54 units in 55 bytes; counting bytes would
    // lose one x.
    const std::vector<Case> cases = {
        {a54, 54, a54},
        {a54 + "b", 54, a54 + "..."},
        {a53 + emoji, 54, a53 + "..."},        // the pair spans units 54 and 55: left out whole
        {a53 + emoji, 55, a53 + emoji},        // exactly 55 units
        {std::string(52, 'a') + emoji + "b", 54, std::string(52, 'a') + emoji + "..."},
        {std::string(60, 'x').replace(0, 2, e), 54, e + std::string(52, 'x') + "x..."},
        {"", 54, ""},
        {"abc", 0, "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AnswerButtonsHelper::truncateAnswer(c.text, c.max), c.expected);
    }
    EXPECT_EQ(AnswerButtonsHelper::truncateAnswer(a54 + "b", 54).size(), 57u) << "54 units and \"...\"";
}

// An empty text is flagged even when the list contains it, and without a list any other text
// passes. The console is read before the first flagged call as well as after the last, which ties
// the message to the flagged texts.
TEST_F(AnswerButtonsHelperTest, FlagsEmptyTextsAndTextsOutsideTheGivenList) {
    const std::vector<std::string> possible = {"Artist", "A long title that goes on and on well beyond the cut of the button"};
    EXPECT_FALSE(AnswerButtonsHelper::detectCheating("Artist", possible));
    EXPECT_FALSE(AnswerButtonsHelper::detectCheating(possible[1], possible));
    EXPECT_FALSE(AnswerButtonsHelper::detectCheating("anything"));
    EXPECT_FALSE(consoleHas("cheating detected!!!"));
    EXPECT_TRUE(AnswerButtonsHelper::detectCheating("Artist!", possible));
    EXPECT_TRUE(AnswerButtonsHelper::detectCheating(""));
    EXPECT_TRUE(AnswerButtonsHelper::detectCheating("", std::vector<std::string>{""}));
    EXPECT_TRUE(consoleHas("cheating detected!!!"));
}

TEST_F(AnswerButtonsHelperTest, BuildsOneRightAnswerAndAPermutationOfThePositionsInAFreshOrder) {
    AnswerButtonsHelper helper;
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 40; ++round) {
        const int right = round % 4;
        // Every fifth round has no opponent pick. In the others the pick is the position after the
        // right one, wrapping from 3 to 0, so it never falls on the right answer.
        const int opponent = round % 5 == 4 ? -1 : (round + 1) % 4;
        helper.setupForQuestion(question("Song", right, opponent), 54);
        ASSERT_EQ(helper.answers().size(), 4u);
        std::vector<int> indexes;
        int correct = 0, picked = 0;
        for (const auto& a : helper.answers()) {
            indexes.push_back(a->index);
            correct += a->isCorrect;
            picked += a->isOpponentAnswer;
            EXPECT_EQ(a->isCorrect, a->index == right);
            EXPECT_EQ(a->isOpponentAnswer, a->index == opponent);
            // The text must follow the index through the shuffle: index 2 shows "Title C" wherever
            // it lands.
            EXPECT_EQ(a->displayText, std::string("Title ") + static_cast<char>('A' + a->index));
            EXPECT_FALSE(a->cheating);
            EXPECT_EQ(a->time, 0);
        }
        EXPECT_EQ(correct, 1);
        EXPECT_EQ(picked, opponent < 0 ? 0 : 1);
        std::vector<int> sorted = indexes;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        orders.insert(indexes);
    }
    // Four answers have 24 orders, so 40 independent draws giving five or fewer different ones is
    // practically impossible, while a fixed order would give just one.
    EXPECT_GT(orders.size(), 5u) << "the order is drawn anew for every question";
}

// The check has to run on the full title, before it is cut. The 70-letter title becomes 54 letters
// and three dots, a text that is not among the song titles, so checking the shortened form would
// flag a genuine answer.
TEST_F(AnswerButtonsHelperTest, FlagsOnTheFullTextAndShowsItShortened) {
    const std::string longTitle(70, 't');
    StubQuestion q("Song", {StubQuestion::song("A", longTitle), StubQuestion::song("", ""),
                            StubQuestion::song("C", "Short"), StubQuestion::song("D", "x")},
                   0);
    AnswerButtonsHelper helper;
    helper.setupForQuestion(q, 54);
    for (const auto& a : helper.answers()) {
        SCOPED_TRACE(a->index);
        if (a->index == 0) {
            EXPECT_FALSE(a->cheating) << "a long genuine title is not flagged";
            EXPECT_EQ(a->displayText, std::string(54, 't') + "...");
        }
        if (a->index == 1) {
            EXPECT_TRUE(a->cheating) << "an empty title is flagged";
        }
    }

    // The same songs, now judged by artist: the second song has no artist either, so index 1 is
    // again the flagged one.
    StubQuestion artists("Artist", q.getSongs(), 2);
    helper.setupForQuestion(artists, 54);
    for (const auto& a : helper.answers()) EXPECT_EQ(a->cheating, a->index == 1) << a->index;

    StubQuestion other("Album", q.getSongs(), 2);
    helper.setupForQuestion(other, 54);
    for (const auto& a : helper.answers()) {
        EXPECT_TRUE(a->cheating) << "another type gives empty proposals";
        EXPECT_EQ(a->displayText, "");
    }
}

TEST_F(AnswerButtonsHelperTest, MapsButtonsToAnswersAndBackAndCleansUp) {
    auto container = ClipLibrary::instance().create("quiz_MultipleChoices");
    auto stage = std::make_shared<Sprite>();
    stage->addChild(container);
    AnswerButtonsHelper helper(container);
    ASSERT_EQ(helper.answerButtons().size(), AnswerButtonsHelper::ANSWER_BUTTON_COUNT);
    for (unsigned k = 0; k < 4; ++k) EXPECT_EQ(helper.answerButtons()[k]->name(), "answer" + std::to_string(k));

    helper.setupForQuestion(question("Artist", 2), 54);
    const auto& answers = helper.answers();
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(helper.getButtonForAnswer(answers[k]), helper.answerButtons()[k]);
        EXPECT_EQ(helper.getAnswerFromButton(helper.answerButtons()[k]), answers[k]);
    }
    const auto right = *std::find_if(answers.begin(), answers.end(), [](const auto& a) { return a->isCorrect; });
    EXPECT_EQ(right->displayText, "Artist C");

    // Records are matched by identity. This one is built with the right answer's values but is a
    // separate object, so it has no button.
    EXPECT_EQ(helper.getButtonForAnswer(std::make_shared<Answer>("Artist C", true, false, 2, false)), nullptr);
    EXPECT_TRUE(clientLogs.entries.empty()) << "an unknown record is not logged";
    // The container is not one of the answer buttons. This direction reports the miss to the
    // client log, unlike the lookup above.
    EXPECT_EQ(helper.getAnswerFromButton(container), nullptr);
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_NE(clientLogs.entries[0].message.find("No corresponding Answer object for an AnswerButton!"), std::string::npos);

    // Cleaning up also empties the container on the display side, beyond dropping the helper's own
    // lists.
    helper.cleanUp();
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_TRUE(helper.answerButtons().empty());
    EXPECT_TRUE(helper.answers().empty());
}

}  // namespace
}  // namespace qx
