/*
 * Checks what a VIP player is offered when picking a playlist, what a tap on an offer starts, and
 * the control that swaps the stars between player and opponent. Tests first set up ownership,
 * saved ids and the last played or last saved marks, then open the screen through showVip(), since
 * the sections are put together from that state. Picks, shop and host calls are recorded and read
 * afterwards. The swap tests use a fake profile controller whose fetches stay open until the test
 * completes or fails them, so the loading phase can be held and examined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "playlists/PickAPlaylistFixture.h"
#include "playlists/VipPickAPlaylistScreen.h"
#include "shop/FeaturedPlaylist.h"
#include "support/FakeProfileController.h"

namespace qx::test {
namespace {

using Texts = std::vector<std::string>;

// The VIP pick screen over the pick fixture: the player is VIP, owns "101" to "104"; the
// catalogue also holds "201" to "203", which the player does not own.
class VipPickAPlaylistScreenTest : public PickAPlaylistFixture {
protected:
    // Being in the catalogue does not make these saved, whatever their names say: a test adds ids
    // to catalogue.saved for that.
    VipPickAPlaylistScreenTest() {
        host.currentUserVip = true;
        for (const char* id : {"201", "202", "203"})
            catalogue.playlists[id] = MusicShopController::processPlaylistData(
                Value::object({{"genreId", id}, {"genreName", std::string("saved-") + id}, {"basePrice", 300}}));
    }

    // Without a model an empty Value is passed, which is the practice case. The result is null if
    // the manager ended up on another screen.
    std::shared_ptr<VipPickAPlaylistScreen> showVip(const PvPModelPtr& model = nullptr) {
        manager->showSelectGenreScreen(true, model ? Value(model) : Value());
        runFrames(30);
        return std::dynamic_pointer_cast<VipPickAPlaylistScreen>(manager->getCurrentScreen());
    }
    // An empty opponentId makes a challenge without a known opponent: it gets the general pick
    // line and no swap control.
    static PvPModelPtr challengeModel(const std::string& opponentId, const std::string& name) {
        auto model = std::make_shared<PvPModel>();
        model->opponentId = opponentId;
        model->opponentName = name;
        return model;
    }
    // "KEY:id,id" per section.
    static Texts sectionsOf(const VipPickAPlaylistScreen& screen) {
        Texts out;
        for (const auto& section : screen.sections()) {
            std::string line = section.key + ":";
            for (std::size_t i = 0; i < section.ids.size(); ++i) line += (i ? "," : "") + section.ids[i];
            out.push_back(line);
        }
        return out;
    }
    // A section that is absent counts as 0, the same as an empty one, so a case can expect 0
    // without saying which it is.
    static std::size_t countIn(const VipPickAPlaylistScreen& screen, const std::string& key) {
        for (const auto& section : screen.sections())
            if (section.key == key) return section.ids.size();
        return 0;
    }
    void lastPlayed(const std::string& id) { user()->setLastPlayedPlaylistId(id); }
    void save(std::initializer_list<const char*> ids) {
        for (const char* id : ids) catalogue.saved.insert(id);
    }

    FakeProfileController profiles;
};

// The recent and saved counts are matched exactly, while maxMine is an upper limit. It is what
// remains of the five places: one recent and two saved leave 5 - 1 - 2 = 2.
struct SectionCase {
    const char* name;
    std::string recent;
    std::vector<const char*> saved;
    std::string lastSaved;
    std::size_t recentCount, savedCount, maxMine;
};

class VipPickSectionsTest : public VipPickAPlaylistScreenTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(VipPickSectionsTest, SectionsShareFivePlacesWithoutRepeatingAPlaylist) {
    const SectionCase& c = GetParam();
    for (const char* id : c.saved) catalogue.saved.insert(id);
    if (!c.recent.empty()) lastPlayed(c.recent);
    if (!c.lastSaved.empty()) user()->setLastSavedPlaylistId(c.lastSaved);
    auto screen = showVip();
    ASSERT_TRUE(screen);
    EXPECT_EQ(countIn(*screen, "RECENTLY_PLAYED_LABEL"), c.recentCount);
    EXPECT_EQ(countIn(*screen, "SAVED_PLAYLISTS_LABEL"), c.savedCount);
    EXPECT_LE(countIn(*screen, "MY_PLAYLISTS_LABEL"), c.maxMine);
    // The player owns four playlists, so this section has something to show even when one of them
    // is taken by the recent section.
    EXPECT_GT(countIn(*screen, "MY_PLAYLISTS_LABEL"), 0u);
    // insert() reports false for an id already seen, and that id is printed with the failure.
    std::set<std::string> seen;
    for (const auto& item : screen->playlistItems()) EXPECT_TRUE(seen.insert(item->id()).second) << item->id();
    EXPECT_LE(screen->playlistItems().size(), 5u);
}

// In the third case "201" is both last played and saved. It takes the recent place, which leaves
// just "202" for the saved section: 1 + 1, and 3 places for the owned ones. The lambda's names
// become part of the test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Offers, VipPickSectionsTest,
    ::testing::Values(SectionCase{"OneRecentTwoSaved", "101", {"201", "202"}, "", 1, 2, 2},
                      SectionCase{"NothingRecentNorSaved", "", {}, "", 0, 0, 5},
                      SectionCase{"LastPlayedAlsoLastSaved", "201", {"201", "202"}, "201", 1, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VipPickAPlaylistScreenTest, TheLastSavedMarkComesFirstOnceAndIsConsumed) {
    // An activated (owned) playlist saved last leads its section.
    save({"201", "202", "103"});
    user()->setLastSavedPlaylistId("103");
    auto screen = showVip();
    ASSERT_TRUE(screen);
    // Nothing was played here, so no recent section stands before the saved one.
    ASSERT_EQ(screen->sections().front().key, "SAVED_PLAYLISTS_LABEL");
    EXPECT_EQ(screen->sections().front().ids.front(), "103");
    // The mark serves one visit: showing the screen has cleared it by now.
    EXPECT_EQ(user()->getLastSavedPlaylistId(), "");
}

TEST_F(VipPickAPlaylistScreenTest, TheSavedSeeAllShowsOnlyWithMoreSavedThanShown) {
    for (const bool three : {true, false}) {
        SCOPED_TRACE(three ? "three saved" : "two saved");
        // The set is assigned whole rather than added to, so "203" from the first pass is gone in
        // the second.
        catalogue.saved = three ? std::set<std::string>{"201", "202", "203"} : std::set<std::string>{"201", "202"};
        auto screen = showVip();
        ASSERT_TRUE(screen);
        const auto& saved = screen->sections().front();
        ASSERT_EQ(saved.key, "SAVED_PLAYLISTS_LABEL");
        EXPECT_EQ(saved.seeAll, three);
        // The link clip exists in both cases; what changes is its visible flag.
        auto link = saved.clip->getDescendant("seeAll");
        ASSERT_TRUE(link);
        EXPECT_EQ(link->visible(), three);
        // My playlists always links to the owned playlists.
        EXPECT_TRUE(screen->sections().back().seeAll);
        manager->showPreviousScreen();
        runFrames(30);
    }
}

TEST_F(VipPickAPlaylistScreenTest, ATapOnAnUnownedUntriedPlaylistMakesAPurchaseToTryOnce) {
    // Has to run before the first click, since picks is read right after it.
    listenToPicks();
    save({"201"});
    auto screen = showVip();
    ASSERT_TRUE(screen);
    // begin() and end() come from separate calls, so playlistItems() has to give the same
    // container both times.
    auto it = std::find_if(screen->playlistItems().begin(), screen->playlistItems().end(),
                           [](const auto& item) { return item->id() == "201"; });
    ASSERT_NE(it, screen->playlistItems().end());
    click(*it);
    ASSERT_TRUE(shop.playlistToTry);
    EXPECT_EQ(shop.playlistToTry->getType(), "purchase");
    EXPECT_EQ(shop.playlistToTry->getOrigin(), 0);
    // The tap itself records the try, without waiting for a game to be played.
    EXPECT_TRUE(user()->hasTriedPlaylist("201"));
    ASSERT_EQ(picks.size(), 1u);
    // The suffix appears when a playlist to try goes along with the pick; the owned one below is
    // recorded as its bare id.
    EXPECT_EQ(picks[0], "201+featured");
    // An owned playlist starts the game without a playlist to try.
    auto owned = std::find_if(screen->playlistItems().begin(), screen->playlistItems().end(),
                              [](const auto& item) { return item->id() != "201"; });
    ASSERT_NE(owned, screen->playlistItems().end());
    click(*owned);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1], (*owned)->id());
}

TEST_F(VipPickAPlaylistScreenTest, ThePickLineAndTheSwapControlFollowTheGame) {
    // The expected lines are compared as English sentences and not as text keys, so the language
    // has to be in place before the screen is shown.
    useEnglish();
    struct Case {
        const char* name;
        PvPModelPtr model;
        std::string line;
        bool swap;
    };
    // The opponent's id decides, not the name: the new challenge has the name "?" and still gets
    // the same line as practice.
    const std::vector<Case> cases = {
        {"practice", nullptr, "Pick any playlist you like", false},
        {"new challenge", challengeModel("", "?"), "Pick any playlist you like", false},
        {"known opponent", challengeModel("opp1", "Al"), "Pick any playlist to play with Al", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = showVip(c.model);
        ASSERT_TRUE(screen);
        EXPECT_EQ(textAt(*screen->header(), "pickText"), c.line);
        EXPECT_EQ(screen->userSwapContainer() != nullptr, c.swap);
        manager->showPreviousScreen();
        runFrames(30);
    }
}

TEST_F(VipPickAPlaylistScreenTest, NothingToOfferLogsAndGoesHome) {
    own({});
    proxy().updateUser(Value::object({{"id", ME}, {"genres", Value::object()}}));
    // Cleared after ownership is emptied, so the call home found below comes from showVip() and
    // not from the set-up.
    host.calls.clear();
    // The returned pointer is ignored, as the outcome is read from the host's record instead.
    showVip();
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "cancelQuizAndGoBackHome:popup"), host.calls.end());
}

// --- The swap control

class UserSwapTest : public VipPickAPlaylistScreenTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests may use screen and
    // swap unchecked.
    void SetUp() override {
        screen = showVip(challengeModel("opp1", "Al"));
        ASSERT_TRUE(screen);
        swap = screen->userSwapContainer();
        ASSERT_TRUE(swap);
    }
    void tap() { click(swap); }
    // Advances the test loop's clock, which the control's pause between taps is measured against.
    void wait(int ms) { loop().advance(ms); }
    // The XP the items' stars show, by id.
    std::map<std::string, int> shownXp() const {
        std::map<std::string, int> out;
        for (const auto& item : screen->playlistItems()) out[item->id()] = item->shownXp();
        return out;
    }
    // The "level" field carries the XP that the stars show: a record with 2000 there makes
    // shownXp() 2000.
    static Value records(std::initializer_list<std::pair<const char*, int>> xps) {
        Value list = Value::list();
        for (const auto& [id, xp] : xps) list.push(Value(UserPlaylistInfo::createFromObject(id, Value::object({{"level", xp}}))));
        return list;
    }

    std::shared_ptr<VipPickAPlaylistScreen> screen;
    UserSwapContainerPtr swap;
};

TEST_F(UserSwapTest, TheOpponentIsFetchedOnceThenBothSidesComeFromMemory) {
    // First tap: quickLoad on the opponent's disc and one fetch.
    tap();
    // The side changes at the tap itself, before any record has arrived.
    EXPECT_TRUE(swap->isOpponentShown());
    EXPECT_EQ(swap->opponentDisc()->currentLabel(), UserSwapContainer::QUICK_LOAD);
    ASSERT_EQ(profiles.playlistFetches.size(), 1u);
    EXPECT_EQ(profiles.playlistFetches[0].playerId, "opp1");
    // A tap while the fetch runs is refused.
    tap();
    EXPECT_EQ(profiles.playlistFetches.size(), 1u);
    profiles.playlistFetches[0].future->complete(records({{"101", 2000}, {"102", 30}}));
    EXPECT_EQ(shownXp()["101"], 2000);
    // No record came for "103", so its star shows 0 on the opponent's side.
    EXPECT_EQ(shownXp()["103"], 0);
    // Refused until 0.75 s after the records.
    wait(700);
    // 700 ms is short of the 750 ms pause, so nothing changes; the next 100 ms make 800, and the
    // control takes taps again.
    tap();
    EXPECT_TRUE(swap->isOpponentShown());
    wait(100);
    // Second tap: the player's own stars at once, no fetch.
    tap();
    EXPECT_FALSE(swap->isOpponentShown());
    EXPECT_EQ(profiles.playlistFetches.size(), 1u);
    // 40 is the player's own XP for "101", back in place of the opponent's 2000.
    EXPECT_EQ(shownXp()["101"], 40);
    wait(800);
    // Third tap: the kept records, no quickLoad.
    tap();
    EXPECT_TRUE(swap->isOpponentShown());
    EXPECT_EQ(profiles.playlistFetches.size(), 1u);
    EXPECT_NE(swap->opponentDisc()->currentLabel(), UserSwapContainer::QUICK_LOAD);
    EXPECT_EQ(shownXp()["101"], 2000);
}

TEST_F(UserSwapTest, AFailedFetchSwapsBackAndTakesTapsAgainLater) {
    tap();
    ASSERT_EQ(profiles.playlistFetches.size(), 1u);
    // A failure undoes the swap without a tap and is followed by the same pause: the tap right
    // after it is refused, the one 760 ms later is taken.
    profiles.playlistFetches[0].future->fail(Value("NOT_CONNECTED_ERROR"));
    EXPECT_FALSE(swap->isOpponentShown());
    EXPECT_EQ(shownXp()["101"], 40);
    tap();
    EXPECT_EQ(profiles.playlistFetches.size(), 1u);
    wait(760);
    tap();
    // A failed fetch leaves no records to reuse, so this tap has to ask again, unlike the third
    // tap of the test above.
    EXPECT_EQ(profiles.playlistFetches.size(), 2u);
    EXPECT_TRUE(swap->isOpponentShown());
}

TEST_F(UserSwapTest, DestroyEndsTheSignalAndTheFetch) {
    tap();
    // The fixture's pointer keeps the screen object alive after destroy(), so its items can still
    // be read at the end.
    screen->destroy();
    ASSERT_EQ(profiles.playlistFetches.size(), 1u);
    // The answer comes after destroy(); a listener still attached would try to put stars on items
    // that are gone.
    profiles.playlistFetches[0].future->complete(records({{"101", 2000}}));
    EXPECT_TRUE(screen->playlistItems().empty());
}

}  // namespace
}  // namespace qx::test
