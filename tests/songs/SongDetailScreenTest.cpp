/*
 * Exercises the song details from arrival to closing with scripted server replies. Opening a
 * screen with a song asks for its like data, and for concerts when the switch is on; the tests
 * choose the order of the replies and read the view after each. The view can be rebuilt when a
 * reply arrives, so the helpers fetch its parts anew at every call. Text cutting and the layout of
 * the explore row are also tested as plain functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "songs/IsLikedSearchResults.h"
#include "songs/SongDetailFixture.h"

namespace qx::test {
namespace {

// The reply maps a song id to the users who like it. The player is "42", so the song counts as
// liked here and as not liked with the empty list below.
constexpr const char* LIKED = R"({"s1":["42"]})";
constexpr const char* NOT_LIKED = R"({"s1":[]})";
// Keyed by artist name, which has to match the default artist of song() for the concert to be
// found.
constexpr const char* ON_TOUR = R"({"data":{"Daft Punk":{"id":"9","datetime":"2016-07-04T20:00:00","artists":[{"name":"Daft Punk"}]}}})";

class SongDetailScreenTest : public SongDetailFixture {
protected:
    static std::string text(const std::shared_ptr<SongDetailScreen>& screen, const std::string& path) {
        auto field = screen->view() ? screen->view()->getDescendantAs<TextField>(path) : nullptr;
        return field ? field->text() : "<none>";
    }
    // Do not keep the result across a reply: after a rebuild it would still point to the button of
    // the old view.
    static MovieClipPtr likeButton(const std::shared_ptr<SongDetailScreen>& screen) {
        return screen->view()->getDescendantAs<MovieClip>("likeSongButton");
    }
    static void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
};

TEST(SongDetailScreenTextTest, TitlesAndArtistsAreCutAfterTheirLimit) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string shown;
    };
    const std::string t24(24, 't');
    const std::string a35(35, 'a');
    // Built by appending, because the letter takes two bytes in UTF-8. The 24 letters fill 48
    // bytes, so a limit counted in bytes would cut them too early.
    std::string e24;
    for (int i = 0; i < 24; ++i) e24 += "é";
    const Case cases[] = {
        {t24, SongDetailScreen::TITLE_MAX_CHARS, t24},
        {t24 + "u", SongDetailScreen::TITLE_MAX_CHARS, t24 + "..."},
        {a35, SongDetailScreen::ARTIST_MAX_CHARS, a35},
        {a35 + "b", SongDetailScreen::ARTIST_MAX_CHARS, a35 + "..."},
        {"", SongDetailScreen::TITLE_MAX_CHARS, ""},
        // Characters, not bytes: 24 accented letters stay whole, the 25th is cut whole.
        {e24, SongDetailScreen::TITLE_MAX_CHARS, e24},
        {e24 + "éé", SongDetailScreen::TITLE_MAX_CHARS, e24 + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(SongDetailScreen::cutText(c.text, c.limit), c.shown) << c.text;
}

// Two options of 120 with one gap make 255, so the row starts at (640 - 255) / 2 = 192.5 and the
// centres are 252.5 and 387.5. With widths 120, 100 and 120 the row is 370 wide and starts at 135,
// which gives 195, 320 and 445.
TEST(SongDetailScreenTextTest, ExploreOptionsAreCentredAsAGroupWithGapsOf15) {
    EXPECT_EQ(SongDetailScreen::exploreCentres({120}, 640), std::vector<double>{320});
    EXPECT_EQ(SongDetailScreen::exploreCentres({120, 120}, 640), (std::vector<double>{252.5, 387.5}));
    EXPECT_EQ(SongDetailScreen::exploreCentres({120, 100, 120}, 640), (std::vector<double>{195, 320, 445}));
    EXPECT_TRUE(SongDetailScreen::exploreCentres({}, 640).empty());
}

TEST_F(SongDetailScreenTest, TheLikeButtonWaitsForTheLikeDataAndShowsIt) {
    struct Case {
        const char* reply;
        const char* frame;
        const char* label;
        double alphaAtOnce;
    };
    for (const Case& c : {Case{LIKED, "unlike", "Liked", 0}, Case{NOT_LIKED, "like", "Like", 1}}) {
        SCOPED_TRACE(c.reply);
        // Drops the previous round's requests, so the count of one and the fields read below
        // belong to this screen.
        http.sent.clear();
        auto screen = open(Value(song()));
        ASSERT_EQ(requestsTo(IS_LIKING), 1);
        EXPECT_EQ(fieldOf(IS_LIKING, "users"), "[\"42\"]");
        EXPECT_EQ(fieldOf(IS_LIKING, "songs"), "[\"s1\"]");
        EXPECT_FALSE(likeButton(screen)->visible()) << "no like data yet";
        EXPECT_EQ(screen->view()->currentLabel(), SongDetailScreen::STATE_NO_CONCERTS);
        ASSERT_TRUE(respond(IS_LIKING, c.reply));
        EXPECT_TRUE(likeButton(screen)->visible());
        EXPECT_EQ(likeButton(screen)->currentLabel(), c.frame);
        EXPECT_EQ(text(screen, "likeSongButton.text"), c.label);
        EXPECT_DOUBLE_EQ(likeButton(screen)->alpha(), c.alphaAtOnce) << "a liked button fades in";
        // 20 frames are 340 ms, enough for the liked button's fade to end; the other button was at
        // full alpha from the start.
        frames(20);
        EXPECT_DOUBLE_EQ(likeButton(screen)->alpha(), 1);
        stage->removeChild(screen);
    }
}

// The concert reply is answered first on purpose. The screen has to hold the result back, keeping
// its state and its explore row, until the like data is there as well.
TEST_F(SongDetailScreenTest, ConcertsFoundBeforeTheLikeDataAppearOnlyAfterIt) {
    GameConstants::isBandsInTownActivated = true;
    auto screen = open(Value(song()));
    ASSERT_EQ(requestsTo(CONCERTS), 1);
    ASSERT_TRUE(respond(CONCERTS, ON_TOUR));
    EXPECT_EQ(screen->view()->currentLabel(), SongDetailScreen::STATE_NO_CONCERTS);
    EXPECT_EQ(screen->exploreOptions(), std::vector<std::string>{"youTube"});
    ASSERT_TRUE(respond(IS_LIKING, NOT_LIKED));
    EXPECT_EQ(screen->view()->currentLabel(), SongDetailScreen::STATE_ON_TOUR);
    EXPECT_EQ(screen->exploreOptions(), (std::vector<std::string>{"youTube", "bandsInTown"}));
}

// The switch is not touched here: the fixture's destructor turns it off after each test, so one
// that set it does not affect this one.
TEST_F(SongDetailScreenTest, WithTheSwitchOffNoConcertIsAskedFor) {
    auto screen = open(Value(song()));
    ASSERT_TRUE(respond(IS_LIKING, NOT_LIKED));
    EXPECT_EQ(requestsTo(CONCERTS), 0);
    EXPECT_EQ(screen->view()->currentLabel(), SongDetailScreen::STATE_NO_CONCERTS);
}

TEST_F(SongDetailScreenTest, TheTappedLikeStateSurvivesARebuild) {
    // The switch is needed for a concert request, whose reply is left open until after the tap so
    // that it can force the rebuild.
    GameConstants::isBandsInTownActivated = true;
    auto screen = open(Value(song()));
    ASSERT_TRUE(respond(IS_LIKING, NOT_LIKED));
    tap(likeButton(screen));
    EXPECT_TRUE(screen->likeShownAsLiked());
    EXPECT_EQ(requestsTo("api/v3/songs/likes/like"), 1);
    EXPECT_EQ(fieldOf("api/v3/songs/likes/like", "songs"), "[\"s1\"]");
    // The concert result rebuilds the view after the tap.
    ASSERT_TRUE(respond(CONCERTS, ON_TOUR));
    EXPECT_TRUE(screen->likeShownAsLiked());
    // The frame is named after what a tap would do, so a liked song shows "unlike" while the text
    // says "Liked".
    EXPECT_EQ(likeButton(screen)->currentLabel(), "unlike");
    EXPECT_EQ(text(screen, "likeSongButton.text"), "Liked");
    tap(likeButton(screen));
    EXPECT_FALSE(screen->likeShownAsLiked()) << "the second tap unlikes";
    EXPECT_EQ(requestsTo("api/v3/songs/likes/unlike"), 1);
    auto stored = dynamic_cast<LikeManager*>(ILikeManager::installed())->results();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isLiked("s1", ME)) << "the manager's results stay as the server sent them";
}

TEST_F(SongDetailScreenTest, TheExploreRowByPlatform) {
    struct Case {
        const char* device;
        bool onTour;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"iphone", false, {"youTube"}},
        {"iphone", true, {"youTube", "bandsInTown"}},
        {"android", false, {"amazon", "youTube"}},
        {"android", true, {"amazon", "youTube", "bandsInTown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.onTour ? " on tour" : ""));
        // The scope lasts for one round and must come before the screen is opened, as the platform
        // decides the options: Android adds "amazon" in front.
        DeviceProfileScope device(c.device);
        GameConstants::isBandsInTownActivated = c.onTour;
        http.sent.clear();
        auto screen = open(Value(song()));
        ASSERT_TRUE(respond(IS_LIKING, NOT_LIKED));
        // Only with the switch on is there a concert request to answer; otherwise respond() would
        // return false and fail the test.
        if (c.onTour) { ASSERT_TRUE(respond(CONCERTS, ON_TOUR)); }
        ASSERT_EQ(screen->exploreOptions(), c.options);
        // Centred as a group, 15 apart.
        std::vector<double> lefts;
        std::vector<double> widths;
        for (const auto& name : c.options) {
            auto option = screen->view()->getChildByName(name);
            lefts.push_back(option->x());
            widths.push_back(option->width());
        }
        const double viewWidth = screen->view()->getChildByName("background")->width();
        // Left edge plus half the distance to the last right edge is the middle of the row, which
        // must be the middle of the background. It holds for a single option too, where first and
        // last are the same.
        EXPECT_NEAR(lefts.front() + (lefts.back() + widths.back() - lefts.front()) / 2, viewWidth / 2, 0.01);
        // Starts at the second option, measuring from the right edge of its neighbour; a single
        // option has no gap to check.
        for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_NEAR(lefts[i] - (lefts[i - 1] + widths[i - 1]), 15, 0.01);
        stage->removeChild(screen);
    }
}

// The screen opens with an empty value and is told to start playing. Until the song arrives it
// shows the overlay, hides its view and asks for no like data.
TEST_F(SongDetailScreenTest, UpdateContentTakesTheSongWithoutStartingItsClip) {
    auto screen = open(Value(), true);
    EXPECT_TRUE(screen->loadingOverlay()) << "waiting for the permalink's song";
    EXPECT_FALSE(screen->view()->visible());
    EXPECT_EQ(requestsTo(IS_LIKING), 0);
    // The song comes as a plain object rather than a Song, and the screen makes its own from it,
    // as the check of song() shows.
    screen->updateContent(Value::object({{"id", "s1"}, {"artist", "A"}, {"title", "T"}, {"songUrls", Value::object()}}));
    EXPECT_FALSE(screen->loadingOverlay());
    EXPECT_TRUE(screen->view()->visible());
    ASSERT_TRUE(screen->song());
    EXPECT_EQ(text(screen, "songTextfield"), "T");
    EXPECT_EQ(requestsTo(IS_LIKING), 1);
    EXPECT_EQ(NewReplayMusicButtonManager::currentSong(), nullptr) << "the clip does not start by itself";
}

TEST_F(SongDetailScreenTest, AScreenOpenedWithItsSongStartsTheClip) {
    // Each call to song() makes a new object, so this one is kept to compare by pointer with the
    // song that is playing.
    auto item = song();
    auto screen = open(Value(item), true);
    EXPECT_EQ(NewReplayMusicButtonManager::currentSong(), item);
}

TEST_F(SongDetailScreenTest, ClosingSendsThePlaybackRecordsOnlyWithASong) {
    auto waiting = open(Value());
    waiting->close();
    // Sends whatever closing may have queued, so the zero below means that nothing was recorded.
    loop().flush();
    EXPECT_EQ(requestsTo(PLAYBACK), 0) << "closed before the permalink's song arrived";
    stage->removeChild(waiting);
    auto screen = open(Value(song()));
    screen->close();
    loop().flush();
    ASSERT_EQ(requestsTo(PLAYBACK), 1);
    // The id is searched with its quotes, so a longer id that merely contains s1 does not match. A
    // missing field becomes an empty text and fails the check.
    EXPECT_NE(fieldOf(PLAYBACK, "events").value_or("").find("\"s1\""), std::string::npos);
}

}  // namespace
}  // namespace qx::test
