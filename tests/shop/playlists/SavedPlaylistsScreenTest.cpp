/*
 * Tests the search bar alone and then the saved playlists screen that uses it. Typing is
 * simulated: type() finds the bar's native input through Game's registry, sets its text and fires
 * the change event that a keyboard would cause. The screen test saves ids first, opens the screen
 * while it is still loading, answers the three catalogue requests and then follows one list
 * through tabs, search and a screen change. Later steps build on the tab and search state left by
 * earlier ones.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/clips/ClipLibrary.h"
#include "shop/UserPlaylistInfo.h"
#include "shop/playlists/PlaylistShopSearchBar.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "shop/playlists/SavedPlaylistsScreen.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {
namespace {

// The saved list over the real catalogue, with scripted native inputs.
class SavedPlaylistsScreenTest : public PlaylistShopFixture {
protected:
    SavedPlaylistsScreenTest() {
        IStageTextFactory::install(&inputs);
        MusicShopController::instance();
    }
    // Screens are released while the fake factory is still installed; inputs is destroyed only
    // after this body ends.
    ~SavedPlaylistsScreenTest() override {
        manager.reset();
        IStageTextFactory::install(nullptr);
    }
    // Null both when no search input is registered and when the registered one is not a fake, so
    // callers can also use it to check that the input exists.
    static std::shared_ptr<FakeStageText> input() {
        auto text = Game::getNativeTextById(PlaylistShopSearchBar::SEARCH_TEXT_ID);
        return text ? std::dynamic_pointer_cast<FakeStageText>(text->stageText()) : nullptr;
    }
    // The text is set before the event fires, so a listener that reads the field sees the new
    // value. A failed assertion leaves this helper only; the calling test goes on.
    static void type(const std::string& text) {
        auto field = input();
        ASSERT_TRUE(field);
        field->currentText = text;
        field->fireChange();
    }
    std::shared_ptr<SavedPlaylistsScreen> show(bool pick = false) {
        manager->showSavedPlaylistsScreen(pick);
        runFrames(40);
        return std::dynamic_pointer_cast<SavedPlaylistsScreen>(manager->getCurrentScreen());
    }
    // Each id is followed by a space, the last one too, so expected strings end with a space.
    static std::string ids(const std::vector<PlaylistListItemPtr>& tiles) {
        std::string out;
        for (const auto& tile : tiles) out += tile->getId() + " ";
        return out;
    }
    FakeStageTextFactory inputs;
};

TEST_F(SavedPlaylistsScreenTest, TheSearchBarReportsShortTextsAfterAPauseAndLongOnesAtOnce) {
    auto bar = std::make_shared<PlaylistShopSearchBar>(ClipLibrary::instance().create(PlaylistShopSearchBar::LINKAGE));
    stage->addChild(bar);
    std::vector<std::string> reports;
    bar->onTextChange = [&reports](const std::string& text) { reports.push_back(text); };
    ASSERT_TRUE(input());

    // Each change restarts a pause of 1500 ms. "r" has waited 1000 ms when "ro" replaces it, 1499
    // ms later there is still no report, and the next millisecond delivers "ro" alone.
    type("r");
    loop().advance(1000);
    type("ro");
    loop().advance(1499);
    EXPECT_TRUE(reports.empty());
    loop().advance(1);
    EXPECT_EQ(reports, std::vector<std::string>{"ro"});

    type("r");
    type("ro");
    type("roc");
    EXPECT_EQ(reports, (std::vector<std::string>{"ro", "roc"})) << "three letters report at once";
    loop().advance(3000);
    EXPECT_EQ(reports.size(), 2u) << "and cancel the waiting report";
    // The empty text is short but must not wait: no time passes before the check.
    type("");
    EXPECT_EQ(reports.back(), "");

    stage->removeChild(bar);
    EXPECT_FALSE(Game::getNativeTextById(PlaylistShopSearchBar::SEARCH_TEXT_ID)) << "removal disposes the input";
}

TEST_F(SavedPlaylistsScreenTest, ShowsTheSavedListUnderItsTabsAndSearchesIt) {
    // The saved list maps ids to the times they were saved. "gone" is the newest entry but gets no
    // record below.
    proxy().updateUser(Value::object(
        {{"id", ME}, {"flags", Value::object({{"savedList", Value::object({{"s1", NOW - 40}, {"s2", NOW - 30}, {"s3", NOW - 20}, {"gone", NOW - 10}})}})}}));
    // Only s3 has experience points, which must bring it to the front of the mastered tab.
    user()->getUserPlaylistInfo("s3", true)->updateXp(900);
    auto screen = show();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isLoading()) << "the wheel until the catalogue is loaded";
    const auto record = [](const char* id, const char* name) { return Value::object({{"genreId", id}, {"genreName", name}}); };
    ASSERT_TRUE(respond("api/v3/playlist/shop", Value::list()));
    ASSERT_TRUE(respond("api/v3/playlist/categories",
                        Value::object({{"categories", Value::list({Value::object({{"category", Value::object({{"id", "moods"}})}})})}})));
    ASSERT_TRUE(respond("api/v3/playlist/list",
                        Value::object({{"playlists", Value::list({record("s1", "Rock classics"), record("s2", "ballads"), record("s3", "Jazz")})},
                                       {"hiddenPlaylists", Value::list()}, {"hash", "h"}})));
    runFrames(2);
    ASSERT_FALSE(screen->isLoading());
    // The order ignores case: a plain byte comparison would put "Jazz" and "Rock classics" before
    // "ballads" and give s3 s1 s2.
    EXPECT_EQ(ids(screen->list()->tiles()), "s2 s3 s1 ") << "A-Z; ids the catalogue lacks are left out";

    screen->tapTab(VerticalPlaylistListScreen::MASTERED);
    runFrames(1);
    EXPECT_EQ(ids(screen->list()->tiles()).substr(0, 3), "s3 ");

    // Open, close and open again: two inputs are made in all, but the first must be gone from the
    // registry when the second is there.
    screen->toggleSearch();
    screen->toggleSearch();
    screen->toggleSearch();
    EXPECT_EQ(inputs.made.size(), 2u);
    EXPECT_EQ(Game::retrieveNativeTextByScreen().size(), 1u) << "one input \"searchTextId\"";
    ASSERT_TRUE(screen->searchBar());
    EXPECT_FALSE(screen->top()->visible());
    type("ROCK");
    runFrames(1);
    EXPECT_EQ(ids(screen->list()->tiles()), "s1 ");
    type("");
    runFrames(1);
    // Clearing the search must keep the mastered order, not fall back to the A-Z order s2 s3 s1.
    EXPECT_EQ(ids(screen->list()->tiles()), "s3 s2 s1 ") << "the full list in the tab's order";

    manager->showPlaylistListViewScreen(Value::list(), "Other", Value("home"), Value("Categories"));
    runFrames(40);
    EXPECT_FALSE(Game::getNativeTextById(PlaylistShopSearchBar::SEARCH_TEXT_ID)) << "leaving disposes the input";
    manager->showPreviousScreen();
    runFrames(40);
    EXPECT_FALSE(screen->searchBar()) << "back with the search closed";
    EXPECT_TRUE(screen->top()->visible());
}

}  // namespace
}  // namespace qx::test
