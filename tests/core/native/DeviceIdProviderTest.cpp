#include "core/native/DeviceIdProvider.h"

#include <gtest/gtest.h>

#include "core/native/desktop/DesktopDeviceIdBridge.h"
#include "support/CoreFixture.h"
#include "support/FakeDeviceIdBridge.h"

namespace qx {
namespace {

class DeviceIdProviderTest : public test::CoreFixture {
protected:
    std::shared_ptr<test::FakeDeviceIdBridge> bridge = std::make_shared<test::FakeDeviceIdBridge>();
};

TEST_F(DeviceIdProviderTest, IdsAreReadAtConstructionAndTheAdvertisingIdIsAskedFor) {
    DeviceIdProvider ids(bridge);
    EXPECT_EQ(ids.getID(), "native-device-id");
    EXPECT_EQ(bridge->saltSeen, "org.brimstalker");
    EXPECT_EQ(ids.getIDFV(), "vendor-id");
    EXPECT_FALSE(ids.getIDFA());
    EXPECT_EQ(bridge->advertisingRequests, 1);

    bridge->deliverAdvertisingId("ad-id");
    EXPECT_EQ(ids.getIDFA(), "ad-id");
    EXPECT_EQ(bridge->numListeners(), 0u);  // unsubscribed: a later notice is not taken
    bridge->deliverAdvertisingId("other");
    EXPECT_EQ(ids.getIDFA(), "ad-id");
}

TEST_F(DeviceIdProviderTest, TheInitFutureAgainstTheTimeOut) {
    const struct {
        const char* name;
        std::vector<TimeMs> initCalls;  // times of the calls of init
        std::optional<TimeMs> arrival;  // time the advertising id arrives
        TimeMs settled;                 // the time at which the future is complete
        bool success;
    } cases[] = {
        {"arrives after 2 s", {0}, 2000, 2000, true},
        {"arrives after 6 s", {0}, 6000, 5000, false},
        {"never arrives", {0}, std::nullopt, 5000, false},
        {"the earliest pending call counts", {0, 3000}, std::nullopt, 5000, false},
        {"the time-out runs from the call", {3000}, 7000, 7000, true},
        {"init long after the arrival", {10000}, 0, 10000, true},
    };
    for (const auto& c : cases) {
        LoopScope scope;
        auto b = std::make_shared<test::FakeDeviceIdBridge>();
        DeviceIdProvider ids(b);
        std::vector<FuturePtr> futures;
        std::optional<TimeMs> settledAt;
        for (TimeMs t = 0; t <= 12000; ++t) {
            if (c.arrival == t) b->deliverAdvertisingId("ad-id");
            for (TimeMs call : c.initCalls)
                if (call == t) futures.push_back(ids.init());
            if (!settledAt && !futures.empty() && futures.front()->isComplete()) settledAt = t;
            scope->advance(1);
        }
        ASSERT_FALSE(futures.empty()) << c.name;
        EXPECT_EQ(settledAt, c.settled) << c.name;
        EXPECT_EQ(futures.front()->isSuccess(), c.success) << c.name;
        for (const auto& f : futures) EXPECT_EQ(f, futures.front()) << c.name;  // the one init future
        if (!c.success) {
            EXPECT_TRUE(futures.front()->result()->getLeft().isNull()) << c.name;
        }
        EXPECT_EQ(ids.getIDFA().has_value(), c.arrival.has_value()) << c.name;  // even after a failure
    }
}

TEST_F(DeviceIdProviderTest, WithoutABridgeTheSimulatorIdAndNoAdvertisingId) {
    DeviceIdProvider ids(nullptr);
    EXPECT_EQ(ids.getID(), "simulator");
    EXPECT_EQ(ids.getIDFV(), "");
    FuturePtr init = ids.init();
    loop().advance(4999);
    EXPECT_FALSE(init->isComplete());
    loop().advance(1);
    EXPECT_TRUE(init->isFailure());
}

TEST_F(DeviceIdProviderTest, TheDesktopAnswersAtOnceWithoutIds) {
    DeviceIdProvider ids(std::make_shared<DesktopDeviceIdBridge>());
    EXPECT_TRUE(ids.init()->isSuccess());
    EXPECT_EQ(ids.getID(), "simulator");
    EXPECT_EQ(ids.getIDFA(), "");
}

TEST_F(DeviceIdProviderTest, AGoneProviderLeavesNoTimerOrListenerBehind) {
    FuturePtr init;
    {
        DeviceIdProvider ids(bridge);
        init = ids.init();
    }
    bridge->deliverAdvertisingId("late");
    loop().advance(6000);
    EXPECT_FALSE(init->isComplete());
}

}  // namespace
}  // namespace qx
