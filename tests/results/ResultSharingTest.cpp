#include <gtest/gtest.h>

#include <string>

#include "results/ResultScreen.h"
#include "ResultFixture.h"

namespace qx::test {
namespace {

using ResultSharingTest = ResultFixture;

TEST_F(ResultSharingTest, TheWinnerIsThePlayerOnlyWithTheHigherScoreAndATieUsesTheLostShortText) {
    struct Case {
        int player, opponent;
        const char* description;
        const char* shortText;
    };
    const Case cases[] = {
        {900, 800, "Me wins!\nMe 900 – 800 Opp", "I beat Opp 900 to 800!"},
        {800, 800, "Opp wins!\nMe 800 – 800 Opp", "Opp beat me 800 to 800. Rematch!"},
        {700, 800, "Opp wins!\nMe 700 – 800 Opp", "Opp beat me 800 to 700. Rematch!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        const ScreenshotData data = ResultScreen::quizResultShare("Me", "Opp", c.player, c.opponent, "fb-me", std::nullopt);
        EXPECT_EQ(data.description, c.description);
        EXPECT_EQ(data.twitterDefaultText, c.shortText);
        EXPECT_EQ(data.tags, R"([{"tag_uid":"fb-me"},{"tag_uid":null}])");
    }
}

TEST_F(ResultSharingTest, APlaceholderTwiceKeepsItsSecondOccurrenceExceptThePlayersNameInTheWeekText) {
    EXPECT_EQ(ResultScreen::fillResultDescription("{oppName} {oppName} {playerName} {playerName}\\n", "Me", "Opp", 1, 2),
              "Opp {oppName} Me {playerName}\n");
    EXPECT_EQ(ResultScreen::fillFinalWeekText("{playerName} {playerName} {oppName} {oppName} {playerScore}\\n", "Me",
                                              "Opp", 30, 20),
              "Me Me Opp {oppName} 30\n");
}

TEST_F(ResultSharingTest, TheWeekTextFollowsTheLastWeeklyScores) {
    EXPECT_EQ(ResultScreen::finalWeekShareText("Me", "Opp", 30, 20), "Me wins the week against Opp: 30 – 20!");
    EXPECT_EQ(ResultScreen::finalWeekShareText("Me", "Opp", 20, 20), "Me and Opp tie the week: 20 – 20");
    EXPECT_EQ(ResultScreen::finalWeekShareText("Me", "Opp", 10, 20), "Opp wins the week against Me: 20 – 10");
}

}  // namespace
}  // namespace qx::test
