/*
 * Tests how a session starts and ends: the reply stored on disk, full fetches with their retries,
 * the start-up loader's early replies, the client configuration, login and logout. Most tests
 * start a fetch, answer its request with respond() or failRefresh(), and compare the recorded host
 * calls and log with an exact list, so order counts as well as content. Futures that depend on a
 * request stay open until the test answers it. Several tests set processedUserData first, because
 * a failure is then final and not followed by a retry.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include <memory>
#include <string>
#include <vector>

#include "app/config/BuildSettings.h"
#include "app/config/GameConstants.h"
#include "core/IStartupLoader.h"
#include "platform/DeviceProfile.h"
#include "server/CachedServerCallManager.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "server/UserStatusService.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;

// The host fake records a popup as its kind, title and body in one string, so popups, logouts and
// screen changes can be compared as one ordered list.
const std::string AUTH_POPUP = "errorPopup:AUTHENTICATION_ERROR_POPUP_TITLE/AUTHENTICATION_ERROR_POPUP_BODY";
const std::string SESSION_CONTROLLER_START_SERVER_POPUP = "errorPopup:SERVER_ERROR_POPUP_TITLE/SERVER_ERROR_POPUP_BODY";

// The start-up loader with a scripted early refresh reply.
class ScriptedStartupLoader : public IStartupLoader {
public:
    bool isExperimentGetPurged() const override { return true; }
    // The callback runs inside the call, so a fetch through this loader is complete by the time it
    // returns.
    void onExperimentGet(Callback callback) override { callback(Value()); }
    void onQuavixInit(Callback callback) override { callback(earlyReply); }
    bool needsFullUserRefresh() const override { return false; }
    bool isQuavixInitPurged() const override { return false; }

    // Read when the fetch is made, so a test can change it between two fetches. A null value
    // stands for a loader that got no reply.
    Value earlyReply;
};

class SessionControllerStartTest : public test::SessionFixture {
protected:
    // Answers the open refresh with a server error. The ASSERT leaves this helper alone when no
    // request is open, so a test that needs the number of requests checks it separately.
    void failRefresh(const std::string& error) {
        ASSERT_TRUE(respond("api/v3/me/refresh", Value::object({{"error", error}})));
        // Work that the failure has put on the loop has to run before the caller looks at popups
        // or at the next request.
        loop().flush();
    }
};

// --- The stored reply

struct StoredCase {
    // Also becomes the last part of the test's name, where googletest accepts letters, digits and
    // underscores.
    const char* name;
    double dailySpin;     // 0: absent
    double weeklyReset;   // 0: absent
    // When set, the stored reply carries NOW - 100 as its server time.
    bool serverTimestamp;
    bool usable;
};

// Joins the session fixture with googletest's parameter interface, so that the TEST_P body can use
// both the session helpers and GetParam().
class StoredReplyTest : public SessionControllerStartTest, public ::testing::WithParamInterface<StoredCase> {};

// A stored reply can be shown before the network answers, but not once its daily or weekly time
// has passed, nor without a server time. The stored player is dropped in either case, so old coins
// are not shown as current.
TEST_P(StoredReplyTest, IsShownOnlyWhenUsableAndNeverWithItsPlayer) {
    const StoredCase& c = GetParam();
    Value stored = Value::object({{"user", Value::object({{"userId", ME}, {"coins", 999}})},
                                  {"pvp", Value::list({challenge("p-disk", "7", NOW - 50)})}});
    // A 0 leaves the key out altogether; the reply then has no such time, which differs from one
    // that has passed.
    if (c.dailySpin != 0) stored.set("dailySpinTimestamp", c.dailySpin);
    if (c.weeklyReset != 0) stored.set("weeklyResetTimestamp", c.weeklyReset);
    if (c.serverTimestamp) stored.set("serverTimestamp", NOW - 100);
    storeRefresh(stored);

    FuturePtr shown = session().getFullUserFromDisk();

    // The player is removed from the stored data itself, even when the reply turns out to be
    // unusable.
    EXPECT_FALSE(CachedServerCallManager::instance().refreshCache().cacheData().has("user"));
    EXPECT_EQ(shown->isSuccess(), c.usable);
    EXPECT_EQ(shown->isFailure(), !c.usable);
    EXPECT_EQ(proxy().isUsingOutdatedData(), c.usable);
    EXPECT_EQ(listedPvpIds(), c.usable ? std::vector<std::string>{"p-disk"} : std::vector<std::string>{});
    // The stored server time becomes the last refresh time, so a later refresh can ask for the
    // difference since then. An unusable reply leaves it at 0.
    EXPECT_EQ(proxy().lastRefreshTimestamp(), c.usable ? NOW - 100 : 0);
    EXPECT_EQ(logged("SpecialEventScreenController").size(), c.usable ? 1u : 0u);
    // An unusable stored reply is an ordinary case at start-up and must not bother the player.
    EXPECT_TRUE(popups().empty());
}

// The limit is tested from both sides: a time equal to NOW is still good, NOW - 1 has passed. One
// passed time is enough, even with the other 100 seconds ahead. NOW is written with its class
// because this stands outside the fixture.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredReplyTest,
    ::testing::Values(StoredCase{"TimesAhead", test::SessionFixture::NOW + 100, test::SessionFixture::NOW + 100, true, true},
                      StoredCase{"TimesEqualToNow", test::SessionFixture::NOW, test::SessionFixture::NOW, true, true},
                      StoredCase{"NoTimes", 0, 0, true, true},
                      StoredCase{"DailySpinPassed", test::SessionFixture::NOW - 1, test::SessionFixture::NOW + 100, true, false},
                      StoredCase{"WeeklyResetPassed", test::SessionFixture::NOW + 100, test::SessionFixture::NOW - 1, true, false},
                      StoredCase{"NoServerTimestamp", test::SessionFixture::NOW + 100, test::SessionFixture::NOW + 100, false, false}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return std::string(info.param.name); });

TEST_F(SessionControllerStartTest, AnUnusableStoredReplyOrAFailingFetchFailsOnceTheFetchHas) {
    // Has no server time, which makes it unusable.
    storeRefresh(Value::object({{"pvp", Value::list({challenge("p-disk", "7", NOW - 50)})}}));
    session().processedUserData = true;  // no retries
    FuturePtr fromDisk = session().getFullUserFromDisk();
    FuturePtr fetched = session().getFullAuthenticatedUser();
    FuturePtr data = fromDisk->or_(fetched);
    // The disk half cannot succeed, but the combined future has to wait for the fetch, which could
    // still bring the data.
    EXPECT_FALSE(data->isComplete());
    failRefresh("SomethingElse");
    EXPECT_TRUE(data->isFailure());
    EXPECT_TRUE(listedPvpIds().empty());
    EXPECT_FALSE(proxy().isUsingOutdatedData());
}

TEST_F(SessionControllerStartTest, TheStoredExperimentsAreAppliedAlone) {
    storeRefresh(reply({{"experiments", Value::object({{"e1", "v2"}})}}));
    session().getExperimentsFromDisk();
    // Just the experiments are handed on for processing; the two pack controllers are still told,
    // with null, that there is no pack.
    EXPECT_EQ(log, (Calls{"ExperimentManager.processFullExperimentsData:{\"e1\":\"v2\"}", "GlobalPackController.updatePack:null",
                          "PowerupPackController.updatePack:null"}));
    EXPECT_TRUE(listedPvpIds().empty());
}

// --- Full fetches and their retries

TEST_F(SessionControllerStartTest, FourFailedFetchesThenASuccessShowNoRetryPopupAndResetTheCounter) {
    session().getFullAuthenticatedUser();
    // The fetch sends request 1 and each failure sends the next, so attempt n finds n requests and
    // leaves the counter at n. After four failures the fifth request is open.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        ASSERT_EQ(requestsTo("api/v3/me/refresh"), attempt);
        failRefresh("SomethingElse");
        EXPECT_EQ(session().retryCount(), attempt);
    }
    ASSERT_EQ(requestsTo("api/v3/me/refresh"), 5);
    ASSERT_TRUE(respond("api/v3/me/refresh", reply({{"pvp", Value::list({challenge("p1", "7", NOW - 5)})}})));
    EXPECT_EQ(session().retryCount(), 0);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(listedPvpIds(), std::vector<std::string>{"p1"});
    // The follow-up of a session belongs to the processed reply and runs once, however many
    // attempts came before.
    EXPECT_EQ(logged("SpecialEventScreenController").size(), 1u);
}

TEST_F(SessionControllerStartTest, TheFifthFailureShowsThePopupOfItsKind) {
    struct Case {
        const char* error;
        bool gameRunning;
        bool offline;
        Calls popups;
        Calls afterClose;
    };
    // A refused token gets the generic popup at each failure, then the retry rule's own, whose
    // closing logs out: in both spellings of the code. Without a network each failure says so,
    // and the fifth tells of no server error.
    const Calls refused(SessionController::MAX_FULL_FETCH_ATTEMPTS + 1, AUTH_POPUP);
    Calls refusedThenLogout = refused;
    refusedThenLogout.push_back("logout:Logging out after auth error in retryGetUserIfNecessary");
    const Calls noNetwork(SessionController::MAX_FULL_FETCH_ATTEMPTS, "noInternetPopup");
    // Another error shows one server popup, at the fifth failure, and closing it logs nobody out.
    // During a game that popup is held back. Offline, the five failures give five network popups
    // and no server popup.
    const Case cases[] = {
        {"AuthenticationFailed", false, false, refused, refusedThenLogout},
        {"AUTHENTICATION_FAILED", false, false, refused, refusedThenLogout},
        {"SomethingElse", false, false, {SESSION_CONTROLLER_START_SERVER_POPUP}, {SESSION_CONTROLLER_START_SERVER_POPUP}},
        {"SomethingElse", true, false, {}, {}},
        {"SomethingElse", false, true, noNetwork, noNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.error) + (c.gameRunning ? " in a game" : "") + (c.offline ? " offline" : ""));
        // The cases share one fixture: calls and requests left from the case before would be
        // counted again.
        host.calls.clear();
        http.sent.clear();
        quiz.active = c.gameRunning;
        host.connected = !c.offline;
        session().getFullAuthenticatedUser();
        for (int attempt = 1; attempt <= SessionController::MAX_FULL_FETCH_ATTEMPTS; ++attempt) failRefresh(c.error);
        EXPECT_EQ(requestsTo("api/v3/me/refresh"), 5);
        // The fifth failure is the end of the series and leaves no sixth request open.
        EXPECT_EQ(http.numOpen(), 0u);
        // The counter starts over, so the next fetch has its full number of attempts again.
        EXPECT_EQ(session().retryCount(), 0);
        EXPECT_EQ(host.calls, c.popups);
        // Whatever the popup does on closing happens here, which is why the calls are compared
        // before and after. For a refused token it adds the logout.
        host.closePopup();
        EXPECT_EQ(host.calls, c.afterClose);
    }
}

TEST_F(SessionControllerStartTest, AReplyThatArrivesAfterTheControllerEndedReachesNothing) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and ask for the instance when they are called, so each case
        // works on the controller of that moment and not on the one ended in the round before.
        FuturePtr (*fetch)();
        bool replyFails;
    };
    const Case cases[] = {
        {"a full fetch's reply", [] { return SessionController::instance().getFullAuthenticatedUser(); }, false},
        {"a full fetch's failure", [] { return SessionController::instance().getFullAuthenticatedUser(); }, true},
        {"a refresh's reply", [] { return SessionController::instance().getUpdateOfAuthenticatedUser(); }, false},
        {"a refresh's failure", [] { return SessionController::instance().getUpdateOfAuthenticatedUser(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http.sent.clear();
        host.calls.clear();
        FuturePtr fetch = c.fetch();
        ASSERT_EQ(requestsTo("api/v3/me/refresh"), 1);
        // Ends the controller while its request is still open. The answer below then finds the
        // request but no controller to read it.
        SessionController::resetInstance();
        if (c.replyFails)
            failRefresh("UnknownUser");
        else
            ASSERT_TRUE(respond("api/v3/me/refresh", reply({{"pvp", Value::list({challenge("p-late", "7", NOW - 5)})}})));
        // Gives a late retry or follow-up the chance to run before the checks; the successful
        // answer, unlike failRefresh(), does not flush the loop in this test.
        loop().flush();
        EXPECT_TRUE(fetch->isFailure()) << "the fetch ends without its reply being read";
        EXPECT_TRUE(listedPvpIds().empty());
        EXPECT_TRUE(host.calls.empty()) << (host.calls.empty() ? "" : host.calls.front());
        EXPECT_EQ(requestsTo("api/v3/me/refresh"), 1) << "no retry";
        EXPECT_EQ(logged("SpecialEventScreenController").size(), 0u);
    }
}

// Once the own profile has been processed the player has data to go on with, so a failure ends the
// fetch after one request and leaves the retry counter alone.
TEST_F(SessionControllerStartTest, AFailureAfterTheOwnProfileWasProcessedIsNotRetried) {
    session().processedUserData = true;
    // Outdated mode and a last refresh time are set up so that the failure has something to reset;
    // both must be gone below.
    proxy().useOutdatedData();
    proxy().setLastRefreshTimestamp(NOW - 5);
    FuturePtr fetch = session().getFullAuthenticatedUser();
    failRefresh("SomethingElse");
    EXPECT_TRUE(fetch->isFailure());
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 1);
    EXPECT_EQ(session().retryCount(), 0);
    EXPECT_FALSE(proxy().isUsingOutdatedData());
    EXPECT_EQ(proxy().lastRefreshTimestamp(), 0);
}

TEST_F(SessionControllerStartTest, WithRefreshSwitchedOffAFetchCompletesAtOnceWithNothingProcessed) {
    // The switch holds for full fetches too: the future succeeds without a request, so success
    // alone does not mean that data has arrived.
    session().disableSessionRefreshOnFocusIn();
    FuturePtr fetch = session().getFullAuthenticatedUser();
    EXPECT_TRUE(fetch->isSuccess());
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 0);
    EXPECT_TRUE(logged("GlobalPackController").empty());
    EXPECT_EQ(proxy().getPvpStatusArray().size(), 0u);
    session().enableSessionRefreshOnFocusIn();
    session().getFullAuthenticatedUser();
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 1);
}

TEST_F(SessionControllerStartTest, AFailedFetchReachesTheGenericThenTheUnknownUserThenTheNetworkHandling) {
    struct Case {
        const char* error;
        bool connected;
        Calls shown;
        Calls afterClose;
    };
    // The generic popup comes first and the network popup follows when there is no connection.
    // What closing leads to depends on the error: an unknown user is logged out, a server error
    // returns to the main screen. The last case is connected and has an error without a popup.
    const Case cases[] = {
        {"UnknownUser", false, {AUTH_POPUP, "noInternetPopup"}, {AUTH_POPUP, "noInternetPopup", "logout:SessionController.handleUnknownUserError"}},
        {"SERVER_ERROR", false, {SESSION_CONTROLLER_START_SERVER_POPUP, "noInternetPopup"}, {SESSION_CONTROLLER_START_SERVER_POPUP, "noInternetPopup", "mainScreen"}},
        {"SomethingElse", true, {}, {}},
    };
    session().processedUserData = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        host.calls.clear();
        host.connected = c.connected;
        session().getFullAuthenticatedUser();
        failRefresh(c.error);
        EXPECT_EQ(host.calls, c.shown);
        host.closePopup();
        EXPECT_EQ(host.calls, c.afterClose);
    }
}

TEST_F(SessionControllerStartTest, AProcessedFetchRunsTheSessionFollowUpInOrder) {
    int updates = 0;
    int fromServer = 0;
    // The listener writes to the shared log as well, which fixes the signal's place among the
    // controllers' calls.
    session().userDataUpdated.add([&] {
        ++updates;
        log.push_back("userDataUpdated");
    });
    // Counts a call only when it brings a user, so a signal with an empty pointer would fail the
    // test.
    session().userDataUpdatedFromServer.add([&](const std::shared_ptr<User>& user) { fromServer += user ? 1 : 0; });
    session().getFullAuthenticatedUser();
    log.clear();
    ASSERT_TRUE(respond("api/v3/me/refresh", reply()));
    // The entries before the last four come from processing the reply itself and are left out
    // here.
    const Calls followUp(log.end() - 4, log.end());
    EXPECT_EQ(followUp, (Calls{"DeepLinkingController.tryConsumePendingLocalLink", "userDataUpdated",
                               "FacebookUserService.refreshFriendsList", "SpecialEventScreenController.displaySpecialEventIfNecessary"}));
    EXPECT_EQ(pvp.bestMatchFetches, 1);
    EXPECT_EQ(catalogue.prefetches, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fromServer, 1);
}

// --- The start-up loader's early replies

TEST_F(SessionControllerStartTest, TheEarlyRefreshIsProcessedAndItsAbsenceFailsAsAServerError) {
    ScriptedStartupLoader loader;
    loader.earlyReply = reply({{"pvp", Value::list({challenge("p-early", "7", NOW - 5)})}});
    // An early reply can carry an extra requestData object, which must not get in the way of its
    // processing.
    loader.earlyReply.set("requestData", Value::object());
    session().setStartupLoader(&loader);
    int successes = 0;
    // The loader calls back at once, so the result is there without answering a request, and the
    // success callback has run.
    EXPECT_TRUE(session().getFullAuthenticatedUserFromPreloader([&] { ++successes; })->isSuccess());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(listedPvpIds(), std::vector<std::string>{"p-early"});

    loader.earlyReply = Value();
    // Set by hand so that the failure has an outdated mode to end.
    proxy().useOutdatedData();
    FuturePtr none = session().getFullAuthenticatedUserFromPreloader([&] { ++successes; });
    EXPECT_EQ(ServerError::textOf(none->result()->getLeft()), "SERVER_ERROR");
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(proxy().isUsingOutdatedData());
    EXPECT_EQ(popups(), Calls{SESSION_CONTROLLER_START_SERVER_POPUP});
    // Neither the early reply nor its absence makes this call send a request of its own.
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 0);
}

TEST_F(SessionControllerStartTest, TheEarlyExperimentsFailAtOnceWithoutALoader) {
    // No loader has been set in this test. The future has to fail and not stay open, as nothing
    // would ever complete it.
    EXPECT_TRUE(session().fetchExperimentDataFromPreloader()->isFailure());
}

// --- The client configuration

TEST_F(SessionControllerStartTest, AClientConfigurationIsAppliedInOrderAndItsCarouselGetsTheMissingSaleViews) {
    // Passed on with the interstitials and seen as ",vip" in the log.
    host.currentUserVip = true;
    interstitialManager.zoneIds = Value::list({"zone-1"});
    // The carousel comes with one of the four sale views. It keeps its priority of 3, and the
    // three missing ones are added behind it with priority 1.
    Value config = Value::object({{"sales", Value::object({{"id", "s1"}})},
                                  {"carouselAutoScrollInterval", 9000},
                                  {"interstitials", Value::list({Value::object({{"id", "ad"}})})},
                                  {"carousel", Value::object({{"views", Value::list({Value::object({{"id", "PowerUpSaleView"}, {"priority", 3}})})}})}});
    auto done = std::make_shared<TriggerFuture>();
    session().updateClientConfig(config, done);
    EXPECT_TRUE(done->isSuccess());
    EXPECT_EQ(GameConstants::carouselAutoScrollInterval, 9000);
    const std::string views = "{\"views\":[{\"id\":\"PowerUpSaleView\",\"priority\":3},{\"id\":\"CoinsTicketsSaleView\",\"priority\":1},"
                              "{\"id\":\"TicketSaleView\",\"priority\":1},{\"id\":\"PlaylistSaleView\",\"priority\":1}]}";
    EXPECT_EQ(log, (Calls{"PackSaleController.updateSale:{\"id\":\"s1\"}",
                          "InterstitialManager.updateInterstitialsFromBackend:[{\"id\":\"ad\"}],vip",
                          "InterstitialManager.getInterstitialZoneIds", "CarouselController.updateCarouselFromBackend:" + views}));
    // The zones are asked for after the interstitials have been applied and then given to the ad
    // manager.
    EXPECT_EQ(fakes.adManager->zoneIds, Value::list({"zone-1"}));

    // The views were appended to the configuration itself: a second pass adds nothing.
    log.clear();
    session().updateClientConfig(config);
    EXPECT_EQ(log.back(), "CarouselController.updateCarouselFromBackend:" + views);

    // An empty interstitial list is applied (it turns the rotation off); without a carousel the
    // carousel is left as it was.
    log.clear();
    session().updateClientConfig(Value::object({{"carouselAutoScrollInterval", 4000}, {"interstitials", Value::list()}}));
    EXPECT_EQ(log, (Calls{"InterstitialManager.updateInterstitialsFromBackend:[],vip", "InterstitialManager.getInterstitialZoneIds"}));
    EXPECT_EQ(GameConstants::carouselAutoScrollInterval, 4000);

    // Without interstitials nothing reaches the rotation.
    log.clear();
    session().updateClientConfig(Value::object({{"carouselAutoScrollInterval", 3000}}));
    EXPECT_TRUE(log.empty());
}

TEST_F(SessionControllerStartTest, GettingTheClientConfigurationAppliesItOrFailsWithTheRequestError) {
    FuturePtr config = session().getClientConfig();
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object({{"carousel", Value::object({{"duration", 5}})}})));
    EXPECT_TRUE(config->isSuccess());
    EXPECT_EQ(logged("CarouselController").size(), 1u);

    // The first configuration has arrived already, and the forced call still sends a new request,
    // which the answer below needs.
    FuturePtr forced = session().getClientConfig(true);
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object({{"error", "SERVER_ERROR"}})));
    EXPECT_EQ(ServerError::textOf(forced->result()->getLeft()), "SERVER_ERROR");
}

// --- Login

TEST_F(SessionControllerStartTest, TheLoginPipelineProcessesTheReplyThenTheConfigurationThenShowsHome) {
    // Login has three stages: the reply with the player's data, the client configuration, then the
    // home screen. The pipeline stays open until the configuration's request is answered.
    int loggedIn = 0;
    MobileAuthController::instance().loggedIn.add([&](const MyProfileSummaryPtr& me) { loggedIn += me ? 1 : 0; });
    gdpr.accepted = true;
    Value login = reply({{"meData", Value::object({{"userId", ME}, {"authToken", "token-42"}, {"username", "me"}})}});
    // The login call is passed in as a function and is complete at once here, so the reply has
    // been processed when this line returns.
    FuturePtr pipeline = session().loginAndGetFullUser([&] { return Future::completed(login); });
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(ProfileService::me()->username(), std::optional<std::string>("me"));
    EXPECT_FALSE(pipeline->isComplete());
    EXPECT_TRUE(popups().empty());
    ASSERT_TRUE(respond("api/v3/me/campaigns", Value::object()));
    EXPECT_TRUE(pipeline->isSuccess());
    // The loading screen goes last, after the main screen has been put in place.
    EXPECT_EQ(host.calls, (Calls{"clearFacebookRequests", "mainScreen", "onNextScreenChange", "removeLoadingScreen"}));
    EXPECT_EQ(logged("ShopController"), Calls{"ShopController.refreshOffersListsIfNecessary:noCache,forced"});
    // Only the GDPR answer was given by the fake, so the one for the USA must stay unset.
    EXPECT_TRUE(UserStatusService::getDidAcceptGDPRPrivacy());
    EXPECT_FALSE(UserStatusService::getDidAcceptUSAPrivacy());
    log.clear();
    // The special event is not shown during login itself but waits for the next screen change,
    // which the test triggers by hand.
    host.nextScreenChange();
    EXPECT_EQ(log, Calls{"SpecialEventScreenController.displaySpecialEventIfNecessary"});
}

// Without its removal the player would be left on the loading screen after a failed login. The
// pipeline stops before the configuration, so no request goes out for it.
TEST_F(SessionControllerStartTest, AFailedLoginFetchStillRemovesTheLoadingScreen) {
    FuturePtr pipeline = session().loginAndGetFullUser([] { return Future::failed(Value("SomethingElse")); });
    EXPECT_TRUE(pipeline->isFailure());
    EXPECT_EQ(host.calls, Calls{"removeLoadingScreen"});
    EXPECT_EQ(requestsTo("api/v3/me/campaigns"), 0);
}

// --- The unsupported version

TEST_F(SessionControllerStartTest, TheStorePageFollowsTheDevice) {
    struct Case {
        const char* device;
        const char* model;
        std::string url;
    };
    const Case cases[] = {
        {"iphone", "iPhone", std::string(BuildSettings::STORE_LINK_IOS)},
        {"android", "Pixel", std::string(BuildSettings::STORE_LINK_ANDROID)},
        {"android", "Amazon Fire", std::string(BuildSettings::FREE_AMAZON_APP_URL)},
        {"desktop", "PC", "https://" + std::string(BuildSettings::WEB_HOST)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.model);
        DeviceProfile::setCurrent(DeviceProfile::named(c.device));
        fakes.deviceCapabilities->model = c.model;
        session().goToAppStore();
        // The recorded actions pile up over the cases, so the last one belongs to this round.
        EXPECT_EQ(fakes.deviceCapabilities->actions.back(), "openURL " + c.url);
    }
}

TEST_F(SessionControllerStartTest, TwoUnsupportedVersionFailuresGiveOneLogoutAndOneUpdatePopup) {
    session().processedUserData = true;
    session().getFullAuthenticatedUser();
    session().getFullAuthenticatedUser();
    // The second fetch joins the request that is still open, so one answer fails both.
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 1);
    failRefresh("DeprecatedVersion");
    EXPECT_EQ(host.calls, Calls{"logout:SessionController.onDeprecatedVersionDetected"});
    // The update popup waits for the logout to finish, and the test decides when that is.
    host.logouts.front()->complete();
    EXPECT_EQ(host.calls.back(), "oneButtonPopup:UNSUPPORTED_VERSION_POPUP_TITLE/UNSUPPORTED_VERSION_POPUP_BODY/UPDATE_BTN");
    EXPECT_EQ(host.calls.size(), 2u);
}

// The counter and the mark belong to the session that ends. Left in place, they would cost the
// next one part of its attempts or keep its first failure from being retried.
TEST_F(SessionControllerStartTest, LogoutClearsTheRetryCountAndTheProcessedMarkBeforeTheAppsLogout) {
    session().getFullAuthenticatedUser();
    failRefresh("SomethingElse");
    ASSERT_EQ(session().retryCount(), 1);
    session().processedUserData = true;
    // The reason is handed on to the host unchanged, as the recorded call shows.
    FuturePtr done = session().logout(std::string("data.pvp does not exist"));
    EXPECT_EQ(session().retryCount(), 0);
    EXPECT_FALSE(session().processedUserData);
    EXPECT_EQ(host.calls.back(), "logout:data.pvp does not exist");
    // The returned future follows the app's own logout and completes only once that has.
    EXPECT_FALSE(done->isComplete());
    host.logouts.back()->complete();
    EXPECT_TRUE(done->isSuccess());
}

TEST_F(SessionControllerStartTest, ThereIsOnlyOneController) {
    // Checked when compiling: the default constructor cannot be reached from outside, so a second
    // controller cannot be made by declaring one.
    static_assert(!std::is_default_constructible_v<SessionController>);
    EXPECT_EQ(&session(), &SessionController::instance());
}

}  // namespace
}  // namespace qx
