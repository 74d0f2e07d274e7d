/*
 * Opens the best matches screen through the screen manager and checks its pages, dots, clock and
 * buttons on phone and tablet stages. After open() a test clicks a panel's children, answers the
 * shuffle request with respond() and reads the panels again. A panel's state is read from its clip
 * label: "default", "challenged", "findMatch" or "noMatch". Challenges and VIP status are set up
 * before opening so that the first draw has them, and a later VIP change reaches the panels
 * through the VIP clock's event.
 */
#include "opponents/BestMatchesScreen.h"

#include <gtest/gtest.h>

#include "core/native/OrientationChangeListener.h"
#include "core/value/Json.h"
#include "opponents/BestMatchesClockUIManager.h"
#include "opponents/NewGameScreensFixture.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {
namespace {

constexpr const char* SHUFFLE = "api/v3/pvp/match/best-matches/shuffle";

class BestMatchesScreenTest : public test::NewGameScreensFixture {
protected:
    BestMatchesScreenTest() {
        // Has the manager build the real screen under this name. The arguments arrive as a list of
        // values in the order showBestMatchesScreen takes them, the entries first and the start
        // index second.
        useReal<BestMatchesScreen>("BestMatchesScreen", [](const std::vector<Value>& a) {
            return std::make_shared<BestMatchesScreen>(a.at(0), static_cast<int>(a.at(1).toInt()));
        });
        // Gives the shuffle button a known count to show, which the VIP test reads back as "3".
        proxy().getUser()->setPowerups(3);
    }
    // The entries are stored before the screen is asked for, and the frames let the opening play
    // out before anything is read. Callers assert the returned pointer before they use it.
    std::shared_ptr<BestMatchesScreen> open(const std::vector<OpponentDetailsPtr>& entries, int index = 0) {
        setBestMatches(entries);
        manager->showBestMatchesScreen(listOf(entries), index);
        runFrames(40);
        return current<BestMatchesScreen>();
    }
    static std::vector<std::string> faces(const BestMatchesScreen& screen) {
        std::vector<std::string> out;
        for (const auto& panel : screen.panels()) out.push_back(panel->currentLabel());
        return out;
    }
    static std::vector<double> dotAlphas(const BestMatchesScreen& screen) {
        std::vector<double> out;
        for (const auto& dot : screen.dots()) out.push_back(dot->alpha());
        return out;
    }
    // A path that leads nowhere counts as not shown, just like a hidden object. The object's
    // parents are not asked, so a hidden parent goes unnoticed here.
    static bool shown(const DisplayObjectContainer& parent, const std::string& path) {
        auto o = parent.getDescendant(path);
        return o && o->visible();
    }
    // The stage box of a one-line field's written characters.
    Rectangle glyphs(const TextField& field) const {
        // A text field can be wider than its text, so overlap is judged by the characters. The box
        // runs from the first one's top left to the last one's bottom right, both taken to stage
        // coordinates. If either has no boundaries, the result is an empty rectangle.
        const auto first = field.getCharBoundaries(0);
        const auto last = field.getCharBoundaries(static_cast<int>(field.text().size()) - 1);
        if (!first || !last) return {};
        const Point a = field.localToGlobal({first->x, first->y});
        const Point b = field.localToGlobal({last->x + last->width, last->y + last->height});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // The entry o1 is the one with two playlists, which the row count and the forcedPlaylists
    // check depend on.
    const std::vector<OpponentDetailsPtr> three = {match("o0", {{"Rock", 40}}), match("o1", {{"Pop", 10}, {"Jazz", 2500}}),
                                                   match("o2", {{"Soul", 0}})};
};

TEST_F(BestMatchesScreenTest, OpenedFromTheSecondSlotShowsTheSecondPageWithItsDotLit) {
    auto screen = open(three, 1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->page(), 1);
    // The page's own dot is fully opaque and the others are at half, so index 1 lights the middle
    // one.
    EXPECT_EQ(dotAlphas(*screen), (std::vector<double>{0.5, 1, 0.5}));
    EXPECT_EQ(faces(*screen), (std::vector<std::string>{"default", "default", "default"}));
    const auto& info = *screen->panels()[1]->getDescendantAs<DisplayObjectContainer>("infoAnimation.info");
    EXPECT_TRUE(shown(info, "playlist0"));
    EXPECT_TRUE(shown(info, "playlist1"));
    EXPECT_FALSE(shown(info, "playlist2")) << "two playlists, two rows";
    EXPECT_EQ(textAt(info, "playlist1.nameText"), "Jazz");
    EXPECT_EQ(textAt(*screen->panels()[1], "challengeButton.text"), "CHALLENGE_BTN");
    EXPECT_EQ(textAt(*screen->panels()[1], "shuffleButton.text"), "SEE_NEW_MATCH");
}

TEST_F(BestMatchesScreenTest, FiveDotsAreCentredThirtyUnitsApart) {
    auto screen = open({match("a", {{"x", 1}}), match("b", {{"x", 1}}), match("c", {{"x", 1}}), match("d", {{"x", 1}}),
                        match("e", {{"x", 1}})});
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->dots().size(), 5u);
    // The spacing is given in unscaled units, so it is multiplied by the same ratio as the layout
    // before it is compared with stage positions.
    const double step = BestMatchesScreen::DOT_SPACING * UIUtils::scaleRatio;
    for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(screen->dots()[i]->x() - screen->dots()[i - 1]->x(), step, 1e-9);
    // With five dots the outer two lie two steps to either side of the middle one, so their mean
    // is the centre of the row.
    EXPECT_NEAR((screen->dots()[0]->x() + screen->dots()[4]->x()) / 2, stage->stageWidth() / 2.0, 1e-9);
}

TEST_F(BestMatchesScreenTest, CompatibilityBadgeAndNewPlayerFaces) {
    struct Case {
        OpponentDetailsPtr entry;
        bool badge;
        bool newPlayer;
    };
    // An entry without playlists is drawn as a new player. The other two differ just in the last
    // argument, where 0 hides the compatibility badge and 1 shows it.
    const std::vector<Case> cases = {{match("n", {}), false, true},
                                     {match("z", {{"Rock", 10}}, 0), false, false},
                                     {match("y", {{"Rock", 10}}, 1), true, false}};
    std::vector<OpponentDetailsPtr> entries;
    for (const auto& c : cases) entries.push_back(c.entry);
    auto screen = open(entries);
    ASSERT_TRUE(screen);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& panel = *screen->panels()[i];
        EXPECT_EQ(shown(panel, "infoAnimation.info.compatibilityBadge"), cases[i].badge);
        EXPECT_EQ(shown(panel, "newPlayerText"), cases[i].newPlayer);
        if (cases[i].newPlayer) {
            EXPECT_EQ(textAt(panel, "newPlayerText"), "NEW_QUAVIX_PLAYER");
            EXPECT_EQ(textAt(panel, "playWithThemText"), "PLAY_WITH_THEM");
            // The playlist rows give way to the two new player texts.
            EXPECT_FALSE(shown(panel, "infoAnimation.info.playlist0"));
        }
    }
}

TEST_F(BestMatchesScreenTest, AVipSeesNoPowerUpCountUntilTheVipEnds) {
    // The challenge against o1 must be in place before the screen opens. Panel 1 is then
    // "challenged" while panel 0 stays "default", and the two show the power-up cost in different
    // places: a text of its own, and a count on the shuffle button.
    setList({challengeWith("p1", "o1")});
    host.currentUserVip = true;
    auto screen = open(three);
    ASSERT_TRUE(screen);
    EXPECT_EQ(faces(*screen)[1], "challenged");
    EXPECT_FALSE(shown(*screen->panels()[0], "shuffleButton.powerUpAmount"));
    EXPECT_FALSE(shown(*screen->panels()[1], "powerUpText"));
    EXPECT_EQ(textAt(*screen->panels()[1], "shuffleButton.text"), "SHUFFLE_MATCH");
    host.currentUserVip = false;
    // Changing the flag does not redraw the panels by itself. The status event makes the open
    // screen look at it again.
    vipClock.fireStatusChange();
    EXPECT_TRUE(shown(*screen->panels()[0], "shuffleButton.powerUpAmount"));
    EXPECT_EQ(textAt(*screen->panels()[0], "shuffleButton.powerUpAmount"), "3");
    EXPECT_TRUE(shown(*screen->panels()[1], "powerUpText"));
    EXPECT_EQ(textAt(*screen->panels()[1], "powerUpText"), "USE_ONE_POWER_UP");
}

// The shuffle's panel searches until the reply; an unchanged entry shows "noMatch" for one
// redraw. A redraw without a reply (rotation, VIP change) keeps it searching.
TEST_F(BestMatchesScreenTest, AShuffleSearchesUntilTheReplyAndAnUnchangedEntryShowsNoMatchOnce) {
    auto screen = open(three, 2);
    ASSERT_TRUE(screen);
    click(screen->panels()[2]->getChildByName("shuffleButton"));
    EXPECT_EQ(fieldOf(SHUFFLE, "opponentId"), "o2");
    // The screen remembers which panel is waiting, so the reply can be matched to its slot and a
    // redraw in between still finds the search open.
    EXPECT_EQ(screen->pendingShuffleIndex(), 2);
    EXPECT_EQ(faces(*screen)[2], "findMatch");

    OrientationChangeListener::orientationChanged().dispatch();
    vipClock.fireStatusChange();
    EXPECT_EQ(faces(*screen)[2], "findMatch") << "no reply yet";

    // A null newbestmatch means there is no other opponent to offer, so o2 keeps its slot and the
    // panel says so.
    ASSERT_TRUE(respond(SHUFFLE, Value::object({{"newbestmatch", Value()}, {"powerups", 2}})));
    runFrames(2);
    EXPECT_EQ(faces(*screen), (std::vector<std::string>{"default", "default", "noMatch"}));
    EXPECT_EQ(screen->page(), 2);
    EXPECT_EQ(textAt(*screen->panels()[2], "noBestMatch.title"), "NO_BEST_MATCH_TITLE");
    // The screen gets its own list back, so the entries are the same and the redraw alone is what
    // clears "noMatch".
    screen->updateBestMatchesList(listOf(screen->list()));
    EXPECT_EQ(faces(*screen)[2], "default") << "the next redraw shows the entry";
}

TEST_F(BestMatchesScreenTest, AShuffleWithANewMatchReplacesThatPanelOnTheSamePage) {
    auto screen = open(three, 1);
    ASSERT_TRUE(screen);
    const auto first = screen->list()[0];
    click(screen->panels()[1]->getChildByName("shuffleButton"));
    ASSERT_TRUE(respond(SHUFFLE, Value::object({{"newbestmatch", Value::object({{"id", "o9"}, {"name", "Nine"}})}, {"powerups", 2}})));
    runFrames(2);
    ASSERT_EQ(screen->list().size(), 3u);
    // This compares pointers: the slot that was not shuffled must still hold the very same entry,
    // not an equal copy.
    EXPECT_EQ(screen->list()[0], first);
    EXPECT_EQ(screen->list()[1]->getOpponentId(), std::optional<std::string>("o9"));
    EXPECT_EQ(faces(*screen)[1], "default");
    EXPECT_EQ(screen->page(), 1);
    // The name comes from the reply, so the panel was drawn again from the new entry and not just
    // relabelled.
    EXPECT_EQ(textAt(*screen->panels()[1], "infoAnimation.info.nameText"), "Nine");
}

TEST_F(BestMatchesScreenTest, ChallengeProfileCompatibilityAndBack) {
    auto screen = open(three);
    ASSERT_TRUE(screen);
    click(screen->panels()[1]->getChildByName("challengeButton"));
    auto machine = pvpMachine();
    ASSERT_TRUE(machine && machine->pvpModel());
    // The request is compared as text, so the order of its keys counts as well. Both playlists of
    // o1 are passed on by their ids, in the entry's order.
    EXPECT_EQ(Json::stringify(machine->pvpModel()->quizRequestData),
              R"({"bestMatch":1,"opponentId":"o1","forcedPlaylists":["g-Pop","g-Jazz"]})");
    click(screen->panels()[0]->getDescendant("infoAnimation.info.pictureFrame"));
    EXPECT_EQ(profiles.shownProfiles, (std::vector<std::string>{"o0"}));
    // Emptied before the badge is clicked, so that a call recorded for the challenge or the
    // profile is not taken for the badge's popup.
    host.calls.clear();
    click(screen->panels()[0]->getDescendant("infoAnimation.info.compatibilityBadge"));
    EXPECT_TRUE(recordedPopup());
    click(screen->panels()[0]->getDescendant("infoAnimation.info.compatibilityBadge"));
}

TEST_F(BestMatchesScreenTest, AnEmptyListShowsTheNoBestMatchClipOnly) {
    auto screen = open({});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->noBestMatch());
    EXPECT_EQ(textAt(*screen->noBestMatch(), "title"), "NO_BEST_MATCH_TITLE");
    // The clock exists even without entries and is merely hidden, whereas the panel layer is not
    // created at all and panelLayer() returns null.
    EXPECT_FALSE(screen->clock()->visible());
    EXPECT_TRUE(screen->dots().empty());
    EXPECT_EQ(screen->panelLayer(), nullptr);
}

TEST_F(BestMatchesScreenTest, PanelsDrawOnThePhoneStage) {
    setList({challengeWith("p1", "o1")});
    BestMatchesClockUIManager::initClock(static_cast<std::int32_t>(NOW + 3725));
    auto screen = open(three);
    ASSERT_TRUE(screen);
    // The extra frames let the panels' animations settle, so that the picture shows them at rest.
    runFrames(70);
    picture("bestMatches_iphone");
    // Page 1 holds o1, whose challenge was listed before opening, so this second picture shows the
    // challenged face.
    screen->pager()->setCurrentPageXY(1, 0, false);
    runFrames(2);
    picture("bestMatches_iphone_challenged");
}

// The iPad standing and turned, opened on the second page: each panel centred on its page with
// the inline buttons, the clock over the panels, the dots under them; a turn keeps the page.
TEST_F(BestMatchesScreenTest, OnATabletThePanelsFillTheirPagesStandingAndTurned) {
    BestMatchesClockUIManager::initClock(static_cast<std::int32_t>(NOW + 3725));
    // The tablet is chosen before the screen opens, so its first layout is already the tablet's.
    // It starts standing, as the first picture name says.
    useTablet(false);
    auto screen = open(three, 1);
    ASSERT_TRUE(screen);
    runFrames(70);
    // The same checks run twice on one open screen. The first pass ends by turning the stage, and
    // the second ends without a turn because the width is then the longer side.
    for (const char* name : {"bestMatches_ipad_portrait", "bestMatches_ipad_landscape"}) {
        SCOPED_TRACE(name);
        // Read anew in each pass, since the turn changes the stage's width.
        const double width = stage->stageWidth();
        EXPECT_EQ(screen->page(), 1);
        ASSERT_EQ(screen->panels().size(), 3u);
        // The boxes below are all taken in stage coordinates, so that objects from different
        // containers can be compared.
        const auto panel = screen->panels()[1]->getBounds(stage.get());
        EXPECT_NEAR(panel.x + panel.width / 2, width / 2, 2) << "the page's panel is centred on the stage";
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.y + panel.height, stage->stageHeight());
        const auto clock = screen->clock()->getBounds(stage.get());
        // The one unit of slack here and below lets neighbours touch or round over an edge without
        // failing.
        EXPECT_LE(clock.y + clock.height, panel.y + 1) << "the clock above the panels";
        const auto header = screen->header()->getBounds(stage.get());
        EXPECT_GE(clock.y, header.y + header.height - 1) << "the clock under the header";
        EXPECT_NEAR(header.width, width, 1);
        // The dots are compared with the bottom of the current page's panel, so that none of them
        // lies on it.
        for (const auto& dot : screen->dots()) EXPECT_GT(dot->getBounds(stage.get()).y, panel.y + panel.height - 1);
        for (const char* button : {"challengeButton", "shuffleButton"}) {
            const auto b = screen->panels()[1]->getChildByName(button)->getBounds(stage.get());
            EXPECT_GE(b.x, panel.x) << button;
            EXPECT_LE(b.x + b.width, panel.x + panel.width) << button;
        }
        // Nothing drawn over a label: the info mark beside the compatibility, the power-up beside
        // the shuffle label, the clock's digits centred under its description.
        const auto& info = *screen->panels()[1]->getDescendantAs<DisplayObjectContainer>("infoAnimation.info");
        EXPECT_GE(info.getDescendant("compatibilityBadge.moreInfo")->getBounds(stage.get()).x,
                  glyphs(*info.getDescendantAs<TextField>("compatibilityBadge.text")).right());
        const auto& shuffle = *screen->panels()[1]->getDescendantAs<DisplayObjectContainer>("shuffleButton");
        const auto icon = shuffle.getDescendant("powerUpIcon")->getBounds(stage.get());
        EXPECT_LE(icon.x + icon.width, glyphs(*shuffle.getDescendantAs<TextField>("text")).x);
        const auto hours = glyphs(*screen->clock()->getDescendantAs<TextField>("hours"));
        const auto seconds = glyphs(*screen->clock()->getDescendantAs<TextField>("seconds"));
        // The clock's digits are three separate fields, so their common middle is taken from the
        // left edge of the hours to the right edge of the seconds.
        EXPECT_NEAR((hours.x + seconds.right()) / 2, width / 2, 2);
        picture(name);
        // The screen is not opened again after the turn, so the page check at the top of the
        // second pass shows that the turn kept the page.
        if (width < stage->stageHeight()) rotate();
    }
}

}  // namespace
}  // namespace qx
