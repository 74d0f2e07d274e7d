/*
 * Exercises a store of profile details that ages by the device clock, a companion store of
 * opponent entries, and the notice sent when details are stored. Time is moved by setting the
 * epoch directly, which ages entries without running timers. Lookups hide stale entries, while
 * removal, a collecting lookup and a purge are what bring the stored count down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/ProfileProxy.h"
#include "support/FakeHttpTransport.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

Value parseProfileProxy(const std::string& json) { return Json::parse(json).getRight(); }

class ProfileProxyTest : public test::ServerFixture {
protected:
    ProfileProxyTest() { signIn("me", "token-me"); }

    // The second argument is spliced in before the closing brace, so it must be empty or start
    // with a comma.
    static ProfileDetailsPtr details(const std::string& id, const std::string& more = "") {
        return std::make_shared<ProfileDetails>(parseProfileProxy(R"({"id":")" + id + "\"" + more + "}"));
    }
    // Moves the device clock on; the app clock and its timers stay.
    void passSeconds(double s) { loop().setEpochMs(loop().epochMs() + s * 1000); }
    ProfileProxy& proxy() { return ProfileProxy::instance(); }

    test::FakeHttpTransport http;
};

TEST_F(ProfileProxyTest, AnEntryCountsFor1800SecondsAndItsIdStaysCounted) {
    auto d = details("p1");
    proxy().setProfileDetails(d);
    passSeconds(1799);
    EXPECT_EQ(proxy().getProfileDetails("p1"), d);
    // This brings the age to exactly 1800 s, and the limit itself already counts as expired. The
    // lookup is repeated to show that a miss does not drop the id from the count.
    passSeconds(1);
    EXPECT_EQ(proxy().getProfileDetails("p1"), nullptr);
    EXPECT_EQ(proxy().getProfileDetails("p1"), nullptr);
    EXPECT_EQ(proxy().storedCount(), 1u);
    auto fresh = details("p1");
    proxy().setProfileDetails(fresh);
    EXPECT_EQ(proxy().storedCount(), 1u);
    EXPECT_EQ(proxy().getProfileDetails("p1"), fresh);
    EXPECT_EQ(proxy().getProfileDetailsFromProfileId(ProfileId::createFromId("p1")), fresh);
    EXPECT_EQ(proxy().getProfileDetailsFromProfileId(ProfileId()), nullptr);
    EXPECT_EQ(proxy().getProfileDetails("nobody"), nullptr);
    proxy().removeProfileDetails("p1");
    proxy().removeProfileDetails("nobody");
    EXPECT_EQ(proxy().storedCount(), 0u);
    EXPECT_EQ(proxy().getProfileDetails("p1"), nullptr);
}

TEST_F(ProfileProxyTest, OnlyACollectingLookupEmptiesEverythingAbove50Ids) {
    for (int i = 0; i < 50; ++i) proxy().setProfileDetails(details("p" + std::to_string(i)));
    proxy().setOpponentProfileDetailsList(parseProfileProxy(R"({"opponents":[{"id":"o1"}]})"));
    // Parsing the likes is enough to register the song in the shared pool: the count is 1 before
    // these details are stored.
    auto withSong = details("s", R"(,"likes":{"total":["a"],"data":[{"id":"a","artist":"A","title":"T","songUrls":{}}]})");
    ASSERT_EQ(ProfileDetails::sharedSongCount(), 1u);
    // 50 ids: nothing is cleared.
    EXPECT_TRUE(proxy().getProfileDetails("p0", true));
    proxy().setProfileDetails(withSong);
    ASSERT_EQ(proxy().storedCount(), 51u);
    EXPECT_EQ(proxy().getProfileDetails("s", false), withSong);
    // With 51 ids the collecting lookup clears first and searches afterwards, so even the entry
    // just stored is gone. The test still holds withSong, so the song count falls through the
    // clearing and not because the details were destroyed.
    EXPECT_EQ(proxy().getProfileDetails("s", true), nullptr);
    EXPECT_EQ(proxy().storedCount(), 0u);
    EXPECT_EQ(ProfileDetails::sharedSongCount(), 0u);
    auto withOpponent = details("x", R"(,"opponents":[{"id":"o1"}])");
    EXPECT_TRUE(proxy().getOpponentProfileDetailsList(withOpponent).isNull());
}

TEST_F(ProfileProxyTest, OpponentEntriesAreGivenOnlyWhenEveryOneIsStoredAndFresh) {
    // These details only name the opponents; the entries handed out come from the separate
    // opponent store, so a single missing one makes the whole answer null.
    auto d = details("p1", R"(,"opponents":[{"id":"o1"},{"id":"o2"}])");
    EXPECT_TRUE(proxy().getOpponentProfileDetailsList(nullptr).isNull());
    proxy().setOpponentProfileDetailsList(Value());
    proxy().setOpponentProfileDetailsList(parseProfileProxy(R"({"opponents":[{"id":"o1","name":"One"}]})"));
    EXPECT_TRUE(proxy().getOpponentProfileDetailsList(d).isNull());
    passSeconds(1000);
    proxy().setOpponentProfileDetailsList(parseProfileProxy(R"({"opponents":[{"id":"o2","name":"Two"}]})"));
    const Value both = proxy().getOpponentProfileDetailsList(d);
    ASSERT_TRUE(both.isObject());
    EXPECT_EQ(both.keys(), (std::vector<std::string>{"o1", "o2"}));
    EXPECT_EQ(both.get("o2").get("name").toText(), "Two");
    // The timestamp is in seconds while the loop clock is in milliseconds, hence the division.
    EXPECT_DOUBLE_EQ(both.get("o2").get("timestamp").toNumber(), loop().epochMs() / 1000);
    // o1 was stored 1800 s ago.
    passSeconds(800);
    EXPECT_TRUE(proxy().getOpponentProfileDetailsList(d).isNull());
    // Details without opponents give an empty map.
    const Value none = proxy().getOpponentProfileDetailsList(details("p2"));
    EXPECT_TRUE(none.isObject());
    EXPECT_EQ(none.size(), 0u);
}

TEST_F(ProfileProxyTest, StoringNotifiesAndPurgeDropsListenersAndKeepsTheUpdateForAClaimer) {
    std::vector<std::string> heard;
    // The listener is called with a null value, so it learns that something changed and has to
    // look the details up itself.
    proxy().listen("_profileDetails", [&](const Value& v) { heard.push_back(v.isNull() ? "none" : "value"); });
    proxy().setProfileDetails(details("p1"));
    EXPECT_EQ(heard, (std::vector<std::string>{"none"}));
    proxy().setOpponentProfileDetailsList(parseProfileProxy(R"({"opponents":[{"id":"o1"}]})"));
    auto song = details("s", R"(,"likes":{"total":["a"],"data":[{"id":"a","artist":"A","title":"T","songUrls":{}}]})");
    proxy().purge();
    // Still one call: neither storing opponents nor the purge reaches this listener.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(proxy().getCount(), 0u);
    EXPECT_EQ(proxy().storedCount(), 0u);
    EXPECT_TRUE(proxy().getOpponentProfileDetailsList(details("x", R"(,"opponents":[{"id":"o1"}])")).isNull());
    // Unlike the clearing done by a collecting lookup, a purge leaves the shared songs alone.
    EXPECT_EQ(ProfileDetails::sharedSongCount(), 1u);
    int claimed = 0;
    // The last argument claims an update that is still pending, so the callback runs without
    // anything new being stored.
    proxy().listen("_profileDetails", [&] { ++claimed; }, true);
    EXPECT_EQ(claimed, 1);
}

}  // namespace
}  // namespace qx
