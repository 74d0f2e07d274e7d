/*
 * Checks the conditions that decide whether a carousel slide may show, and the controller that
 * merges server configuration into a pool of slide records. A test first sets the inputs (server
 * time, user flags, VIP profile, party and bonus fakes), then asks a condition directly or hands
 * the controller a configuration and reads the result through display(). Pool records are shared
 * pointers, so a test can replace a condition or read a priority inside the controller. Server
 * time, the profile service, the game object and the scroll interval are global state, so cases
 * set them afresh or put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "home/CarouselDefinitions.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselViewInfo.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "support/FakeDailyBonusController.h"
#include "support/FakePartyService.h"
#include "support/SessionFixture.h"

namespace qx::test {
namespace {

std::vector<std::string> ids(const std::vector<CarouselViewInfoPtr>& views) {
    std::vector<std::string> out;
    for (const auto& v : views) out.push_back(v->id);
    return out;
}

class CarouselTest : public SessionFixture {
protected:
    // Members are built before this body runs, so the controller already exists when the clock and
    // the user are set. The fakes are declared ahead of the controller and therefore outlive it.
    CarouselTest() {
        TimeUtil::setServerTime(NOW);
        user = std::make_shared<User>();
        proxy().setUser(user);
    }
    // The interval is a global that merges may change; putting 7 back keeps one test's duration
    // from reaching the next.
    ~CarouselTest() override { GameConstants::carouselAutoScrollInterval = 7; }

    void setVip(const std::string& vipJson) {
        // Starting from a new service keeps fields of an earlier case, such as an end date, from
        // mixing with this one. The argument must be a complete JSON value: {"isActive":true}
        // becomes {"userId":"42","vip":{"isActive":true}}.
        ProfileService::resetInstance();
        ProfileService::instance().processProfileData(Json::parse(R"({"userId":"42","vip":)" + vipJson + "}").value(), true);
    }
    // The configuration as the session controller hands it over: the four sale entries appended.
    static Value config(const std::string& json) {
        Value carousel = Json::parse(json).value();
        for (const char* id : {"CoinsTicketsSaleView", "PowerUpSaleView", "TicketSaleView", "PlaylistSaleView"}) {
            // The push goes through a Value taken out of the carousel and shows up in the returned
            // one because both refer to the same array. The JSON passed in therefore needs a
            // "views" array, even an empty one.
            Value views = carousel.get("views");
            views.push(Value::object({{"id", id}, {"priority", 1}}));
        }
        return carousel;
    }
    // Hands out the controller's own record, not a copy, so writing to it changes what the
    // controller uses. An unknown id gives null, which the callers dereference unchecked.
    CarouselViewInfoPtr poolRecord(const std::string& id) const {
        for (const auto& r : controller.pool())
            if (r->id == id) return r;
        return nullptr;
    }
    // Turns "no list yet" into an empty list. Tests that must tell the two apart call
    // getDisplayViews() themselves.
    std::vector<CarouselViewInfoPtr> display() const { return controller.getDisplayViews().value_or(std::vector<CarouselViewInfoPtr>{}); }

    std::shared_ptr<User> user;
    FakePartyService parties;
    FakeDailyBonusController bonus;
    CarouselController controller{CarouselDefinitions::getPool()};
};

TEST_F(CarouselTest, ThePoolHoldsEighteenNewRecordsInOrder) {
    const Value a = CarouselDefinitions::getPool();
    const Value b = CarouselDefinitions::getPool();
    // An assertion that ends the test, since the loop below indexes both arrays up to 17.
    ASSERT_EQ(a.size(), 18u);
    const std::vector<std::pair<std::string, int>> expected = {
        {"HighScoreView", 1},          {"SpecialPartyView", 3},   {"GrandWinnerPartyView", 3},
        {"NewPlaylistView", 1},        {"TimeRemainingView", 1},  {"CoinsTicketsSaleView", 1},
        {"PowerUpSaleView", 1},        {"TicketSaleView", 1},     {"PlaylistSaleView", 1},
        {"GenericCarouselView", 1},    {"global.pack.new", 1},    {"global.pack.week", 1},
        {"global.pack.anniversary", 1}, {"GoldRush", 3},           {"PartyTime", 3},
        {"VipCountdown", 3},           {"DailyBonus", 3},         {"VipExpired", 3}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto ra = a[static_cast<int>(i)].as<CarouselViewInfo>();
        auto rb = b[static_cast<int>(i)].as<CarouselViewInfo>();
        ASSERT_TRUE(ra && rb);
        EXPECT_EQ(ra->id, expected[i].first);
        EXPECT_EQ(ra->priority, expected[i].second) << ra->id;
        // Each getPool() call must build new records; shared ones would let a raised priority or
        // replaced condition leak into another controller.
        EXPECT_NE(ra, rb);
    }
    EXPECT_EQ(a[5].as<CarouselViewInfo>()->displayClass, "CarouselCoinPackSale");
    EXPECT_EQ(a[15].as<CarouselViewInfo>()->displayClass, "CarouselVIPCountdown");
}

TEST_F(CarouselTest, VipCountdownHoldsOnlyWithinThirtyMinutesOfANonSubscribedEnd) {
    // The first two cases pin the edge: an end at 1700001800 still holds, one second later does
    // not. The fourth ends soon enough but carries a subscription, and even a cancelled one blocks
    // the slide.
    const struct {
        std::string vip;
        bool holds;
    } cases[] = {
        {R"({"isActive":true,"endDate":1700001800})", true},
        {R"({"isActive":true,"endDate":1700001801})", false},
        {R"({"isActive":true,"endDate":1699999999})", false},
        {R"({"isActive":true,"endDate":1700000060,"subscription":{"state":"cancelled"}})", false},
        {R"({"isActive":true})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        setVip(c.vip);
        EXPECT_EQ(CarouselDefinitions::vipCountdownCondition(), c.holds);
    }
}

TEST_F(CarouselTest, DailyBonusCountdownNeedsAKnownFutureRewardAndAFinishedTutorial) {
    user->setFlag("ftueCompleted", true);
    const struct {
        double next;
        // -1 stands for a reward time that is not known; the second case has a known time that has
        // already passed.
        bool holds;
    } cases[] = {{-1, false}, {NOW - 1, false}, {NOW + 60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        bonus.next = c.next;
        EXPECT_EQ(CarouselDefinitions::dailyBonusCountdownCondition(), c.holds);
    }
    // The loop leaves the reward at NOW + 60, which held a moment ago, so the false below can come
    // only from the user flags.
    user->setFlag("ftueCompleted", false);
    user->setFlag(UserStatusService::FLAG_IS_QUAVIX2_NEW_USER, true);
    EXPECT_FALSE(CarouselDefinitions::dailyBonusCountdownCondition());
}

TEST_F(CarouselTest, AGrandWinnerPartySilencesTheSpecialParty) {
    parties.specialBadgePartiesToPromote = true;
    EXPECT_TRUE(CarouselDefinitions::specialPartyCondition());
    // The special badge parties stay promoted, so the change to false is due to the grand winner
    // party alone.
    parties.grandWinnerPartiesToPromote = true;
    EXPECT_FALSE(CarouselDefinitions::specialPartyCondition());
    EXPECT_TRUE(CarouselDefinitions::grandWinnerPartyCondition());
}

TEST_F(CarouselTest, VipExpiredWithoutTheGameObjectNeverHolds) {
    // The expiry lies in the past, yet the condition has to answer false, not fail, when there is
    // no game object to ask.
    user->setFlag("timestampVipMinutesExpiration", NOW - 10);
    EXPECT_FALSE(CarouselDefinitions::vipExpiredCondition());
}

TEST_F(CarouselTest, VipExpiredNeedsAnOpenTrialNoVipAndAPastExpiry) {
    Game::create(Game::Config{});
    // The first case meets every requirement and each later one breaks a single part of it. An
    // expiration of 0 is stored as a flag, unlike -1, but does not count as a past expiry either.
    const struct {
        std::string vip;
        double expiration;  // < 0: no flag
        bool holds;
    } cases[] = {
        {R"({"canUseTrial":true,"isActive":false})", NOW - 10, true},
        {R"({"canUseTrial":true,"isActive":false})", NOW + 10, false},
        {R"({"canUseTrial":true,"isActive":false})", -1, false},
        {R"({"canUseTrial":true,"isActive":false})", 0, false},
        {R"({"canUseTrial":false,"isActive":false})", NOW - 10, false},
        {R"({"canUseTrial":true,"isActive":true})", NOW - 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip + " " + std::to_string(c.expiration));
        setVip(c.vip);
        // A new user per case, because flags persist: the -1 case would otherwise still carry NOW
        // + 10 from the case before it.
        auto fresh = std::make_shared<User>();
        if (c.expiration >= 0) fresh->setFlag("timestampVipMinutesExpiration", c.expiration);
        proxy().setUser(fresh);
        EXPECT_EQ(CarouselDefinitions::vipExpiredCondition(), c.holds);
    }
    // The game object is global, and the test above depends on there being none.
    Game::resetInstance();
}

TEST_F(CarouselTest, AServerPriorityOrdersTheListAndIsNeverLowered) {
    int ready = 0;
    controller.carouselDataReady.add([&ready] { ++ready; });
    // Before the first merge there is no list at all, which differs from an empty one.
    EXPECT_FALSE(controller.getDisplayViews().has_value());
    controller.updateCarouselFromBackend(config(R"({"views":[{"id":"NewPlaylistView","priority":3}]})"));
    EXPECT_EQ(ready, 1);
    // Timed copies fail their conditions here; the veteran mark is still early, so hold it through the pool.
    poolRecord("NewPlaylistView")->precondition = [] { return true; };
    // Conditions are replaced after the merge and still count, so they are evaluated when the list
    // is read. The power-up and ticket sales keep their own conditions and stay out of the
    // expected list.
    poolRecord("CoinsTicketsSaleView")->precondition = [] { return true; };
    poolRecord("PlaylistSaleView")->precondition = [] { return true; };
    // Priority 3 comes first; the two sales share priority 1 and keep the order in which config()
    // appended them.
    EXPECT_EQ(ids(display()), (std::vector<std::string>{"NewPlaylistView", "CoinsTicketsSaleView", "PlaylistSaleView"}));
    // 1.9 is below the 3 already held, so the record keeps 3. A merge can raise a priority but not
    // take it back.
    controller.updateCarouselFromBackend(config(R"({"views":[{"id":"NewPlaylistView","priority":1.9}]})"));
    EXPECT_EQ(poolRecord("NewPlaylistView")->priority, 3);
    EXPECT_EQ(display().front()->id, "NewPlaylistView");
}

TEST_F(CarouselTest, EveryServerDefinedEntryIsItsOwnRecord) {
    // Set before the merge, so that the records made for the three server entries pass their
    // condition.
    poolRecord("GenericCarouselView")->precondition = [] { return true; };
    controller.updateCarouselFromBackend(config(
        R"({"views":[{"id":"GenericCarouselView","data":{"ref":"a"}},{"id":"GenericCarouselView","data":{"ref":"b"}},{"id":"GenericCarouselView"}]})"));
    std::vector<std::string> refs;
    for (const auto& r : display())
        if (r->id == "GenericCarouselView") refs.push_back(r->data.get("ref").toText());
    // The third entry has no data and reads as empty text. The pool's record must stay without
    // data, or one entry's content would show up in another.
    EXPECT_EQ(refs, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_TRUE(poolRecord("GenericCarouselView")->data.isNull());
}

TEST_F(CarouselTest, OnlyAPositiveDurationSetsTheInterval) {
    const struct {
        const char* json;
        double interval;
    } cases[] = {
        {R"({"duration":10,"views":[]})", 10}, {R"({"duration":0,"views":[]})", 7},
        {R"({"duration":-3,"views":[]})", 7},  {R"({"duration":"x","views":[]})", 7},
        {R"({"views":[]})", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this reset the 10 from the first case would remain and the later cases could not
        // show that 7 is left alone.
        GameConstants::carouselAutoScrollInterval = 7;
        controller.updateCarouselFromBackend(config(c.json));
        EXPECT_EQ(GameConstants::carouselAutoScrollInterval, c.interval);
    }
}

TEST_F(CarouselTest, AMissingCarouselFiresNothing) {
    int ready = 0;
    controller.carouselDataReady.add([&ready] { ++ready; });
    controller.updateCarouselFromBackend(Value());
    // A plain false counts as missing just like null: no signal and still no list.
    controller.updateCarouselFromBackend(Value(false));
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(controller.getDisplayViews().has_value());
}

TEST_F(CarouselTest, EachMergeHoldsExactlyOneRecordPerTimedKind) {
    const char* configs[] = {
        R"({"views":[]})",
        R"({"views":[{"id":"unknown"}]})",
        R"({"views":[{"id":"VipExpired","priority":5},{"id":"VipExpired"},{"id":"GoldRush"}]})",
    };
    // With all conditions true, the counts below measure the merge and not the filtering.
    for (auto& r : controller.pool()) r->precondition = [] { return true; };
    // The same controller takes all three configurations, so a merge that added to the previous
    // list would count 2 in the second round. The last one names VipExpired twice and must still
    // yield one.
    for (const auto& json : configs) {
        SCOPED_TRACE(json);
        controller.updateCarouselFromBackend(config(json));
        std::map<std::string, int> counts;
        // Indexing a missing id gives 0, so an absent kind fails the check just as a doubled one
        // does.
        for (const auto& r : display()) ++counts[r->id];
        for (const char* id : {"GoldRush", "PartyTime", "VipCountdown", "DailyBonus", "VipExpired"})
            EXPECT_EQ(counts[id], 1) << id;
    }
    // A named timed record is the pool's own, with the raised priority.
    EXPECT_EQ(display().front()->id, "VipExpired");
    EXPECT_EQ(display().front(), poolRecord("VipExpired"));
}

TEST_F(CarouselTest, TheForcedBundleComesAndGoesWithEveryCopy) {
    int ready = 0;
    controller.carouselDataReady.add([&ready] { ++ready; });
    // Removing a bundle that was never added must neither signal nor create a list.
    controller.removeBundleFromCarousel();
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(controller.getDisplayViews().has_value());

    const Value pack = Value::object({{"globalId", "global.pack.week"}});
    // The bundle is forced before the merge, named by the server and forced again: three entries
    // that are not folded into one, and the early one survives the merge.
    controller.updateCarouselForBundle("global.pack.week", pack);
    controller.updateCarouselFromBackend(config(R"({"views":[{"id":"global.pack.week"}]})"));
    controller.updateCarouselForBundle("global.pack.week", pack);
    auto all = ids(display());
    EXPECT_EQ(std::count(all.begin(), all.end(), "global.pack.week"), 3);
    EXPECT_TRUE(poolRecord("global.pack.week")->data.sameAs(pack));
    // Cleared because the calls above signal too; taking out three copies must then signal once.
    ready = 0;
    controller.removeBundleFromCarousel();
    EXPECT_EQ(ready, 1);
    all = ids(display());
    EXPECT_EQ(std::count(all.begin(), all.end(), "global.pack.week"), 0);
}

TEST_F(CarouselTest, APartyRefreshLeavesOnlyTheGrandWinnerSlideAtTheEnd) {
    parties.specialBadgePartiesToPromote = true;
    controller.updateCarouselFromBackend(
        config(R"({"views":[{"id":"SpecialPartyView"},{"id":"HighScoreView"},{"id":"GrandWinnerPartyView"}]})"));
    EXPECT_EQ(ids(display()).front(), "SpecialPartyView");
    // The grand winner party turns up after the merge, so the list changes with the refresh. Its
    // slide ends up last although its pool priority is 3.
    parties.grandWinnerPartiesToPromote = true;
    controller.updateCarouselViewsForParties();
    const auto now = ids(display());
    EXPECT_EQ(now.back(), "GrandWinnerPartyView");
    EXPECT_EQ(std::count(now.begin(), now.end(), "GrandWinnerPartyView"), 1);
    EXPECT_EQ(std::count(now.begin(), now.end(), "SpecialPartyView"), 0);
}

TEST_F(CarouselTest, TheHighScoreSlideRisesOnlyWhenTheServerNamedIt) {
    // Called here before any merge and again after one that does not name the slide; neither may
    // raise it.
    controller.forceHighScorePanel();
    controller.updateCarouselFromBackend(config(R"({"views":[]})"));
    controller.forceHighScorePanel();
    EXPECT_EQ(poolRecord("HighScoreView")->priority, CarouselController::LOW);
    controller.updateCarouselFromBackend(config(R"({"views":[{"id":"HighScoreView"}]})"));
    controller.forceHighScorePanel();
    EXPECT_EQ(poolRecord("HighScoreView")->priority, CarouselController::HIGH);
}

TEST_F(CarouselTest, TheControllerIsTheInstalledOne) {
    // Nothing in the fixture registers the controller, so constructing it must do so. Other code
    // relies on instance() to find it.
    EXPECT_EQ(ICarouselController::installed(), &controller);
    EXPECT_EQ(CarouselController::instance(), &controller);
}

}  // namespace
}  // namespace qx::test
