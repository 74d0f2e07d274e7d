/*
 * Checks the VIP record and its nested subscription as JSON goes in through update or the
 * constructor and comes out through toObject. The rule running through the tests is that an absent
 * key keeps the old value while a present one replaces it, even with null, false or 0.
 */
#include <gtest/gtest.h>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "shop/vip/VipData.h"
#include "shop/vip/VipSubscription.h"

namespace qx {
namespace {

// The text must be valid JSON, because the right side of the parse result is taken without a
// check.
Value parseVipData(const char* json) { return Json::parse(json).getRight(); }

TEST(VipDataTest, PresentKeysUpdateTheRecordAndTheSubscriptionInPlace) {
    VipData vip;
    EXPECT_EQ(Json::stringify(vip.toObject()), R"({"canUseTrial":false,"isActive":false})");
    EXPECT_FALSE(vip.endDate());
    EXPECT_EQ(vip.endTimestamp(), 0);
    // The input is in seconds with a fraction. endDate gives milliseconds, 1700000000700, while
    // endTimestamp and the stored form keep whole seconds, 1700000000.
    vip.update(parseVipData(R"({"canUseTrial":true,"endDate":1700000000.7,"isActive":true,"subscription":{"state":"active","other":1}})"));
    const VipSubscriptionPtr subscription = vip.subscription();
    vip.update(parseVipData(R"({"isActive":false,"subscription":{"nextBillDate":1700100000}})"));
    // The same object must survive the update, so a pointer taken earlier sees the new
    // nextBillDate and still has its state.
    EXPECT_EQ(vip.subscription(), subscription);
    EXPECT_TRUE(vip.canUseTrial());
    EXPECT_FALSE(vip.isActive());
    EXPECT_EQ(vip.endDate(), 1700000000700.0);
    EXPECT_EQ(vip.endTimestamp(), 1700000000);
    EXPECT_EQ(Json::stringify(vip.toObject()),
              R"({"canUseTrial":true,"isActive":false,"endDate":1700000000,)"
              R"("subscription":{"isTrial":false,"nextBillDate":1700100000,"state":"active"}})");
    // A null end date clears the value, after which the key is left out of the stored form instead
    // of being written as 0.
    vip.update(parseVipData(R"({"endDate":null})"));
    EXPECT_EQ(vip.endTimestamp(), 0);
    EXPECT_FALSE(vip.toObject().has("endDate"));
}

TEST(VipDataTest, AnObjectWithOnlyIsActiveChangesThatFlagAlone) {
    VipData vip(parseVipData(R"({"canUseTrial":true,"endDate":1700000000,"isActive":true,"subscription":{"state":"active"}})"));
    vip.update(parseVipData(R"({"isActive":false})"));
    EXPECT_FALSE(vip.isActive());
    EXPECT_TRUE(vip.canUseTrial());
    EXPECT_EQ(vip.endTimestamp(), 1700000000);
    ASSERT_TRUE(vip.subscription());
    EXPECT_EQ(vip.subscription()->state(), "active");
    // A present key replaces even with false, 0 or empty.
    vip.update(parseVipData(R"({"canUseTrial":false,"subscription":{"state":"","quantity":0}})"));
    EXPECT_FALSE(vip.canUseTrial());
    EXPECT_EQ(vip.subscription()->state(), "");
    // A null subscription drops the record.
    vip.update(parseVipData(R"({"subscription":null})"));
    EXPECT_FALSE(vip.subscription());
    EXPECT_FALSE(vip.toObject().has("subscription"));
}

TEST(VipDataTest, TheStoredFormRoundTripsAndLeavesEmptySubscriptionFieldsOut) {
    // The comparison is on text, so the keys stand in the order in which toObject writes them.
    const char* full = R"({"canUseTrial":false,"isActive":true,"endDate":1700000000,"subscription":{"isTrial":true,)"
                       R"("nextBillDate":1700500000,"productId":"vip.month","quantity":2,"state":"pendingCancel",)"
                       R"("store":"apple","storeUrl":"https://store.example/manage","token":"tok-1"}})";
    VipData vip(parseVipData(full));
    EXPECT_EQ(Json::stringify(vip.toObject()), full);
    VipData copy(vip.toObject());
    EXPECT_EQ(Json::stringify(copy.toObject()), full);
    // Stored as 1700500000 seconds and read back as milliseconds, times 1000.
    EXPECT_EQ(copy.subscription()->nextBillDate(), 1700500000000.0);
    EXPECT_EQ(copy.subscription()->quantity(), 2);
    EXPECT_EQ(copy.subscription()->token(), "tok-1");

    // The store token never reaches a log line.
    EXPECT_EQ(Logger::redact(vip.toObject()).get("subscription").get("token").text(), Logger::REDACTED);

    // Quantity 0.9 counts as 0 and is dropped like the empty product id and the null state.
    // isTrial is written even when false.
    VipSubscription sparse(parseVipData(R"({"productId":"","quantity":0.9,"state":null,"store":"google"})"));
    EXPECT_EQ(Json::stringify(sparse.toObject()), R"({"isTrial":false,"store":"google"})");
}

}  // namespace
}  // namespace qx
