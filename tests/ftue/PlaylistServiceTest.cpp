/*
 * Follows a personalized list from the choice to the player's collection, and checks the service's
 * region substitution, catalogue refresh and shutdown beside it. Setting the categories builds the
 * list, posts it and sets the personalized flag at once, while the playlists are added only when a
 * successful reply arrives. The tests find the pending request with sentTo and answer it by hand,
 * so the state before and after the reply can be checked separately. The service holds its list on
 * its own, apart from what the player owns.
 */
#include <gtest/gtest.h>

#include "core/value/Json.h"
#include "ftue/OnboardingPlaylistsFixture.h"
#include "server/UserStatusService.h"

namespace qx {
namespace {

using test::Ids;

// An active player (three playlists) choosing rock and pop of the 1980s: r1, p1, r2.
class PlaylistServiceTest : public test::OnboardingPlaylistsFixture {
protected:
    PlaylistServiceTest() {
        user->setFlags(Value::object({{"isQX2ActiveFromQX1", true}}));
        service.init(config(Value::list({decade("all", {{"rock", {"R"}}, {"pop", {"P"}}}),
                                         decade("decades.1980", {{"rock", {"r1", "r2"}}, {"pop", {"p1"}}})})));
    }
    void chooseRockAndPop() {
        service.setSelectedGenreAndDecadeCategories(categories({"rock", "pop"}), category("decades.1980"));
    }
    // The requests sent to that path.
    std::vector<test::FakeHttpTransport::Connection*> sentTo(const std::string& path) {
        // The returned pointers do not own the connections; http.sent does, so they stay usable as
        // long as it keeps its entries. Requests pile up over a test, which is why some callers
        // count from an earlier size.
        std::vector<test::FakeHttpTransport::Connection*> out;
        for (const auto& c : http.sent)
            if (c->request.url.find(path) != std::string::npos) out.push_back(c.get());
        return out;
    }
    Ids ownedIds() const { return user->getUserPlaylistIds(); }
};

TEST_F(PlaylistServiceTest, TheGrantPostsTheListOnceAndSetsTheFlagBeforeTheReply) {
    chooseRockAndPop();
    const auto picks = sentTo("api/v3/playlist/pick");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(test::FakeHttpTransport::field(picks[0]->request, "userId"), std::optional<std::string>(ME));
    // The field is called genreIds but carries the playlist ids, as a JSON array in list order:
    // one round gives r1 and p1, and the second gives r2 as pop has run out.
    EXPECT_EQ(test::FakeHttpTransport::field(picks[0]->request, "genreIds"), std::optional<std::string>(R"(["r1","p1","r2"])"));
    // The flag is already set while the request is unanswered, but nothing is owned yet. The two
    // must not be taken as one step.
    EXPECT_TRUE(UserStatusService::hasPersonalizedPlaylists());
    EXPECT_EQ(idsOf(service.getPlaylistsForFTUE()), (Ids{"r1", "p1", "r2"}));
    EXPECT_TRUE(ownedIds().empty());
    EXPECT_EQ(pageActions(), (Ids{"ftue personalize playlists/select/rock", "ftue personalize playlists/select/pop",
                                  "ftue personalize playlists/select/decades.1980"}));
}

TEST_F(PlaylistServiceTest, ASuccessfulReplyActivatesAddsAndTracksEachKnownPlaylistOnce) {
    chooseRockAndPop();
    // The catalogue lost p1 meanwhile: it is passed over.
    catalogue.playlists.erase("p1");
    // The reply brings no ids, so those to add come from the list held since the choice. Each is
    // looked up again in the catalogue, where p1 is now gone, leaving r1 and r2.
    sentTo("api/v3/playlist/pick")[0]->respond(R"({"success":true})");
    EXPECT_EQ(ownedIds(), (Ids{"r1", "r2"}));
    EXPECT_TRUE(playlist("r1")->getIsActivated());
    EXPECT_EQ(freePlaylists(), (Ids{"r1", "r2"}));
    EXPECT_EQ(idsOf(service.getPlaylistsForFTUE()), (Ids{"r1", "p1", "r2"})) << "the held list stays";
}

TEST_F(PlaylistServiceTest, ARefusedOrUnreadableReplyOnlyLogsAndNothingIsRetried) {
    const struct {
        const char* reply;
        const char* logged;
    } cases[] = {
        {R"({"error":"GenreNotAvailable"})", "[PlaylistService.addPlaylistsToUser] - FAIL, GenreNotAvailable"},
        {R"({"success":false})", "[PlaylistService.addPlaylistsToUser] - FAIL, UNKNOWN"},
        {R"(["not","an","object"])", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        console.clear();
        user->setFlags(Value::object({{"isQX2ActiveFromQX1", true}}));
        // A new service per reply starts without a held list, so each case makes its own choice
        // and its own post.
        PlaylistService fresh(user);
        fresh.init(config(Value::list({decade("all", {{"rock", {"R"}}}), decade("decades.1980", {{"rock", {"r1", "r2", "r3"}}})})));
        // Connections of earlier cases are still in http.sent, so one post is measured as an
        // increase of one over this count.
        const std::size_t before = sentTo("api/v3/playlist/pick").size();
        fresh.setSelectedGenreAndDecadeCategories(categories({"rock"}), category("decades.1980"));
        ASSERT_EQ(sentTo("api/v3/playlist/pick").size(), before + 1);
        sentTo("api/v3/playlist/pick").back()->respond(c.reply);
        // Moves the loop far ahead so that a retry waiting on a timer would show up as another
        // post.
        loop().advance(60000);
        EXPECT_EQ(sentTo("api/v3/playlist/pick").size(), before + 1);
        EXPECT_TRUE(ownedIds().empty());
        if (c.logged) { EXPECT_TRUE(logged(c.logged)); }
        EXPECT_EQ(fresh.getPlaylistsForFTUE().size(), 3u);
    }
}

TEST_F(PlaylistServiceTest, AnEmptyListPostsNothingAndTheNextListComesFromTheOwnedPlaylists) {
    // Past the onboarding the choice gives no playlists, so there is nothing to post. The
    // personalized flag is set all the same.
    user->setFlags(Value::object({{"ftueCompleted", true}}));
    chooseRockAndPop();
    EXPECT_TRUE(sentTo("api/v3/playlist/pick").empty());
    EXPECT_TRUE(UserStatusService::hasPersonalizedPlaylists());
    EXPECT_TRUE(service.getPlaylistsForFTUE().empty());

    user->setFlag("ftueCompleted", Value());
    user->setFlags(Value::object({{"isQX2ActiveFromQX1", true}, {"pickedInitialPlaylists", 1}}));
    // ghost is owned but then erased from the catalogue. It is skipped without using up a place,
    // so the three are o1, o2, o3, and o4 is beyond the quantity.
    own({"o1", "ghost", "o2", "o3", "o4"});
    catalogue.playlists.erase("ghost");
    EXPECT_EQ(idsOf(service.getPlaylistsForFTUE()), (Ids{"o1", "o2", "o3"}));
    own({"o5"});
    // An empty held list is made again on the next request, as just seen, while a filled one is
    // returned as it is even after the player's playlists change.
    EXPECT_EQ(idsOf(service.getPlaylistsForFTUE()), (Ids{"o1", "o2", "o3"})) << "a non-empty list is kept";
}

TEST_F(PlaylistServiceTest, ASkipTracksOneSkipAndStillGrants) {
    service.setSelectedGenreAndDecadeCategories({}, nullptr);
    // One action with nothing after the last slash stands for the whole skip, in contrast to one
    // action per chosen category.
    EXPECT_EQ(pageActions(), (Ids{"ftue personalize playlists/skip/"}));
    EXPECT_EQ(sentTo("api/v3/playlist/pick").size(), 1u);
}

TEST_F(PlaylistServiceTest, RegionSubstitutionGivesANewListAndLeavesUnlistedIds) {
    Value cfg = config(Value::list());
    // Four outcomes: a has a substitute for the current region, b only for another region, c has
    // an empty one and d has no entry. Only a changes; an empty substitute counts as none, so an
    // id is never replaced by an empty string.
    cfg.set("playlistLocalizedSubstitutes",
            Value::object({{"a", Value::object({{User::getUserCurrentRegion(), "a-local"}})},
                           {"b", Value::object({{"xx-XX", "b-elsewhere"}})},
                           {"c", Value::object({{User::getUserCurrentRegion(), ""}})}}));
    service.init(cfg);
    const Ids ids = {"a", "b", "c", "d"};
    EXPECT_EQ(service.substitutePlaylistIdsByRegion(ids), (Ids{"a-local", "b", "c", "d"}));
    EXPECT_EQ(ids, (Ids{"a", "b", "c", "d"}));
    // A config without substitutes replaces the earlier map instead of adding to it, so a is left
    // as it is.
    service.init(Value::object());
    EXPECT_EQ(service.substitutePlaylistIdByRegion("a"), "a");
}

TEST_F(PlaylistServiceTest, TheCatalogueRefreshJoinsItsThreeRefreshesAndLogsAFailure) {
    catalogue.refreshes.clear();
    // A future completed by hand holds one of the three refreshes open. All three have been
    // started by then, and the joined future completes only after this last one.
    auto categoriesDone = std::make_shared<TriggerFuture>();
    catalogue.categoriesRefresh = categoriesDone;
    FuturePtr all = service.refreshCategoriesAndPlaylistCatalog();
    EXPECT_EQ(catalogue.refreshes, (Ids{"categories", "0/0/0", "homePage"}));
    EXPECT_FALSE(all->isComplete());
    categoriesDone->complete();
    EXPECT_TRUE(all->isSuccess());

    // One failed part is enough to make the joined future fail, even though the categories refresh
    // has already succeeded.
    catalogue.homePageRefresh = Future::failed(Value("down"));
    EXPECT_TRUE(service.refreshCategoriesAndPlaylistCatalog()->isFailure());
    EXPECT_TRUE(logged("FTUEPlaylistService.refreshCategoriesAndPlaylistCatalog failed"));
}

TEST_F(PlaylistServiceTest, AfterDestroyTheServiceAnswersEmptyAndALateReplyIsIgnored) {
    chooseRockAndPop();
    service.destroy();
    EXPECT_TRUE(service.getPlaylistsForFTUE().empty());
    EXPECT_TRUE(service.getDecades().empty());
    // The request outlives the service's shutdown, so its reply still arrives. Although it reports
    // success, it must not add playlists to the player.
    sentTo("api/v3/playlist/pick")[0]->respond(R"({"success":true})");
    EXPECT_TRUE(ownedIds().empty());
}

}  // namespace
}  // namespace qx
