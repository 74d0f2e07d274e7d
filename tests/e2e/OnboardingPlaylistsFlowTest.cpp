/*
 * Drives the onboarding's configuration and playlist services directly, without its screens, for
 * an account that the server state marks as an active returning player. The constructor prepares
 * the catalogue, the test signs in, loads both services, picks two genres and a decade, and
 * compares the offered ids with the server's record. A second start of the app then has to bring
 * the same three ids back through a refresh. The account id ties the edited server state to the
 * signed-in user.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/config/GameConfig.h"
#include "e2e/LocalServerFixture.h"
#include "ftue/ConfigService.h"
#include "ftue/PlaylistService.h"
#include "localserver/Catalogue.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "support/SmallCatalogue.h"

namespace qx::test {
namespace {

using Ids = std::vector<std::string>;

// A returning active player (three personalized playlists) chooses rock and pop of the 1980s
// against the local server, whose small catalogue has two playlists of that decade beside its
// three.
class OnboardingPlaylistsFlowTest : public LocalServerFixture {
protected:
    // The catalogue is written and handed over in the constructor, so it is in place before the
    // test body creates the account or starts the app.
    OnboardingPlaylistsFlowTest() {
        localserver::Json catalogue = smallCatalogue();
        const std::tuple<const char*, const char*, const char*> extra[] = {{"104", "Rock Eighties", "rock"},
                                                                          {"105", "Pop Eighties", "pop"}};
        // Copying the first playlist keeps the fields that are not overwritten here valid; id,
        // name and category are what tell the copies apart.
        for (const auto& [id, name, category] : extra) {
            localserver::Json playlist = catalogue["playlists"][0];
            playlist["genreId"] = id;
            playlist["genreName"] = name;
            playlist["category"] = category;
            catalogue["playlists"].push_back(playlist);
        }
        // 101 comes from the small catalogue and joins the two new ids, so the decade holds
        // exactly the three playlists expected below.
        catalogue["decades"] = localserver::Json{{"decades.1980", localserver::Json::array({"104", "105", "101"})}};
        useCatalogue(writeCatalogue(catalogue, serverData.path()));
    }

    // Sorted, so that comparisons do not depend on the order in which the user lists the ids.
    static Ids ownedIds() {
        Ids ids = SessionProxy::instance().currentUser()->getUserPlaylistIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(OnboardingPlaylistsFlowTest, TheChoiceGrantsThePersonalizedPlaylistsAndTheNextRefreshListsThem) {
    const std::string id = createAccount();
    // Set before the start, so that the sign-in already meets the flag.
    editServerState([&id](localserver::Json& state) { state["players"][id]["flags"]["isQX2ActiveFromQX1"] = true; });
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    ASSERT_TRUE(until([&] { return user->flagsLoaded()->isComplete(); }));
    ASSERT_TRUE(ownedIds().empty()) << "a new account owns none";

    // The onboarding's services: the configuration from the server's storage and the catalogue.
    ASSERT_TRUE(GameConfig::setFtueConfigUrl(serverUrl()));
    ConfigService config;
    PlaylistService playlists(user);
    // Both loads must have ended before init reads the configuration and the genres are asked for.
    FuturePtr ready = config.loadFTUEConfig()->join(playlists.refreshCategoriesAndPlaylistCatalog());
    ASSERT_TRUE(until([&] { return ready->isComplete(); }));
    ASSERT_TRUE(ready->isSuccess());
    EXPECT_EQ(config.getConfigData()["configId"].text(), "localserver");
    playlists.init(config.getConfigData());

    const auto genres = playlists.getGenres();
    ASSERT_FALSE(genres.error);
    Ids genreIds;
    for (const auto& genre : genres.genres) genreIds.push_back(genre->id());
    EXPECT_EQ(genreIds, (Ids{"rock", "pop", "country"}));
    ASSERT_EQ(playlists.getDecades().size(), 1u);
    playlists.setSelectedGenreAndDecadeCategories({genres.genres[0], genres.genres[1]}, playlists.getDecades()[0]);

    Ids chosen;
    for (const auto& playlist : playlists.getPlaylistsForFTUE()) chosen.push_back(playlist->getId());
    EXPECT_EQ(chosen, (Ids{"101", "105", "104"}));
    EXPECT_TRUE(UserStatusService::hasPersonalizedPlaylists());
    // The grant reaches the server some frames after the choice, hence the wait on its state.
    ASSERT_TRUE(until([&] { return serverState()["players"][id]["genres"].size() == 3; }));

    // The next start refreshes the player from the server: the three are the player's own.
    playlists.destroy();
    run(2000);
    stopApp();
    // Remembers where the first run's log ends, so that an earlier refresh cannot pass for the one
    // of the second start.
    const std::size_t logBefore = serverLog.size();
    ASSERT_TRUE(startApp());
    const auto refreshed = [&] {
        // rfind at position 0 tests only the beginning of the entry: a successful refresh counts,
        // one with another status does not.
        for (std::size_t i = logBefore; i < serverLog.size(); ++i)
            if (serverLog[i].rfind("POST api/v3/me/refresh -> 200", 0) == 0) return true;
        return false;
    };
    ASSERT_TRUE(until([&] { return refreshed() && SessionProxy::exists() && SessionProxy::instance().currentUser(); }))
        << currentScreenName();
    run(1000);
    EXPECT_EQ(ownedIds(), (Ids{"101", "104", "105"}));
}

}  // namespace
}  // namespace qx::test
