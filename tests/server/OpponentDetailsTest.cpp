#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/BlockListProxy.h"
#include "server/OpponentDetails.h"
#include "server/ProfileService.h"
#include "support/FakeFontManager.h"
#include "support/FakeHttpTransport.h"
#include "support/FakePvPController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;

Value parseOpponentDetails(const std::string& json) { return Json::parse(json).getRight(); }

OpponentDetailsPtr details(const std::string& json) { return std::make_shared<OpponentDetails>(parseOpponentDetails(json)); }

std::optional<std::string> opt(const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; }

TEST(OpponentDetailsLocation, CountsOnlyRealPartsAndTheRegionOnlyInTheUS) {
    struct Case {
        const char* city;
        const char* region;
        const char* country;
        const char* location;
    };
    const Case cases[] = {
        {"ZZ", "CA", "US", "CA, US"},
        {"ZZ", "CA", "FR", "FR"},
        {"?", nullptr, nullptr, ""},
        {"Fresno", "CA", "US", "Fresno, CA, US"},
        {"Lyon", "ARA", "FR", "Lyon, FR"},
        {nullptr, nullptr, "DE", "DE"},
        {"null", "null", "null", ""},
        {"Austin", "?", "US", "Austin, US"},
        {"Austin", "TX", "us", "Austin, us"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpponentDetails::computeLocation(opt(c.city), opt(c.region), opt(c.country)), c.location)
            << (c.city ? c.city : "-") << " " << (c.region ? c.region : "-") << " " << (c.country ? c.country : "-");
    }
}

class OpponentDetailsTest : public test::ServerFixture {};

TEST_F(OpponentDetailsTest, ReadsEveryKeyWithItsRule) {
    auto d = details(R"({"id":"p1","name":"Pat","fuid":"fb1","vonoPictureUrl":"http://pic","country":"US",
        "region":"ZZ","city":"Reno","playlists":[{"genreId":"g1","genreName":"Rock","level":30,"activated":true}],
        "isVip":true,"lastConnection":1700000000,"musicCompatibility":120.2,"isOnline":true})");
    EXPECT_EQ(d->getOpponentId(), "p1");
    EXPECT_EQ(d->getName(), "Pat");
    EXPECT_EQ(d->getFacebookId(), "fb1");
    EXPECT_EQ(d->getVonoPictureUrl(), "http://pic");
    EXPECT_EQ(d->getCity(), "Reno");
    EXPECT_EQ(d->getRegion(), std::nullopt);
    EXPECT_EQ(d->getLocation(), "Reno, US");
    ASSERT_TRUE(d->getBestPlaylists());
    ASSERT_EQ(d->getBestPlaylists()->size(), 1u);
    const Genre& g = *d->getBestPlaylists()->front();
    EXPECT_EQ(g.getId(), "g1");
    EXPECT_EQ(g.getName(), "Rock");
    EXPECT_EQ(g.getXp(), 30);
    EXPECT_TRUE(g.isActivated());
    EXPECT_TRUE(d->getIsVip());
    EXPECT_EQ(d->getLastConnectionTimestamp(), 1700000000);
    // Rounded, and not capped at 100.
    EXPECT_EQ(d->getMusicCompatibilityNumber(), 120);
    EXPECT_TRUE(d->getIsOnline());
}

TEST_F(OpponentDetailsTest, AnEmptyEntryGivesDefaultsAndPlaylistsOnlyWhenSent) {
    auto empty = details("{}");
    EXPECT_EQ(empty->getOpponentId(), std::nullopt);
    EXPECT_EQ(empty->getLocation(), "");
    EXPECT_EQ(empty->getBestPlaylists(), nullptr);
    EXPECT_FALSE(empty->getIsVip());
    EXPECT_EQ(empty->getMusicCompatibilityNumber(), 0);
    EXPECT_EQ(empty->getLastConnectionTimestamp(), 0);
    auto none = details(R"({"playlists":[]})");
    ASSERT_TRUE(none->getBestPlaylists());
    EXPECT_TRUE(none->getBestPlaylists()->empty());
    EXPECT_EQ(details(R"({"musicCompatibility":42.49})")->getMusicCompatibilityNumber(), 42);
    EXPECT_EQ(details(R"({"musicCompatibility":99.5})")->getMusicCompatibilityNumber(), 100);
}

TEST_F(OpponentDetailsTest, TheChallengeIsLookedUpUntilFoundThenKept) {
    test::FakePvPController pvp;
    auto d = details(R"({"id":"p1"})");
    EXPECT_EQ(d->getPvpStatus(), nullptr);
    EXPECT_FALSE(d->getChallenged());
    auto status = std::make_shared<PvPStatus>();
    pvp.statuses["p1"] = status;
    EXPECT_TRUE(d->getChallenged());
    EXPECT_EQ(d->getPvpStatus(), status);
    pvp.statuses.clear();
    EXPECT_EQ(d->getPvpStatus(), status);
    EXPECT_EQ(pvp.asked, (std::vector<std::string>{"p1", "p1", "p1"}));
}

class LocationFieldTest : public OpponentDetailsTest {
protected:
    std::shared_ptr<TextField> makeField(const std::string& name) {
        auto field = std::make_shared<TextField>();
        field->setName(name);
        return field;
    }
    void answerSummaries(const std::string& usersJson) {
        loop().advance(ProfileService::BATCH_WINDOW);
        ASSERT_FALSE(http.sent.empty());
        http.last().respond(R"({"users":)" + usersJson + "}");
    }

    FakeHttpTransport http;
    test::FakeFontManager fonts;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
};

TEST_F(LocationFieldTest, AFieldBoundBeforeTheSummaryShowsNothingThenTheChosenLocation) {
    auto d = details(R"({"id":"p1","city":"Reno","country":"US"})");
    auto field = makeField("loc");
    stage->addChild(field);
    d->registerLocationTextField(field);
    d->registerLocationTextField(field);
    EXPECT_EQ(fonts.writes, (std::vector<std::string>{"loc:", "loc:"}));
    answerSummaries(R"([{"userId":"p1","location":"Sunny Reno"}])");
    // One batched fetch for both bindings; the field shows the summary's text, not the entry's.
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(field->text(), "Sunny Reno");
    EXPECT_EQ(fonts.writes.back(), "loc:Sunny Reno");
    EXPECT_EQ(fonts.writes.size(), 3u);
}

TEST_F(LocationFieldTest, AFieldOffTheStageIsNotWrittenAndShowsTheCurrentLocationWhenBack) {
    auto d = details(R"({"id":"p1"})");
    auto field = makeField("loc");
    stage->addChild(field);
    d->registerLocationTextField(field);
    stage->removeChild(field);
    answerSummaries(R"([{"userId":"p1","location":"Oslo"}])");
    EXPECT_EQ(fonts.writes, (std::vector<std::string>{"loc:"}));
    EXPECT_EQ(field->text(), "");
    stage->addChild(field);
    EXPECT_EQ(field->text(), "Oslo");
    // The cached summary changes: a new arrival on the stage shows the new text.
    ProfileService::instance().processProfileData(parseOpponentDetails(R"({"userId":"p1","location":"Bergen"})"));
    stage->removeChild(field);
    stage->addChild(field);
    EXPECT_EQ(fonts.writes, (std::vector<std::string>{"loc:", "loc:Oslo", "loc:Bergen"}));
}

TEST_F(LocationFieldTest, AFieldOrDetailsThatAreGoneAreNeverWritten) {
    auto d = details(R"({"id":"p1"})");
    auto field = makeField("loc");
    stage->addChild(field);
    d->registerLocationTextField(field);
    stage->removeChild(field);
    field.reset();
    answerSummaries(R"([{"userId":"p1","location":"Oslo"}])");
    EXPECT_EQ(fonts.writes, (std::vector<std::string>{"loc:"}));

    auto other = details(R"({"id":"p2"})");
    auto kept = makeField("kept");
    stage->addChild(kept);
    other->registerLocationTextField(kept);
    other.reset();
    answerSummaries(R"([{"userId":"p2","location":"Rome"}])");
    stage->removeChild(kept);
    stage->addChild(kept);
    EXPECT_EQ(fonts.writes, (std::vector<std::string>{"loc:", "kept:"}));
}

TEST_F(LocationFieldTest, ACachedSummaryIsShownAtOnceWithoutARequest) {
    ProfileService::instance().processProfileData(parseOpponentDetails(R"({"userId":"p1","location":"Kyoto"})"));
    auto d = details(R"({"id":"p1"})");
    ASSERT_TRUE(d->getProfile());
    auto field = makeField("loc");
    d->registerLocationTextField(field);
    EXPECT_EQ(field->text(), "Kyoto");
    loop().advance(ProfileService::BATCH_WINDOW);
    EXPECT_TRUE(http.sent.empty());
}

class BlockListProxyTest : public test::ServerFixture {
protected:
    static std::vector<OpponentDetailsPtr> players(const std::vector<std::string>& ids) {
        std::vector<OpponentDetailsPtr> out;
        for (const auto& id : ids) out.push_back(std::make_shared<OpponentDetails>(Value::object({{"id", id}})));
        return out;
    }
    static std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& p : BlockListProxy::instance().getBlockList()) out.push_back(p->getOpponentId().value_or("-"));
        return out;
    }
    BlockListProxy& proxy() { return BlockListProxy::instance(); }
};

TEST_F(BlockListProxyTest, PagesAppendEachPlayerOnceAndTakeTheServersTotal) {
    proxy().appendBlockedList(players({"a", "b"}), 3);
    auto firstB = proxy().getBlockList()[1];
    proxy().appendBlockedList(players({"b", "c"}), 3);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(proxy().getBlockList()[1], firstB);
    EXPECT_EQ(proxy().totalCount(), 3);
    proxy().purge();
    proxy().appendBlockedList(players({"a", "a"}), 1);
    EXPECT_EQ(ids(), (std::vector<std::string>{"a"}));
}

TEST_F(BlockListProxyTest, RemovingKeepsTheOrderAndTheTotal) {
    proxy().appendBlockedList(players({"a", "b", "c"}), 3);
    proxy().removeFromBlockList("b");
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(proxy().totalCount(), 3);
    proxy().removeFromBlockList("x");
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(BlockListProxyTest, PurgeEmptiesWithoutNotifyingAndKeepsTheListeners) {
    int heard = 0;
    proxy().listen("anything", [&] { ++heard; });
    proxy().appendBlockedList(players({"a"}), 5);
    proxy().purge();
    EXPECT_EQ(proxy().totalCount(), 0);
    EXPECT_TRUE(proxy().getBlockList().empty());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(proxy().getCount(), 1u);
    proxy().appendBlockedList({}, 4);
    EXPECT_EQ(proxy().totalCount(), 4);
}

}  // namespace
}  // namespace qx
