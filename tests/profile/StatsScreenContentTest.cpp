/*
 * Checks the statistics content in two layers. The StatsGraphRules cases call static functions of
 * the content with plain numbers and need no stage: scale, point height, frames, sums, week labels
 * and playlist totals. The StatsScreenContentTest cases then draw a history on a stage and look
 * for the same rules in the points, labels, rows, tabs and tooltip. A history runs from the oldest
 * week to the current one, so the last entry is the current week and the last five are drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/MouseEvent.h"
#include "profile/ProfileScreensFixture.h"
#include "profile/screens/GraphPoint.h"
#include "profile/screens/StatsScreenContent.h"
#include "profile/screens/StatsTooltip.h"
#include "ui/UIUtils.h"

namespace qx::test {
namespace {

using Content = StatsScreenContent;

// Each pair is the player's score and then the opponent's, oldest week first.
Content::History history(const std::vector<std::pair<int, int>>& scores) {
    Content::History out;
    for (const auto& [user, opponent] : scores)
        out.push_back(std::make_shared<PvPWeeklyStats>(
            Value::object({{"userScore", user}, {"opponentScore", opponent}})));
    return out;
}

std::vector<std::string> texts(const std::vector<std::shared_ptr<TextField>>& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f->text());
    return out;
}

TEST(StatsGraphRules, TheScaleFollowsTheHighestAndLowestScoresOfTheWholeHistory) {
    struct Case {
        std::vector<std::pair<int, int>> weeks;
        int top, step, floor;
        // Pairs of a score and the y expected for it; y grows downwards, from 0 at the top of the
        // scale to 172 at the floor.
        std::vector<std::pair<int, int>> scoreToY;
    };
    // The top is the next multiple of five strictly above the highest score (4 gives 5, 5 gives
    // 10, 20 gives 25), and the step is a fifth of the distance from floor to top. A y drops its
    // fraction: with top 5 and floor 0 the score 3 stands at 172 x 2 / 5 = 68.8, so 68. With top
    // 15 and floor 5 the score 12 stands at 172 x 3 / 10 = 51.6, so 51.
    const std::vector<Case> cases = {
        {{{4, 0}}, 5, 1, 0, {{3, 68}, {0, 172}, {5, 0}}},
        {{{12, 1}}, 15, 2, 5, {{12, 51}, {5, 172}, {3, 161}}},
        {{}, 5, 1, 0, {}},
        {{{5, 5}}, 10, 1, 5, {{5, 172}}},
        // A high score in an early week sets the scale even when only the last five are drawn.
        {{{20, 0}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 25, 5, 0, {{1, 165}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.weeks));
        const auto scale = Content::graphScale(history(c.weeks));
        EXPECT_EQ(scale.top, c.top);
        EXPECT_EQ(scale.step, c.step);
        EXPECT_EQ(scale.floor, c.floor);
        for (const auto& [score, y] : c.scoreToY) EXPECT_EQ(Content::pointY(scale, score), y) << score;
    }
}

TEST(StatsGraphRules, PieBarCountAndSums) {
    EXPECT_EQ(Content::pieFrame(3, 1, 61), 46);  // ceil(0.75 x 61)
    // Without a win on either side there is no share to divide, and the first frame is shown.
    EXPECT_EQ(Content::pieFrame(0, 0, 61), 1);
    // A share of zero would give frame 0, but frames count from 1.
    EXPECT_EQ(Content::pieFrame(0, 5, 61), 1);
    EXPECT_EQ(Content::pieFrame(5, 0, 61), 61);
    EXPECT_EQ(Content::barFrame(6, 6, 100), 100);
    EXPECT_EQ(Content::barFrame(3, 6, 100), 50);
    // One of 300 is a third of a frame, which still has to show as the first one.
    EXPECT_EQ(Content::barFrame(1, 300, 100), 1);
    EXPECT_EQ(Content::barFrame(2, 1, 100), 100);  // past the last frame shows the last
    EXPECT_EQ(Content::countText(999), "999");
    // The cut starts at 1000; 999 itself is still written out.
    EXPECT_EQ(Content::countText(1000), "+999");
    EXPECT_EQ(Content::lastFiveWeekSums({}), std::make_pair(0, 0));
    // Seven weeks are given and the two oldest, with the nines, must drop out: 5 x 1 and 5 x 2
    // remain.
    EXPECT_EQ(Content::lastFiveWeekSums(history({{9, 9}, {9, 9}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}})),
              std::make_pair(5, 10));
}

TEST(StatsGraphRules, WeekLabelsCountFromTheComingSundayInLocalTime) {
    constexpr double DAY = 86400000;
    constexpr double HOUR = 3600000;
    const double wednesday = 1704240000000;  // 2024-01-03 00:00 UTC
    const double sunday = wednesday + 4 * DAY;
    struct Case {
        double now;
        // Minutes to add to UTC for local time, positive to the east.
        int offsetMinutes;
        double expected;
    };
    // The expected time is now plus whole days until the local weekday is Sunday, with the time of
    // day kept and nothing added on a Sunday. In the last case 01:00 UTC less 120 minutes is
    // Saturday 23:00, so one day is added.
    const std::vector<Case> cases = {
        {wednesday, 0, sunday},
        {sunday + HOUR, 0, sunday + HOUR},                  // today is Sunday
        {sunday - HOUR, 120, sunday - HOUR},                // already Sunday two hours east
        {sunday + HOUR, -120, sunday + HOUR + DAY},         // still Saturday two hours west
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Content::comingSunday(cases[i].now, cases[i].offsetMinutes), cases[i].expected) << i;
}

// Takes the counts as Values so that a case can also pass one as a string, such as "4".
Value chosenIn(const std::string& name, Value user, Value opponent) {
    return Value::object({{"name", name}, {"user", std::move(user)}, {"opponent", std::move(opponent)}});
}

TEST(StatsGraphRules, AllTimeTotalsAddUpEveryWeekByKey) {
    Content::History weeks;
    // The key k1 comes twice under different names, so the totals must join by key and keep the
    // first name: 3 + 2 = 5 for the player. The empty week in the middle adds nothing.
    const Value entries[] = {
        Value::object({{"playlistsPlayed", Value::object({{"k1", chosenIn("Rock", Value(3), Value(0))},
                                                          {"k2", chosenIn("Pop", Value(0), Value("4"))}})}}),
        Value::object(),
        Value::object({{"playlistsPlayed", Value::object({{"k1", chosenIn("Rock renamed", Value(2), Value(1))}})}}),
    };
    for (const Value& w : entries) weeks.push_back(std::make_shared<PvPWeeklyStats>(w));
    const auto lists = Content::allTimeLists(weeks);
    // Pop has a count of zero for the player and is therefore missing from the player's list.
    ASSERT_EQ(lists.user.size(), 1u);
    EXPECT_EQ(lists.user[0].getName(), "Rock");
    EXPECT_EQ(lists.user[0].count, 5);
    ASSERT_EQ(lists.opponent.size(), 2u);
    // The larger total comes first, Pop with 4 before Rock with 1, although k1 was met earlier.
    EXPECT_EQ(lists.opponent[0].getName(), "Pop");
    EXPECT_EQ(lists.opponent[0].count, 4);
    EXPECT_EQ(lists.opponent[1].count, 1);
    // The weekly records stay as received.
    EXPECT_EQ(weeks[2]->getUserPlaylists().front().count, 2);
}

TEST(StatsGraphRules, TotalsAndSumsPastTheLargestCountStayAtIt) {
    // 2147483647 is the largest 32-bit int, so adding the second week would overflow, which is
    // undefined for signed numbers; the sum has to stop at the limit instead.
    const Value huge = Value::object({{"playlistsPlayed", Value::object({{"k", chosenIn("Rock", Value(2147483647), Value(0))}})},
                                      {"userScore", 2147483647}});
    Content::History weeks = {std::make_shared<PvPWeeklyStats>(huge), std::make_shared<PvPWeeklyStats>(huge)};
    const auto lists = Content::allTimeLists(weeks);
    ASSERT_EQ(lists.user.size(), 1u);
    EXPECT_EQ(lists.user[0].count, 2147483647);
    EXPECT_EQ(Content::lastFiveWeekSums(weeks).first, 2147483647);
    EXPECT_EQ(Content::countText(lists.user[0].count), "+999");
}

// The content drawn on a phone stage, as the stats screen holds it.
class StatsScreenContentTest : public ProfileScreensFixture {
protected:
    // Adds the content to the stage before handing over the history, so the stage is at hand while
    // it draws. Every call leaves another content on the stage unless the case removes it.
    std::shared_ptr<Content> draw(const std::vector<Value>& entries, std::shared_ptr<PvPStatus> status = game()) {
        auto content = std::make_shared<Content>(std::move(status));
        stage->addChild(content);
        Content::History h;
        for (const Value& e : entries) h.push_back(std::make_shared<PvPWeeklyStats>(e));
        content->update(std::move(h));
        return content;
    }
    // Sends the click straight to the target, so neither its position nor anything covering it
    // matters.
    void tap(const std::shared_ptr<DisplayObject>& target) {
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
};

TEST_F(StatsScreenContentTest, AnEmptyHistoryShowsTheNoteTheGridAndNoPoints) {
    auto content = draw({});
    ASSERT_TRUE(content->noChallengeText());
    EXPECT_EQ(content->noChallengeText()->text(), en("STAT_SCREEN_NO_CHALLENGE_SENT"));
    // Without scores the scale is 0 to 5 in steps of 1; the labels run from the top down and leave
    // out the floor.
    EXPECT_EQ(texts(content->bandLabels()), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_TRUE(content->points().empty());
    EXPECT_TRUE(content->weekLabels().empty());
    EXPECT_EQ(content->userScore(), 0);
    EXPECT_EQ(content->opponentScore(), 0);
    // There is no last week to read here, so the switch has to cope with an empty history.
    content->setState(Content::CURRENT_WEEK_STATE);
    EXPECT_TRUE(content->noChallengeText());
    EXPECT_TRUE(content->graph());
}

TEST_F(StatsScreenContentTest, SevenWeeksDrawTheLastFiveWithRingsForTheCurrentWeek) {
    std::vector<Value> entries;
    // The 12 stands in the oldest week, outside the five drawn, yet sets the top to 15 and the
    // step to 3. The zero in the last week brings the opponent's sum to 4 x 2 + 0 = 8.
    for (int i = 0; i < 7; ++i) entries.push_back(week(i == 0 ? 12 : 1, i == 6 ? 0 : 2));
    auto content = draw(entries);
    ASSERT_EQ(content->points().size(), 10u);
    EXPECT_EQ(texts(content->bandLabels()), (std::vector<std::string>{"15", "12", "9", "6", "3"}));
    std::vector<double> xs;
    // Two points belong to each week, the opponent's first and then the player's, so every second
    // one gives the week's x.
    for (std::size_t i = 0; i < content->points().size(); i += 2) xs.push_back(content->points()[i]->graphCenter().x);
    EXPECT_EQ(xs, (std::vector<double>{50, 140, 230, 320, 410}));
    // The last pair, 8 and 9, belongs to the current week and is drawn as rings.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(content->points()[i]->getIsFull(), i < 8) << i;
    EXPECT_EQ(content->points()[0]->getIsUser(), false);
    EXPECT_EQ(content->points()[1]->getIsUser(), true);
    ASSERT_EQ(content->weekLabels().size(), 5u);
    EXPECT_EQ(content->userScore(), 5);
    EXPECT_EQ(content->opponentScore(), 8);
}

TEST_F(StatsScreenContentTest, PointsUnderTwentyUnitsApartShowTheCombinedTooltip) {
    // With a best week of 30 the scores 12 and 8 stand 19 units apart; with 20, 9 and 6 stand 20 apart.
    struct Case {
        int best, user, opponent;
        bool combined;
    };
    for (const Case c : {Case{30, 12, 8, true}, Case{20, 9, 6, false}}) {
        SCOPED_TRACE(std::to_string(c.user) + "/" + std::to_string(c.opponent));
        // The first week is there for the scale; the second week's points are number 2 for the
        // opponent and number 3 for the player. A best of 30 gives the top 35, so 12 stands at 172
        // x 23 / 35 = 113 and 8 at 172 x 27 / 35 = 132, which is 19 apart.
        auto content = draw({week(c.best, 0), week(c.user, c.opponent)});
        const auto& user = content->points()[3];
        const auto& opponent = content->points()[2];
        const int apart = std::abs(static_cast<int>(user->graphCenter().y - opponent->graphCenter().y));
        EXPECT_EQ(apart, c.combined ? 19 : 20);
        tap(user);
        ASSERT_TRUE(content->tooltip());
        EXPECT_EQ(content->tooltip()->isCombined(), c.combined);
        EXPECT_EQ(content->tooltip()->amount(), c.user);
        EXPECT_TRUE(content->tooltip()->isPointingToUser());
        // The tooltip hangs on the stage and not inside the content, so it does not disappear
        // along with the content by itself.
        EXPECT_EQ(content->tooltip()->parent(), stage.get());
        // At most one open: the other point's replaces it.
        tap(opponent);
        EXPECT_EQ(content->tooltip()->amount(), c.opponent);
        // A combined tooltip gives the tapped point's score first and the other one second; -1
        // means there is no second score.
        EXPECT_EQ(content->tooltip()->secondAmount(), c.combined ? c.user : -1);
        int open = 0;
        for (int i = 0; i < stage->numChildren(); ++i) open += dynamic_cast<StatsTooltip*>(stage->getChildAt(i).get()) ? 1 : 0;
        EXPECT_EQ(open, 1);
        // Leaving the stage must close the tooltip as well, and it clears the stage for the next
        // case.
        stage->removeChild(content);
        EXPECT_FALSE(content->tooltip());
    }
}

TEST_F(StatsScreenContentTest, TabsSwitchBetweenAllTimeAndTheCurrentWeek) {
    // Rock has 3 in the oldest week and 2 in the current one, so the all-time row reads 5 and the
    // current week's row 2.
    auto content = draw({week(3, 0, Value::object({{"k1", chosen("Rock", 3, 0)}})), week(0, 0),
                         week(0, 0, Value::object({{"k1", chosen("Rock", 2, 0)}, {"k2", chosen("Pop", 0, 1)}}))});
    EXPECT_EQ(content->state(), Content::ALL_TIME_STATE);
    // Frame 2 is the selected look of a tab and frame 1 the other.
    EXPECT_EQ(content->allTimeTab()->currentFrame(), 2);
    ASSERT_EQ(content->userRows().size(), 1u);
    EXPECT_EQ(content->userRows()[0]->getDescendantAs<TextField>("amountSent")->text(), "5");
    // A tap on the current tab does nothing.
    tap(content->allTimeTab());
    EXPECT_EQ(content->state(), Content::ALL_TIME_STATE);
    tap(content->currentWeekTab());
    EXPECT_EQ(content->state(), Content::CURRENT_WEEK_STATE);
    EXPECT_EQ(content->currentWeekTab()->currentFrame(), 2);
    EXPECT_EQ(content->allTimeTab()->currentFrame(), 1);
    ASSERT_EQ(content->userRows().size(), 1u);
    EXPECT_EQ(content->userRows()[0]->getDescendantAs<TextField>("amountSent")->text(), "2");
    EXPECT_EQ(content->opponentRows().size(), 1u);
    // Two taps but one sound: the tap on the tab already selected stays silent.
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});
}

TEST_F(StatsScreenContentTest, RowsShowTheTopFourPerSideWithBarsAgainstTheLargestCount) {
    Value playlists = Value::object();
    for (int i = 1; i <= 6; ++i) playlists.set("k" + std::to_string(i), chosen("List " + std::to_string(i), i, 0));
    playlists.set("o", chosen("Theirs", 0, 3));
    // A playlist with zero on both sides gets no row on either.
    playlists.set("big", chosen("Big", 0, 0));
    auto content = draw({week(0, 0, playlists)});
    ASSERT_EQ(content->userRows().size(), 4u);
    EXPECT_EQ(content->userRows()[0]->getDescendantAs<TextField>("playlistName")->text(), "List 6");
    EXPECT_EQ(content->userRows()[3]->getDescendantAs<TextField>("playlistName")->text(), "List 3");
    EXPECT_EQ(content->userRows()[0]->currentFrame(), 100);
    ASSERT_EQ(content->opponentRows().size(), 1u);
    // Both sides measure against the same largest count, the player's 6, so the opponent's 3 fills
    // half of the 100 frames.
    EXPECT_EQ(content->opponentRows()[0]->currentFrame(), 50);
    EXPECT_DOUBLE_EQ(content->userRows()[1]->y() - content->userRows()[0]->y(), Content::SENT_PLAYLIST_HEIGHT);
    // The player's rows stand right of the centre, the opponent's left of it.
    EXPECT_GE(content->userRows()[0]->x(), 320);
    EXPECT_LE(content->opponentRows()[0]->x() + content->opponentRows()[0]->getChildByName("track")->width(), 320);

    auto big = draw({week(0, 0, Value::object({{"k", chosen("Big", 1000, 0)}}))});
    EXPECT_EQ(big->userRows()[0]->getDescendantAs<TextField>("amountSent")->text(), "+999");
    EXPECT_EQ(big->userRows()[0]->getDescendantAs<TextField>("underAmountSent")->text(), "+999");
}

TEST_F(StatsScreenContentTest, TheAllTimePanelShowsTheWinsAndThePlayersShare) {
    // The weeks add up to 5 for the player while the status says 3 to 1. The different numbers
    // show that the all-time panel reads the status and the five-week panel the history.
    auto content = draw({week(3, 0), week(0, 0), week(2, 0)}, game(false, 3, 1));
    auto pie = content->allTimePanel()->getDescendantAs<MovieClip>("pie");
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->currentFrame(), Content::pieFrame(3, 1, pie->totalFrames()));
    EXPECT_EQ(content->allTimePanel()->getDescendantAs<TextField>("userScore")->text(), "3");
    EXPECT_EQ(content->allTimePanel()->getDescendantAs<TextField>("opponentName")->text(), "Rita");
    EXPECT_EQ(content->fiveWeekPanel()->getDescendantAs<TextField>("meWeekScore.score")->text(), "5");
    EXPECT_EQ(content->fiveWeekPanel()->currentLabel(), "1line");
    auto none = draw({}, game(false, 0, 0));
    EXPECT_EQ(none->allTimePanel()->getDescendantAs<MovieClip>("pie")->currentFrame(), 1);
}

}  // namespace
}  // namespace qx::test
