#include <gtest/gtest.h>

#include "core/value/Json.h"
#include "shop/vip/VipData.h"

namespace qx {
namespace {

Value parse(const char* json) { return Json::parse(json).getRight(); }

TEST(VipDataTest, PresentKeysUpdateTheRecordAndTheSubscriptionInPlace) {
    VipData vip;
    EXPECT_EQ(Json::stringify(vip.toObject()), R"({"canUseTrial":false,"isActive":false})");
    EXPECT_FALSE(vip.endDate());
    vip.update(parse(R"({"canUseTrial":true,"endDate":1700000000.7,"isActive":true,"subscription":{"state":"active","other":1}})"));
    vip.update(parse(R"({"isActive":false,"subscription":{"nextBillDate":1700100000}})"));
    EXPECT_TRUE(vip.canUseTrial());
    EXPECT_FALSE(vip.isActive());
    EXPECT_EQ(vip.endDate(), 1700000000700.0);
    EXPECT_EQ(Json::stringify(vip.toObject()),
              R"({"canUseTrial":true,"isActive":false,"endDate":1700000000,)"
              R"("subscription":{"state":"active","nextBillDate":1700100000}})");
    vip.update(parse(R"({"endDate":null})"));
    EXPECT_FALSE(vip.endTimestamp());
    EXPECT_FALSE(vip.toObject().has("endDate"));
}

}  // namespace
}  // namespace qx
