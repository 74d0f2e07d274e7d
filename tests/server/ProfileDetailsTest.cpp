#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/ProfileDetails.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeMasteryManager.h"
#include "support/FakeMusicShopController.h"
#include "support/FakePartyService.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

Value parseProfileDetails(const std::string& json) { return Json::parse(json).getRight(); }

// A song object of a likes page.
std::string song(const std::string& id, const std::string& artist, const std::string& title) {
    return R"({"id":")" + id + R"(","artist":")" + artist + R"(","title":")" + title + R"(","songUrls":{}})";
}

std::vector<std::string> likeIds(const std::vector<SongPtr>& songs) {
    std::vector<std::string> out;
    for (const auto& s : songs) out.push_back(s->getBackEndLikeId());
    return out;
}

std::vector<int> xps(const std::vector<GenrePtr>& genres) {
    std::vector<int> out;
    for (const auto& g : genres) out.push_back(g->getXp());
    return out;
}

std::vector<std::string> ids(const std::vector<GenrePtr>& genres) {
    std::vector<std::string> out;
    for (const auto& g : genres) out.push_back(g->getId());
    return out;
}

class ProfileDetailsTest : public test::ServerFixture {
protected:
    ProfileDetailsTest() { signIn("me", "token-me"); }
    static ProfileDetailsPtr make(const std::string& json) { return std::make_shared<ProfileDetails>(parseProfileDetails(json)); }

    FakeHttpTransport http;
};

TEST_F(ProfileDetailsTest, MusicCompatibilityIsRoundedHalfUpAndCappedAt100) {
    struct Case {
        const char* value;
        int percent;
    };
    for (const Case& c : {Case{"99.5", 100}, Case{"100.4", 100}, Case{"150", 100}, Case{"42.49", 42}, Case{"0", 0},
                          Case{"57.5", 58}}) {
        EXPECT_EQ(make(std::string(R"({"musicCompatibility":)") + c.value + "}")->getMusicCompatibilityNumber(),
                  c.percent)
            << c.value;
    }
    EXPECT_EQ(make("{}")->getMusicCompatibilityNumber(), 0);
}

TEST_F(ProfileDetailsTest, AcceptanceRateIsCutToAWholeNumberAndLowWhenAbsent) {
    EXPECT_EQ(make(R"({"acceptanceRate":1.7})")->getAcceptanceRate(), ProfileDetails::NORMAL_ACCEPTANCE_RATE);
    EXPECT_EQ(make(R"({"acceptanceRate":2})")->getAcceptanceRate(), ProfileDetails::HIGH_ACCEPTANCE_RATE);
    EXPECT_EQ(make("{}")->getAcceptanceRate(), ProfileDetails::LOW_ACCEPTANCE_RATE);
}

TEST_F(ProfileDetailsTest, AnEmptyReplyGivesTheDefaultsAndEmptyLists) {
    auto d = make("{}");
    EXPECT_EQ(d->getId(), std::nullopt);
    EXPECT_EQ(d->getName(), "");
    EXPECT_EQ(d->getDescription(), "");
    EXPECT_FALSE(d->getIsOnline());
    EXPECT_EQ(d->getLastOnlineTimestamp(), 0);
    EXPECT_TRUE(d->canBeChallenged());
    EXPECT_FALSE(d->canGoOverLimit());
    EXPECT_FALSE(d->isBlockedByUser());
    EXPECT_TRUE(d->getOpponents().empty());
    EXPECT_TRUE(d->getLikes().empty());
    EXPECT_TRUE(d->getCommonLikes().empty());
    EXPECT_EQ(d->getNumberOfLikes(), 0u);
    EXPECT_TRUE(d->getOwnedPlaylists().empty());
    EXPECT_TRUE(d->getUserOwnedPlaylists().empty());
    EXPECT_TRUE(d->getBestPlaylistInCommon().empty());
    EXPECT_TRUE(d->getMasteredPlaylists().empty());
    EXPECT_TRUE(d->getAchievements().isNull());
    EXPECT_EQ(d->getAchievementsEarned(), 0);
    EXPECT_TRUE(d->getPartyBadgesList().empty());
    EXPECT_EQ(d->getDisplayedBadge(), nullptr);
    EXPECT_EQ(d->getHighScore(), 0);
    EXPECT_EQ(d->numberMasteredPlaylist(), 0);
    // Without an id nothing is fetched.
    loop().advance(ProfileService::BATCH_WINDOW);
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(ProfileDetailsTest, ReadsTheScalarKeysAndLeavesTheSignedInPlayerOutOfTheOpponents) {
    test::FakePartyService party;
    auto d = make(R"({"id":"p1","name":"Pat","onlineStatus":{"isOnline":true,"lastOnline":1700000000},
        "description":"hi","fuid":"fb1","opponents":[{"id":"o1"},{"id":"me"},{"id":"o2"}],
        "masteredPlaylistsCount":3,"masteredPlaylistsRank":{"g1":4},
        "achievements":[{"completed":true},{"completed":false},{},{"completed":true}],
        "weeklyHighScore":900,"highScore":1200,"canBeChallenged":false,"canGoOverPvpLimit":true,
        "isBlockedByUser":true,"badges":{"rock":{"level":2},"pop":{"level":5}},"displayBadgeId":"pop"})");
    EXPECT_EQ(d->getId(), "p1");
    EXPECT_EQ(d->getName(), "Pat");
    EXPECT_TRUE(d->getIsOnline());
    EXPECT_EQ(d->getLastOnlineTimestamp(), 1700000000);
    EXPECT_EQ(d->getOnlineStatus()->userId(), "p1");
    EXPECT_EQ(d->getDescription(), "hi");
    d->setDescription("new");
    EXPECT_EQ(d->getDescription(), "new");
    EXPECT_EQ(d->getFacebookId(), "fb1");
    ASSERT_EQ(d->getOpponents().size(), 2u);
    EXPECT_EQ(d->getOpponents()[0]->getOpponentId(), "o1");
    EXPECT_EQ(d->getOpponents()[1]->getOpponentId(), "o2");
    EXPECT_EQ(d->numberMasteredPlaylist(), 3);
    EXPECT_EQ(d->masteredPlaylistsRanks().at("g1"), 4);
    EXPECT_EQ(d->getAchievements().size(), 4u);
    EXPECT_EQ(d->getAchievementsEarned(), 2);
    EXPECT_EQ(d->getWeeklyHighScore(), 900);
    EXPECT_EQ(d->getHighScore(), 1200);
    EXPECT_FALSE(d->canBeChallenged());
    EXPECT_TRUE(d->canGoOverLimit());
    EXPECT_TRUE(d->isBlockedByUser());
    ASSERT_EQ(d->getPartyBadgesList().size(), 2u);
    ASSERT_TRUE(d->getDisplayedBadge());
    EXPECT_EQ(d->getDisplayedBadge()->genreId(), "pop");
    EXPECT_EQ(d->getDisplayedBadge()->badgeLevel(), 5);
    d->updateBadges(parseProfileDetails(R"({"jazz":{"level":1}})"));
    EXPECT_EQ(d->getPartyBadgesList().size(), 1u);
    EXPECT_EQ(d->getDisplayedBadge(), nullptr);
}

class LikesTest : public ProfileDetailsTest {};

TEST_F(LikesTest, PagesFillTheLikeListInTheOrderOfAllLikeIds) {
    auto d = make(R"({"id":"p1","likes":{"total":["a","b","c"],"data":[)" + song("a", "A1", "T1") + "," +
                  song("c", "C1", "T3") + "]}}");
    EXPECT_EQ(likeIds(d->getLikes()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(d->getNumberOfLikes(), 3u);
    d->updateWithSongData(parseProfileDetails("{\"data\":[" + song("b", "B1", "T2") + "]}"));
    EXPECT_EQ(likeIds(d->getLikes()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d->getNumberOfLikes(), 3u);
}

TEST_F(LikesTest, ASongWithTheArtistAndTitleOfAnEarlierOneInOtherCaseIsLeftOut) {
    auto d = make(R"({"id":"p1","likes":{"total":["a","b","c"],"data":[)" + song("a", "Björk", "Army Of Me") + "," +
                  song("c", "C1", "T3") + "]}}");
    d->updateWithSongData(parseProfileDetails("{\"data\":[" + song("b", "BJÖRK", "army of me") + "]}"));
    EXPECT_EQ(likeIds(d->getLikes()), (std::vector<std::string>{"a", "c"}));
    // Same artist, other title: kept.
    d->updateWithSongData(parseProfileDetails(R"({"total":["a","b","c","d"],"data":[)" + song("d", "bjork", "Army of me") + "]}"));
    EXPECT_EQ(likeIds(d->getLikes()), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(LikesTest, TheEndMarksAndThePageNumberFollowEachPage) {
    auto d = make(R"({"id":"p1","likes":{"total":[],"data":[],"nextPage":2}})");
    EXPECT_FALSE(d->getHasReachedSongListEnd(ProfileDetails::PROFILE_LIKES_MODE));
    EXPECT_FALSE(d->getHasReachedSongListEnd("anything else"));
    EXPECT_EQ(d->getPagingNumber(), 2);
    EXPECT_TRUE(d->getHasReachedSongListEnd(ProfileDetails::COMMON_LIKES_MODE));
    d->updateWithSongData(parseProfileDetails(R"({"data":[],"nextInCommonPage":1})"));
    EXPECT_TRUE(d->getHasReachedSongListEnd(ProfileDetails::PROFILE_LIKES_MODE));
    EXPECT_FALSE(d->getHasReachedSongListEnd(ProfileDetails::COMMON_LIKES_MODE));
    EXPECT_EQ(d->getPagingNumber(), 2);
}

TEST_F(LikesTest, SongsAreSharedByAllDetailsAndTheFirstCopyStays) {
    auto one = make(R"({"id":"p1","likes":{"total":["a"],"data":[)" + song("a", "Old", "Name") + "]}}");
    auto two = make(R"({"id":"p2","likes":{"total":["a"],"data":[)" + song("a", "New", "Name") + "]}}");
    ASSERT_EQ(two->getLikes().size(), 1u);
    EXPECT_EQ(two->getLikes()[0], one->getLikes()[0]);
    EXPECT_EQ(two->getLikes()[0]->getArtist(), "Old");
    EXPECT_EQ(ProfileDetails::sharedSongCount(), 1u);
    ProfileDetails::emptySharedSongs();
    EXPECT_EQ(ProfileDetails::sharedSongCount(), 0u);
    // A page after the cache was emptied keeps only the songs it brings.
    two->updateWithSongData(parseProfileDetails(R"({"total":["a","b"],"data":[)" + song("b", "B", "B") + "]}"));
    EXPECT_EQ(likeIds(two->getLikes()), (std::vector<std::string>{"b"}));
}

TEST_F(LikesTest, CommonLikesAndLocalLikesAndUnlikes) {
    auto d = make(R"({"id":"p1","userLikes":["c","x"],"likes":{"total":["a","b","c"],"data":[)" + song("a", "A", "A") +
                  "," + song("b", "B", "B") + "," + song("c", "C", "C") + "]}}");
    EXPECT_EQ(likeIds(d->getCommonLikes()), (std::vector<std::string>{"c"}));
    d->updateWithLike(std::make_shared<Song>(parseProfileDetails(song("x", "X", "X"))));
    d->updateWithLike(std::make_shared<Song>(parseProfileDetails(song("a", "A", "A"))));
    EXPECT_EQ(likeIds(d->getLikes()), (std::vector<std::string>{"a", "b", "c", "x"}));
    EXPECT_EQ(likeIds(d->getCommonLikes()), (std::vector<std::string>{"c", "x"}));
    d->updateWithUnLike("b");
    d->updateWithUnLike("zzz");
    EXPECT_EQ(likeIds(d->getLikes()), (std::vector<std::string>{"a", "c", "x"}));
    EXPECT_EQ(d->getNumberOfLikes(), 3u);
    d->setIsBeingUpdated(true);
    EXPECT_TRUE(d->getIsBeingUpdated());
}

class PlaylistsTest : public ProfileDetailsTest {
protected:
    static std::string playlist(const std::string& id, int xp, bool activated = true) {
        return R"({"genreId":")" + id + R"(","genreName":"N)" + id + R"(","level":)" + std::to_string(xp) +
               R"(,"activated":)" + (activated ? "true" : "false") + "}";
    }
};

TEST_F(PlaylistsTest, OwnedPlaylistsTakeSentNumbersAndThePurchaseOrder) {
    auto d = make(R"({"id":"p1","sentPlaylists":{"g1":4,"g2":null},"playlists":[)" + playlist("g1", 10) + "," +
                  playlist("g2", 20) + "," + playlist("g3", 30) + R"(],"userPlaylists":[)" + playlist("u1", 5) + "]}");
    const auto& owned = d->getOwnedPlaylists();
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0]->sentNumber(), 4);
    EXPECT_EQ(owned[1]->sentNumber(), 0);
    EXPECT_EQ(owned[2]->sentNumber(), 0);
    EXPECT_EQ(owned[0]->purchaseOrder(), 1);
    EXPECT_EQ(owned[2]->purchaseOrder(), 3);
    EXPECT_EQ(d->getOwnedPlaylistsCount(), 3u);
    EXPECT_EQ(d->getPlaylistById("g2"), owned[1]);
    EXPECT_EQ(d->getPlaylistById("u1"), nullptr);
    EXPECT_EQ(ids(d->getUserOwnedPlaylists()), (std::vector<std::string>{"u1"}));
    EXPECT_EQ(d->getUserOwnedPlaylists()[0]->purchaseOrder(), 1);
}

TEST_F(PlaylistsTest, TheBestPlaylistsSortTheOwnedListInPlace) {
    auto d = make(R"({"id":"p1","playlists":[)" + playlist("a", 10) + "," + playlist("b", 500) + "," +
                  playlist("c", 30) + "," + playlist("d", 2000) + "," + playlist("e", 0) + "," + playlist("f", 30) +
                  "," + playlist("g", 7) + "]}");
    EXPECT_EQ(xps(d->getBestPlaylistInCommon()), (std::vector<int>{2000, 500, 30, 30, 10}));
    EXPECT_EQ(xps(d->getOwnedPlaylists()), (std::vector<int>{2000, 500, 30, 30, 10, 7, 0}));
    auto few = make(R"({"id":"p2","playlists":[)" + playlist("a", 1) + "," + playlist("b", 2) + "]}");
    EXPECT_EQ(xps(few->getBestPlaylistInCommon()), (std::vector<int>{2, 1}));
}

TEST_F(PlaylistsTest, LocalChangesOfTheOwnedPlaylists) {
    auto d = make(R"({"id":"p1","playlists":[)" + playlist("g1", 10, false) + "]}");
    d->addPlaylist(Genre::createFromObject(parseProfileDetails(playlist("g1", 0, false))));
    Genre activated("g1");
    activated.setActivated(true);
    d->updatePlaylistActivation(activated);
    ASSERT_EQ(d->getOwnedPlaylists().size(), 2u);
    EXPECT_TRUE(d->getOwnedPlaylists()[0]->isActivated());
    EXPECT_TRUE(d->getOwnedPlaylists()[1]->isActivated());
    // Without owned playlists in the reply nothing is added.
    auto none = make(R"({"id":"p2"})");
    none->addPlaylist(std::make_shared<Genre>("g1"));
    EXPECT_TRUE(none->getOwnedPlaylists().empty());
}

TEST_F(PlaylistsTest, OwnedAndMasteredListsAddTheUnownedMasteredOnes) {
    test::FakeMusicShopController catalogue;
    test::FakeMasteryManager mastery;
    catalogue.playlists["m1"] = Playlist::fromObject(parseProfileDetails(R"({"id":"m1","name":"Jazz","activated":true})"));
    catalogue.playlists["m3"] = Playlist::fromObject(parseProfileDetails(R"({"id":"m3","name":"Soul"})"));
    auto d = make(R"({"id":"p1","playlists":[)" + playlist("g1", 2500) + "," + playlist("g2", 1999) +
                  R"(],"userPlaylists":[)" + playlist("u1", 40) +
                  R"(],"unownedMasteredPlaylists":{"m1":3000,"m2":2100},"userUnownedMasteredPlaylists":{"m3":2600}})");
    const auto profiles = d->getOwnedAndMasteredPlaylists();
    EXPECT_EQ(ids(profiles), (std::vector<std::string>{"g1", "g2", "m1"}));
    EXPECT_EQ(profiles[2]->getName(), "Jazz");
    EXPECT_EQ(profiles[2]->getXp(), 3000);
    EXPECT_TRUE(profiles[2]->isActivated());
    // A copy: the owned list keeps its two.
    EXPECT_EQ(d->getOwnedPlaylistsCount(), 2u);

    const auto players = d->getUserOwnedAndMasteredPlaylists();
    EXPECT_EQ(ids(players), (std::vector<std::string>{"u1", "m3"}));
    EXPECT_EQ(players[1]->getXp(), 2600);
    EXPECT_EQ(players[1]->sentNumber(), 1);
    EXPECT_EQ(players[1]->getName(), "Soul");

    const auto mastered = d->getMasteredPlaylists();
    EXPECT_EQ(ids(mastered), (std::vector<std::string>{"g1", "m1", "m2"}));
    EXPECT_EQ(mastered[2]->getXp(), 2100);
    EXPECT_TRUE(mastered[2]->isActivated());
    EXPECT_EQ(mastered[2]->getName(), "");
    EXPECT_EQ(d->getMateredPlaylistIdsNotOwned(), (std::vector<std::string>{"m1", "m2"}));
}

TEST_F(PlaylistsTest, PlaylistInformationComesFromTheProfilesPlaylistOrTheOwnRecord) {
    auto other = make(R"({"id":"p1","playlists":[)" + playlist("g1", 70, true) + "]}");
    auto info = other->getPlaylistInfoById("g1");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->id(), "g1");
    EXPECT_EQ(info->xp(), 70);
    EXPECT_TRUE(info->activated());
    EXPECT_EQ(other->getPlaylistInfoById("g9"), nullptr);

    auto own = make(R"({"id":"me","playlists":[)" + playlist("g1", 70, true) + "]}");
    auto record = SessionProxy::instance().getUser()->getUserPlaylistInfo("g1", true);
    EXPECT_EQ(own->getPlaylistInfoById("g1"), record);
    EXPECT_EQ(own->getPlaylistInfoById("g9"), nullptr);
}

TEST_F(ProfileDetailsTest, TheSummaryIsTheOwnOneTheCachedOneOrFetchedInABatch) {
    auto own = make(R"({"id":"me"})");
    EXPECT_EQ(own->getProfile(), ProfileSummaryPtr(ProfileService::me()));
    ProfileService::instance().processProfileData(parseProfileDetails(R"({"userId":"p1","firstName":"Pat"})"));
    auto cached = make(R"({"id":"p1"})");
    EXPECT_EQ(cached->getProfile(), ProfileService::instance().getCachedProfile("p1"));

    auto fetched = make(R"({"id":"p2"})");
    EXPECT_EQ(fetched->getProfile(), nullptr);
    EXPECT_FALSE(fetched->isVip());
    int updates = 0;
    fetched->getProfileUpdateSignal().add([&] { ++updates; });
    loop().advance(ProfileService::BATCH_WINDOW);
    ASSERT_EQ(http.sent.size(), 1u);
    http.last().respond(R"({"users":[{"userId":"p2","firstName":"Sam"}]})");
    ASSERT_TRUE(fetched->getProfile());
    EXPECT_EQ(fetched->getProfile()->firstName(), "Sam");
    EXPECT_EQ(updates, 1);
}

TEST_F(ProfileDetailsTest, DetailsThatAreGoneIgnoreTheirSummaryFetch) {
    auto fetched = make(R"({"id":"p2"})");
    fetched.reset();
    loop().advance(ProfileService::BATCH_WINDOW);
    ASSERT_EQ(http.sent.size(), 1u);
    http.last().respond(R"({"users":[{"userId":"p2"}]})");
    EXPECT_TRUE(ProfileService::instance().getCachedProfile("p2"));
}

}  // namespace
}  // namespace qx
