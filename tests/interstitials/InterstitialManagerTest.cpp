/*
 * Drives an InterstitialManager over a small table of records, with storage, ad manager, host and
 * clock all scripted. A test applies a server list through updateInterstitialsFromBackend, spends
 * slots with getInterstitialToDisplay, then compares the picked ids, the slot count in the
 * history, the user's flags and the tracked records. Slots count only after a list, even an absent
 * one, has been applied. Managers made in one test share the fake storage, so a second manager
 * shows what the first one wrote. Display counters live as flags on the session's current user,
 * which the fixture sets up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConstants.h"
#include "core/value/Json.h"
#include "interstitials/Interstitial.h"
#include "interstitials/InterstitialManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/FakeGameHost.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;
// In seconds, the unit of START and of the display timestamps kept in the user flags.
constexpr double DAY = 86400;

// Records "a", "b", "ad" and "vip"; "b" only shows while bAllowed is set, "ad" only while the
// ad manager has one loaded.
class InterstitialManagerTest : public test::WelcomeFixture {
protected:
    // The session gets a user because flag() reads from currentUser(), and the time condition is
    // tested through that user's flags.
    InterstitialManagerTest() {
        GameConstants::isMobile = true;
        // The history in the fake storage, so a test can see and spoil it.
        registry = fakes.registry();
        session = SessionProxy::create();
        session->setUser(std::make_shared<User>());
    }
    // isMobile is static and outlives the fixture, so it is put back to false or later tests in
    // the same process would inherit the mobile rules.
    ~InterstitialManagerTest() override { GameConstants::isMobile = false; }

    // Builds new records on each call, so the lastDisplay of one manager's records does not leak
    // into the next manager. The conditions are lambdas evaluated later: "b" reads bAllowed
    // through this, and "ad" holds its own pointer to the fake ad manager.
    std::vector<InterstitialPtr> table() {
        const auto ads = fakes.adManager;
        return {std::make_shared<Interstitial>("vip", nullptr, "VipInterstitial"),
                std::make_shared<Interstitial>("a"),
                std::make_shared<Interstitial>("b", [this](const Value&, const Value&) { return bAllowed; }),
                std::make_shared<Interstitial>(
                    "ad", [ads](const Value&, const Value&) { return ads->isInterstitialReady(); }, "AdInterstitial")};
    }
    std::unique_ptr<InterstitialManager> make() { return std::make_unique<InterstitialManager>(table()); }
    // Takes the right side of the parse result unchecked, so the text passed in must be valid
    // JSON.
    static Value entries(const std::string& json) { return Json::parse(json).getRight(); }
    // The ids picked over that many slots, "-" for none.
    static Strings picks(InterstitialManager& manager, int slots) {
        // Each turn of the loop spends a real slot, so with a list applied picks(manager, 3) also
        // moves the history count on by 3.
        Strings out;
        for (int i = 0; i < slots; ++i) {
            const InterstitialPtr pick = manager.getInterstitialToDisplay();
            out.push_back(pick ? pick->id : "-");
        }
        return out;
    }
    // The default of -1 keeps a missing count apart from a count of 0.
    static int count(const InterstitialManager& manager) { return static_cast<int>(manager.history().get("count").toInt(-1)); }
    Value flag(const std::string& name) const { return session->currentUser()->getFlagValue(name); }
    // Flushes the loop first so that queued records have arrived, then joins name and reference,
    // as in "ad/zone-7".
    Strings opportunities() {
        loop().flush();
        Strings out;
        for (const Value& r : records("promoDisplay"))
            if (r["promoType"].text() == "interstitial_opportunity") out.push_back(r["promoName"].text() + "/" + r["promoRef"].toText());
        return out;
    }

    std::shared_ptr<SessionProxy> session;
    test::FakeGameHost host;
    bool bAllowed = true;
};

// A record is due once its period has passed since its last display, and the seed stands in for
// that display at the start. With seed 3 and period 10 the first pick is at 3 + 10 = 13 and the
// next at 13 + 10 = 23. For the VIP case with offsetVip 1 and periodVip 2 the picks are 1 + 2 = 3
// and 3 + 2 = 5, and the plain period and offset play no part.
TEST_F(InterstitialManagerTest, TheRotationPicksByPeriodSeedAndVipState) {
    struct Case {
        const char* name;
        const char* list;
        bool vip;
        int slots;
        // The counts at which "a" is picked.
        std::vector<int> picked;
    };
    const Case cases[] = {
        {"period 10 seeded at 3", R"([{"id":"a","period":10,"priority":1}])", false, 25, {13, 23}},
        {"period 0 at every slot", R"([{"id":"a","period":0}])", false, 4, {1, 2, 3, 4}},
        {"period -1 never", R"([{"id":"a","period":-1,"periodVip":0}])", false, 4, {}},
        {"a VIP without periodVip has period 0", R"([{"id":"a","period":50}])", true, 3, {1, 2, 3}},
        {"an offset seeds the first display", R"([{"id":"a","period":5,"offset":-4.9}])", false, 8, {1, 6}},
        {"the VIP offset for a VIP", R"([{"id":"a","period":9,"periodVip":2,"offset":40,"offsetVip":1}])", true, 5,
         {3, 5}},
    };
    for (const Case& c : cases) {
        // Without this the next case would read the count and last displays of the previous one,
        // and its expected slots would shift.
        fakes.storage->files.clear();
        // The VIP state goes in twice: the host answers for it while picking, and the argument of
        // the update selects the periods and offsets.
        host.currentUserVip = c.vip;
        auto manager = make();
        manager->updateInterstitialsFromBackend(entries(c.list), c.vip);
        std::vector<int> picked;
        // Only "a" is noted, because a slot where "a" is not due can still return "vip" as the
        // fallback for a player who is not a VIP.
        for (int slot = 1; slot <= c.slots; ++slot)
            if (const auto pick = manager->getInterstitialToDisplay(); pick && pick->id == "a") picked.push_back(slot);
        EXPECT_EQ(picked, c.picked) << c.name;
        // Slots without a pick of "a" count too, which is what lets a period run out.
        EXPECT_EQ(count(*manager), c.slots) << c.name;
    }
}

// Sorting must be stable: "b" and "a" share priority 1 and "b" was sent first, so it stays ahead.
// "unknown" has the highest priority but no record in the table, so it never reaches the list.
TEST_F(InterstitialManagerTest, HigherPrioritiesComeFirstAndEqualOnesKeepTheServerOrder) {
    auto manager = make();
    manager->updateInterstitialsFromBackend(
        entries(R"([{"id":"b","period":0,"priority":1},{"id":"a","period":0,"priority":1},)"
                R"({"id":"vip","period":0,"priority":7},{"id":"unknown","period":0,"priority":9}])"),
        false);
    ASSERT_TRUE(manager->getInterstitials());
    Strings order;
    for (const auto& record : *manager->getInterstitials()) order.push_back(record->id);
    EXPECT_EQ(order, (Strings{"vip", "b", "a"})) << "unknown ids dropped";
    // A failing condition passes the slot on.
    manager->updateInterstitialsFromBackend(entries(R"([{"id":"b","period":0,"priority":2},{"id":"a","period":0}])"), false);
    // Set after the list was applied, which shows that the condition is asked at the pick and not
    // stored by the update.
    bAllowed = false;
    EXPECT_EQ(picks(*manager, 1), Strings{"a"});
}

// Tells three states apart: no update yet, an update with an absent list, and a list whose only
// record is inactive. The first leaves the count at 0 over three slots; the other two pick nothing
// either but count every slot, 0 + 1 + 2 = 3.
TEST_F(InterstitialManagerTest, WithoutAListNothingIsPickedAndNothingCountedAnEmptyListCounts) {
    auto manager = make();
    EXPECT_EQ(picks(*manager, 3), (Strings{"-", "-", "-"}));
    EXPECT_EQ(count(*manager), 0);
    // Before the first update there is no list at all, as opposed to an empty one.
    EXPECT_FALSE(manager->getInterstitials());
    EXPECT_TRUE(manager->getInterstitialById("a").isNull());

    // The re-application of an absent list (a VIP change before the configuration) counts.
    manager->updateInterstitialsFromBackend(Value(), false);
    EXPECT_EQ(picks(*manager, 1), Strings{"-"});
    EXPECT_EQ(count(*manager), 1);
    // A negative period keeps "a" out of the active records. Nothing is left to rotate, and the
    // "vip" fallback does not step in either.
    manager->updateInterstitialsFromBackend(entries(R"([{"id":"a","period":-3}])"), false);
    EXPECT_EQ(picks(*manager, 2), (Strings{"-", "-"}));
    EXPECT_EQ(count(*manager), 3);
}

// The fallback order is the ad if one is loaded, then "vip", and neither for a VIP player.
TEST_F(InterstitialManagerTest, NothingEligibleFallsBackToALoadedAdElseToVip) {
    // A period of 100 keeps both records from being due in the few slots used here, so whatever is
    // picked comes from the fallback.
    const Value list = entries(R"([{"id":"a","period":100},{"id":"ad","period":100,"params":{"android":{"phone":"zone-7"}}}])");
    auto manager = make();
    manager->updateInterstitialsFromBackend(list, false);
    // The same record the manager works on, so later changes of lastDisplay can be seen through
    // it.
    const auto ad = Interstitial::from(manager->getInterstitialById("ad"));
    ASSERT_TRUE(ad);

    fakes.adManager->interstitialReady = true;
    EXPECT_EQ(picks(*manager, 1), Strings{"ad"}) << "although its period has not run out";
    // A fallback pick is marked like a normal one: slot 1 goes into the record and into the
    // history.
    EXPECT_EQ(ad->lastDisplay, 1);
    EXPECT_EQ(manager->history().get("ad").get("lastDisplay").toInt(), 1);

    fakes.adManager->interstitialReady = false;
    EXPECT_EQ(picks(*manager, 1), Strings{"vip"}) << "vip is not listed by the server";
    EXPECT_EQ(ad->lastDisplay, 1);
    // The second slot went to "vip", so its lastDisplay is 2 while the ad keeps 1.
    EXPECT_EQ(manager->getFrontendInterstitialById("vip")->lastDisplay, 2);
    EXPECT_EQ(manager->history().get("vip").get("lastDisplay").toInt(), 2);
    // The opportunity is tracked in both slots, although only the first had an ad ready.
    EXPECT_EQ(opportunities(), (Strings{"ad/zone-7", "ad/zone-7"}));
    EXPECT_EQ(fakes.adManager->zoneIdRequests, (Strings{"zone-7/regular", "zone-7/regular"}));

    // The list is not applied again, so the fallback must ask the host for the VIP state at the
    // time of the pick.
    host.currentUserVip = true;
    EXPECT_EQ(picks(*manager, 2), (Strings{"-", "-"})) << "no fallback for a VIP";
}

TEST_F(InterstitialManagerTest, ThePaidAdFallbackSkipsEveryOtherSlotOffMobile) {
    GameConstants::isMobile = false;
    auto manager = make();
    manager->updateInterstitialsFromBackend(entries(R"([{"id":"ad","period":100}])"), false);
    fakes.adManager->interstitialReady = true;
    // Slots 1 and 3 stay empty, without even the "vip" fallback, and slots 2 and 4 take the ad.
    EXPECT_EQ(picks(*manager, 4), (Strings{"-", "ad", "-", "ad"}));
}

// Covers the round trip through storage, then stored contents that cannot be used.
TEST_F(InterstitialManagerTest, TheHistoryReadsBackAfterAPickAndADisplay) {
    {
        // The inner scope destroys the first manager before the second is made, so the values
        // below can only have come from storage.
        auto manager = make();
        manager->updateInterstitialsFromBackend(entries(R"([{"id":"a","period":0}])"), false);
        EXPECT_EQ(picks(*manager, 2), (Strings{"a", "a"}));
        // The clock takes milliseconds and the history keeps seconds with their fraction, so the
        // extra 250 ms come back as 0.25.
        loop().setEpochMs(static_cast<double>(START) * 1000.0 + 250);
        manager->onDisplayed("a");
    }
    auto again = make();
    EXPECT_EQ(count(*again), 2);
    EXPECT_EQ(again->history().get("a").get("lastDisplay").toInt(), 2);
    EXPECT_DOUBLE_EQ(again->history().get("a").get("lastTimestamp").toNumber(), static_cast<double>(START) + 0.25);
    again->updateInterstitialsFromBackend(entries(R"([{"id":"a","period":5}])"), false);
    // Seeding applies only to ids the history does not know; "a" was last picked in slot 2, and
    // that wins.
    EXPECT_EQ(Interstitial::from(again->getInterstitialById("a"))->lastDisplay, 2) << "the stored value, not a new seed";

    // An unreadable file, or one without a count, gives a fresh history.
    for (const char* content : {"not a stored object", ""}) {
        fakes.storage->files[InterstitialManager::STORAGE_KEY] = content;
        EXPECT_EQ(Json::stringify(make()->history()), R"({"count":0})");
    }
    fakes.storage->files.clear();
    // This object can be read but has no count, and then its entry for "a" is dropped as well.
    EXPECT_TRUE(fakes.storage->storeObject(InterstitialManager::STORAGE_KEY, Value::object({{"a", Value::object()}})));
    EXPECT_EQ(Json::stringify(make()->history()), R"({"count":0})");
}

// Both limits have to hold: fewer than three displays, and the last one more than seven days ago.
TEST_F(InterstitialManagerTest, TheTimeConditionNeedsFewerThanThreeDisplaysNoneInSevenDays) {
    struct Case {
        int times;
        double daysAgo;
        bool satisfied;
    };
    // Three displays fail even after 30 days. Exactly 7 days still falls within the window, while
    // 7.01 days is outside it.
    const Case cases[] = {{0, 0, true}, {2, 8, true}, {3, 30, false}, {1, 6, false}, {1, 7, false}, {2, 7.01, true}};
    auto manager = make();
    const double now = static_cast<double>(START);
    for (const Case& c : cases) {
        auto user = session->currentUser();
        // The flag name is a fixed prefix plus the id. Its spelling is part of the stored key, so
        // changing it would orphan existing counters.
        user->setFlag("numInterestitialTimesDisplayed" + std::string("x"), c.times);
        user->setFlag("timestampInterestitialDisplayed" + std::string("x"), c.times ? now - c.daysAgo * DAY : 0);
        EXPECT_EQ(manager->getSatisfiesTimeCondition("x"), c.satisfied) << c.times << " times, " << c.daysAgo << " days";
    }
}

// One display updates the user's flags and the history together. Two "packSale" displays raise the
// games counter to 2, and "vipVsChoose" sets it back to 0 instead of adding to it.
TEST_F(InterstitialManagerTest, ADisplayCountsItAndTheGamesSinceTheLastVipVersusOne) {
    auto manager = make();
    manager->onDisplayed("packSale");
    manager->onDisplayed("packSale");
    EXPECT_EQ(flag("gamesWithNoVIPInterstitial").toInt(), 2);
    EXPECT_EQ(flag("numInterestitialTimesDisplayed" "packSale").toInt(), 2);
    // The clock was not moved, so the second display carries the same START timestamp.
    EXPECT_DOUBLE_EQ(flag("timestampInterestitialDisplayed" "packSale").toNumber(), static_cast<double>(START));
    EXPECT_EQ(manager->getTimesDisplayed("packSale"), 2);
    manager->onDisplayed("vipVsChoose");
    EXPECT_EQ(flag("gamesWithNoVIPInterstitial").toInt(), 0);
    EXPECT_TRUE(manager->wasDisplayedLast7Days("vipVsChoose"));
    EXPECT_TRUE(manager->history().get("vipVsChoose").get("lastTimestamp").isNumber()) << "ids outside the table too";
}

TEST_F(InterstitialManagerTest, TheRecordersWriteOnceAndOnlyTheOwnAccountCountsAsFollowed) {
    auto manager = make();
    // A baseline, so that writes made while setting up are not counted.
    const int before = fakes.storage->storeCount;
    manager->onShuffle();
    manager->onShuffle();
    EXPECT_EQ(fakes.storage->storeCount, before + 1) << "a repeated call writes nothing";
    manager->onAskRateApp();
    manager->onAskRateApp();
    // Unlike the shuffle mark, this one is a counter, so a repeated call does change the history.
    EXPECT_EQ(manager->history().get("askedRateAppCount").toInt(), 2);
    manager->onFollowUs("someone_else");
    EXPECT_TRUE(manager->history().get("didFollowUs").isNull());
    manager->onFollowUs(std::string(GameConstants::TWITTER_ACCOUNT));
    EXPECT_TRUE(manager->history().get("didFollowUs").toBool());
    manager->setAdvertisedPlaylistIndex(4);
    // A new manager reads storage, where the index has not arrived, and so reports 0.
    EXPECT_EQ(make()->getAdvertisedPlaylistIndex(), 0) << "the index waits for the next write";
}

// The zones come from the params of the "ad" record, and only while that record is active for the
// player's VIP state.
TEST_F(InterstitialManagerTest, TheZoneIdsComeFromTheActiveAdRecord) {
    const Value list = entries(
        R"([{"id":"ad","period":3,"periodVip":-1,"params":{"ios":{"phone":"ip","tablet":"it"},"android":{"tablet":"at"}}}])");
    auto manager = make();
    manager->updateInterstitialsFromBackend(list, false);
    const InterstitialZoneIdsConfig ids = manager->zoneIds();
    EXPECT_EQ(ids.iosPhoneZoneId().value_or("-"), "ip");
    EXPECT_EQ(ids.iosTabletZoneId().value_or("-"), "it");
    // The list names no Android phone zone, and the tablet zone is not used in its place.
    EXPECT_EQ(ids.androidPhoneZoneId().value_or("-"), "-");
    EXPECT_EQ(ids.androidTabletZoneId().value_or("-"), "at");
    // The same list applied for a VIP uses periodVip -1, which makes the record inactive and takes
    // its zones away.
    manager->updateInterstitialsFromBackend(list, true);
    EXPECT_EQ(Json::stringify(manager->getInterstitialZoneIds()), "{}") << "ad is not active for a VIP";
}

}  // namespace
}  // namespace qx
