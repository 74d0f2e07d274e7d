/*
 * Walks FTUEPersonalizePlaylists through its two steps, genres and then a decade, and checks what
 * next, back and skip do with the choices. open() readies the services with a given number of
 * genres, shows the screen and hands it the machine, without which it has no view. The third genre
 * moves the screen to the decade step, and a chosen decade brings up the next strip. Results are
 * read from the completion count, the catalogue's ftuePlaylistsJustChosen and the tracked page
 * actions.
 */
#include <gtest/gtest.h>

#include "ftue/FTUEPickScreensFixture.h"
#include "ftue/screens/FTUEPersonalizePlaylists.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"

namespace qx::test {
namespace {

// The view enters and stops, then five rows of genre buttons rise: the last settles 28 + 49
// frames after the first starts.
constexpr int PERSONALIZE_ROWS_SETTLED = 10 + 28 + 49 + 6;
// The decade panel slides in over 15 frames.
constexpr int PERSONALIZE_DECADES_IN = 20;

class FTUEPersonalizePlaylistsTest : public FTUEPickScreensFixture {
protected:
    std::shared_ptr<FTUEPersonalizePlaylists> open(int genres = 10) {
        PlaylistService& service = readyServices(genres);
        screen = show<FTUEPersonalizePlaylists>(completions);
        screen->setMachine(*machine);
        (void)service;
        return screen;
    }
    std::vector<std::string> chosen() const {
        std::vector<std::string> ids;
        for (const auto& genre : screen->chosenGenres()) ids.push_back(genre->id());
        return ids;
    }
    void tapGenre(int i) { tap(screen->genreButtons().at(static_cast<std::size_t>(i))); }
    bool decadeStep() const { return screen->view()->getChildByName("decadePanel")->visible(); }
    std::string text(const std::string& path) const { return screen->view()->getDescendantAs<TextField>(path)->text(); }
    // The title that shows: "title" (the genre step's), "title2" (the decade step's) or "both".
    std::string shownTitle() const {
        // A title counts as shown only if it exists, is visible, has a parent and is more than 1%
        // opaque, so one that has faded out but is still on the stage counts as hidden.
        const auto shows = [&](const char* name) {
            auto field = screen->view()->getDescendant(std::string("titleAnimation.") + name);
            return field && field->visible() && field->parent() && field->alpha() > 0.01;
        };
        const bool first = shows("title"), second = shows("title2");
        return first && second ? "both" : first ? "title" : second ? "title2" : "none";
    }
    // The page actions tracked by the personalization: "select/g3", "skip/".
    std::vector<std::string> actions() {
        // A tracked record holds the page fields either at its top level or under "data"; the
        // presence of "pageName" tells which.
        return tracked("pageAction", [](const Value& r) {
            const Value& d = r.has("pageName") ? r : r["data"];
            return d["pageItemAction"].text() + "/" + d["pageItemRef"].toText();
        });
    }

    std::shared_ptr<FTUEPersonalizePlaylists> screen;
    int completions = 0;
};

// Calls show() without setMachine(), unlike open(), so the screen stays in its state before the
// view is built, with a single child.
TEST_F(FTUEPersonalizePlaylistsTest, ShowsOnlyTheLoadingLookUntilItHasTheMachine) {
    screen = show<FTUEPersonalizePlaylists>(completions);
    frames(30);
    EXPECT_FALSE(screen->view());
    EXPECT_EQ(screen->numChildren(), 1);
}

TEST_F(FTUEPersonalizePlaylistsTest, TheTitleCountsSixPlaylistsForNewPlayersAndThreeForOthers) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"isNewUserQX2", 6}, {"isQX2ActiveFromQX1", 3}, {"isQX2ReturningFromQX1", 6}};
    for (const auto& [flag, number] : cases) {
        // The category is itself one of the flags, so the one from the previous row has to go
        // before the next is set.
        clearFlags();
        setCategory(flag);
        open();
        EXPECT_EQ(text("titleAnimation.title"),
                  "FTUE_PERSONALIZE_MULTIPLE_PLAYLISTS_TITLE_ABTEST{numPlaylists=" + std::to_string(number) + "}")
            << flag;
        EXPECT_EQ(text("genreArea.text"), "FTUE_PERSONALIZE_PLAYLISTS_MULTIPLE_GENRE_TEXT_ABTEST{numGenres=3}") << flag;
        machine->destroy();
    }
}

TEST_F(FTUEPersonalizePlaylistsTest, GenresWaitForTheLastRowAndAreKeptInTapOrderAcrossBack) {
    open();
    ASSERT_EQ(screen->genreButtons().size(), 10u);
    // 60 frames fall short of the 93 that the rows need (10 + 28 + 49 + 6), so the tap is ignored;
    // the 33 added below make up the rest.
    frames(60);
    tapGenre(0);
    EXPECT_TRUE(chosen().empty()) << "a tap before the last row settled";
    frames(PERSONALIZE_ROWS_SETTLED - 60);
    EXPECT_EQ(shownTitle(), "title") << "the genre step's title";

    // Tapped out of list order on purpose: g3, g0, g5 shows that the choice keeps the order of the
    // taps. The third tap also opens the decade step.
    tapGenre(3), tapGenre(0), tapGenre(5);
    EXPECT_EQ(chosen(), (std::vector<std::string>{"g3", "g0", "g5"}));
    EXPECT_TRUE(decadeStep());
    EXPECT_EQ(text("titleAnimation.title2"), "FTUE_PERSONALIZE_PLAYLISTS_DECADES_TITLE_TEXT");
    frames(PERSONALIZE_DECADES_IN);
    EXPECT_EQ(shownTitle(), "title2") << "the decade step's title";
    EXPECT_FALSE(screen->isNextShown());
    tap(screen->decadeButton(1));
    EXPECT_EQ(screen->chosenDecade()->id(), "decades.1990");
    EXPECT_TRUE(screen->isNextShown());

    // Back hides the next strip but keeps the three genres and the decade, as the steps below
    // confirm.
    tap(screen->view()->getChildByName("backButton"));
    EXPECT_FALSE(screen->isNextShown());
    frames(PERSONALIZE_DECADES_IN);
    EXPECT_EQ(shownTitle(), "title") << "back at the genres";
    tapGenre(7);
    EXPECT_EQ(chosen(), (std::vector<std::string>{"g3", "g0", "g5"})) << "a fourth genre is ignored";
    // Tapping a chosen genre removes it, which leaves g3 and g5 and makes room for g7. That is the
    // third again, so the decade step opens once more.
    tapGenre(0);
    EXPECT_EQ(chosen(), (std::vector<std::string>{"g3", "g5"}));
    tapGenre(7);
    EXPECT_TRUE(decadeStep());
    frames(PERSONALIZE_DECADES_IN);
    EXPECT_EQ(screen->chosenDecade()->id(), "decades.1990");
    EXPECT_TRUE(screen->isNextShown()) << "the kept decade shows next again";

    frames(20);
    tap(screen->nextStrip()->getChildByName("button"));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(catalogue.ftuePlaylistsJustChosen);
    // Only the final choice is tracked: g0, chosen and then removed, leaves no action, and g7
    // stands last among the genres because it was added last.
    EXPECT_EQ(actions(), (std::vector<std::string>{"select/g3", "select/g5", "select/g7", "select/decades.1990"}));
}

// A decade label with a space takes two lines, both inside its button's background with a
// margin above and below, whether chosen or not.
TEST_F(FTUEPersonalizePlaylistsTest, ATwoLineDecadeLabelStandsInsideItsButtonWithAMargin) {
    PlaylistService& service = readyServices();
    // The labels are changed before the screen is made, so that its buttons are built with the
    // texts that contain a space.
    catalogue.categories["decades.1980"]->changeProperty("_label", Value::object({{"en", "A\xC3\xB1os 80"}}));
    catalogue.categories["decades.1990"]->changeProperty("_label", Value::object({{"en", "Jaren 90"}}));
    (void)service;
    screen = show<FTUEPersonalizePlaylists>(completions);
    screen->setMachine(*machine);
    frames(PERSONALIZE_ROWS_SETTLED);
    tapGenre(0), tapGenre(1), tapGenre(2);
    frames(PERSONALIZE_DECADES_IN);
    // The first pass measures both buttons unchosen; the second taps each one before measuring it,
    // to cover the chosen look.
    for (const bool chosen : {false, true}) {
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::to_string(i) + (chosen ? " chosen" : ""));
            const MovieClipPtr button = screen->decadeButton(i);
            ASSERT_TRUE(button);
            if (chosen) tap(button);
            EXPECT_EQ(button->currentFrameLabel(), "normalTwoLines");
            const auto text = button->getDescendantAs<TextField>("text");
            const DisplayObjectPtr background = button->getChildByName("background");
            ASSERT_TRUE(text && background);
            const Rectangle box = background->getBounds(button.get());
            // The margin asked for scales with the type: a quarter of the font size, so 3 at the
            // fallback size of 12.
            const double size = text->getTextFormat(0).size.value_or(12);
            Rectangle lines;
            for (int l = 0; l < text->numLines(); ++l) {
                const auto line = text->getLineMetrics(l);
                ASSERT_TRUE(line);
                // A line without width is left out of the measured box, but its height still
                // counts for the lines below it, because the inner loop adds up the heights of
                // every line above.
                if (line->width <= 0) continue;
                double y = text->y() + TextEngine::GUTTER;
                for (int above = 0; above < l; ++above) y += text->getLineMetrics(above)->height;
                lines = lines.unionWith({text->x() + line->x, y, line->width, line->ascent + line->descent});
            }
            EXPECT_EQ(text->numLines(), 3) << text->text();
            EXPECT_GE(lines.top(), box.top() + size / 4) << text->text();
            EXPECT_LE(lines.bottom(), box.bottom() - size / 4) << text->text();
            // Equal space above and below, to within 2, means the label is centred; the two checks
            // before it would also accept one that sits off centre.
            EXPECT_NEAR(lines.top() - box.top(), box.bottom() - lines.bottom(), 2) << "in the middle";
        }
    }
}

TEST_F(FTUEPersonalizePlaylistsTest, SkipFromEitherStepHandsOverNothing) {
    for (const bool fromDecades : {false, true}) {
        // Both passes share one fixture, so the tracked calls, the catalogue's mark and the count
        // start afresh for each.
        trackingServer->calls.clear();
        catalogue.ftuePlaylistsJustChosen = false;
        completions = 0;
        open();
        frames(PERSONALIZE_ROWS_SETTLED);
        if (fromDecades) {
            // Makes a full choice of three genres and a decade, so that skip has something to
            // discard: the only action tracked is still "skip/".
            tapGenre(1), tapGenre(2), tapGenre(4);
            frames(PERSONALIZE_DECADES_IN);
            tap(screen->decadeButton(0));
        }
        tap(screen->view()->getChildByName("skipButton"));
        EXPECT_EQ(completions, 1) << fromDecades;
        EXPECT_FALSE(catalogue.ftuePlaylistsJustChosen) << fromDecades;
        EXPECT_EQ(actions(), (std::vector<std::string>{"skip/"})) << fromDecades;
        machine->destroy();
    }
}

TEST_F(FTUEPersonalizePlaylistsTest, WithoutGenresSkipStaysTheWayOn) {
    // With 0 genres, readyServices() gives each decade an empty genre list, so there is nothing to
    // tap and the decade step can't be reached.
    open(0);
    frames(PERSONALIZE_ROWS_SETTLED);
    EXPECT_TRUE(screen->genreButtons().empty());
    tap(screen->view()->getChildByName("skipButton"));
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace qx::test
