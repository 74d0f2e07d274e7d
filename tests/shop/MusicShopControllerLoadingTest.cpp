/*
 * Drives the shop controller through its three requests: the playlist list, the categories and the
 * shop home. A test calls a refresh, counts the requests sent, answers them by hand and then looks
 * at the future, the models, the disk copy and the popups. Releases need two replies, since the
 * list brings the models and the shop home names which of them are releases. The controller, the
 * model store and the disk outlast a single call, so tests that loop over cases reset what would
 * carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/native/IStorageManager.h"
#include "shop/CatalogFixture.h"
#include "shop/OffersProxy.h"
#include "shop/PlaylistCatalogFetcher.h"
#include "shop/ShopHomeContent.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;

class CatalogLoadingTest : public test::CatalogFixture {
protected:
    Value oneList() { return listReply(Value::list({record("p1", "Pop"), record("p2", "Rock")})); }
    void storeCopy(const Value& copy) { fakes.storage->storeObject(PlaylistCatalogFetcher::STORAGE_KEY, copy); }
    Value storedCopy() { return fakes.storage->loadObject(PlaylistCatalogFetcher::STORAGE_KEY); }
};

// --- The playlist list ---

TEST_F(CatalogLoadingTest, RefreshesWithinThePeriodShareOneRequestProcessedOnce) {
    FuturePtr first = shop().refreshPlaylistsCatalogIfNecessary();
    FuturePtr second = shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_EQ(requestsTo(LIST), 1);
    EXPECT_EQ(fieldOf(LIST, "userId"), std::string(ME));
    EXPECT_EQ(fieldOf(LIST, "authToken"), std::string("token-42"));
    EXPECT_EQ(first, second);
    ASSERT_TRUE(respond(LIST, oneList()));
    EXPECT_TRUE(first->isSuccess());
    EXPECT_EQ(catalogUpdates, 1);
    EXPECT_TRUE(shop().isCatalogLoaded());

    // 899999 ms is one short of fifteen minutes, and the list still counts as fresh.
    loop().advance(899999);
    EXPECT_TRUE(shop().refreshPlaylistsCatalogIfNecessary()->isSuccess());
    EXPECT_EQ(requestsTo(LIST), 1);
    EXPECT_EQ(catalogUpdates, 1);
    // The preparation of a game accepts a list ten hours old.
    loop().advance(20 * 60 * 1000);
    // The list is now about 35 minutes old: too old for the plain call below, but not for the long
    // period passed here.
    shop().refreshPlaylistsCatalogIfNecessary(false, true, MusicShopController::PLAYLISTS_CATALOG_LONG_REFRESH_PERIOD);
    EXPECT_EQ(requestsTo(LIST), 1);
    shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_EQ(requestsTo(LIST), 2);
}

TEST_F(CatalogLoadingTest, AForcedCallDropsTheFetchInFlightWhichIsStillStoredButNotProcessed) {
    FuturePtr dropped = shop().refreshPlaylistsCatalogIfNecessary();
    FuturePtr fresh = shop().refreshPlaylistsCatalogIfNecessary(true);
    EXPECT_EQ(requestsTo(LIST), 2);
    // Requests are answered in the order they were sent, so this reply belongs to the dropped
    // fetch. It reaches the disk but neither the models nor the update count.
    ASSERT_TRUE(respond(LIST, listReply(Value::list({record("old", "Old")}))));
    EXPECT_EQ(catalogUpdates, 0);
    EXPECT_FALSE(stored("old"));
    EXPECT_TRUE(dropped->isComplete());
    EXPECT_EQ(storedCopy().get("playlists").at(0).get("genreId"), Value("old"));
    EXPECT_EQ(requestsTo(SHOP), 1) << "the dropped reply still asks for the shop home";

    ASSERT_TRUE(respond(LIST, oneList()));
    EXPECT_TRUE(fresh->isSuccess());
    EXPECT_EQ(catalogUpdates, 1);
    EXPECT_TRUE(stored("p1"));
}

TEST_F(CatalogLoadingTest, ACallDuringAFetchProcessesAStoredCopyAtOnceAndTheReplyLater) {
    storeCopy(Value::object({{"playlists", Value::list({record("disk", "Disk")})}, {"_cachedVersion", 2}}));
    // The copy does not answer the first call, which sends a request and waits for it. A call made
    // while that request is open processes the copy and succeeds at once.
    FuturePtr first = shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_FALSE(first->isComplete());
    FuturePtr second = shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_TRUE(second->isSuccess());
    EXPECT_TRUE(stored("disk"));
    EXPECT_EQ(catalogUpdates, 1);
    shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_EQ(catalogUpdates, 2) << "each such call processes the copy again";
    EXPECT_EQ(requestsTo(LIST), 1);

    ASSERT_TRUE(respond(LIST, oneList()));
    EXPECT_EQ(catalogUpdates, 3);
    EXPECT_TRUE(first->isSuccess());
}

TEST_F(CatalogLoadingTest, AStoredCopyIsUsedOnlyWithItsVersionOnALargeDevice) {
    const struct {
        bool version;
        bool large;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version ? "small device" : "no version");
        // A new controller for each case, since a request still held from the last one would make
        // the first call below act like the second.
        MusicShopController::resetInstance();
        Value copy = Value::object({{"playlists", Value::list({record("disk", "Disk")})}});
        if (c.version) copy.set("_cachedVersion", 2);
        storeCopy(copy);
        fakes.storage->largeCapacity = c.large;
        shop().refreshPlaylistsCatalogIfNecessary();
        // The first call sends the request; a second call during it is the one that could take up
        // the copy.
        EXPECT_FALSE(shop().refreshPlaylistsCatalogIfNecessary()->isComplete());
        EXPECT_FALSE(stored("disk"));
    }
}

TEST_F(CatalogLoadingTest, TheDiskCopyIsTheReplyWithItsMarksAndTheHiddenPlaylistsDueLater) {
    // The clock is set in milliseconds and NOW is in seconds; the extra half second shows that
    // _cachedLocalTimestamp keeps the fraction, NOW + 0.5.
    loop().setEpochMs(NOW * 1000 + 500);
    const Value reply = listReply(Value::list({record("p1", "Pop")}),
                                  Value::list({record("soon", "Soon", {{"displayTimestamp", NOW + 60}}),
                                               record("past", "Past", {{"displayTimestamp", NOW - 60}})}));
    loadList(reply);
    const Value copy = storedCopy();
    EXPECT_EQ(copy.get("_cachedVersion"), Value(2));
    EXPECT_DOUBLE_EQ(copy.get("_cachedLocalTimestamp").toNumber(), NOW + 0.5);
    Ids listed;
    for (const Value& r : *copy.get("playlists").asList()) listed.push_back(r.get("genreId").toText());
    // soon is due in 60 seconds, so the stored playlists take it in; the time of past is over, so
    // it stays out. Both remain in hiddenPlaylists.
    EXPECT_EQ(listed, (Ids{"p1", "soon"}));
    EXPECT_EQ(copy.get("hiddenPlaylists").size(), 2u);
    EXPECT_EQ(fakes.storage->loadText(MusicShopController::RESPONSE_HASH_KEY), std::string("hash-1"));

    // An error reply fails the fetch and is never stored.
    fakes.storage->remove(PlaylistCatalogFetcher::STORAGE_KEY);
    loadList(Value::object({{"error", "DB_DOWN"}}));
    EXPECT_TRUE(storedCopy().isNull());
}

TEST_F(CatalogLoadingTest, WithoutAUserIdTheRequestGoesButTheFutureFailsAtOnceAndTheReplyIsIgnored) {
    ProfileService::instance().onLogOut();
    proxy().setUser(nullptr);
    FuturePtr future = shop().refreshPlaylistsCatalogIfNecessary();
    // The future fails with a null reason instead of an error code, and without the popup that a
    // failed reply brings.
    EXPECT_TRUE(future->isFailure());
    EXPECT_TRUE(future->result()->getLeft().isNull());
    EXPECT_EQ(requestsTo(LIST), 1);
    ASSERT_TRUE(respond(LIST, oneList()));
    EXPECT_EQ(catalogUpdates, 0);
    EXPECT_TRUE(storedCopy().isNull());
    EXPECT_TRUE(host.calls.empty()) << "no error popup for it";
}

TEST_F(CatalogLoadingTest, ProcessingHidesTheHiddenRecordsAndSharesOneInternationalLocaleList) {
    // The first special- of each locale is taken out and a further one stays: special-en-US
    // becomes en-US, and fr-special-special-FR becomes fr-special-FR.
    Value special = Value::list({"special-en-US", "fr-special-special-FR"});
    // both stands in the visible and in the hidden list, and hidden wins. i1 is the first
    // international record and its locales replace those of i2, so de-DE and fr-FR are gone from
    // the model and from the available locales.
    loadList(listReply(
        Value::list({record("both", "Both"), record("reg", "Regional", {{"locales", special}}),
                     record("i1", "World One", {{"international", true}, {"locales", Value::list({"en-US", "en-GB"})}}),
                     record("i2", "World Two", {{"international", true}, {"locales", Value::list({"de-DE", "fr-FR"})}}),
                     record("race", "Race", {{"masteryRaceTimestamp", 0}, {"displayTimestamp", NOW - 5}})}),
        Value::list({record("both", "Both")})));
    EXPECT_TRUE(stored("both")->hidden());
    EXPECT_EQ(stored("reg")->locales(), (Ids{"en-US", "fr-special-FR"}));
    EXPECT_EQ(stored("i1")->locales(), (Ids{"en-US", "en-GB"}));
    EXPECT_EQ(stored("i2")->locales(), (Ids{"en-US", "en-GB"}));
    EXPECT_DOUBLE_EQ(stored("race")->masteryRaceTimestamp(), NOW - 5) << "0 leaves no race time of its own";
    EXPECT_EQ(OffersProxy::instance().getAvailableGenreLocales(), (Ids{"en-US", "en-GB"}));
}

TEST_F(CatalogLoadingTest, AFailedFetchStaysHeldAndShowsTheErrorPopupOnceLeadingHome) {
    FuturePtr first = shop().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(respond(LIST, Value::object({{"error", "DB_DOWN"}})));
    EXPECT_TRUE(first->isFailure());
    EXPECT_EQ(popups(), (std::vector<std::string>{"errorPopup:SERVER_ERROR_POPUP_TITLE/SERVER_ERROR_POPUP_BODY"}));
    // The failed future is handed out again instead of sending a new request; a failure for want
    // of a network is treated otherwise, as a test below shows.
    EXPECT_EQ(shop().refreshPlaylistsCatalogIfNecessary(), first);
    EXPECT_EQ(requestsTo(LIST), 1);

    // A second error while the popup is open only logs.
    shop().refreshCategoriesIfNecessary();
    ASSERT_TRUE(respond(CATEGORIES, Value::object({{"error", "DB_DOWN"}})));
    EXPECT_EQ(popups().size(), 1u);
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "mainScreen");
    int notTooBad = 0;
    // find must give 0, so a message counts when it begins with this text. The count of 1 comes
    // from the categories error, which found the popup already open.
    for (const auto& entry : clientLogs.entries)
        notTooBad += entry.message.find("Shop Loading Error but it's not too bad :: hasSomeData=false "
                                        "(getPlaylistsForShop.length=0), isDisplayingError=true") == 0;
    EXPECT_EQ(notTooBad, 1);
}

// Without a network the failed fetch tells the player so, not of a server error, and still
// leads home.
TEST_F(CatalogLoadingTest, AFailedFetchWithoutANetworkTellsThereIsNoNetwork) {
    // This flag belongs to the host and picks the text of the popup; the next test uses
    // networkInfo, which decides whether a failed fetch is sent again.
    host.connected = false;
    shop().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(respond(LIST, Value::object({{"error", "DB_DOWN"}})));
    EXPECT_EQ(popups(), (std::vector<std::string>{"errorPopup:NO_NETWORK_POPUP_TITLE/NO_NETWORK_POPUP_BODY"}));
    host.closePopup();
    EXPECT_EQ(host.calls.back(), "mainScreen");
}

TEST_F(CatalogLoadingTest, AFetchFailedForWantOfANetworkIsSentAgainOnceTheNetworkIsBack) {
    fakes.networkInfo->connected = false;
    FuturePtr offline = shop().refreshPlaylistsCatalogIfNecessary();
    for (auto& connection : http.sent)
        if (connection->isOpen()) connection->ioError();
    ASSERT_TRUE(offline->isFailure());
    fakes.networkInfo->connected = true;
    FuturePtr online = shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_NE(online, offline) << "the failure of the offline time is not handed out";
    EXPECT_EQ(requestsTo(LIST), 2);
    ASSERT_TRUE(respond(LIST, oneList()));
    EXPECT_TRUE(online->isSuccess());
}

// --- Categories and shop home ---

TEST_F(CatalogLoadingTest, CategoriesAreRebuiltFromEachReplyThatCarriesThem) {
    shop().refreshCategoriesIfNecessary();
    shop().refreshCategoriesIfNecessary();
    EXPECT_EQ(requestsTo(CATEGORIES), 2) << "the tree has no top-level category yet";
    // decades holds one child, the second entry has no id and is dropped, and moods has neither
    // label nor children. Colours are read as hexadecimal, so FF8000 gives 0xFF8000, and zz, which
    // is no number, gives 0.
    const Value tree = Value::object({{"categories", Value::list({
        Value::object({{"category", Value::object({{"id", "decades"}, {"label", Value::object({{"en", "Decades"}})}, {"color", "FF8000"}})},
                       {"children", Value::list({Value::object({{"category", Value::object({{"id", "decades.1980"}, {"color", "zz"}})}})})}}),
        Value::object({{"category", Value::object({{"label", Value::object({{"en", "No id"}})}})}}),
        Value::object({{"category", Value::object({{"id", "moods"}})}})})}});
    ASSERT_TRUE(respond(CATEGORIES, tree));
    ASSERT_TRUE(respond(CATEGORIES, tree));
    EXPECT_EQ(categoryUpdates, 2);
    const auto top = shop().categories();
    // Both replies were processed, yet there are two top-level categories and not four: a reply
    // replaces the tree and does not add to it.
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->id(), "decades");
    EXPECT_EQ(top[0]->color(), 0xFF8000u);
    EXPECT_EQ(top[0]->label(), std::string("Decades"));
    ASSERT_EQ(top[0]->children().size(), 1u);
    EXPECT_EQ(top[0]->children()[0]->color(), 0u);
    EXPECT_EQ(shop().getCategoryById("decades.1980"), top[0]->children()[0]);

    // With top-level categories in place the finished future is handed out and no request goes
    // until a call is forced.
    FuturePtr held = shop().refreshCategoriesIfNecessary();
    EXPECT_EQ(requestsTo(CATEGORIES), 2);
    EXPECT_TRUE(held->isSuccess());

    // Without "categories" nothing changes; with them, what is missing goes.
    shop().refreshCategoriesIfNecessary(true);
    ASSERT_TRUE(respond(CATEGORIES, Value::object()));
    EXPECT_EQ(shop().categories().size(), 2u);
    shop().refreshCategoriesIfNecessary(true);
    ASSERT_TRUE(respond(CATEGORIES, Value::object({{"categories", Value::list({Value::object({{"category", Value::object({{"id", "moods"}})}})})}})));
    EXPECT_EQ(shop().categories().size(), 1u);
    EXPECT_FALSE(shop().getCategoryById("decades"));
    EXPECT_FALSE(shop().getCategoryById("decades.1980"));
}

TEST_F(CatalogLoadingTest, TheShopHomeStoresItsSectionsAndReadsTheReleaseRows) {
    std::vector<int> nextNew;
    shop().nextNewReleaseTimeChanged().add([&](int t) { nextNew.push_back(t); }, owner);
    // The rows NewReleases and Rereleases give the release ids and the next times, while all three
    // sections are stored. A time is cut to whole seconds: NOW + 100.7 becomes NOW + 100.
    const Value sections = Value::list({
        Value::object({{"type", "genres"}, {"id", "NewReleases"}, {"nextTimestamp", NOW + 100.7},
                       {"data", Value::list({Value::object({{"genreId", "n1"}}), Value::object({{"genreId", "n2"}})})}}),
        Value::object({{"type", "genres"}, {"id", "Rereleases"}, {"nextTimestamp", NOW + 200},
                       {"data", Value::list({Value::object({{"genreId", "r1"}})})}}),
        Value::object({{"type", "sections"}, {"id", "Decades"}, {"data", Value::list()}})});
    FuturePtr home = shop().refreshHomePageIfNecessary();
    EXPECT_EQ(fieldOf(SHOP, "authToken"), std::string("token-42"));
    EXPECT_EQ(shop().refreshHomePageIfNecessary(true), home) << "the request in flight is handed out even when forced";
    ASSERT_TRUE(respond(SHOP, sections));
    EXPECT_TRUE(home->isSuccess());
    EXPECT_EQ(homeUpdates, 1);
    EXPECT_EQ(shop().homeContent()->getHomeSections().size(), 3u);
    EXPECT_EQ(shop().newReleaseIds(), (Ids{"n1", "n2"}));
    EXPECT_EQ(shop().reReleaseIds(), (Ids{"r1"}));
    EXPECT_EQ(shop().nextNewReleaseTimestamp(), static_cast<int>(NOW) + 100);
    EXPECT_EQ(shop().nextReReleaseTimestamp(), static_cast<int>(NOW) + 200);

    // The same times change nothing; a reply that is no list keeps the sections.
    shop().refreshHomePageIfNecessary(true);
    ASSERT_TRUE(respond(SHOP, sections));
    // The signal fires on a change of the time, so the identical second reply adds nothing; the
    // ids are replaced, not appended.
    EXPECT_EQ(nextNew.size(), 1u);
    EXPECT_EQ(shop().newReleaseIds().size(), 2u);
    shop().refreshHomePageIfNecessary(true);
    ASSERT_TRUE(respond(SHOP, Value::object({{"odd", true}})));
    // The reply that is no list counts as an update too, though it leaves the sections alone.
    EXPECT_EQ(homeUpdates, 3);
    EXPECT_EQ(shop().homeContent()->getHomeSections().size(), 3u);
}

TEST_F(CatalogLoadingTest, WithoutATokenTheShopHomeCompletesAtOnceWithoutARequest) {
    ProfileService::instance().onLogOut();
    // A missing token is no failure here: the future succeeds, whereas the playlist list without a
    // user id fails and still sends.
    EXPECT_TRUE(shop().refreshHomePageIfNecessary()->isSuccess());
    EXPECT_EQ(requestsTo(SHOP), 0);
}

// --- Releases ---

class CatalogReleaseTest : public CatalogLoadingTest {
protected:
    // The shop home names n1 as the new release and r1 as the re-release.
    void loadReleases(Value playlists) {
        // The list comes first because the shop home names releases by id and the models come from
        // the list. The refresh is forced so that a home page loaded earlier is asked for again; a
        // request already in flight is handed out and answered here.
        loadList(listReply(playlists));
        shop().refreshHomePageIfNecessary(true);
        ASSERT_TRUE(respond(SHOP, Value::list({
            Value::object({{"type", "genres"}, {"id", "NewReleases"}, {"data", Value::list({Value::object({{"genreId", "n1"}})})}}),
            Value::object({{"type", "genres"}, {"id", "Rereleases"}, {"data", Value::list({Value::object({{"genreId", "r1"}})})}})})));
    }
};

TEST_F(CatalogReleaseTest, ANewReleaseIsLiveForAWeekLessTenSeconds) {
    // The limit itself is still live, and one second more is not.
    const struct {
        double shownAgo;
        bool live;
    } cases[] = {{MusicShopController::ONE_WEEK_MINUS_10_SECONDS, true}, {MusicShopController::ONE_WEEK_MINUS_10_SECONDS + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownAgo);
        // Models outlive the controller, so the model store is emptied as well; otherwise the
        // second case would start from the models of the first.
        Vono::store().purgeStore(vono_sdk);
        MusicShopController::resetInstance();
        loadReleases(Value::list({record("n1", "New", {{"displayTimestamp", NOW - c.shownAgo}}),
                                  record("later", "Later", {{"displayTimestamp", NOW + 100}})}));
        // Here display times hide a playlist while the new release is live: later, due in 100
        // seconds, is hidden in the first case and shown in the second.
        EXPECT_EQ(stored("later")->hidden(), c.live);
        EXPECT_EQ(stored("n1")->isNewRelease(), c.live);
    }
}

TEST_F(CatalogReleaseTest, WhileLiveVisibilityFollowsTheDisplayTimeAndReleasesGetTheirOrder) {
    // A playlist shows from ten seconds before its display time: NOW + 10 is visible and NOW + 11
    // is hidden. One without a display time is hidden while the release is live.
    loadReleases(Value::list({record("n1", "New", {{"displayTimestamp", NOW - 100}, {"hasMasteryRace", true}, {"international", true}}),
                              record("ten", "Ten", {{"displayTimestamp", NOW + 10}}),
                              record("eleven", "Eleven", {{"displayTimestamp", NOW + 11}}),
                              record("none", "None")}));
    EXPECT_FALSE(stored("ten")->hidden());
    EXPECT_TRUE(stored("eleven")->hidden());
    EXPECT_TRUE(stored("none")->hidden());
    EXPECT_EQ(stored("n1")->newReleaseOrder(), 0);
    EXPECT_EQ(ids(shop().newReleases()), (Ids{"n1"}));
}

TEST_F(CatalogReleaseTest, AStartedReReleaseTakesItsReReleaseIndexAsItsOrder) {
    // x stands third in NewReleases and first in Rereleases. As a re-release whose display time
    // has passed it takes index 0 from Rereleases, not 2, while b keeps its index 1 from
    // NewReleases.
    loadList(listReply(Value::list({record("a", "A", {{"displayTimestamp", NOW - 10}}), record("b", "B", {{"displayTimestamp", NOW - 10}}),
                                    record("x", "X", {{"displayTimestamp", NOW - 10}, {"isRerelease", true}, {"international", true}})})));
    shop().refreshHomePageIfNecessary(true);
    ASSERT_TRUE(respond(SHOP, Value::list({
        Value::object({{"type", "genres"}, {"id", "Rereleases"}, {"data", Value::list({Value::object({{"genreId", "x"}})})}}),
        Value::object({{"type", "genres"}, {"id", "NewReleases"},
                       {"data", Value::list({Value::object({{"genreId", "a"}}), Value::object({{"genreId", "b"}}), Value::object({{"genreId", "x"}})})}})})));
    EXPECT_TRUE(stored("x")->isNewRelease());
    EXPECT_EQ(stored("x")->newReleaseOrder(), 0);
    EXPECT_EQ(stored("b")->newReleaseOrder(), 1);
    EXPECT_EQ(ids(shop().reReleases()), (Ids{"x"}));
}

TEST_F(CatalogReleaseTest, ARegionalReleaseShowsToAPlayerWhoseCountryIsItsRegion) {
    const struct {
        const char* country;
        bool listed;
    } cases[] = {{"US", true}, {"us", true}, {"FR", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        makePlayer(Value(), Value::object({{"country", c.country}}));
        // The record is not international, so the region of its locale decides: en-US needs the
        // country US, in upper or lower case.
        loadReleases(Value::list({record("n1", "New", {{"displayTimestamp", NOW - 100}, {"hasMasteryRace", true},
                                                       {"locales", Value::list({"en-US"})}})}));
        EXPECT_EQ(shop().newReleases().size(), c.listed ? 1u : 0u);
    }
    ProfileService::instance().onLogOut();
    EXPECT_TRUE(shop().newReleases().empty()) << "nobody signed in";
}

// --- Purge ---

TEST_F(CatalogLoadingTest, AfterPurgeTheRefreshesSendAgainButAShopHomeInFlightIsHandedOut) {
    loadList(oneList());
    shop().refreshCategoriesIfNecessary();
    ASSERT_TRUE(respond(CATEGORIES, Value::object({{"categories", Value::list({Value::object({{"category", Value::object({{"id", "moods"}})}})})}})));
    // This request stays open across the purge. The count is read below rather than assumed, since
    // the reply to the list can ask for the shop home by itself.
    FuturePtr home = shop().refreshHomePageIfNecessary();
    const int homeRequests = requestsTo(SHOP);

    shop().purge();
    EXPECT_FALSE(shop().isCatalogLoaded());
    EXPECT_FALSE(fakes.storage->loadText(MusicShopController::RESPONSE_HASH_KEY));
    EXPECT_FALSE(storedCopy().isNull()) << "the disk copy stays";
    EXPECT_TRUE(stored("p1")) << "so do the models";
    EXPECT_EQ(shop().refreshHomePageIfNecessary(), home);
    EXPECT_EQ(requestsTo(SHOP), homeRequests);
    // The categories were loaded and the list is still within its period, so without the purge
    // neither of these calls would send.
    shop().refreshCategoriesIfNecessary();
    EXPECT_EQ(requestsTo(CATEGORIES), 2);
    shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_EQ(requestsTo(LIST), 2);
}

}  // namespace
}  // namespace qx
