/*
 * Plays the loading, data-saved and show-playlists screens of onboarding frame by frame and checks
 * what they display and when they report completion. Each test prepares the player or the
 * catalogue, puts a screen on the stage, lets display frames pass, and then reads text fields out
 * of the screen's clip. Taps and back keys are sent as events, and their effects are read from the
 * fixture's completions, its log and the host's calls. The loading and show-playlists screens also
 * need a machine handed to them, so their helpers do that straight after showing them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ftue/PlaylistService.h"
#include "platform/display/TextField.h"
#include "server/ProfileService.h"
#include "FTUEScreensFixture.h"

namespace qx::test {
namespace {

class FTUELoadingPlaylistsTest : public FTUEScreensFixture {
protected:
    // The handover comes after show, which has already run one frame, so the frame counts in the
    // tests start from setMachine. A screen of the wrong class fails the expectation and comes
    // back null.
    std::shared_ptr<FTUELoadingPlaylists> showLoading() {
        makeMachine();
        auto screen = show<FTUELoadingPlaylists>(FTUEScreenKey::LOADING_PLAYLISTS);
        EXPECT_TRUE(screen);
        if (screen) screen->setMachine(*machine);
        return screen;
    }
    static std::string loadingText(const std::shared_ptr<FTUELoadingPlaylists>& screen, const std::string& path) {
        auto field = screen->clip()->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
};

TEST_F(FTUELoadingPlaylistsTest, CountsEveryPlaylistAndRunsTheFirstThirtyVisibleNames) {
    // With this on, a translated text comes out as its key and its values, which lets the test
    // read the number 40 back from the field.
    translations.echoValues = true;
    // Every eighth of 40 is hidden: the first 30 visible are p01 to p34 less p08, p16, p24, p32.
    std::string expected;
    for (int i = 1; i <= 40; ++i) {
        // The longest id, "p40", takes four of the eight bytes with its terminator. Two digits
        // make text order and number order agree, so p09 comes before p10 and the expected list
        // holds under either.
        char id[8];
        std::snprintf(id, sizeof id, "p%02d", i);
        namedPlaylist(id, i % 8 == 0);
        if (i % 8 != 0 && i <= 34) expected += std::string(expected.empty() ? "" : ", ") + "Playlist " + id;
    }
    auto screen = showLoading();
    // The total takes in the five hidden playlists (p08, p16, p24, p32 and p40), while the running
    // names further down leave them out.
    EXPECT_EQ(loadingText(screen, "pickingPlaylistText.pickingPlaylistsTF"), "FTUE_LOADING_PLAYLISTS_PICKING{value=40}");
    // The texts arrive in turn, counted from the handover: at frame 24 the selecting line is
    // empty, at 28 it is filled while the names are not, and at 44 the names are there too.
    frames(24);
    EXPECT_EQ(loadingText(screen, "selectingFromText.selectingFromTF"), "");
    frames(4);
    EXPECT_EQ(loadingText(screen, "selectingFromText.selectingFromTF"), "FTUE_LOADING_PLAYLISTS_SELECTING");
    EXPECT_EQ(screen->scrollingField()->text(), "");
    frames(16);
    EXPECT_EQ(screen->scrollingField()->text(), expected);
    // The names move left, so the earlier x is the larger one. Thirty frames are half a second,
    // which gives 250 pixels, and the tolerance of 20 allows for steps of whole frames.
    const double x = screen->scrollingField()->x();
    frames(30);
    // 500 pixels a second.
    EXPECT_NEAR(x - screen->scrollingField()->x(), 250, 20);
    EXPECT_TRUE(completions.empty());
    // A full clip length on top of the 74 frames already run is sure to pass the end. The single
    // completion and the stopped clip show that it doesn't loop.
    frames(screen->clip()->totalFrames());
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_FALSE(screen->clip()->isPlaying());
}

TEST_F(FTUELoadingPlaylistsTest, AnEmptyCatalogueStillCompletesAndNothingShowsBeforeTheMachine) {
    auto screen = show<FTUELoadingPlaylists>(FTUEScreenKey::LOADING_PLAYLISTS);
    ASSERT_TRUE(screen);
    // Without a machine the screen has no clip at all, so however long it waits it can't complete.
    frames(200);
    EXPECT_FALSE(screen->clip());
    EXPECT_TRUE(completions.empty());
    makeMachine();
    screen->setMachine(*machine);
    // The clip exists only from setMachine on, so its length can be asked for here and not
    // earlier. The two extra frames leave room for the completion at the end.
    frames(screen->clip()->totalFrames() + 2);
    EXPECT_EQ(screen->scrollingField()->text(), "");
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(screen->getTrackingName(), "ftue loading playlists");
}

class FTUEAccountDataSavedTest : public FTUEScreensFixture {};

TEST_F(FTUEAccountDataSavedTest, ShowsTheFirstNameElseTheLoginElseMe) {
    // The second case has a null first name and falls to the login. The third has two empty
    // strings, which count as missing just as null does.
    const struct {
        Value firstName, username;
        const char* shown;
    } cases[] = {
        {"Ann", "ann99", "Ann"},
        {Value(), "ann99", "ann99"},
        {"", "", "ME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The profile goes in before the screen is constructed, because the name is read back
        // without a single frame run in between.
        ProfileService::instance().processProfileData(
            Value::object({{"userId", ME}, {"authToken", "token-42"}, {"firstName", c.firstName}, {"username", c.username}}), true);
        auto screen = std::make_shared<FTUEAccountDataSaved>();
        stage->addChild(screen);
        auto name = screen->clip()->getDescendantAs<TextField>("account1Button.nameText.textfield");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), c.shown);
        stage->removeChild(screen);
    }
}

// The taps and back keys fall both before and during the slide and must neither hasten the
// completion nor change the current screen.
TEST_F(FTUEAccountDataSavedTest, CompletesAfterTheClipsSpanAndFourSecondsWhateverThePlayerDoes) {
    // The switch is static and outlasts the test, so it is turned off again on the last line.
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    auto screen = show<FTUEAccountDataSaved>(FTUEScreenKey::RETURNING_USER_DATA_SAVED);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->clip()->currentLabel(), "noAnimation");
    // The span is measured between two labels of the art, so the test follows the clip if its
    // animation gets longer or shorter.
    const int span = artFrame(FTUEAccountDataSaved::CLIP, "end") - artFrame(FTUEAccountDataSaved::CLIP, "noAnimation");
    const auto before = screens->getCurrentScreen();
    tapStage();
    tap(screen->clip()->getChildByName("account1Button"));
    backKey();
    frames(span + 2);
    EXPECT_EQ(screen->y(), 0);
    // After 3.5 of the four seconds the screen is sliding down but hasn't arrived, so y lies
    // strictly between its start and its resting place 20 above the stage's bottom edge.
    seconds(3.5);
    const double top = screen->y();
    EXPECT_GT(top, 0);
    EXPECT_LT(top, UIUtils::stageHeight() - 20);
    backKey();
    EXPECT_TRUE(completions.empty());
    // This brings the wait to 4.1 seconds, just past the four, and the completion has come exactly
    // once with the slide at its end.
    seconds(0.6);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_DOUBLE_EQ(screen->y(), UIUtils::stageHeight() - 20);
    EXPECT_EQ(screens->getCurrentScreen(), before);
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(false);
}

class FTUEShowPlaylistsTest : public FTUEScreensFixture {
protected:
    std::shared_ptr<FTUEShowPlaylists> showWith(int count) {
        auto screen = showGranted(count);
        EXPECT_TRUE(screen);
        frames(2);
        return screen;
    }
    // A missing child and an invisible one both count as not shown, so the tests don't depend on
    // which way the screen hides a part.
    static bool shownOn(const std::shared_ptr<FTUEShowPlaylists>& screen, const std::string& name) {
        auto part = screen->view()->getChildByName(name);
        return part && part->visible();
    }
    static std::string showText(const std::shared_ptr<FTUEShowPlaylists>& screen, const std::string& path) {
        auto field = screen->view()->getDescendantAs<TextField>(path);
        return field ? field->text() : "<none>";
    }
    // Four seconds are 240 frames, after which the screen accepts taps.
    void toTheEndOfTheMainAnimation() { seconds(4); }
};

TEST_F(FTUEShowPlaylistsTest, TheSectionFollowsTheNumberOfPlaylists) {
    translations.echoValues = true;
    // Three, four and five playlists share the section with three names, but the title gives the
    // real number: with five it says numPlaylists=5 above three names. The edit part belongs to
    // that section alone.
    const struct {
        int count;
        FTUEShowPlaylists::Section section;
        bool title, edit;
        int namesShown;
    } cases[] = {
        {0, FTUEShowPlaylists::Section::AllOwned, false, false, 0},
        {3, FTUEShowPlaylists::Section::Three, true, true, 3},
        {4, FTUEShowPlaylists::Section::Three, true, true, 3},
        {5, FTUEShowPlaylists::Section::Three, true, true, 3},
        {6, FTUEShowPlaylists::Section::Six, true, false, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto screen = showWith(c.count);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->section(), c.section);
        EXPECT_EQ(shownOn(screen, "titleTexts"), c.title);
        EXPECT_EQ(shownOn(screen, "editSection"), c.edit);
        EXPECT_EQ(shownOn(screen, "allOwnedPanel"), c.count == 0);
        EXPECT_EQ(shownOn(screen, "section3"), c.section == FTUEShowPlaylists::Section::Three);
        EXPECT_EQ(shownOn(screen, "section6"), c.section == FTUEShowPlaylists::Section::Six);
        if (c.title) {
            EXPECT_EQ(showText(screen, "titleTexts.title"), "FTUE_SHOW_PLAYLISTS_TITLE{numPlaylists=" + std::to_string(c.count) + "}");
        } else {
            EXPECT_EQ(showText(screen, "allOwnedPanel.email"), FTUEShowPlaylists::supportEmail());
        }
        for (int i = 0; i < c.namesShown; ++i) {
            auto name = screen->sectionClip()->getDescendantAs<TextField>("text" + std::to_string(i) + ".title");
            ASSERT_TRUE(name);
            EXPECT_EQ(name->text(), "Playlist p" + std::to_string(i));
        }
        // The reveal cue must sound once for each screen shown. Emptying the log afterwards starts
        // the next case's count from zero.
        EXPECT_EQ(count("sound.playRevealActiveUser"), 1);
        log.clear();
        // The machine and the flags are dropped because showWith sets up both again for the next
        // count.
        machine->destroy();
        machine.reset();
        clearFlags();
    }
}

TEST_F(FTUEShowPlaylistsTest, HomeAndCreateGameCompleteOnceAfterTheMainAnimation) {
    for (bool createGame : {false, true}) {
        SCOPED_TRACE(createGame);
        completions.clear();
        auto screen = showWith(3);
        const char* choice = createGame ? "createGameButton" : "homeButton";
        // This tap comes while the main animation is still running and must be ignored, not kept
        // for later.
        tap(screen->buttons()->getChildByName(choice));
        EXPECT_TRUE(completions.empty());
        toTheEndOfTheMainAnimation();
        ASSERT_TRUE(screen->acceptingTaps());
        // The first choice wins: the tap on the other button that follows adds no second
        // completion. The value tells the choices apart, "true" for creating a game and "false"
        // for home.
        tap(screen->buttons()->getChildByName(choice));
        tap(screen->buttons()->getChildByName(createGame ? "homeButton" : "createGameButton"));
        EXPECT_EQ(completions, (std::vector<std::string>{createGame ? "true" : "false"}));
        machine->destroy();
        machine.reset();
    }
}

TEST_F(FTUEShowPlaylistsTest, EditOpensTheOwnedPlaylistsInEditModeAndTheMailLinkOpensANewMail) {
    auto screen = showWith(3);
    toTheEndOfTheMainAnimation();
    // Editing leaves onboarding open: the shop call is logged in edit mode, nothing completes, and
    // the view moves on to its "savedEdits" label.
    tap(screen->view()->getChildByName("editSection"));
    EXPECT_NE(std::find(log.begin(), log.end(), "ShopController.openOwnedPlaylistScreen:,edit,"), log.end());
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(screen->view()->currentLabel(), "savedEdits");

    // The mail link sits on the panel shown when there are no playlists, so this half needs a
    // second screen with a count of zero.
    auto allOwned = showWith(0);
    toTheEndOfTheMainAnimation();
    tap(allOwned->view()->getDescendant("allOwnedPanel.email"));
    EXPECT_EQ(fakes.deviceCapabilities->actions.back(), "openURL mailto:" + FTUEShowPlaylists::supportEmail());
}

TEST_F(FTUEShowPlaylistsTest, TheBackKeyGoesHomeWithoutCompleting) {
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(true);
    auto screen = showWith(3);
    toTheEndOfTheMainAnimation();
    backKey();
    // A further second passes so that a late completion would still be caught. The host must have
    // been asked for the main screen exactly once.
    frames(60);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"mainScreen"}));
    NativeApplicationBackButtonUtil::initBackButtonForAndroid(false);
}

}  // namespace
}  // namespace qx::test
