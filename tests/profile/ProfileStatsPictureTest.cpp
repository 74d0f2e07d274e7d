/*
 * Drives the two screens through the shared fixture and compares what the stage draws with a named
 * picture after each state change. The stats tests show a screen first and only then complete the
 * held history request, so the data arrives after the layout has begun. The compatibility test
 * seeds the profile before building its screen and answers the liked-songs request between two
 * pictures. Each test runs once per device name, which sets both the stage size and the picture's
 * file name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "profile/ProfileScreensFixture.h"
#include "profile/screens/GraphPoint.h"
#include "profile/screens/MusicCompatibilityDetailList.h"
#include "profile/screens/MusicCompatibilityScreen.h"
#include "profile/screens/StatsScreen.h"
#include "profile/screens/StatsScreenContent.h"
#include "server/ProfileProxy.h"
#include "support/StagePicture.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The stats and music-compatibility screens drawn headless in English on each device; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class ProfileStatsPictureTest : public ProfileScreensFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The device name has to reach the base constructor, because the stage is sized there.
    // GetParam() already works at this point, since gtest sets the parameter before it creates the
    // test object.
    ProfileStatsPictureTest() : ProfileScreensFixture(GetParam()) {}

    // The ten frames let a state change made just before the call reach the stage. The device is
    // part of the name, so "stats-no-history" on "iphone" becomes
    // "profile_iphone_stats-no-history.png" and the two devices never share a picture.
    void picture(const std::string& name) {
        frames(10);
        test::checkStagePicture(*stage, std::string("profile_") + GetParam() + "_" + name + ".png", 4, 0xFF000000u);
    }
    std::shared_ptr<StatsScreen> stats(const Value& history, bool noHistory = false) {
        auto screen = show(std::make_shared<StatsScreen>(game(noHistory, 14, 9), std::make_shared<User>()));
        // The newest pending request belongs to the screen just shown. The check allows for a
        // screen that asked for no stats, where back() on an empty container would be undefined.
        if (!chat.statsAnswers.empty()) chat.statsAnswers.back()->complete(history);
        return screen;
    }
};

TEST_P(ProfileStatsPictureTest, StatsAllTimeWithSevenWeeksAndACombinedTooltip) {
    std::vector<Value> entries;
    // Pairs are {player, opponent}, oldest week first. They include a zero, two ties (4:4 and 3:3)
    // and wins for both sides; the all-time 14 and 9 come from the game status and are not the
    // sums of these weeks.
    const int scores[7][2] = {{0, 2}, {1, 3}, {4, 4}, {2, 5}, {5, 1}, {3, 3}, {2, 1}};
    for (int i = 0; i < 7; ++i)
        entries.push_back(week(scores[i][0], scores[i][1],
                               Value::object({{"rock", chosen("Classic Rock Anthems", 2 + i, i % 2)},
                                              {"pop", chosen("Pop Hits of the 2010s", i, 1)},
                                              {"disco", chosen("Disco Fever", 1, 2)},
                                              {"rap", chosen("Rap", i > 3 ? 1 : 0, 3)},
                                              {"jazz", chosen("Jazz Standards", 1, 0)}})));
    auto screen = stats(weeks(entries));
    ASSERT_TRUE(screen->content());
    picture("stats-all-time-top");
    // Down to the graph, then the current week's colliding points.
    screen->scroll()->scrollToBottom();
    frames(5);
    const auto& points = screen->content()->points();
    // Seven weeks with two scores each would make 14 points, but the graph is expected to hold 10.
    // The assertion also guards the index 9 used below.
    ASSERT_EQ(points.size(), 10u);
    ASSERT_TRUE(points[9]->collides());
    points[9]->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    picture("stats-all-time-graph-combined-tooltip");
}

TEST_P(ProfileStatsPictureTest, StatsCurrentWeekEmpty) {
    // The week that counts as current goes last, so the empty one follows a week that has data.
    auto screen = stats(weeks({week(2, 1, Value::object({{"rock", chosen("Rock", 2, 1)}})), week(0, 0)}));
    screen->content()->setState(StatsScreenContent::CURRENT_WEEK_STATE);
    picture("stats-current-week-empty");
}

TEST_P(ProfileStatsPictureTest, StatsNoHistory) {
    stats(Value::list(), true);
    picture("stats-no-history");
}

TEST_P(ProfileStatsPictureTest, MusicCompatibilityTabs) {
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(Json::parse(R"({"id":"7","name":"Rita","musicCompatibility":87,
        "playlists":[{"genreId":"g1","genreName":"Classic Rock","level":2600},{"genreId":"g2","genreName":"Pop Hits","level":400},
                     {"genreId":"g3","genreName":"Jazz Standards","level":90}],
        "sentPlaylists":{"g1":12,"g2":4,"g3":1},
        "userPlaylists":[{"genreId":"g1","genreName":"Classic Rock","level":120},{"genreId":"g4","genreName":"Movie Themes","level":35}],
        "userSentPlaylists":{"g1":7,"g4":2},
        "userLikes":["s1","s2"]})").getRight()));
    auto screen = show(std::make_shared<MusicCompatibilityScreen>(Value("7")));
    // With the 30 frames from show() and the 10 in picture(), the first picture is taken after 130
    // frames.
    frames(90);
    picture("compatibility-mastered");
    screen->list()->showTab(MusicCompatibilityDetailList::SENT_TAB);
    picture("compatibility-sent");
    screen->list()->showTab(MusicCompatibilityDetailList::LIKES_TAB);
    // Taken before the liked-songs answer is given, so this is the tab without any songs.
    picture("compatibility-likes-none");
    Value data = Value::list();
    for (const char* id : {"s1", "s2"})
        data.push(Value::object({{"id", id}, {"artist", std::string("The Band ") + id}, {"title", std::string("A Song Title ") + id},
                                 {"songUrls", Value::object()}}));
    respond("api/v3/profile/songs/liked", Value::object({{"data", data}, {"total", Value::list({Value("s1"), Value("s2")})}}));
    loop().flush();
    picture("compatibility-likes");
}

// Four tests on two devices make eight runs, and each device yields eight pictures.
INSTANTIATE_TEST_SUITE_P(Devices, ProfileStatsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
