/*
 * Exercises the interstitial that announces new playlists: its request, the layout chosen by the
 * number of playlists, and the timers that decide when it may be closed. Fixture tests queue the
 * reply before show(), since opening the screen sends the request, then move the clock with run()
 * and let the reply through with settle(). Without a reply the screen closes after 5000 ms; with
 * one, the close button comes 3000 ms after the reply is read. The back key is off from the
 * opening until the close button appears or the screen is left, and it must be on again
 * afterwards. The line naming the artists is tested apart from any screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "core/value/Json.h"
#include "interstitials/screens/NewReleaseInterstitial.h"
#include "interstitials/screens/PlaylistScreensFixture.h"
#include "platform/display/Bitmap.h"
#include "server/UserConfig.h"

namespace qx::test {
namespace {

constexpr const char* NEW_RELEASE_INTERSTITIAL_NEW_PLAYLISTS = "api/v3/playlist/interstitial/new";

// n new playlists as the server sends them: "P<i>", pictures at "https://pics.test/<i>.png".
std::string playlists(int n) {
    Value list = Value::list();
    // Zero gives an empty list under "playlists", which is the reply that closes the screen. "Ann"
    // is listed twice, so the expected "With Ann and Bob" also proves that repeated artists are
    // dropped.
    for (int i = 1; i <= n; ++i)
        list.push(Value::object({{"genreId", std::to_string(i)},
                                 {"genreName", "P" + std::to_string(i)},
                                 {"artists", Value::list({"Ann", "Bob", "Ann"})},
                                 {"dynamicPicUrl", "https://pics.test/" + std::to_string(i) + ".png"}}));
    return Json::stringify(Value::object({{"playlists", list}}));
}

class NewReleaseInterstitialTest : public PlaylistScreensFixture {
protected:
    NewReleaseInterstitialTest() {
        // The last name used goes into {artist2}; the ones before it are joined by commas in
        // {artists}.
        translations.texts["ARTIST_SIMILARITIES_LABEL"] = "With {artists} and {artist2}";
        auto config = std::make_shared<UserConfig>();
        // These ids come back as "7,8" in the user's last seen ids once the screen has sent its
        // request.
        config->ingest(Value::object({{"newPlaylistIds", Value::list({"7", "8"})}}));
        SessionProxy::instance().setUserConfig(config);
    }
    // Does not settle, so the reply is still pending on return and a test can look at the waiting
    // state first.
    std::shared_ptr<NewReleaseInterstitial> show() {
        leave();
        manager->showInterstitial(Value::object({{"id", "buyNewPlaylist"}, {"displayClass", "NewReleaseInterstitial"}}));
        return std::dynamic_pointer_cast<NewReleaseInterstitial>(manager->getCurrentScreen());
    }
    // A button that exists but is not yet a direct child of the screen, or is hidden, does not
    // count.
    static bool hasCloseButton(const std::shared_ptr<NewReleaseInterstitial>& screen) {
        return screen->closeButton() && screen->closeButton()->parent() == screen.get() && screen->closeButton()->visible();
    }
    std::vector<std::string> promoActions() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : records("promoAction")) out.push_back(r["promoName"].text() + ":" + r["promoInteraction"].text());
        return out;
    }
};

// The reply is read at 4000 ms, inside the limit of 5000, and the delay for the close button
// counts from there and not from the opening.
TEST_F(NewReleaseInterstitialTest, AReplyAfterFourSecondsShowsThePlaylistsAndTheCloseButtonThreeSecondsLater) {
    server.respond(NEW_RELEASE_INTERSTITIAL_NEW_PLAYLISTS, Response::ok(playlists(2)));
    auto screen = show();
    ASSERT_TRUE(screen);
    // The ids are stored without waiting for the reply, so a failed fetch would not undo them.
    EXPECT_EQ(user->getLastSeenNewReleaseIds(), "7,8") << "marked seen as the request goes";
    ASSERT_TRUE(screen->loadingWheel());
    EXPECT_NEAR(screen->loadingWheel()->x(), 320, 0.5) << "at the centre while waiting";
    EXPECT_FALSE(NativeApplicationBackButtonUtil::backButtonEnabled());

    // Moving the clock does not by itself deliver the reply; settle() does. The timeout test
    // depends on this difference.
    run(4000);
    settle();
    ASSERT_TRUE(screen->background()) << "the reply is read";
    ASSERT_EQ(server.requestsTo(NEW_RELEASE_INTERSTITIAL_NEW_PLAYLISTS).size(), 1u);
    EXPECT_EQ(server.requestsTo(NEW_RELEASE_INTERSTITIAL_NEW_PLAYLISTS)[0].field("userId"), "42");
    // 640 is the stage width, so the wheel moves from the centre at 320 to 590.
    EXPECT_NEAR(screen->loadingWheel()->x(), 640 - 50, 0.5) << "in the close button's place";
    EXPECT_NEAR(screen->loadingWheel()->y(), 50, 0.5);
    // Pressed while the back key is off; the zero closes checked below show that it had no effect.
    backKey();
    // 2990 and then 10 more test both sides of the 3000 ms delay.
    run(2990);
    EXPECT_FALSE(hasCloseButton(screen));
    EXPECT_EQ(flowCloses(), 0) << "only the button works until then";
    run(10);
    EXPECT_TRUE(hasCloseButton(screen));
    EXPECT_FALSE(screen->loadingWheel()->visible());
    EXPECT_TRUE(NativeApplicationBackButtonUtil::backButtonEnabled());
    // Once enabled, the back key acts as the close button does, and the promo is recorded as
    // "close".
    backKey();
    EXPECT_EQ(flowCloses(), 1);
    EXPECT_EQ(promoActions(), (std::vector<std::string>{"buyNewPlaylist:close"}));
}

// A reply is queued but not let through until the limit has passed at 4990 + 10 = 5000 ms. Reading
// it then must neither build the background nor start the close button's delay, and the flow must
// not be closed a second time.
TEST_F(NewReleaseInterstitialTest, WithoutAReplyInFiveSecondsItClosesOnceGivesTheBackKeyBackAndIgnoresALateReply) {
    server.respond(NEW_RELEASE_INTERSTITIAL_NEW_PLAYLISTS, Response::ok(playlists(3)));
    auto screen = show();
    run(4990);
    EXPECT_EQ(flowCloses(), 0);
    run(10);
    EXPECT_EQ(flowCloses(), 1);
    // This state is global and outlives the screen, so leaving it off would disable the key
    // elsewhere.
    EXPECT_TRUE(NativeApplicationBackButtonUtil::backButtonEnabled()) << "for the screens that follow";
    settle();
    EXPECT_FALSE(screen->background()) << "the late reply is ignored";
    // Runs well past the delay, to show that no close button timer was left behind.
    run(NewReleaseInterstitial::DELAY_BEFORE_CLOSE_BUTTON + 1000);
    EXPECT_FALSE(hasCloseButton(screen));
    EXPECT_EQ(flowCloses(), 1);
}

// One, two and three or more playlists each have a layout and a thumbnail size; a fourth playlist
// is dropped. The button's text has one form for a single playlist and another for several.
TEST_F(NewReleaseInterstitialTest, TheNumberOfPlaylistsChoosesTheLayoutAndTheButtonAndNoneClosesAtOnce) {
    struct Case {
        int sent;
        const char* layout;  // "" for none
        int thumbnail;
        const char* button;
        std::vector<std::string> names;  // the name fields shown
    };
    for (const Case& c : {Case{1, "NewReleaseOneArtist", 300, "CHECK_IT_OUT_BTN", {"playlistName"}},
                          Case{2, "NewReleaseTwoArtists", 170, "CHECK_THEM_OUT_BTN", {"playlistName1", "playlistName2"}},
                          Case{4, "NewReleaseThreeArtists", 150, "CHECK_THEM_OUT_BTN", {"playlistName1", "playlistName2", "playlistName3"}},
                          Case{0, "", 0, "", {}}}) {
        SCOPED_TRACE(c.sent);
        quiz.calls.clear();
        // Recorded loads add up over the cases, and the size check below would otherwise include
        // those of earlier layouts.
        pictures.loads.clear();
        server.respond(NEW_RELEASE_INTERSTITIAL_NEW_PLAYLISTS, Response::ok(playlists(c.sent)));
        auto screen = show();
        settle();
        // Holds for the empty list too: the background is built even though the screen then closes
        // without a layout.
        ASSERT_TRUE(screen->background());
        if (!*c.layout) {
            EXPECT_EQ(flowCloses(), 1) << "closed at once";
            EXPECT_FALSE(screen->layout());
            EXPECT_TRUE(NativeApplicationBackButtonUtil::backButtonEnabled());
            continue;
        }
        EXPECT_EQ(flowCloses(), 0);
        ASSERT_TRUE(screen->layout());
        EXPECT_EQ(screen->layout()->linkageName(), c.layout);
        EXPECT_EQ(screen->thumbnailSize(), c.thumbnail);
        EXPECT_EQ(textAt(screen->background(), "button.text"), c.button);
        EXPECT_EQ(textAt(screen->background(), "title"), "WEEK_NEW_RELEASE");
        ASSERT_EQ(pictures.loads.size(), c.names.size()) << "the first three only";
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(textAt(screen->layout(), c.names[i]), "P" + std::to_string(i + 1));
            EXPECT_EQ(pictures.loads[i].address, "https://pics.test/" + std::to_string(i + 1) + ".png");
        }
        // The layout for one playlist names its fields without a number, as in "description"; the
        // others count from 1, as in "description1".
        const std::string suffix = c.sent == 1 ? "" : "1";
        EXPECT_EQ(textAt(screen->layout(), "description" + suffix), "With Ann and Bob");
        EXPECT_EQ(textAt(screen->layout(), "newLabel" + suffix + ".textfield"), "NEW_LABEL");

        // The picture is drawn square at the thumbnail size in its holder.
        auto holder = screen->layout()->getDescendantAs<DisplayObjectContainer>("image" + suffix);
        ASSERT_TRUE(holder);
        // The picture is 40 by 40, unlike any thumbnail size, so the size found below can only
        // come from scaling.
        pictures.loads[0].future->complete(std::make_shared<BitmapData>(40, 40));
        loop().flush();
        auto drawn = std::dynamic_pointer_cast<Bitmap>(holder->getChildAt(holder->numChildren() - 1));
        ASSERT_TRUE(drawn);
        // The width is in the holder's own coordinates, so the holder's scale is divided out: a
        // thumbnail of 150 in a holder scaled by 0.5 would be 300 wide.
        EXPECT_NEAR(drawn->width(), c.thumbnail / holder->scaleX(), 0.01);
        EXPECT_NEAR(drawn->height(), drawn->width(), 0.01);
    }
}

// The button cancels the quiz, goes to the main screen and opens the playlist shop. It works
// before the close button is there, so the pending delay must add nothing after the screen has
// been left.
TEST_F(NewReleaseInterstitialTest, TheButtonTracksGoesHomeAndOpensThePlaylistShopWithoutALaterCloseButton) {
    server.respond(NEW_RELEASE_INTERSTITIAL_NEW_PLAYLISTS, Response::ok(playlists(1)));
    auto screen = show();
    settle();
    ASSERT_TRUE(screen->background());
    tap(screen->background()->getChildByName("button"));
    EXPECT_EQ(promoActions(), (std::vector<std::string>{"buyNewPlaylist:click"}));
    EXPECT_EQ(quiz.calls, (std::vector<std::string>{"QuizController.cancelQuiz"}));
    EXPECT_EQ(count(host.calls, "mainScreen"), 1);
    EXPECT_EQ(count(shop.calls, "ShopController.openPlaylistShop:interstitial"), 1);
    EXPECT_TRUE(NativeApplicationBackButtonUtil::backButtonEnabled());
    run(NewReleaseInterstitial::DELAY_BEFORE_CLOSE_BUTTON + 100);
    EXPECT_FALSE(hasCloseButton(screen));
}

// Names are taken in order while their lengths fit the budget, and fewer than two distinct names
// give an empty line. With a budget of 50, 20 + 25 = 45 fits but 6 more makes 51, so the third is
// dropped; 45 + 10 = 55 leaves one name, hence nothing. {"A", "A"} is a single name as well.
TEST(NewReleaseArtistLine, DistinctNamesThatFitTheBudgetFillTheTemplate) {
    const std::string tmpl = "{artists} + {artist2} ........";  // 30 characters: a budget of 50
    // Guards the arithmetic of the cases: the budget depends on the template's length,
    // placeholders included.
    ASSERT_EQ(tmpl.size(), 30u);
    const std::string twenty(20, 'a'), twentyFive(25, 'b'), six(6, 'c');
    struct Case {
        Value artists;
        std::string line;
    };
    for (const Case& c : {Case{Value::list({twenty, twentyFive, six}), twenty + " + " + twentyFive + " ........"},
                          Case{Value::list({"A", "A", "B"}), "A + B ........"},
                          Case{Value::list({"A", "B", "C"}), "A, B + C ........"},
                          Case{Value::list({"A", "A"}), ""},
                          Case{Value(), ""},
                          Case{Value::list({std::string(45, 'x'), std::string(10, 'y')}), ""}}) {
        EXPECT_EQ(NewReleaseInterstitial::artistLine(tmpl, c.artists), c.line) << Json::stringify(c.artists);
    }
}

}  // namespace
}  // namespace qx::test
