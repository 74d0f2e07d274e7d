/*
 * Opens the playlist details screen through the screen manager and checks what it then shows and
 * sends. Most tests call showInfo, act by click, swipe or showPage, and move time on with
 * runFrames or loop().advance before reading clips, labels and recorded calls. A join request
 * stays open until the test answers it with respond. With an opponent's profile, page 0 is the
 * opponent's and page 1 the player's; without one, page 0 is the player's. Unless a test loads a
 * language, expected texts are translation keys such as "START_CHALLENGE_BUTTON".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "platform/display/TextField.h"
#include "platform/display/TransformGestureEvent.h"
#include "playlists/JoinRacePopup.h"
#include "playlists/PlaylistInfoFixture.h"
#include "shop/FeaturedPlaylist.h"
#include "support/TextLayoutCheck.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

using Mode = PlaylistInfoScreen::HeaderMode;
using Variant = PlaylistInfoScreen::FooterVariant;

// Base of all the suites below, the parameterised ones included, so its two helpers are available
// throughout.
class PlaylistInfoScreenTest : public PlaylistInfoFixture {
protected:
    int count(const std::vector<std::string>& calls, const std::string& prefix) const {
        // rfind with position 0 can match at the start alone, so this is a prefix test: an entry
        // that goes on after the prefix counts too.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    void swipe(int offsetX, int offsetY) {
        // Sent to the stage, not to a clip of the screen. Offsets give the direction: (1, 0) is a
        // swipe to the right, (-1, 0) one to the left.
        stage->dispatchEvent(std::make_shared<TransformGestureEvent>(TransformGestureEvent::GESTURE_SWIPE, offsetX, offsetY));
    }
};

// --- Pages and header

TEST_F(PlaylistInfoScreenTest, AnOpponentsPageComesFirstWithTheirNameAsTyped) {
    // Loads real words, because the title is checked as a sentence with the name inside it.
    useEnglish();
    // Tags, an ampersand and quotes in the name show that the title is set as plain text: parsed
    // as markup, it would lose the tags.
    auto screen = showInfo("700", 40, false, opponent("<b>Al</b> & \"Co\""));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->pages().size(), 2u);
    // 2000 is the profileLevel that showInfo puts in the genre; the 40 passed here is the player's
    // own level.
    EXPECT_EQ(screen->pages()[0].xp, 2000);
    EXPECT_EQ(screen->pages()[0].userId.value_or(""), "opp1");
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_EQ(screen->headerMode(), Mode::Title);
    ASSERT_TRUE(screen->titleField());
    EXPECT_EQ(screen->titleField()->text(), "<b>Al</b> & \"Co\"'s playlist");
    // Page 1 is the player's: a playlist not owned shows the coins.
    screen->showPage(1);
    // The slide to page 1 has begun but not ended. The two requests that follow, showPage(0) and a
    // swipe to the right, both ask for page 0, so ending on page 1 proves that neither counts
    // during a slide.
    EXPECT_TRUE(screen->pageSliding());
    screen->showPage(0);
    swipe(1, 0);
    runFrames(30);
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_EQ(screen->headerMode(), Mode::Coins);
    // Pages count from 0 and movie clip frames from 1, so page 1 lights frame 2.
    EXPECT_EQ(screen->dots()->getDescendantAs<MovieClip>("dots")->currentFrame(), 2);
}

// Walks through the time in which swipes work: from the completed entry, where the stage is in
// gesture mode, until the transition out begins.
TEST_F(PlaylistInfoScreenTest, SwipesChangePagesOnceTheDetailsAndTheEntryAreDone) {
    auto screen = showInfo("700", 40, false, opponent("Al"));
    ASSERT_TRUE(screen);
    screen->prepareForTransitionAsComplete();
    EXPECT_TRUE(stage->gestureMode());
    swipe(0, -1);  // any swipe but one to the right shows page 1
    runFrames(30);
    EXPECT_EQ(screen->currentPage(), 1);
    // Each swipe needs its 30 frames before the next one, since a swipe during a slide is ignored.
    swipe(1, 0);
    runFrames(30);
    EXPECT_EQ(screen->currentPage(), 0);
    // From here a swipe to the left, which would have shown page 1 a moment ago, has to leave page
    // 0 in place.
    screen->prepareForTransitionOut();
    swipe(-1, 0);
    runFrames(30);
    EXPECT_EQ(screen->currentPage(), 0);
}

TEST_F(PlaylistInfoScreenTest, TheHeaderModeFollowsOwnershipAndTheRerelease) {
    // Not joined, so the fixture also gives the player 300 XP on "701" and a race start 100 before
    // NOW. That makes it the case with power-ups in the header.
    rerelease("701", false);
    struct Case {
        const char* id;
        bool owned;
        Mode mode;
    };
    for (const Case& c : {Case{"101", true, Mode::Title}, Case{"700", false, Mode::Coins}, Case{"701", false, Mode::CoinsAndPowerUps}}) {
        SCOPED_TRACE(c.id);
        auto screen = showInfo(c.id, 40, c.owned);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->headerMode(), c.mode);
        // Title and Coins share COINS_FRAME, so the frame alone can't tell them apart; the
        // visibility of the coin counter checked next does.
        EXPECT_EQ(screen->headerFrame(), c.mode == Mode::CoinsAndPowerUps ? GenericShopScreen::POWER_UPS_FRAME : GenericShopScreen::COINS_FRAME);
        EXPECT_EQ(screen->coinCounter()->visible(), c.mode != Mode::Title);
        if (c.mode == Mode::Title) {
            EXPECT_EQ(screen->titleField()->text(), "MY_PL");
        }
        // No profile was passed, so there is a single page, and then no dots are made at all.
        EXPECT_EQ(screen->pages().size(), 1u);
        EXPECT_FALSE(screen->dots());
        // Leaves the details screen before the next case, which would otherwise be opened while
        // this one is still showing.
        manager->showPreviousScreen();
        runFrames(40);
    }
}

// A rebuild replaces the clips but keeps the state: the page, its header mode and a working save
// toggle.
TEST_F(PlaylistInfoScreenTest, ARebuildDrawsNewPagesAtTheCurrentPage) {
    auto screen = showInfo("700", 40, false, opponent("Al"));
    ASSERT_TRUE(screen);
    screen->prepareForTransitionIn();
    screen->showPage(1);
    runFrames(30);
    // The old clips are kept to compare with. While these pointers hold them, a new clip can't
    // turn up at the same address and pass for the old one.
    const MovieClipPtr oldRank = screen->rankBlock(1);
    const MovieClipPtr oldFooter = screen->footer();
    // The signal is sent without turning the stage, so the rebuild is tested apart from any change
    // of size.
    OrientationChangeListener::orientationChanged().dispatch();
    runFrames(5);
    ASSERT_TRUE(screen->rankBlock(1));
    EXPECT_NE(screen->rankBlock(1), oldRank);
    EXPECT_NE(screen->footer(), oldFooter);
    // A new footer also has to be put back under the content; a footer that exists but hangs
    // elsewhere would not be drawn with the page.
    EXPECT_EQ(screen->footer()->parent(), screen->content().get());
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_TRUE(screen->pageView(1)->parent()->visible());
    EXPECT_EQ(screen->headerMode(), Mode::Coins);
    // The player's save toggle still saves.
    click(screen->pageView(1)->getDescendant("saveToggle"));
    EXPECT_TRUE(catalogue.isInSavedList("700"));
}

// --- Race states

struct RaceCase {
    // Name of the case in the test output, so it has to be unique within the suite and hold no
    // spaces.
    const char* name;
    // The first two choose the catalogue record and the last two the race data given to showInfo;
    // stats has no effect unless openRace is set.
    bool rerelease, joined, openRace, stats;
    // Used as the genre's level and, when joined, as the player's stored XP too, so that both
    // sources agree after the footer refills the playlist.
    int xp;
    std::string explanation;  // empty: the statistics are shown
    // Expected alike on the opponent's page and the player's.
    bool joinButton;
    // An empty ranking leaves the button's text unchecked, as in the "noRank" case.
    std::string actionsFrame, ranking;
};

class PlaylistInfoRaceTest : public PlaylistInfoScreenTest, public ::testing::WithParamInterface<RaceCase> {};

// Runs each race state with an opponent, so that one opening covers both pages: the explanation
// and the join button must agree on them, while the ranks differ.
TEST_P(PlaylistInfoRaceTest, TheRankBlockJoinButtonAndActionsFollowTheRace) {
    const RaceCase& c = GetParam();
    // The footer refills the shown playlist from the catalogue, whose XP is the player's record.
    if (c.joined) user()->getUserPlaylistInfo("710", true)->updateXp(c.xp);
    if (c.rerelease) rerelease("710", c.joined);
    else entry("710");
    auto screen = showInfo("710", c.xp, false, opponent("Al"), c.openRace ? openRace(c.stats) : Value());
    ASSERT_TRUE(screen);
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        auto rank = screen->rankBlock(page);
        if (c.explanation.empty()) {
            EXPECT_FALSE(shown(rank, "explanation"));
            // openRace gives the opponent rank 8 and the player rank 3, so swapped statistics
            // would be caught here.
            EXPECT_EQ(text(rank, "rankValue"), page == 0 ? "#8" : "#3");
        } else {
            EXPECT_EQ(text(rank, "explanation"), c.explanation);
            EXPECT_FALSE(shown(rank, "avgValue"));
        }
        EXPECT_EQ(shown(screen->pageView(page), "joinButton"), c.joinButton);
    }
    EXPECT_EQ(screen->actionsBar()->currentFrameLabel(), c.actionsFrame);
    if (!c.ranking.empty()) {
        EXPECT_EQ(text(screen->actionsBar(), "rankingButton.text"), c.ranking);
    }
}

// The last two rows set the border of mastery: a joined player with 2000 XP gets the leaderboard
// button, and one with 1999 still gets the rewards button. An empty explanation, as in the first
// row, means that the statistics are expected.
INSTANTIATE_TEST_SUITE_P(
    States, PlaylistInfoRaceTest,
    ::testing::Values(RaceCase{"OpenWithStats", false, false, true, true, 40, "", false, "ranked", "MASTERY_REWARDS"},
                      RaceCase{"OpenWithoutStats", false, false, true, false, 40, "STATS_AVAILABLE_LATER", false, "ranked", "MASTERY_REWARDS"},
                      RaceCase{"RereleaseNotJoined", true, false, false, false, 40, "JOIN_THE_RACE_DETAILS", true, "ranked", "MASTERY_REWARDS"},
                      RaceCase{"NoRace", false, false, false, false, 40, "NO_MASTERY_DETAILS", false, "noRank", ""},
                      RaceCase{"MasteredAndJoined", true, true, false, false, 2000, "STATS_AVAILABLE_LATER", false, "ranked", "MASTERY_LEADERBOARD"},
                      RaceCase{"JoinedNotMastered", true, true, false, false, 1999, "STATS_AVAILABLE_LATER", false, "ranked", "MASTERY_REWARDS"}),
    [](const auto& info) { return std::string(info.param.name); });

// The race buttons work without race data: the next screen gets a MasteryRaceInfo whose
// leaderboard is empty, not a missing value it would have to check for.
TEST_F(PlaylistInfoScreenTest, WithoutRaceDataTheRaceButtonsOpenTheirScreensWithAnEmptyList) {
    screens.screen("PlaylistMasteryRewardScreen");
    rerelease("711", false);
    auto screen = showInfo("711");
    ASSERT_TRUE(screen);
    click(screen->actionsBar()->getDescendant("rankingButton"));
    runFrames(40);
    // This local hides the fixture's shown() helper for the rest of the test.
    auto shown = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->arguments.size(), 1u);
    auto race = shown->arguments[0].as<MasteryRaceInfo>();
    ASSERT_TRUE(race);
    EXPECT_TRUE(race->leaderboard().empty());
}

// --- Layout

struct FitCase {
    const char* name;
    const char* device;
    // landscape is the orientation at the time of the checks. With turnedWhileShown the screen is
    // opened the other way round and turned into it.
    bool landscape, ranked, turnedWhileShown;
    bool asDrawn;  // the content at the width's scale
};

class PlaylistInfoFitTest : public PlaylistInfoScreenTest, public ::testing::WithParamInterface<FitCase> {};

// Looks for the two ways the layout can fail: action buttons that slide under the footer, and
// content made smaller where it would have fitted at the width's scale.
TEST_P(PlaylistInfoFitTest, TheActionButtonsShowAboveTheFooterAndTheContentShrinksOnlyWhereItMust) {
    const FitCase& c = GetParam();
    // For TabletTurnedWhileShown (landscape true) this opens upright, and rotate below then turns
    // it to landscape.
    useDevice(c.device, c.turnedWhileShown ? !c.landscape : c.landscape);
    if (c.ranked) rerelease("712", false);
    else entry("712");
    auto screen = showInfo("712");
    ASSERT_TRUE(screen);
    if (c.turnedWhileShown) rotate(c.device);
    // Confirms the final orientation first, so that a turn that didn't happen isn't taken for a
    // good layout.
    ASSERT_EQ(stage->stageWidth() > stage->stageHeight(), c.landscape);
    ASSERT_TRUE(screen->actionsBar() && screen->footer());
    // Footer and buttons sit in scaled content, so both are measured in stage coordinates; their
    // own y values could not be compared with the stage.
    const double footerTop = screen->footer()->getBounds(stage.get()).top();
    std::vector<std::string> buttons = {"songsButton"};
    // The ranking button is looked for just in the ranked cases, where "712" is a re-release.
    if (c.ranked) buttons.push_back("rankingButton");
    for (const std::string& name : buttons) {
        auto button = screen->actionsBar()->getDescendant(name);
        ASSERT_TRUE(button && button->visible()) << name;
        const Rectangle bounds = button->getBounds(stage.get());
        // Half a pixel is allowed for rounding, so a button may touch the footer but not reach
        // into it.
        EXPECT_LE(bounds.bottom(), footerTop + 0.5) << name;
        EXPECT_GE(bounds.top(), screen->content()->y()) << name;
    }
    const double scale = screen->content()->scaleY();
    // The width's scale is the upper limit: content is drawn at it or, where the height doesn't
    // suffice, below it.
    if (c.asDrawn) EXPECT_DOUBLE_EQ(scale, UIUtils::widthScaleRatio);
    else EXPECT_LT(scale, UIUtils::widthScaleRatio);
    // Centred on the stage whatever its scale, the backgrounds across it.
    EXPECT_NEAR(screen->content()->x() * 2 + 640 * screen->content()->scaleX(), stage->stageWidth(), 1);
    // Shrunk content leaves margins: on a stage 1024 wide at scale 1, 640 units leave 192 on each
    // side. These parts must therefore reach beyond the content to cover the stage from edge to
    // edge.
    for (const auto& [clip, name] : {std::pair{screen->pageView(0), "background"}, std::pair{screen->rankBlock(0), "background"},
                                     std::pair{screen->footer(), "footerBackground"}, std::pair{screen->footer(), "divider"}}) {
        auto part = clip ? clip->getChildByName(name) : nullptr;
        ASSERT_TRUE(part) << name;
        const Rectangle bounds = part->getBounds(stage.get());
        EXPECT_LE(bounds.left(), 0.5) << name;
        EXPECT_GE(bounds.right(), stage->stageWidth() - 0.5) << name;
    }
}

// The race buttons make the content shrink on "iphone" but not on the taller "android" or the
// upright "ipad". The two turned-while-shown rows expect the same as opening directly in that
// orientation: a turn must leave no trace of the earlier layout.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlaylistInfoFitTest,
    ::testing::Values(FitCase{"Phone", "iphone", false, false, false, true},
                      FitCase{"PhoneWithTheRaceButtons", "iphone", false, true, false, false},
                      FitCase{"TallPhoneWithTheRaceButtons", "android", false, true, false, true},
                      FitCase{"TabletUpright", "ipad", false, false, false, true},
                      FitCase{"TabletUprightWithTheRaceButtons", "ipad", false, true, false, true},
                      FitCase{"TabletTurned", "ipad", true, false, false, false},
                      FitCase{"TabletTurnedWithTheRaceButtons", "ipad", true, true, false, false},
                      FitCase{"TabletTurnedWhileShown", "ipad", true, false, true, false},
                      FitCase{"TabletTurnedBackUpright", "ipad", false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct TipCase {
    const char* name;
    const char* device;
    // stats chooses between the two forms of the rank block: statistics, or an explanation in
    // their place.
    bool landscape, stats;
};

class PlaylistInfoTipTest : public PlaylistInfoScreenTest, public ::testing::WithParamInterface<TipCase> {};

// Follows the tip through its life on one clock: in view at 2000 ms, gone by 7500 ms, with the
// actions bar hidden in between and back at the end.
TEST_P(PlaylistInfoTipTest, TheFirstVisitTipShowsOnItsCoverOffTheRankBlockAndTheActionsComeBackAfter) {
    const TipCase& c = GetParam();
    useDevice(c.device, c.landscape);
    entry("712");
    // Opened with the ref "home" and without a profile, so page 0 is the player's.
    auto screen = showInfo("712", 40, false, nullptr, c.stats ? openRace(true) : Value(), "home");
    ASSERT_TRUE(screen && screen->tip());
    ASSERT_EQ(shown(screen->rankBlock(0), "explanation"), !c.stats);
    // The height must come from the block's form, RANK_TALL with statistics and RANK_SHORT with an
    // explanation, even while the tip is up.
    EXPECT_DOUBLE_EQ(screen->rankBlock(0)->height(), c.stats ? PlaylistInfoScreen::RANK_TALL : PlaylistInfoScreen::RANK_SHORT)
        << "the block's form, whatever it hides";
    // Far enough in for the tip to be in place, so the text check runs over the whole stage with
    // the tip on it.
    loop().advance(2000);
    for (const std::string& fault : textLayoutFaults(*stage)) ADD_FAILURE() << fault;
    EXPECT_FALSE(screen->actionsBar()->visible()) << "under the cover";
    EXPECT_LE(screen->tip()->getBounds(stage.get()).bottom(), screen->footer()->getBounds(stage.get()).top() + 0.5);
    // 2000 + 5500 = 7500 ms after the opening steps. The tip clip still exists then, so its end is
    // read from its alpha.
    loop().advance(5500);
    EXPECT_TRUE(screen->actionsBar()->visible());
    EXPECT_EQ(screen->tip()->alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaylistInfoTipTest,
    ::testing::Values(TipCase{"Phone", "iphone", false, false}, TipCase{"PhoneWithStatistics", "iphone", false, true},
                      TipCase{"TallPhone", "android", false, false}, TipCase{"TabletUpright", "ipad", false, false},
                      TipCase{"TabletTurned", "ipad", true, false}, TipCase{"TabletTurnedWithStatistics", "ipad", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaylistInfoScreenTest, TheRaceStatisticsShowTheirLabelsApartInEveryLanguage) {
    useDevice("iphone");
    entry("712");
    for (const std::string& language : TranslationManager::SUPPORTED_LOCALE) {
        SCOPED_TRACE(language);
        // Has to come before showInfo, so that the screen is built with this language's words and
        // their widths.
        TranslationManager::instance().importTextForLocale(language);
        auto screen = showInfo("712", 40, false, nullptr, openRace(true));
        ASSERT_TRUE(screen);
        // Guards the check below: with the labels hidden there might be no overlap to find, and
        // the test would pass without having tested anything.
        ASSERT_TRUE(shown(screen->rankBlock(0), "roundsLabel"));
        for (const std::string& fault : textLayoutFaults(*screen->rankBlock(0))) ADD_FAILURE() << fault;
        manager->showPreviousScreen();
        runFrames(40);
    }
}

// --- Footer

TEST_F(PlaylistInfoScreenTest, AnOwnedPlaylistWhilePickingOffersToStartTheChallenge) {
    // Starting practice mode first is what makes this a pick. The next test opens the same owned
    // "101" without it and gets the activation switch in place of the play button.
    quizController.playPracticeMode();
    runFrames(30);
    auto screen = showInfo("101", 40, true);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->disablePick());
    EXPECT_EQ(screen->footerVariant(), Variant::Owned);
    EXPECT_TRUE(shown(screen->footer(), "playButton"));
    EXPECT_FALSE(shown(screen->footer(), "activationSwitch"));
    EXPECT_EQ(text(screen->footer(), "playButton.text"), "START_CHALLENGE_BUTTON");
}

// The switch changes at once, before any answer, then stays locked for a while;
// displayActivationState later puts it on whatever state it is given.
TEST_F(PlaylistInfoScreenTest, TheSwitchSendsOneRequestLocksAndShowsTheStoredStateAfter) {
    auto screen = showInfo("101", 40, true);
    ASSERT_TRUE(screen);
    auto toggle = screen->footer()->getDescendantAs<MovieClip>("activationSwitch");
    ASSERT_TRUE(toggle && toggle->visible());
    EXPECT_EQ(toggle->currentFrameLabel(), "On");
    // Drops the calls made while opening, so the count below covers the taps alone.
    log.clear();
    click(toggle);
    click(toggle);
    // The second tap falls within the lock. Had it got through, the label would be back at "On"
    // and not "Off" as checked next.
    EXPECT_EQ(count(log, "ShopController.setPlaylistActivation:101,off"), 1);
    EXPECT_EQ(toggle->currentFrameLabel(), "Off");
    EXPECT_TRUE(screen->switchLocked());
    // Just past the lock, which has to be over by 710 ms.
    loop().advance(710);
    EXPECT_FALSE(screen->switchLocked());
    // The request fails; the stored record (still on) is shown.
    screen->displayActivationState(true);
    EXPECT_EQ(toggle->currentFrameLabel(), "On");
    EXPECT_EQ(text(screen->footer(), "statusText"), "PL_IS_ACTIVATED");
}

TEST_F(PlaylistInfoScreenTest, TryForFreeIsHiddenForASavedPlaylistAndATokenMakesThePriceFree) {
    quizController.playPracticeMode();
    runFrames(30);
    // The order matters: "700" stays in the saved set once inserted, so the unsaved case has to
    // run first, and the token part after the loop runs with the playlist saved.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "not saved");
        if (saved) catalogue.saved.insert("700");
        auto screen = showInfo("700");
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->footerVariant(), Variant::TryOrBuy);
        EXPECT_EQ(shown(screen->footer(), "tryButton"), !saved);
        EXPECT_EQ(text(screen->footer(), "purchaseButton.text"), "400");
        manager->showPreviousScreen();
        runFrames(40);
    }
    // One free playlist on the user replaces the price of 400, set in the fixture, by the free
    // label.
    proxy().updateUser(Value::object({{"id", ME}, {"numberOfFreePlaylistsAvailable", 1}}));
    auto screen = showInfo("700");
    ASSERT_TRUE(screen);
    EXPECT_EQ(text(screen->footer(), "purchaseButton.text"), "FEATURED_FREE");
}

TEST_F(PlaylistInfoScreenTest, TheSaleCountdownWritesEvery500MsUntilDestroyed) {
    packSale.onSale.insert("700");
    auto screen = showInfo("700");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(shown(screen->footer(), "salePurchaseButton"));
    EXPECT_FALSE(shown(screen->footer(), "purchaseButton"));
    EXPECT_EQ(text(screen->footer(), "saleTextGroup.saleText"), "PLAYLIST_SALES_ENDS_INS");
    // Opening the screen reads the expiration too, so later reads are counted from this value.
    const int first = packSale.expirationReads;
    loop().advance(1000);
    // Each tick reads the expiration once: 1000 ms / 500 ms = 2 reads.
    EXPECT_EQ(packSale.expirationReads - first, 2);
    // The screen pointer is still held here, so the countdown has to end through destroy() itself
    // and not through the object's deletion.
    screen->destroy();
    loop().advance(1000);
    EXPECT_EQ(packSale.expirationReads - first, 2);
    EXPECT_FALSE(screen->saleCountdownRunning());
}

TEST_F(PlaylistInfoScreenTest, TwoBuyTaps999MsApartStartOnePurchase) {
    auto screen = showInfo("700");
    ASSERT_TRUE(screen);
    auto buy = screen->footer()->getDescendant("purchaseButton");
    click(buy);
    // One millisecond short of a full second after the first tap, so the second tap must still be
    // ignored.
    loop().advance(999);
    click(buy);
    EXPECT_EQ(purchases.calls.size(), 1u);
    // The last part, "shop", is the ref given to showInfo by default, passed on to the purchase.
    EXPECT_EQ(purchases.calls[0], "PlaylistPurchaseManager.makePlaylistPurchaseWithFuture:700,playlist info,DefaultPurchaseScenario,shop");
    // 999 + 2 = 1001 ms after the first tap, but 2 ms after the ignored one. A purchase now shows
    // that an ignored tap doesn't start the wait again.
    loop().advance(2);
    click(buy);
    EXPECT_EQ(purchases.calls.size(), 2u);
}

TEST_F(PlaylistInfoScreenTest, ASecondDetailsReplyForTheShownPageDrawsItAgainWithItsFooter) {
    // A second opening while the page shows is no screen change, but its details still arrive.
    auto screen = showInfo("700");
    ASSERT_TRUE(screen);
    auto again = showInfo("700");
    // The same object comes back, so the checks below are about a redraw within one screen.
    ASSERT_EQ(again, screen);
    ASSERT_TRUE(screen->footer());
    EXPECT_EQ(screen->footer()->parent(), screen->content().get());
    EXPECT_TRUE(screen->footer()->visible());
    EXPECT_TRUE(shown(screen->footer(), "purchaseButton"));
    // Children with a lower index are drawn first, so the actions bar must come before the footer
    // to lie behind it.
    EXPECT_LT(screen->content()->getChildIndex(screen->actionsBar()), screen->content()->getChildIndex(screen->footer()))
        << "the actions bar behind the footer";
}

TEST_F(PlaylistInfoScreenTest, ABoughtPlaylistRedrawsTheFooterAndGivesThePictureItsColours) {
    auto screen = showInfo("700", 40, false, opponent("Al"));
    ASSERT_TRUE(screen);
    // With an opponent, the player's own page is page 1.
    auto mine = screen->pageView(1)->getDescendant("playerPicture");
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine->filters().empty());
    ASSERT_NE(screen->footerVariant(), Variant::Owned);
    EXPECT_TRUE(shown(screen->footer(), "explanationText"));
    // Carries the id of the shown playlist, as the purchase would report it, with ownership set
    // apart from the record.
    auto bought = Genre::createFromObject(Value::object({{"genreId", "700"}, {"activated", true}}));
    bought->setIsOwned(true);
    manager->hasBoughtPlaylist(Value(bought));
    EXPECT_EQ(screen->footerVariant(), Variant::Owned);
    EXPECT_FALSE(shown(screen->footer(), "explanationText")) << "no purchase explanation under an owned playlist";
    // mine was fetched before the purchase, so the filters must have been removed from that same
    // clip; the opponent's picture on page 0 keeps its own.
    EXPECT_TRUE(mine->filters().empty());
    EXPECT_FALSE(screen->pageView(0)->getDescendant("playerPicture")->filters().empty());
}

// --- Joining the race

class PlaylistInfoJoinTest : public PlaylistInfoScreenTest {
protected:
    // Opens a started re-release the player hasn't joined, at the 300 XP that rerelease also
    // stores. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        rerelease("720", false);
        screen = showInfo("720", 300);
        ASSERT_TRUE(screen);
    }
    void tapJoin() {
        auto join = screen->pageView(0)->getDescendant("joinButton");
        // A failed ASSERT in a helper leaves just the helper; the test goes on, and its own checks
        // have to notice.
        ASSERT_TRUE(join && join->visible());
        click(join);
        runFrames(30);
    }
    // Chooses "JOIN" in the popup shown.
    void chooseJoin() {
        // Needs the popup to be up already, so tapJoin comes first. It also checks the price of 5
        // power-ups that the tests below count with.
        auto popup = std::dynamic_pointer_cast<JoinRacePopup>(manager->getCurrentPopUp());
        ASSERT_TRUE(popup) << "no join popup";
        ASSERT_TRUE(popup->clip());
        EXPECT_EQ(textAt(*popup->clip(), "costText"), "5");
        click(popup->clip()->getChildByName("yesButton"));
        runFrames(60);
    }
    std::shared_ptr<PlaylistInfoScreen> screen;
};

// 4 is one below the cost of 5, so choosing to join leads to the power-up popup instead of a
// request.
TEST_F(PlaylistInfoJoinTest, WithFourPowerUpsNoRequestIsSentAndThePopupComesBack) {
    user()->setPowerups(4);
    tapJoin();
    chooseJoin();
    EXPECT_EQ(requestsTo(JOIN), 0);
    ASSERT_TRUE(RecordingShopPopupController::last);
    EXPECT_EQ(RecordingShopPopupController::last->powerupPopups, 1);
    // Ends the power-up popup with false, upon which the join popup has to return so the player
    // can choose again.
    RecordingShopPopupController::last->powerupFuture->complete(Value(false));
    runFrames(30);
    EXPECT_TRUE(std::dynamic_pointer_cast<JoinRacePopup>(manager->getCurrentPopUp()));
}

TEST_F(PlaylistInfoJoinTest, SeeRewardsOpensTheRewardsAndTheOverlayNothing) {
    screens.screen("PlaylistMasteryRewardScreen");
    user()->setPowerups(12);
    // The overlay closes the popup: no request, no screen.
    tapJoin();
    auto popup = std::dynamic_pointer_cast<JoinRacePopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup);
    // Closes the popup without pressing either of its buttons, which is how the overlay case is
    // played here.
    manager->removePopup();
    runFrames(30);
    EXPECT_EQ(requestsTo(JOIN), 0);
    // The cast brings both pointers to one type; they must be the same object, as no other screen
    // was opened.
    EXPECT_EQ(manager->getCurrentScreen(), std::static_pointer_cast<DisplayObject>(screen));
    // "SEE_REWARDS": the rewards screen, no request.
    tapJoin();
    popup = std::dynamic_pointer_cast<JoinRacePopup>(manager->getCurrentPopUp());
    ASSERT_TRUE(popup && popup->clip());
    click(popup->clip()->getChildByName("noButton"));
    runFrames(60);
    EXPECT_EQ(requestsTo(JOIN), 0);
    auto shown = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className, "PlaylistMasteryRewardScreen");
}

// The reply holds no count, so the cost is taken off on the device: 12 - 5 = 7.
TEST_F(PlaylistInfoJoinTest, ASuccessfulJoinSpendsFivePowerUpsAndResetsTheMastery) {
    user()->setPowerups(12);
    tapJoin();
    chooseJoin();
    ASSERT_EQ(requestsTo(JOIN), 1);
    EXPECT_EQ(fieldOf(JOIN, "playlistId").value_or(""), "720");
    ASSERT_TRUE(respond(JOIN, Value::object({{"ok", true}})));
    runFrames(5);
    EXPECT_EQ(user()->powerups(), 7);
    EXPECT_TRUE(screen->playlist()->hasJoinedMasteryRace());
    // The 300 XP from SetUp must be gone from the genre, and further down from the page's own copy
    // as well.
    EXPECT_EQ(screen->genre()->getXp(), 0);
    EXPECT_NE(std::find(catalogue.refreshes.begin(), catalogue.refreshes.end(), "1/0/0"), catalogue.refreshes.end());
    EXPECT_EQ(text(screen->actionsBar(), "rankingButton.text"), "MASTERY_REWARDS");
    runFrames(60);
    // Stricter than hidden: the button must have left the page's tree, and the trophy be visible
    // there.
    EXPECT_FALSE(screen->pageView(0)->getDescendant("joinButton"));
    EXPECT_TRUE(shown(screen->pageView(0), "trophy"));
    EXPECT_EQ(screen->pages().back().xp, 0);
    EXPECT_EQ(text(screen->rankBlock(0), "explanation"), "STATS_AVAILABLE_LATER");
}

// The player holds 12 on the device; the server may know more (a grant since) or fewer, or give
// no count.
struct JoinReplyCase {
    const char* name;
    const char* reply;
    // The count expected after the reply, whatever the device would have worked out from its 12.
    int powerups;
};

class PlaylistInfoJoinReplyTest : public PlaylistInfoJoinTest, public ::testing::WithParamInterface<JoinReplyCase> {};

// A count in the reply wins over the device's own sum of 12 - 5 = 7, whether higher (25) or lower.
// The 0 case shows that zero counts as an answer, not as a missing count.
TEST_P(PlaylistInfoJoinReplyTest, TheJoinTakesTheServersPowerUpCountWhenItsReplyGivesOne) {
    user()->setPowerups(12);
    tapJoin();
    chooseJoin();
    ASSERT_EQ(requestsTo(JOIN), 1);
    ASSERT_TRUE(respond(JOIN, Json::parse(GetParam().reply).getRight()));
    runFrames(5);
    EXPECT_EQ(user()->powerups(), GetParam().powerups);
}

INSTANTIATE_TEST_SUITE_P(Replies, PlaylistInfoJoinReplyTest,
                         ::testing::Values(JoinReplyCase{"moreOnTheServer", R"({"powerups":25})", 25},
                                           JoinReplyCase{"fewerOnTheServer", R"({"powerups":0})", 0},
                                           JoinReplyCase{"noCount", R"({"ok":true})", 7}),
                         [](const ::testing::TestParamInfo<JoinReplyCase>& info) { return std::string(info.param.name); });

TEST_F(PlaylistInfoJoinTest, TapsWhileTheJoinIsAnsweredSendNoSecondOne) {
    user()->setPowerups(12);
    tapJoin();
    chooseJoin();
    ASSERT_EQ(requestsTo(JOIN), 1);
    // The button is still there until the answer: a second tap asks nothing more.
    auto join = screen->pageView(0)->getDescendant("joinButton");
    ASSERT_TRUE(join);
    click(join);
    runFrames(30);
    // The second tap may open the popup again or do nothing; both are accepted. If it opens,
    // joining is chosen once more, and still no second request may go out.
    if (std::dynamic_pointer_cast<JoinRacePopup>(manager->getCurrentPopUp())) chooseJoin();
    EXPECT_EQ(requestsTo(JOIN), 1);
    ASSERT_TRUE(respond(JOIN, Value::object({{"powerups", 7}})));
    runFrames(5);
    EXPECT_EQ(user()->powerups(), 7);
    EXPECT_TRUE(screen->playlist()->hasJoinedMasteryRace());
}

// Both failures leave the 12 power-ups untouched, and both leave the join button usable, which
// lets the loop tap it again.
TEST_F(PlaylistInfoJoinTest, FailuresShowTheirPopups) {
    user()->setPowerups(12);
    struct Case {
        const char* code;
        std::string popup;
    };
    for (const Case& c : {Case{"already_reset", "errorPopup:ALREADY_JOINED_TITLE/ALREADY_JOINED_DESC"},
                          Case{"NOT_CONNECTED_ERROR", "serverErrorPopup:"}}) {
        SCOPED_TRACE(c.code);
        // Emptied for each case, so a popup or refresh from the one before can't satisfy or upset
        // its checks.
        host.calls.clear();
        catalogue.refreshes.clear();
        tapJoin();
        chooseJoin();
        ASSERT_TRUE(respond(JOIN, Value::object({{"error", c.code}})));
        runFrames(5);
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), c.popup), host.calls.end());
        // "already_reset" means that the catalogue is refreshed once along with its popup; a lost
        // connection brings the popup without a refresh.
        EXPECT_EQ(catalogue.refreshes.size(), std::string(c.code) == "already_reset" ? 1u : 0u);
        EXPECT_EQ(user()->powerups(), 12);
    }
}

}  // namespace
}  // namespace qx::test
