/*
 * Tests the best matches interstitial and the new challenge screen, both opened through the screen
 * manager. Each fixture's constructor registers the real class under its name, which has to happen
 * before a test opens it. A test prepares matches, challenges and the user first, opens the
 * screen, then inspects its panels or bar, or clicks its buttons and follows the host's calls,
 * events and sounds. The tablet tests repeat one set of checks upright and after a turn.
 */
#include <gtest/gtest.h>

#include "opponents/BestMatchesInterstitial.h"
#include "opponents/NewChallengeDetailsScreen.h"
#include "opponents/NewGameScreensFixture.h"
#include "results/GoldRushNextChallengeButton.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/ISoundManager.h"

namespace qx {
namespace {

// The displayClass has to equal the name under which the fixture registers the class.
const Value RECORD = Value::object({{"id", "bestmatches"}, {"displayClass", "BestMatchesInterstitial"}});

class BestMatchesInterstitialTest : public test::NewGameScreensFixture {
protected:
    BestMatchesInterstitialTest() {
        // Passes on the first argument when there is one, and an empty Value otherwise.
        useReal<BestMatchesInterstitial>("BestMatchesInterstitial", [](const std::vector<Value>& a) {
            return std::make_shared<BestMatchesInterstitial>(a.empty() ? Value() : a[0]);
        });
        real.implements(typeid(BestMatchesInterstitial), typeid(InterstitialScreen));
    }
    // Matches have to be set before this call if the first pages are to show them. The result is
    // null when the manager showed no interstitial of this type.
    std::shared_ptr<BestMatchesInterstitial> open() {
        auto shown = std::dynamic_pointer_cast<BestMatchesInterstitial>(manager->showInterstitial(RECORD));
        runFrames(30);
        return shown;
    }
};

TEST_F(BestMatchesInterstitialTest, OnlyUnchallengedMatchesArePagedWithTheFirstDotLit) {
    // An open challenge against o1 takes that player out of the three matches below, which leaves
    // pages for o0 and o2.
    setList({challengeWith("p1", "o1")});
    setBestMatches({match("o0", {{"Rock", 10}}), match("o1"), match("o2", {}, 50, "")});
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->panels().size(), 2u);
    ASSERT_EQ(screen->dots().size(), 2u);
    EXPECT_EQ(screen->dots()[0]->alpha(), 1);
    EXPECT_EQ(screen->dots()[1]->alpha(), 0.5);
    // The illustration stands in for missing playlists: o0 has one and hides it, while o2 has none
    // and shows it.
    EXPECT_FALSE(screen->panels()[0]->getChildByName("illustration")->visible());
    EXPECT_TRUE(screen->panels()[1]->getChildByName("illustration")->visible());
    EXPECT_EQ(textAt(*screen->panels()[1], "newPlayerText"), "NEW_QUAVIX_PLAYER");
    EXPECT_FALSE(screen->panels()[1]->getChildByName("playlist0")->visible());

    // A list update leaves one layer of pages.
    screen->updateBestMatchesList(listOf({match("o7", {{"Pop", 1}})}));
    int layers = 0;
    for (int i = 0; i < screen->numChildren(); ++i) layers += screen->getChildAt(i) == screen->pageLayer() ? 1 : 0;
    EXPECT_EQ(layers, 1);
    // The new list holds one match, so a count of one shows that the two earlier pages were
    // replaced and not added to.
    EXPECT_EQ(screen->panels().size(), 1u);
    EXPECT_EQ(screen->dots().size(), 1u);
}

// A suite name of its own is needed, because GoogleTest does not allow TEST and TEST_F to share
// one. The first argument tells whether there are playlists, the second whether there is a city.
TEST(BestMatchesInterstitialTexts, TheDescriptionKeyFollowsPlaylistsAndCity) {
    EXPECT_EQ(BestMatchesInterstitial::descriptionKey(false, true), "INTERSTITIAL_BEST_MATCH_NEW_PLAYER");
    EXPECT_EQ(BestMatchesInterstitial::descriptionKey(false, false), "INTERSTITIAL_BEST_MATCH_NEW_PLAYER_NO_CITY");
    EXPECT_EQ(BestMatchesInterstitial::descriptionKey(true, true), "INTERSTITIAL_BEST_MATCH_DESCRIPTION");
    EXPECT_EQ(BestMatchesInterstitial::descriptionKey(true, false), "INTERSTITIAL_BEST_MATCH_DESCRIPTION_NO_CITY");
}

TEST_F(BestMatchesInterstitialTest, TheDescriptionFillsTheFirstNameAndCity) {
    // The placeholder stands twice on purpose: the first is filled with "Name o0" and the second
    // stays as written. A match with a city but no playlists is what selects this key.
    translations.texts["INTERSTITIAL_BEST_MATCH_NEW_PLAYER"] = "{username} of {city}, {username}";
    setBestMatches({match("o0", {}, 50, "Lyon")});
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(textAt(*screen->panels()[0], "descriptionText"), "Name o0 of Lyon, {username}");
}

TEST_F(BestMatchesInterstitialTest, AChallengeOnPageTwoGoesHomeAndChallengesThatPlayerOnce) {
    setBestMatches({match("o0", {{"Rock", 10}}), match("o1", {{"Pop", 10}})});
    auto screen = open();
    ASSERT_TRUE(screen);
    // Cleared after opening, so that the front entry is the first thing the click caused.
    host.calls.clear();
    click(screen->panels()[1]->getChildByName("challengeButton"));
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front(), "mainScreen") << "home first, then the game";
    auto machine = pvpMachine();
    ASSERT_TRUE(machine && machine->pvpModel());
    // The request names o1, so the button belongs to its own page's player and not to the page on
    // display, which is still the first.
    EXPECT_EQ(Json::stringify(machine->pvpModel()->quizRequestData), R"({"bestMatch":1,"opponentId":"o1"})");
    int clicks = 0;
    for (const Value& r : events("promoAction")) clicks += r["promoInteraction"].text() == "click" ? 1 : 0;
    EXPECT_EQ(clicks, 1);
}

TEST_F(BestMatchesInterstitialTest, ALimitRefusalKeepsItOpen) {
    setBestMatches({match("o0", {{"Rock", 10}})});
    auto screen = open();
    ASSERT_TRUE(screen);
    // The limit is reached after the screen has opened, so the refusal has to be decided at the
    // click.
    fillChallenges(30);
    host.calls.clear();
    click(screen->panels()[0]->getChildByName("challengeButton"));
    EXPECT_EQ(host.calls, std::vector<std::string>{});
    EXPECT_EQ(manager->getCurrentScreen(), screen);
    // No state machine means that no game was begun, and the empty host calls above show that the
    // player was not sent home either.
    EXPECT_EQ(quizController.stateMachine(), nullptr);
    picture("bestMatchesInterstitial_iphone");
}

// The iPad standing and turned: one page layer and one close button, the first page's panel
// centred on the stage with the dots under it.
TEST_F(BestMatchesInterstitialTest, OnATabletThePagesFitStandingAndTurned) {
    setBestMatches({match("o0", {{"Rock", 10}}, 50, "Lyon"), match("o1", {{"Pop", 10}})});
    useTablet(false);
    auto screen = open();
    ASSERT_TRUE(screen);
    for (const char* name : {"bestMatchesInterstitial_ipad_portrait", "bestMatchesInterstitial_ipad_landscape"}) {
        SCOPED_TRACE(name);
        // Read again on each pass, since the turn at the end of the first one swaps the stage's
        // sides.
        const double width = stage->stageWidth();
        ASSERT_EQ(screen->panels().size(), 2u);
        const auto panel = screen->panels()[0]->getBounds(stage.get());
        EXPECT_NEAR(panel.x + panel.width / 2, width / 2, 2);
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.y + panel.height, stage->stageHeight());
        for (const auto& dot : screen->dots()) {
            const auto d = dot->getBounds(stage.get());
            // One pixel of overlap between the panel and the dots is tolerated.
            EXPECT_GT(d.y, panel.y + panel.height - 1);
            EXPECT_LT(d.y + d.height, stage->stageHeight());
        }
        int layers = 0, closes = 0;
        for (int i = 0; i < screen->numChildren(); ++i) {
            layers += screen->getChildAt(i) == screen->pageLayer() ? 1 : 0;
            // Counted by name, so a second close button added by the layout after a turn would be
            // noticed.
            closes += screen->getChildAt(i)->name() == "closeButton" ? 1 : 0;
        }
        EXPECT_EQ(layers, 1);
        EXPECT_EQ(closes, 1);
        const auto close = screen->getChildByName("closeButton")->getBounds(stage.get());
        // The tolerance grows with the stage: at a width of 1000 the button's right edge may lie
        // up to 50 from the stage's edge.
        EXPECT_NEAR(close.x + close.width, width, width * 0.05) << "at the top right";
        picture(name);
        // True while the stage is upright, so the turn comes once, between the two passes, and the
        // second pass leaves the stage as it is.
        if (width < stage->stageHeight()) rotate();
    }
}

class NewChallengeDetailsScreenTest : public test::NewGameScreensFixture {
protected:
    NewChallengeDetailsScreenTest() {
        // Three arguments are required: the opponent, the challenge and a flag. at() throws if one
        // is missing, so a wrong call fails here.
        useReal<NewChallengeDetailsScreen>("NewChallengeDetailsScreen", [](const std::vector<Value>& a) {
            return std::make_shared<NewChallengeDetailsScreen>(a.at(0).as<OpponentDetails>(), a.at(1).as<PvPStatus>(),
                                                               a.at(2).toBool());
        });
    }
    // The match and the challenge name the same opponent, o1, and compatibility is the match's
    // number.
    std::shared_ptr<NewChallengeDetailsScreen> open(int compatibility) {
        auto shown = std::dynamic_pointer_cast<NewChallengeDetailsScreen>(manager->showNewChallengeDetailsScreen(
            Value(std::static_pointer_cast<Object>(match("o1", {{"Rock", 10}}, compatibility))),
            Value(std::static_pointer_cast<Object>(challengeWith("p1", "o1"))), true));
        runFrames(100);
        return shown;
    }
};

TEST_F(NewChallengeDetailsScreenTest, TheBarFollowsTheGoldRushAndTheCompatibilityLineItsNumber) {
    struct Case {
        bool goldRush;
        int compatibility;
    };
    // One is the smallest number that shows the compatibility line; zero hides it.
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.goldRush);
        proxy().getUser()->updateWithObject(
            Value::object({{"goldRushExpiration", c.goldRush ? NOW + 600 : NOW - 600}}));
        // Puts a neutral screen in between, so that the second case does not open on top of the
        // first case's screen.
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
        auto screen = open(c.compatibility);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->goldRushBar() != nullptr, c.goldRush);
        EXPECT_EQ(screen->card()->getDescendant("compatibilityText")->visible(), c.compatibility > 0);
        if (c.goldRush) {
            EXPECT_EQ(textAt(*screen->goldRushBar()->view(), "nextChallengeButton.text"), "ACCEPT_BTN");
            EXPECT_TRUE(screen->goldRushBar()->isCounting());
            EXPECT_FALSE(screen->card()->getDescendant("bottomButtonsAnimation")) << "the card's own bar is taken out";
            picture("newChallenge_goldRush_iphone");
        } else {
            EXPECT_EQ(textAt(*screen->card(), "bottomButtonsAnimation.acceptButton.text"), "ACCEPT_BTN");
            picture("newChallenge_iphone");
        }
    }
}

// The iPad standing and turned, with either bar: the card centred, the bar across the stage
// under it, in place at once after a turn.
TEST_F(NewChallengeDetailsScreenTest, OnATabletTheCardAndBarFitStandingAndTurned) {
    for (const bool goldRush : {false, true}) {
        SCOPED_TRACE(goldRush);
        // An expiry 600 after NOW means a gold rush is running, and 600 before NOW means it is
        // over. It is set before the screen is opened.
        proxy().getUser()->updateWithObject(Value::object({{"goldRushExpiration", goldRush ? NOW + 600 : NOW - 600}}));
        // Sets the stage upright again, since the pass before left it turned.
        useTablet(false);
        manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
        runFrames(40);
        auto screen = open(40);
        ASSERT_TRUE(screen);
        for (const char* orientation : {"portrait", "landscape"}) {
            const std::string name = std::string("newChallenge") + (goldRush ? "_goldRush" : "") + "_ipad_" + orientation;
            SCOPED_TRACE(name);
            const double width = stage->stageWidth(), height = stage->stageHeight();
            ASSERT_TRUE(screen->bar());
            EXPECT_EQ(screen->goldRushBar() != nullptr, goldRush);
            const auto bar = screen->bar()->getBounds(stage.get());
            EXPECT_GE(bar.x, -1);
            EXPECT_LE(bar.x + bar.width, width + 1);
            EXPECT_GT(bar.width, width * 0.8) << "the buttons widened across the stage";
            EXPECT_LE(bar.y + bar.height, height + 1);
            const auto picture = screen->card()->getDescendant("pictureFrame")->getBounds(stage.get());
            EXPECT_NEAR(picture.x + picture.width / 2, width / 2, 2) << "the card centred";
            EXPECT_LE(picture.y + picture.height, bar.y) << "the bar under the card";
            // The local rectangle above hides the fixture's method of the same name, hence the
            // explicit this.
            this->picture(name);
            if (width < height) rotate();
        }
    }
}

TEST_F(NewChallengeDetailsScreenTest, EachButtonDispatchesItsEventWithTheClick) {
    auto screen = open(10);
    ASSERT_TRUE(screen);
    std::vector<std::string> heard;
    screen->addEventListener(NewChallengeDetailsScreen::EVENT_ACCEPT_CHALLENGE, [&] { heard.push_back("accept"); });
    screen->addEventListener(NewChallengeDetailsScreen::EVENT_CANCEL_CHALLENGE, [&] { heard.push_back("cancel"); });
    sounds.played.clear();
    // The home button raises the cancel event. The screen stays usable afterwards because the
    // listeners here merely take notes, so the accept button can be clicked next.
    click(screen->card()->getDescendant("bottomButtonsAnimation.home"));
    click(screen->card()->getDescendant("bottomButtonsAnimation.acceptButton"));
    EXPECT_EQ(heard, (std::vector<std::string>{"cancel", "accept"}));
    EXPECT_EQ(sounds.played.size(), 2u);
    EXPECT_EQ(screen->getTrackingName(), "new challenge");
    EXPECT_FALSE(screen->getTrackingContext()) << "no active challenge";
}

TEST(NewChallengeDetailsAnchoring, TheBarSitsAboveTheBottomPlusTheSafeAreaWhenWider) {
    EXPECT_FALSE(NewChallengeDetailsScreen::anchoredBarY(1136, 1, 1, 0, 1, false)) << "the card's place";
    // Wider than the design ratio: 140 units over the bottom edge, lifted by the inset.
    const auto y = NewChallengeDetailsScreen::anchoredBarY(1000, 0.8, 1.0, 50, 1.25, false);
    // The result may be empty, as in the call above, so it is checked before it is read.
    ASSERT_TRUE(y);
    // Worked through: 1000 / 1.6 is 625, less 175 for the scaled distance and 50 for the inset,
    // which leaves 400. The 1.6 is twice the 0.8 passed in.
    EXPECT_DOUBLE_EQ(*y, 1000 / 1.6 - 140 * 1.25 - 50);
    // The second and third arguments are equal, as in the first call, yet with the last flag set
    // there is a position.
    EXPECT_TRUE(NewChallengeDetailsScreen::anchoredBarY(2436, 1.0, 1.0, 102, 1, true));
}

}  // namespace
}  // namespace qx
