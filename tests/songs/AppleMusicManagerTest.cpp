/*
 * Drives AppleMusicManager through a fake bridge whose statuses, capabilities and signals the
 * tests set by hand. Nothing asynchronous finishes by itself: a token arrives when the test
 * answers the request, and a search or playlist add moves on when the test dispatches the bridge's
 * signal, so the states in between can be checked. The manager reads the bridge's fields when a
 * signal comes, which is why tests set the fields first and dispatch afterwards. The last test
 * swaps in the desktop bridge, where the same calls fail at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/async/Future.h"
#include "core/native/desktop/DesktopAppleMusicBridge.h"
#include "core/util/TimeUtil.h"
#include "songs/AppleMusicManager.h"
#include "support/FakeAppleMusicBridge.h"
#include "support/SessionFixture.h"

namespace qx::test {
namespace {

using Authorization = IAppleMusicBridge::Authorization;
constexpr const char* TOKEN_PATH = "api/v3/songs/appleMusicDevToken";

class AppleMusicManagerTest : public SessionFixture {
protected:
    // Fixes the server time, so an expiration written as NOW plus some seconds is exactly that far
    // away.
    AppleMusicManagerTest() { TimeUtil::setServerTime(NOW); }

    void storeToken(const std::string& token, double expiration) {
        fakes.storage->storeObject(AppleMusicManager::DEVELOPER_TOKEN_KEY,
                                   Value::object({{"token", token}, {"expiration", expiration}}));
    }
    // The outcome of a future: its value's text, "failed: " and the error, or "pending".
    static std::string outcome(const FuturePtr& f) {
        // Pending is answered first because only a settled future has a result to read: the right
        // side on success, the left side on failure.
        if (!f->isComplete()) return "pending";
        return f->isSuccess() ? f->result()->getRight().toText() : "failed: " + f->result()->getLeft().toText();
    }

    std::shared_ptr<FakeAppleMusicBridge> bridge = std::make_shared<FakeAppleMusicBridge>();
    // Must stay declared after bridge: members are initialized in order of declaration, and this
    // one takes the bridge.
    AppleMusicManager music{bridge};
};

TEST_F(AppleMusicManagerTest, AStoredTokenIsUsedUntil900SecondsBeforeItExpires) {
    struct Case {
        double secondsLeft;
        bool renewed;
    };
    // The limit itself still counts as usable: with 900 seconds left the stored token is returned,
    // with 899 a new one is requested. A token that expired 5 seconds ago is treated like one that
    // is about to expire.
    for (const Case c : {Case{901, false}, Case{900, false}, Case{899, true}, Case{-5, true}}) {
        // A new manager per case, so no token or running request is carried over from the case
        // before.
        AppleMusicManager fresh(bridge);
        storeToken("stored", NOW + c.secondsLeft);
        // Requests add up over the cases, so each case compares the difference. By the last case
        // one request has already been made by the 899 case.
        const int before = requestsTo(TOKEN_PATH);
        const FuturePtr token = fresh.getDeveloperToken();
        loop().flush();
        EXPECT_EQ(requestsTo(TOKEN_PATH) - before, c.renewed ? 1 : 0) << c.secondsLeft;
        // A renewed token stays pending because this test never answers the request; the old token
        // is not handed out meanwhile.
        EXPECT_EQ(outcome(token), c.renewed ? "pending" : "stored") << c.secondsLeft;
    }
}

TEST_F(AppleMusicManagerTest, AFetchedTokenIsStoredAndAFailureStoresNothing) {
    const FuturePtr token = music.getDeveloperToken();
    loop().flush();
    ASSERT_TRUE(respond(TOKEN_PATH, Value::object({{"token", "fresh"}, {"expiration", NOW + 3600}})));
    loop().flush();
    EXPECT_EQ(outcome(token), "fresh");
    EXPECT_EQ(fakes.storage->loadObject(AppleMusicManager::DEVELOPER_TOKEN_KEY).get("token").toText(), "fresh");
    // The request names the signed-in player in its userId field.
    EXPECT_EQ(fieldOf(TOKEN_PATH, "userId"), std::optional<std::string>(ME));

    // Without this removal the fresh token, good for 3600 seconds and so well above the 900 limit,
    // would be found in storage and the second manager would send no request to fail.
    fakes.storage->remove(AppleMusicManager::DEVELOPER_TOKEN_KEY);
    AppleMusicManager other(bridge);
    const FuturePtr failing = other.getDeveloperToken();
    loop().flush();
    // The server reports the failure inside an ordinary reply, as an "error" field, and the
    // manager has to turn that into a failed future.
    ASSERT_TRUE(respond(TOKEN_PATH, Value::object({{"error", "SERVER_ERROR"}})));
    loop().flush();
    EXPECT_TRUE(failing->isFailure());
    EXPECT_FALSE(fakes.storage->exists(AppleMusicManager::DEVELOPER_TOKEN_KEY));
}

TEST_F(AppleMusicManagerTest, AFetchWaitsForBothThePlayersIdAndTheAuthToken) {
    // Signs in with the player's id but no auth token, so only half of what the fetch needs is
    // there.
    signIn(ME, "");
    const FuturePtr token = music.getDeveloperToken();
    EXPECT_EQ(requestsTo(TOKEN_PATH), 0);
    proxy().userDataUpdated.dispatch();
    EXPECT_EQ(requestsTo(TOKEN_PATH), 0) << "still no auth token";
    signIn(ME, "token-42");
    proxy().userDataUpdated.dispatch();
    // The repeated update is deliberate: the waiting fetch must be dropped from the signal once it
    // has posted, or each later update would post it again.
    proxy().userDataUpdated.dispatch();
    EXPECT_EQ(requestsTo(TOKEN_PATH), 1) << "posted once, at the first update with both";
    ASSERT_TRUE(respond(TOKEN_PATH, Value::object({{"token", "late"}, {"expiration", NOW + 3600}})));
    loop().flush();
    EXPECT_EQ(outcome(token), "late");
}

TEST_F(AppleMusicManagerTest, MixedStatusesAnswerFalseToAllThreeChecks) {
    struct Case {
        Authorization cloud, library;
        bool authorized, notDetermined, denied;
    };
    // Each check demands its status from both the cloud service and the library. Authorized with
    // Denied is therefore neither authorized nor denied, and callers cannot take one false answer
    // to mean that another check is true.
    const Case cases[] = {
        {Authorization::Authorized, Authorization::Authorized, true, false, false},
        {Authorization::NotDetermined, Authorization::NotDetermined, false, true, false},
        {Authorization::Denied, Authorization::Denied, false, false, true},
        {Authorization::Authorized, Authorization::Denied, false, false, false},
        {Authorization::Denied, Authorization::NotDetermined, false, false, false},
        {Authorization::Other, Authorization::Authorized, false, false, false},
    };
    for (const Case& c : cases) {
        bridge->cloudStatus = c.cloud;
        bridge->libraryStatus = c.library;
        EXPECT_EQ(music.checkPermissionsAuthorized(), c.authorized);
        EXPECT_EQ(music.checkNotDetermined(), c.notDetermined);
        EXPECT_EQ(music.checkDenied(), c.denied);
    }
}

TEST_F(AppleMusicManagerTest, SubscribedIsAuthorizedWithoutTheTrialBit) {
    struct Case {
        Authorization status;
        std::uint32_t bits;
        bool subscribed, enabled;
    };
    // Bit 2 blocks the subscription but not the use: 1 | 2 is enabled without being subscribed,
    // while 2 alone is neither. 256 alone is enough for both. Without authorization the bits do
    // not count, as Denied with bit 1 shows.
    const Case cases[] = {
        {Authorization::Authorized, 1, true, true},
        {Authorization::Authorized, 1 | 2, false, true},
        {Authorization::Authorized, 256, true, true},
        {Authorization::Authorized, 2, false, false},
        {Authorization::Denied, 1, false, false},
        {Authorization::NotDetermined, 0, false, false},
    };
    for (const Case& c : cases) {
        bridge->authorize(c.status);
        bridge->capabilities = c.bits;
        EXPECT_EQ(music.isSubscribed(), c.subscribed) << c.bits;
        EXPECT_EQ(music.checkAppleMusicEnabled(), c.enabled) << c.bits;
    }
}

TEST_F(AppleMusicManagerTest, ASearchBeforeTheStorefrontIsKnownRunsAtTheCloudServiceChange) {
    music.init("token");
    const FuturePtr first = music.searchForSongWithFuture("One", "Old");
    // Only one search can wait. This one takes the place of the first, and its term is the title
    // and the artist joined by a space.
    const FuturePtr search = music.searchForSongWithFuture("Get Lucky", "Daft Punk");
    EXPECT_TRUE(bridge->searches.empty());
    EXPECT_EQ(music.waitingSearchTerm(), std::optional<std::string>("Get Lucky Daft Punk"));
    bridge->cloudServiceChanged.dispatch();
    EXPECT_TRUE(bridge->searches.empty()) << "still no storefront";
    // The storefront is set before the signal because the manager looks it up when the signal
    // arrives; the dispatch above found none and left the search waiting.
    bridge->storefront = "us";
    bridge->cloudServiceChanged.dispatch();
    ASSERT_EQ(bridge->searches.size(), 1u);
    EXPECT_EQ(bridge->searches[0].term, "Get Lucky Daft Punk");
    EXPECT_EQ(bridge->searches[0].limit, 1);
    bridge->searchResults.dispatch({{"123", "https://music.test/song/123"}});
    ASSERT_TRUE(search->isSuccess());
    EXPECT_EQ(search->result()->getRight().at(0).get("id").toText(), "123");
    // Code that waits on such a future gets neither a success nor a failure, so nothing that must
    // happen may hang on it.
    EXPECT_FALSE(first->isComplete()) << "a replaced search never completes";
    EXPECT_FALSE(music.waitingSearchTerm());
}

TEST_F(AppleMusicManagerTest, TheFirstAddCreatesThePlaylistThenAdds) {
    // No playlist is known yet, so the song has to be held back until the bridge reports the new
    // playlist.
    const FuturePtr added = music.addSongToQXPlaylist("123");
    EXPECT_EQ(bridge->created, std::vector<std::string>{"Quavix"});
    EXPECT_TRUE(bridge->added.empty());
    // Two playlists carry the same name, and a differently named one stands first. The song must
    // go to "p1", the id announced by the signal, not to "p9" or "p2".
    bridge->playlists = {{"p9", "Other"}, {"p1", "Quavix"}, {"p2", "Quavix"}};
    bridge->playlistCreated.dispatch({"p1", "Quavix"});
    ASSERT_EQ(bridge->added.size(), 1u);
    EXPECT_EQ(bridge->added[0], (std::pair<std::string, std::string>{"123", "p1"}));
    // Handing the song to the bridge is not yet success; the future settles with the songAdded
    // signal.
    EXPECT_FALSE(added->isComplete());
    bridge->songAdded.dispatch();
    EXPECT_TRUE(added->isSuccess());

    // The playlist is known now: the next add goes straight to it; an error fails with its message.
    const FuturePtr again = music.addSongToQXPlaylist("456");
    EXPECT_EQ(bridge->created.size(), 1u);
    bridge->songAddError.dispatch("no room");
    EXPECT_EQ(outcome(again), "failed: no room");
}

TEST_F(AppleMusicManagerTest, AuthorizationChangesDispatchInOrder) {
    std::vector<std::string> heard;
    music.permissionsEnabled.add([&] { heard.push_back("permissions"); });
    music.enabledAppleMusic.add([&] { heard.push_back("enabled"); });
    music.deniedAppleMusic.add([&] { heard.push_back("denied"); });
    music.eligibleForTrial.add([&] { heard.push_back("trial"); });
    music.init("token");
    bridge->authorize(Authorization::Authorized);
    bridge->capabilities = 1;
    bridge->authorizationChanged.dispatch();
    // The same state is announced twice, yet heard gains its two entries only once: a signal
    // without a change is not passed on.
    bridge->authorizationChanged.dispatch();
    EXPECT_EQ(heard, (std::vector<std::string>{"permissions", "enabled"}));
    // Still authorized, but with bit 2 in place of bit 1: the listeners hear "trial", and
    // "permissions" is not repeated.
    bridge->capabilities = 2;
    bridge->authorizationChanged.dispatch();
    bridge->authorize(Authorization::Denied);
    bridge->authorizationChanged.dispatch();
    EXPECT_EQ(heard, (std::vector<std::string>{"permissions", "enabled", "trial", "denied"}));

    // Clean-up pauses the music and drops every listener.
    bridge->state = IAppleMusicBridge::PlaybackState::Playing;
    music.cleanUp();
    // The pause is made through the bridge's toggle, which is why the state is set to Playing
    // beforehand.
    EXPECT_EQ(bridge->toggles, 1);
    bridge->authorize(Authorization::Authorized);
    bridge->authorizationChanged.dispatch();
    // Still the four entries from before; a listener that had survived the clean-up would have
    // added a fifth.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(AppleMusicManagerTest, PlayingWaitsForThePlayingState) {
    int updates = 0;
    music.musicPlayerStateDidUpdate.add([&] { ++updates; });
    music.init("token");
    music.playSong(std::string("123"));
    EXPECT_EQ(bridge->played, (std::vector<std::vector<std::string>>{{"123"}}));
    // A paused state reported before playback has begun is swallowed. Once Playing has been seen,
    // each further change counts: Playing makes 1 and the next Paused makes 2.
    bridge->state = IAppleMusicBridge::PlaybackState::Paused;
    bridge->playerStateChanged.dispatch();
    EXPECT_EQ(updates, 0);
    bridge->state = IAppleMusicBridge::PlaybackState::Playing;
    bridge->playerStateChanged.dispatch();
    bridge->state = IAppleMusicBridge::PlaybackState::Paused;
    bridge->playerStateChanged.dispatch();
    EXPECT_EQ(updates, 2);
}

TEST_F(AppleMusicManagerTest, TheDesktopFailsFuturesNotSupported) {
    AppleMusicManager desktop(std::make_shared<DesktopAppleMusicBridge>());
    EXPECT_FALSE(desktop.isSupported());
    // Failing at once matters here: a future left pending would keep its caller waiting, as no
    // bridge signal would ever settle it.
    for (const FuturePtr& f : {desktop.getDeveloperToken(), desktop.searchForSongWithFuture("a", "b"),
                               desktop.addSongToQXPlaylist("1")})
        EXPECT_EQ(outcome(f), "failed: Not supported");
    EXPECT_EQ(desktop.getQuavixPlaylistID(), std::optional<std::string>(""));
    EXPECT_FALSE(desktop.getPlaybackState());
    EXPECT_EQ(requestsTo(TOKEN_PATH), 0);
}

}  // namespace
}  // namespace qx::test
