#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "server/ProfileProxy.h"
#include "shop/PlaylistBatchDeactivationChecker.h"
#include "shop/ShopController.h"
#include "shop/playlists/OwnedPlaylistViewScreen.h"
#include "shop/playlists/PlaylistShopFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeStageText.h"
#include "ui/IStageTextFactory.h"

namespace qx::test {
namespace {

// The owned playlists over the real catalogue and shop controller, answered through the scripted
// transport. The player owns "a1".."a8" in that order: "a1".."a7" switched on, "a8" off; "a3" is
// mastered with a rank, "a5" mastered without one.
class OwnedPlaylistViewScreenTest : public PlaylistShopFixture {
protected:
    static constexpr const char* BATCH = "api/v3/playlist/activation/batch";

    OwnedPlaylistViewScreenTest() {
        IStageTextFactory::install(&inputs);
        MusicShopController::instance();
        Value genres = Value::object();
        Value records = Value::list();
        Value playlists = Value::list();
        const int xp[] = {40, 10, 2500, 90, 2200, 5, 300, 700};
        for (int i = 1; i <= 8; ++i) {
            const std::string id = "a" + std::to_string(i);
            const bool on = i != 8;
            genres.set(id, Value::object({{"level", xp[i - 1]}, {"activated", on}}));
            records.push(Value::object({{"genreId", id}, {"genreName", "Name " + std::string(1, static_cast<char>('I' - i))},
                                        {"level", xp[i - 1]}, {"activated", on}}));
            playlists.push(Value::object({{"genreId", id}, {"genreName", "Name " + std::string(1, static_cast<char>('I' - i))}}));
        }
        proxy().updateUser(Value::object({{"id", ME}, {"genres", genres}}));
        MusicShopController::instance().refreshPlaylistsCatalogIfNecessary(true);
        EXPECT_TRUE(respond("api/v3/playlist/list",
                            Value::object({{"playlists", playlists}, {"hiddenPlaylists", Value::list()}, {"hash", "h"}})));
        runFrames(2);
        details = std::make_shared<ProfileDetails>(Value::object(
            {{"id", ME}, {"name", "Me"}, {"playlists", records}, {"masteredPlaylistsRank", Value::object({{"a3", 4}})}}));
        log.clear();
    }
    ~OwnedPlaylistViewScreenTest() override {
        manager.reset();
        IStageTextFactory::install(nullptr);
    }

    std::shared_ptr<OwnedPlaylistViewScreen> open(bool edit = false, const std::string& id = ME, ProfileDetailsPtr shown = nullptr) {
        manager->showOwnedPlaylistsScreen(Value(id), Value(std::static_pointer_cast<Object>(shown ? shown : details)), false, edit);
        runFrames(40);
        return std::dynamic_pointer_cast<OwnedPlaylistViewScreen>(manager->getCurrentScreen());
    }
    static std::string ids(const std::vector<PlaylistPtr>& playlists) {
        std::string out;
        for (const auto& playlist : playlists) out += playlist->getId() + " ";
        return out;
    }
    // The activation map of the last batch request, as "id:on" sorted by id.
    std::string sentMap() const {
        const std::optional<std::string> field = fieldOf(BATCH, "activationMap");
        if (!field) return "<none>";
        const Either parsed = Json::parse(*field);
        if (parsed.isLeft()) return "<bad>";
        const Value& map = parsed.getRight();
        std::vector<std::string> keys = map.keys();
        std::sort(keys.begin(), keys.end());
        std::string out;
        for (const std::string& key : keys) out += key + ":" + (map.get(key).toBool() ? "on " : "off ");
        return out;
    }

    FakeStageTextFactory inputs;
    ProfileDetailsPtr details;
    ShopController shopController;
};

TEST_F(OwnedPlaylistViewScreenTest, TheFirstListPutsActivatedMasteredAndRankedFirstAndTheTabsSortAsTheirRecordsSay) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isOpponentProfile());
    EXPECT_EQ(screen->getTrackingName(), "own playlists");
    EXPECT_EQ(ids(screen->shownPlaylists()), "a3 a5 a7 a4 a1 a2 a6 a8 ")
        << "on before off; mastered first, the ranked one before; then by XP";
    screen->tapTab(VerticalPlaylistListScreen::MASTERED);
    EXPECT_EQ(ids(screen->shownPlaylists()), "a3 a5 a7 a4 a1 a2 a6 a8 ");
    screen->tapTab(VerticalPlaylistListScreen::ACTIVE);
    EXPECT_EQ(ids(screen->shownPlaylists()), "a7 a6 a5 a4 a3 a2 a1 a8 ") << "activated by name, then the rest";
    screen->tapTab(VerticalPlaylistListScreen::NEW);
    EXPECT_EQ(ids(screen->shownPlaylists()), "a8 a7 a6 a5 a4 a3 a2 a1 ") << "the last bought first";
}

TEST_F(OwnedPlaylistViewScreenTest, OpenedInEditModeItEditsOnceAndASaveSendsExactlyTheSwitchedIds) {
    auto screen = open(true);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isEditing());
    EXPECT_TRUE(screen->cancelButton()->visible());
    EXPECT_FALSE(screen->header()->getChildByName("back")->visible());

    // A save without a change sends nothing and leaves the edit.
    screen->tapEdit();
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(requestsTo(BATCH), 0);

    // Later builds do not edit by themselves.
    manager->showPlaylistBrowseScreen(Value("home"));
    runFrames(40);
    manager->showPreviousScreen();
    runFrames(40);
    EXPECT_FALSE(screen->isEditing());

    screen->tapEdit();
    ASSERT_TRUE(screen->isEditing());
    auto check = screen->limitCheck();
    EXPECT_TRUE(check->updateActivatedPlaylist("a8", true));
    EXPECT_TRUE(check->updateActivatedPlaylist("a2", false));
    EXPECT_TRUE(check->updateActivatedPlaylist("a1", false));
    EXPECT_FALSE(check->updateActivatedPlaylist("a4", false)) << "six must stay on";
    EXPECT_TRUE(check->updateActivatedPlaylist("a1", true));
    screen->tapEdit();
    EXPECT_EQ(sentMap(), "a2:off a8:on ");
    EXPECT_EQ(fieldOf(BATCH, "userId"), std::optional<std::string>(ME));
    ASSERT_TRUE(respond(BATCH, Value::object({{"cash", 100}})));
    runFrames(2);
    EXPECT_FALSE(screen->isEditing());
    EXPECT_FALSE(user()->getUserPlaylistInfo("a2")->activated());
    EXPECT_TRUE(user()->getUserPlaylistInfo("a8")->activated());
    EXPECT_TRUE(SessionFixture::popups().empty());
}

TEST_F(OwnedPlaylistViewScreenTest, CancelOnTheActivatedTabSortsBackByTheSavedState) {
    auto screen = open();
    screen->tapTab(VerticalPlaylistListScreen::ACTIVE);
    screen->tapEdit();
    screen->limitCheck()->updateActivatedPlaylist("a8", true);
    screen->tapCancel();
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(ids(screen->shownPlaylists()).substr(ids(screen->shownPlaylists()).size() - 3), "a8 ")
        << "switched on during the edit, back among the deactivated";
    EXPECT_EQ(requestsTo(BATCH), 0);
    EXPECT_TRUE(screen->header()->getChildByName("back")->visible());
}

TEST_F(OwnedPlaylistViewScreenTest, AFailedSaveShowsTheServerErrorPopupAndTheUnchangedRecords) {
    auto screen = open();
    screen->tapEdit();
    screen->limitCheck()->updateActivatedPlaylist("a8", true);
    screen->tapEdit();
    ASSERT_TRUE(respond(BATCH, Value::object({{"error", "GenreNotAvailable"}})));
    runFrames(2);
    EXPECT_FALSE(screen->isEditing());
    EXPECT_FALSE(user()->getUserPlaylistInfo("a8")->activated());
    EXPECT_EQ(SessionFixture::popups().size(), 1u) << ::testing::PrintToString(host.calls);
}

TEST_F(OwnedPlaylistViewScreenTest, AnotherPlayersListHasNoEditButtonAndItsTitleNamesThePlayer) {
    useEnglish();
    auto other = std::make_shared<ProfileDetails>(Value::object(
        {{"id", "77"}, {"name", "Zoe"},
         {"playlists", Value::list({Value::object({{"genreId", "a1"}, {"genreName", "One"}, {"level", 10}, {"activated", true}}),
                                    Value::object({{"genreName", "No id"}}),
                                    Value::object({{"genreId", "gone"}, {"genreName", "Gone"}, {"level", 3000}, {"activated", true}}),
                                    Value::object({{"genreId", "a2"}, {"genreName", "Two"}, {"level", 2500}, {"activated", true}})})}}));
    ProfileProxy::instance().setProfileDetails(other);
    auto screen = open(false, "77", other);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isOpponentProfile());
    EXPECT_EQ(screen->getTrackingName(), "opponent playlists");
    EXPECT_FALSE(screen->editButton()->visible());
    EXPECT_EQ(ids(screen->shownPlaylists()), "a2 a1 ") << "records without an id or a catalogue playlist are left out";
    EXPECT_NE(screen->header()->getDescendantAs<TextField>("headerText")->text().find("Zoe"), std::string::npos);
    screen->tapEdit();
    EXPECT_FALSE(screen->isEditing());
    screen->tapTab(VerticalPlaylistListScreen::NEW);
    EXPECT_EQ(ids(screen->shownPlaylists()), "a2 a1 ") << "the later purchase first";
}

TEST_F(OwnedPlaylistViewScreenTest, TheTooltipGoesOnlyForATapBeyondItsRightEnd) {
    auto screen = open();
    ASSERT_TRUE(screen->tooltip());
    screen->tapTooltip(480);
    EXPECT_TRUE(screen->tooltip());
    screen->tapTooltip(520);
    EXPECT_FALSE(screen->tooltip());
    EXPECT_TRUE(user()->hasFlag(OwnedPlaylistViewScreen::TOOLTIP_FLAG));
    EXPECT_DOUBLE_EQ(screen->list()->y(), 0);
}

TEST_F(OwnedPlaylistViewScreenTest, WithoutDetailsItWaitsForTheProfileCache) {
    manager->showOwnedPlaylistsScreen(Value(ME));
    runFrames(40);
    auto screen = std::dynamic_pointer_cast<OwnedPlaylistViewScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isLoading());
    ASSERT_TRUE(respond("api/v3/playlist/shop", Value::list()));
    ASSERT_TRUE(respond("api/v3/playlist/categories", Value::object({{"categories", Value::list()}})));
    runFrames(2);
    EXPECT_TRUE(screen->isLoading());
    ProfileProxy::instance().setProfileDetails(std::make_shared<ProfileDetails>(Value::object({{"id", "other"}})));
    runFrames(2);
    EXPECT_TRUE(screen->isLoading()) << "another profile keeps it waiting";
    ProfileProxy::instance().setProfileDetails(details);
    runFrames(2);
    EXPECT_FALSE(screen->isLoading());
    EXPECT_EQ(screen->shownPlaylists().size(), 8u);
}

TEST_F(OwnedPlaylistViewScreenTest, SearchFiltersInTheTabsOrderWhateverTheCaseAndAnEmptyTextShowsAll) {
    auto screen = open();
    screen->tapTab(VerticalPlaylistListScreen::ACTIVE);
    screen->toggleSearch();
    ASSERT_TRUE(screen->searchBar());
    EXPECT_FALSE(screen->editButton()->visible());
    EXPECT_FALSE(screen->top()->visible());
    const auto shown = [&] {
        std::string out;
        for (const auto& tile : screen->list()->tiles()) out += tile->getId() + " ";
        return out;
    };
    screen->onSearchText("NAME B");
    runFrames(1);
    EXPECT_EQ(shown(), "a7 ");
    screen->onSearchText("name");
    runFrames(1);
    EXPECT_EQ(shown(), "a7 a6 a5 a4 a3 a2 a1 a8 ");
    screen->toggleSearch();
    EXPECT_FALSE(screen->searchBar());
    EXPECT_TRUE(screen->editButton()->visible());
    EXPECT_TRUE(screen->top()->visible());
}

}  // namespace
}  // namespace qx::test
