/*
 * Checks which calls MobileFlurryTracker makes on its bridge: the start with a key chosen by
 * platform and device model, and the user identity passed on through TrackerController. The fake
 * bridge writes each call down as text, and the device model comes from the fake native services,
 * which must be registered before a tracker starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/CoreFixture.h"
#include "support/FakeFlurryBridge.h"
#include "support/FakeNativeServices.h"
#include "tracking/MobileFlurryTracker.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

class MobileFlurryTrackerTest : public test::CoreFixture {
protected:
    MobileFlurryTrackerTest() { fakes.registry(); }

    // Each call gives a new tracker, but all of them share the one bridge.
    MobileFlurryTracker makeTracker() {
        return MobileFlurryTracker(bridge, {"IOSKEY", "ANDROIDKEY", "AMAZONKEY"}, "2.13.05.705");
    }

    test::FakeNativeServices fakes;
    std::shared_ptr<test::FakeFlurryBridge> bridge = std::make_shared<test::FakeFlurryBridge>();
};

// The Amazon key needs both the android platform and an Amazon model. "Amazon Desktop" on a
// desktop shows that the model name alone starts nothing.
TEST_F(MobileFlurryTrackerTest, TheKeyFollowsThePlatformAndTheModel) {
    struct Case {
        const char* device;
        const char* model;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"iphone", "iPhone10,1", {"init IOSKEY 2.13.05", "backgroundSessions true"}},
        {"android", "SM-G991B", {"init ANDROIDKEY 2.13.05", "backgroundSessions true"}},
        {"android", "Amazon KFMAWI", {"init AMAZONKEY 2.13.05", "backgroundSessions true"}},
        // No start elsewhere, but background sessions all the same.
        {"desktop", "Amazon Desktop", {"backgroundSessions true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.model);
        // The platform override lasts for one pass of the loop.
        DeviceProfileScope profile(c.device);
        fakes.deviceUtil->model = c.model;
        bridge->calls.clear();
        makeTracker().init();
        EXPECT_EQ(bridge->calls, c.calls);
    }
}

// Parts are kept as text, so "05" does not lose its zero, and versions with three parts or fewer
// come back unchanged.
TEST_F(MobileFlurryTrackerTest, VersionsAreCutToThreeParts) {
    for (const auto& [version, expected] : std::vector<std::pair<std::string, std::string>>{
             {"2.13.05.705", "2.13.05"}, {"2.13.05", "2.13.05"}, {"2.13", "2.13"}, {"1.2.3.4.5", "1.2.3"}, {"", ""}})
        EXPECT_EQ(MobileFlurryTracker::shortVersion(version), expected) << version;
}

// The match is exact and case-sensitive: "Female" is sent as male, and so is an empty gender.
TEST_F(MobileFlurryTrackerTest, TheFacadePassesTheIdentityOnAndAnyGenderButFemaleIsMale) {
    auto tracker = std::make_shared<MobileFlurryTracker>(bridge, MobileFlurryTracker::ApiKeys{}, "1.0.0");
    TrackerController facade;
    facade.addLegacyTracker(tracker);
    facade.setLegacyUserId("u1");
    for (const char* gender : {"female", "male", "", "Female", "other"}) facade.setLegacyUserInfo(30, gender);
    // These four calls must leave no trace; the list below holds only the user id and five pairs
    // of age and gender.
    tracker->logEvent("ignored");
    tracker->logError("1", "ignored");
    tracker->startTimedEvent("t");
    tracker->stopTimedEvent("t");
    EXPECT_EQ(bridge->calls,
              (std::vector<std::string>{"userId u1", "age 30", "gender female", "age 30", "gender male", "age 30",
                                        "gender male", "age 30", "gender male", "age 30", "gender male"}));
}

}  // namespace
}  // namespace qx
