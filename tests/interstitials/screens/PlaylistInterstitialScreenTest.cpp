/*
 * Checks a sponsored playlist's interstitial: which buttons it shows, what a tap on each does, and
 * which addresses reach the device. A test builds a record, opens it with show(), taps children of
 * the content, then compares the calls recorded by the quiz, shop, host and device fakes with the
 * events the server received. Those recordings grow for the whole test, so later expectations
 * include earlier taps unless a list is cleared. Buying ends the round and opens the playlist's
 * details, a redirection closes the interstitial, and the social buttons leave it open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "interstitials/screens/PlaylistInterstitialScreen.h"
#include "interstitials/screens/PlaylistScreensFixture.h"
#include "platform/display/Stage.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* FEATURED = "api/v3/analytics/featured-playlist";

class PlaylistInterstitialScreenTest : public PlaylistScreensFixture {
protected:
    PlaylistInterstitialScreenTest() {
        // Gives the event requests a plain reply, so that tests need to queue nothing for them.
        server.respond(FEATURED, Response::ok("{}"));
        // A colour unlike the screen's own, so that putting it back can be told from never having
        // changed it.
        stage->setColor(0x123456);
    }
    // The record of the round's playlist "g7" with these keys over the usual ones.
    static PlaylistInterstitialPtr record(const Value& changes = Value::object()) {
        Value data = Value::object({{"ref", "camp-1"},
                                    {"image", "https://cdn.test/{platform}/a.png"},
                                    {"facebookUrl", "https://fb.test/p"},
                                    {"twitterLogin", "sponsor"},
                                    {"facebookPageId", "123"}});
        // A null in the changes replaces the usual value, which is how a test takes away an
        // address that is otherwise present.
        for (const std::string& key : changes.keys()) data.set(key, changes.get(key));
        // "g7" is the playlist that ownership is checked against and whose details are opened.
        return std::make_shared<PlaylistInterstitial>(data, "g7");
    }
    std::shared_ptr<PlaylistInterstitialScreen> show(const PlaylistInterstitialPtr& interstitial) {
        leave();
        manager->showPlaylistInterstitial(interstitial);
        return std::dynamic_pointer_cast<PlaylistInterstitialScreen>(manager->getCurrentScreen());
    }
    DisplayObjectPtr child(const std::shared_ptr<PlaylistInterstitialScreen>& screen, const std::string& name) {
        return screen->content()->getChildByName(name);
    }
    // The featured-playlist events the server got, as "ref/type".
    Strings events() {
        // Events travel as requests, so pending ones must reach the server before they are
        // counted. The list covers the whole test, not just the time since the last call.
        settle();
        Strings out;
        for (const auto& r : server.requestsTo(FEATURED)) out.push_back(r.field("ref") + "/" + r.field("type"));
        return out;
    }
    Strings& device() { return fakes.deviceCapabilities->actions; }
};

TEST_F(PlaylistInterstitialScreenTest, ItTakesTheStageColourAndPutsItBackAndShowsItsCloseButtonAtTheTopRight) {
    // The count before the screen opens; the fixture may already have caused page views.
    const std::size_t pageViews = records("pageView").size();
    auto screen = show(record());
    ASSERT_TRUE(screen);
    EXPECT_EQ(manager->historySize(), 0u) << "the previous screen is not kept";
    EXPECT_EQ(stage->color(), PlaylistInterstitialScreen::STAGE_COLOR);
    ASSERT_TRUE(screen->closeButton());
    // The button's right edge, and not its x, has to meet the stage width of 640.
    EXPECT_NEAR(screen->closeButton()->x() + screen->closeButton()->width(), 640, 0.5);
    EXPECT_EQ(screen->closeButton()->y(), 0);
    loop().flush();
    EXPECT_EQ(records("pageView").size(), pageViews) << "no page view of its own";

    tap(screen->closeButton());
    EXPECT_EQ(flowCloses(), 1);
    EXPECT_TRUE(events().empty());
    // Closing only informs the flow; the colour is checked once another screen has taken this
    // one's place.
    manager->setCurrentScreen(std::make_shared<AfterWelcomeScreen>(), false, 0);
    EXPECT_EQ(stage->color(), 0x123456u);
}

// A null and an empty address both hide their button. With both shown, each keeps its drawn
// position; a lone one moves to minus half its width, so a button 260 wide would sit at -130 with
// its middle on 0.
TEST_F(PlaylistInterstitialScreenTest, TheSocialButtonsShowForTheirAddressesAndALoneOneIsCentred) {
    struct Case {
        Value facebookUrl;
        Value twitterLogin;
        bool like;
        bool follow;
    };
    for (const Case& c : {Case{Value("https://fb.test/p"), Value("sponsor"), true, true},
                          Case{Value("https://fb.test/p"), Value(), true, false},
                          Case{Value(""), Value("sponsor"), false, true},
                          Case{Value(), Value(""), false, false}}) {
        SCOPED_TRACE(Json::stringify(c.facebookUrl) + " " + Json::stringify(c.twitterLogin));
        Value changes = Value::object({{"facebookUrl", c.facebookUrl}, {"twitterLogin", c.twitterLogin}});
        auto screen = show(record(changes));
        auto like = child(screen, "facebookButton");
        auto follow = child(screen, "twitterButton");
        // Hidden buttons must still exist as children, since only their visibility changes.
        ASSERT_TRUE(like && follow);
        EXPECT_EQ(like->visible(), c.like);
        EXPECT_EQ(follow->visible(), c.follow);
        const double artLike = -270, artFollow = 10;
        if (c.like) {
            EXPECT_NEAR(like->x(), c.follow ? artLike : -like->width() / 2, 0.01);
        }
        if (c.follow) {
            EXPECT_NEAR(follow->x(), c.like ? artFollow : -follow->width() / 2, 0.01);
        }
    }
}

// Neither button is used up by a tap: a second like opens the page again and sends a second event,
// and the screen stays current.
TEST_F(PlaylistInterstitialScreenTest, LikeAndFollowRepeatTheirEventsAndNeverClose) {
    auto screen = show(record());
    tap(child(screen, "facebookButton"));
    tap(child(screen, "facebookButton"));
    tap(child(screen, "twitterButton"));
    EXPECT_EQ(device(), (Strings{"page 123", "page 123", "twitterAccount sponsor"}));
    EXPECT_EQ(events(), (Strings{"camp-1/like", "camp-1/like", "camp-1/follow"}));
    EXPECT_EQ(flowCloses(), 0);
    EXPECT_EQ(manager->getCurrentScreen(), screen);
}

// Both values are refused because they contain more than an identifier may, such as slashes. Only
// the call to the device is held back; the event does not depend on it.
TEST_F(PlaylistInterstitialScreenTest, APageIdOrAccountThatIsNoIdentifierIsNotHandedToTheDevice) {
    auto screen = show(record(Value::object({{"facebookPageId", "123/../../settings"}, {"twitterLogin", "https://evil.test/"}})));
    tap(child(screen, "facebookButton"));
    tap(child(screen, "twitterButton"));
    EXPECT_TRUE(device().empty());
    EXPECT_EQ(events(), (Strings{"camp-1/like", "camp-1/follow"})) << "the taps are still reported";
}

// Only http and https addresses are opened. With any other scheme the tap still closes the
// interstitial, but the device is asked for nothing.
TEST_F(PlaylistInterstitialScreenTest, APictureTapOpensOnlyAWebRedirectionAfterClosing) {
    struct Case {
        const char* address;
        bool opened;
    };
    for (const Case& c : {Case{"https://sponsor.test/offer", true}, Case{"http://sponsor.test/", true},
                          Case{"file:///etc/hosts", false}, Case{"sponsorapp://open?x=1", false},
                          Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.address);
        // Cleared for each address, since the comparisons below expect exactly the calls of one
        // tap.
        device().clear();
        quiz.calls.clear();
        auto screen = show(record(Value::object({{"redirectionUrl", c.address}})));
        tap(child(screen, "image"));
        EXPECT_EQ(quiz.calls, (Strings{"QuizController.closeInterstitial"}));
        EXPECT_EQ(device(), c.opened ? Strings{std::string("openURL ") + c.address} : Strings{});
    }
    EXPECT_TRUE(events().empty()) << "no event for a redirection";
}

// Ownership hides the buy button but does not change what the picture does. Without a redirection
// address, a tap on it takes the same path as buying: the quiz is cancelled, the main screen
// shown, the details opened and a "buy" event sent.
TEST_F(PlaylistInterstitialScreenTest, AnOwnedPlaylistHasNoBuyButtonYetAPictureWithoutRedirectionStillOpensItsDetails) {
    quiz.ownedPlaylists = {"g7"};
    auto owned = show(record());
    EXPECT_FALSE(child(owned, "buyPlaylistButton")->visible());
    tap(child(owned, "image"));
    EXPECT_EQ(quiz.calls, (Strings{"QuizController.cancelQuiz"}));
    EXPECT_EQ(count(host.calls, "mainScreen"), 1);
    EXPECT_EQ(shop.calls, (Strings{"ShopController.showPlaylistInfo:g7,camp-1,"}));
    EXPECT_EQ(events(), (Strings{"camp-1/buy"}));

    // Changed before a second show(), so that a new screen is built for a playlist not owned.
    quiz.ownedPlaylists.clear();
    auto notOwned = show(record());
    ASSERT_TRUE(child(notOwned, "buyPlaylistButton")->visible());
    tap(child(notOwned, "buyPlaylistButton"));
    // Two, because the call from the owned picture is still in the list.
    EXPECT_EQ(count(shop.calls, "ShopController.showPlaylistInfo:g7,camp-1,"), 2);
    EXPECT_EQ(events(), (Strings{"camp-1/buy", "camp-1/buy"}));
}

// The first {platform} becomes "mobile" and the second stays as written, so the server must see
// exactly one request with the literal placeholder in its path.
TEST_F(PlaylistInterstitialScreenTest, OnlyTheFirstPlatformPlaceholderIsReplacedAndNoAddressLoadsNothing) {
    const auto twice = record(Value::object({{"image", server.url("pics/{platform}/{platform}.png")}}));
    EXPECT_EQ(PlaylistInterstitialScreen::imageAddress(*twice), server.url("pics/mobile/{platform}.png"));
    show(twice);
    settle();
    EXPECT_EQ(server.requestsTo("pics/mobile/{platform}.png").size(), 1u);

    // Taken after settle(), so the first screen's picture request is already in the count.
    const std::size_t before = server.requests().size();
    // Built directly, since record() would add the usual social addresses. It has an advertiser
    // and an image value, yet is expected to count as having no picture address.
    Value advertiser = Value::object({{"ref", "camp-2"}, {"advertiser", "Acme"}, {"image", server.url("pics/x.png")}});
    auto screen = show(std::make_shared<PlaylistInterstitial>(advertiser, "g7"));
    settle();
    EXPECT_EQ(server.requests().size(), before) << "a record without a picture address loads nothing";
    EXPECT_TRUE(child(screen, "buyPlaylistButton")->visible()) << "and keeps its buttons";
    EXPECT_FALSE(child(screen, "facebookButton")->visible());
    // The event carries this record's own ref, even though no picture was loaded.
    tap(child(screen, "buyPlaylistButton"));
    EXPECT_EQ(events(), (Strings{"camp-2/buy"}));
}

}  // namespace
}  // namespace qx::test
