/*
 * Checks the game object's own wiring: the order of its construction steps, what it installs for
 * others, what a logout purges, and how it passes on likes and queued home screen work. Fakes and
 * recording factories write into one shared log, and most tests build a game, clear the log or the
 * sent requests, make one call and read what was added. Factories and stored data have to be in
 * place before the game is built, because construction uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "app/ILikeManager.h"
#include "app/loading/AssetCacheManager.h"
#include "app/loading/CachedAssetType.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "quiz/QuizLoadersProxy.h"
#include "quiz/Song.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/User.h"
#include "ui/IPictureCache.h"
#include "support/FakePartyManager.h"
#include "support/GameFactoryStandIns.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

// The game object over the session fixture's fakes, each writing into the fixture's log, and
// recording factories for a few of the fields its subsystems would register.
// A like manager that runs the game's server operations at once (the real one is the songs
// folder's, not linked here).
class PassingLikeManager : public ILikeManager {
public:
    PassingLikeManager() { ILikeManager::install(this); }
    ~PassingLikeManager() override {
        // Only removes itself, so a like manager installed after this one would be left alone.
        if (ILikeManager::installed() == this) ILikeManager::install(nullptr);
    }
    void setFacebookInterface(std::shared_ptr<IQXFacebook>) override {}
    // Runs the query during the call with the arguments unchanged, so the request it sends can be
    // read from the transport straight afterwards.
    void isLiked(const std::vector<std::string>& likeIds, const std::string& userId, QueryOperation query) override {
        if (query) query(userId, likeIds, nullptr, nullptr);
    }
    void isLikedDataReady(Receiver) override {}
    void like(const std::shared_ptr<Object>& likeable, LikeOperation operation) override { pass(likeable, operation); }
    void unlike(const std::shared_ptr<Object>& likeable, LikeOperation operation) override { pass(likeable, operation); }

private:
    // Turns the object into a list holding its single like id, so a song with id "s1" gives
    // {"s1"}. Nothing runs when the operation is empty or the object is null or not likeable.
    static void pass(const std::shared_ptr<Object>& likeable, const LikeOperation& operation) {
        const auto* object = dynamic_cast<const ILikeableObject*>(likeable.get());
        if (operation && object) operation({object->getBackEndLikeId()});
    }
};

class GameTest : public test::SessionFixture {
protected:
    GameTest() {
        factories.set("likeManager", [](Game&) {
            return GameServiceFactories::Made{std::make_shared<PassingLikeManager>(), nullptr, nullptr};
        });
        // Both fakes write into the log that the factories use, so the order of calls across
        // different subsystems can be compared.
        pvp.calls = &log;
        party.calls = &log;
        for (const char* field : {"achievementController", "pvpController", "soundManager", "partyManager", "shopController"}) {
            // The name is captured by value, as the loop variable is gone by the time the factory
            // runs. It points to a string literal, so it stays valid. The shared int only has to
            // be a non-null object, because the tests ask whether the field is filled and not what
            // it does.
            factories.set(field, [this, field](Game&) {
                log.push_back(std::string("made:") + field);
                return GameServiceFactories::Made{std::make_shared<int>(0), nullptr, nullptr};
            });
        }
    }

    // The step listener travels in the config because the steps are reported while Game::create is
    // still running; adding it afterwards would be too late. Without an asset cache manager the
    // game installs no picture cache.
    Game& makeGame(std::shared_ptr<AssetCacheManager> assets = nullptr) {
        Game::Config config;
        config.appVersion = "2.1.0";
        config.stage = stage;
        config.assetCacheManager = std::move(assets);
        config.stepListener = [this](const std::string& step) { steps.push_back(step); };
        return Game::create(std::move(config));
    }
    // Returns the log from the first match to the end, so a test can compare an exact tail and
    // ignore what came before. The result is empty when the entry was never logged.
    std::vector<std::string> from(const std::string& first) const {
        std::vector<std::string> out;
        bool on = false;
        for (const auto& entry : log) {
            if (entry == first) on = true;
            if (on) out.push_back(entry);
        }
        return out;
    }

    // The session fixture's fakes stand in for these; the subsystems' own factories come back
    // after the test (they are registered once per process).
    test::GameFactoryStandIns factories{"chatController", "musicShopController", "vipTimeUIManager", "quizController"};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    test::FakePartyManager party;
    std::vector<std::string> steps;
};

TEST_F(GameTest, ConstructionRunsItsStepsInOrderAndInstallsTheHost) {
    Game& game = makeGame();
    // The whole list is compared, so adding, dropping or moving a construction step means changing
    // it here too. A step is reported even when its field ends up empty: "chatController" is in
    // the list although its service is null below.
    const std::vector<std::string> expected = {
        "isIceCreamSandwich", "TweenHelper.init", "instance", "session", "offers", "matchProxy", "profileProxy",
        "quizLoaderProxy", "deviceConsentManager", "botService", "achievementController", "chatController", "interstitialController", "pvpController",
        "quizController", "sessionController", "facebookUserService", "suggestedOpponentService", "settingsController", "shopController",
        "weeklyTournamentController", "profileController", "shareController", "userFlagsController", "carouselController",
        "musicShopController", "regionController", "deepLinkingController", "dailyBonusController", "trackerController",
        "serverCallManager", "cachedServerCallManager", "experimentManager", "masteryManager", "soundManager", "packSaleController",
        "globalPackController", "powerupPackController", "vipTimeUIManager", "bestMatchesClockUIManager", "ProfileService.updateFromUser", "SessionController.onVonoSessionStarted",
        "smileyManager", "playlistPurchaseManager", "fourthSlotRecoController", "masteryBonusView", "pickAPlaylistUtil",
        "initLegacyTracking", "currencyManager",
        "ExperimentManager.init", "songPlayerManager", "interstitialManager", "likeManager",
        "TranslationManager.init", "ShopController.refreshOffersListsIfNecessary", "debugKeys",
        "tracking.setBatchTimer", "partyManager", "PartyManager.init", "assetCacheManager.init",
        "onConnectionStatusChange", "textClasses"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(Game::current(), &game);
    EXPECT_EQ(IGameHost::installed(), &game);
    // Fields without a factory stay empty; those with one hold what it made.
    EXPECT_NE(game.service("pvpController"), nullptr);
    EXPECT_EQ(game.service("chatController"), nullptr);
    EXPECT_NE(game.trackerController(), nullptr);
    // The offer lists are asked for without the cached ones first.
    EXPECT_FALSE(logged("ShopController.refreshOffersListsIfNecessary:noCache,due").empty());
}

// The toolkit's pictures come from the game's picture service while the game holds it.
TEST_F(GameTest, ThePictureServiceServesTheToolkitWhileTheGameLives) {
    makeGame();
    // This game was built without an asset cache manager, so the toolkit must not find a picture
    // cache.
    EXPECT_EQ(IPictureCache::installed(), nullptr);
    Game::resetInstance();

    makeGame(std::make_shared<AssetCacheManager>());
    IPictureCache* cache = IPictureCache::installed();
    ASSERT_NE(cache, nullptr);
    const std::string address = "https://pics.example/a.png";
    // The key is built from the asset type's storage path followed by the address. The interface
    // has to give the same key as the static function, or pictures stored through one could not be
    // found through the other.
    const std::string key = cache->urlToCachePath(CachedAssetType::ALBUM_COVER.storagePath() + address);
    EXPECT_EQ(key, AssetCacheManager::urlToCachePath(CachedAssetType::ALBUM_COVER.storagePath() + address));
    auto bitmap = std::make_shared<BitmapData>(2, 2);
    // Stored under the key but loaded by address and type below, so the load succeeds only if it
    // works out the same key.
    cache->doImageCaching(address, key, bitmap, CachedAssetType::ALBUM_COVER);
    BitmapDataPtr served;
    cache->loadImage(address, CachedAssetType::ALBUM_COVER)->onSuccess([&](const Value& v) {
        served = v.as<BitmapData>();
    });
    // Checked with no loop step in between: a cached picture is delivered at once, and it is the
    // same object and not a copy.
    EXPECT_EQ(served, bitmap);
    // Removes the picture so that it does not stay in the cache after this test.
    cache->deleteCaches(key);
    Game::resetInstance();
    EXPECT_EQ(IPictureCache::installed(), nullptr);
}

TEST_F(GameTest, PartyManagerStartsAtOnceWhenSignedInElseAtTheNextLogin) {
    makeGame();
    // The fixture's player is already signed in, so construction itself starts the party manager.
    EXPECT_EQ(party.starts, 1);

    Game::resetInstance();
    // With the profile gone the next game has no signed-in player. The count is set back to zero
    // so that it covers this game only.
    ProfileService::resetInstance();
    party.starts = 0;
    makeGame();
    EXPECT_EQ(party.starts, 0);
    MobileAuthController::instance().loggedIn.dispatch(nullptr);
    // The second login must not start the manager again. A listener that stayed attached would
    // bring the count to 2.
    MobileAuthController::instance().loggedIn.dispatch(nullptr);
    EXPECT_EQ(party.starts, 1);
}

TEST_F(GameTest, AStoredPlayerWithIdAndTokenButNoProfileGetsOne) {
    // Drops the fixture's own player first, so that a profile found later can only come from the
    // stored data.
    ProfileService::instance().onLogOut();
    ASSERT_FALSE(ProfileService::me());
    // Has to be stored before the game is made, since the profile is built from it during
    // construction.
    fakes.storage->storeObject(std::string(User::FILE_URI),
                               Value::object({{"id", "77"}, {"login", "l77"}, {"token", "tk77"}, {"email", "e@b.fr"}}));
    makeGame();
    ASSERT_TRUE(ProfileService::me());
    EXPECT_EQ(ProfileService::me()->id(), "77");
}

// Uses no fixture because the suffix comes from a static function that needs no game.
TEST(GameLegalLinks, CountrySuffix) {
    struct Case {
        std::optional<std::string> code;
        std::string suffix;
    };
    // Codes are matched without regard to case and returned in lower case, so "FR" gives "fr". The
    // list knows "uk" and "el" but not "GB" and "GR", which fall back to "us", as do a missing and
    // an empty code.
    const Case cases[] = {{"fr", "fr"}, {"FR", "fr"}, {"GB", "us"}, {"uk", "uk"}, {"EL", "el"},
                          {"GR", "us"}, {std::nullopt, "us"}, {"", "us"}};
    for (const auto& c : cases) EXPECT_EQ(Game::legalCountrySuffix(c.code), c.suffix) << c.code.value_or("<none>");
    EXPECT_EQ(Game::SPECIFIC_TOS_PP_COUNTRY_CODES.size(), 34u);
}

TEST_F(GameTest, LogoutPurgesInOrderAndRearmsTheFirstHomeScreen) {
    Game& game = makeGame();
    // Keeps the future from before the logout, so the test can show that the logout puts a new
    // object in its place and does not reset this one.
    auto main = game.mainScreenShown();
    game.showMainScreenNoUpdate();
    ASSERT_TRUE(main->isComplete());

    // Clears what construction and the home screen logged, so the tail compared below belongs to
    // the logout alone.
    log.clear();
    FuturePtr done = game.logout(std::nullopt);
    // The comparison runs to the end of the log, so an extra call after the last purge would fail
    // it as well as a changed order.
    EXPECT_EQ(from("PartyManager.onLoggedOut"),
              (std::vector<std::string>{"PartyManager.onLoggedOut", "ChatController.purgeOnLogout",
                                        "PvPController.purgeBestMatchesAndOpponentDetails",
                                        "PvPController.resetPreviousOpponents",
                                        "SpecialEventScreenController.destroyFTUE", "VipTimeUIManager.reset"}));
    EXPECT_EQ(catalogue.purges, 1);
    EXPECT_FALSE(game.mainScreenShown()->isComplete());
    EXPECT_NE(game.mainScreenShown(), main);
    // The stored player is gone.
    EXPECT_FALSE(User::getStoredUser());
}

TEST_F(GameTest, TheProxiesArePurgedBeforeTheCachedDataAndTheControllers) {
    // Proxies whose purge writes into the log, registered for this test only.
    test::GameFactoryStandIns registered;
    for (const char* field : {"offers", "matchProxy"})
        registered.set(field, [this, field](Game&) {
            // The second part of what a factory makes is its purge callback, which the game runs
            // when it purges data on logout.
            return GameServiceFactories::Made{std::make_shared<int>(0),
                                              [this, field] { log.push_back(std::string("purge:") + field); }, nullptr};
        });
    Game& game = makeGame();
    log.clear();
    game.purgeDataOnLogout();
    // An entry that was never logged gets the position log.size(). The first check therefore
    // proves that "purge:offers" is there, and each later comparison does the same for its left
    // side.
    const auto at = [this](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    ASSERT_LT(at("purge:offers"), static_cast<long>(log.size()));
    EXPECT_LT(at("purge:offers"), at("purge:matchProxy"));
    EXPECT_LT(at("purge:matchProxy"), at("PartyManager.onLoggedOut"));
    EXPECT_LT(at("PartyManager.onLoggedOut"), at("VipTimeUIManager.reset"));
}

TEST_F(GameTest, QueuedHomeOperationsWaitForTheHomeScreenAndRunInTurn) {
    Game& game = makeGame();
    std::vector<int> ran;
    // Stays pending until the test ends it, which holds the queue at the first operation.
    auto first = std::make_shared<TriggerFuture>();
    game.queueOperationForHomeScreen([&]() -> FuturePtr {
        ran.push_back(1);
        return first;
    });
    game.queueOperationForHomeScreen([&]() -> FuturePtr {
        ran.push_back(2);
        return Future::completed();
    });
    EXPECT_TRUE(ran.empty());
    game.startOperationQueueForHomeScreen();
    EXPECT_EQ(ran, std::vector<int>{1});
    // A failed operation still counts as finished, so the second one runs right away and the queue
    // is not blocked.
    first->fail(Value("no"));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(GameTest, GoingHomeWithRefreshClearsTheGameState) {
    Game& game = makeGame();
    log.clear();
    // This call clears the quiz, PvP and shop state once each, while the variant without update,
    // called next, must leave the quiz state alone.
    game.showMainScreen();
    EXPECT_EQ(logged("QuizController.clear").size(), 1u);
    EXPECT_EQ(logged("PvPController.clear").size(), 1u);
    EXPECT_EQ(logged("ShopController.clear").size(), 1u);
    log.clear();
    game.showMainScreenNoUpdate();
    EXPECT_TRUE(logged("QuizController.clear").empty());
}

TEST_F(GameTest, IsLikedWithThePlayersOwnIdAsksForThePlayerAlone) {
    Game& game = makeGame();
    // Construction may have sent requests of its own, so only those made from here on are looked
    // at.
    http.sent.clear();
    game.isLiked({"s1"}, ME);
    game.isLiked({"s1"}, "7");
    std::vector<std::string> users;
    for (const auto& connection : http.sent)
        if (endsWith(connection->request.url, "api/v3/songs/likes/is-liking"))
            users.push_back(test::FakeHttpTransport::field(connection->request, "users").value_or("?"));
    // The player's id is added to the one asked about, but not twice: asking for 42 sends ["42"],
    // asking for 7 sends ["7","42"]. A request without the field would show up as "?".
    EXPECT_EQ(users, (std::vector<std::string>{"[\"42\"]", "[\"7\",\"42\"]"}));
}

TEST_F(GameTest, LikeAndUnlikePostTheOneLikeIdForThePlayer) {
    Game& game = makeGame();
    http.sent.clear();
    auto song = std::make_shared<Song>(
        Value::object({{"id", "s1"}, {"artist", "A"}, {"title", "T"}, {"songUrls", Value::object()}}));
    game.like(song);
    game.unlike(song);
    std::vector<std::string> posts;
    for (const auto& connection : http.sent)
        for (const char* path : {"api/v3/songs/likes/like", "api/v3/songs/likes/unlike"})
            if (endsWith(connection->request.url, path))
                posts.push_back(std::string(path).substr(19) + " " +
                                test::FakeHttpTransport::field(connection->request, "songs").value_or("?") + " " +
                                test::FakeHttpTransport::field(connection->request, "userId").value_or("?"));
    EXPECT_EQ(posts, (std::vector<std::string>{"like [\"s1\"] 42", "unlike [\"s1\"] 42"}));
}

}  // namespace
}  // namespace qx
