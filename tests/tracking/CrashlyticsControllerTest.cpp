/*
 * Drives CrashlyticsController through a fake reporter, game and device id provider, and checks
 * the crash records written to the game and the keys written to the reporter. A crash record needs
 * both a crash and finished device ids, and the tests bring these about in either order. The
 * controller is shared state: a test that repeats its steps calls resetInstance and setUp again
 * before each pass. The reporter lists its calls as text, so their order and number can be
 * compared too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/native/DeviceIdProvider.h"
#include "core/native/VonoTools.h"
#include "core/value/Json.h"
#include "support/FakeCrashReportGameAccess.h"
#include "support/FakeCrashlyticsBridge.h"
#include "support/FakeDeviceIdBridge.h"
#include "support/FakeDeviceIdProvider.h"
#include "support/TrackingFixture.h"
#include "tracking/CrashlyticsController.h"

namespace qx {
namespace {

using test::FakeCrashlyticsBridge;
using test::FakeCrashReportGameAccess;
using test::FakeDeviceIdProvider;

class CrashlyticsControllerTest : public test::TrackingFixture {
protected:
    // setUp must come before start and initCrashListener, as it supplies the reporter and the
    // game. The device ids are passed separately, to initCrashListener.
    CrashlyticsControllerTest() {
        configure();
        CrashlyticsController::setUp(reporter, game);
    }

    std::shared_ptr<FakeCrashlyticsBridge> reporter = std::make_shared<FakeCrashlyticsBridge>();
    std::shared_ptr<FakeCrashReportGameAccess> game = std::make_shared<FakeCrashReportGameAccess>();
    std::shared_ptr<FakeDeviceIdProvider> ids = std::make_shared<FakeDeviceIdProvider>();
};

TEST_F(CrashlyticsControllerTest, TheRecordWaitsForTheDeviceIds) {
    ids->idfa = "IDFA-1";
    game->signIn("u1", 1'600'000'000'900.0);
    CrashlyticsController::initCrashListener(ids);
    // The crash comes before the ids are ready. It is held through the 3000 ms, and completing
    // initFuture writes the record at once.
    reporter->crash();
    loop().advance(3000);
    EXPECT_TRUE(game->crashRecords.empty());

    ids->initFuture->complete();
    ASSERT_EQ(game->crashRecords.size(), 1u);
    const Value& record = game->crashRecords[0];
    EXPECT_EQ(record.keys(), (std::vector<std::string>{"eventTime", "device_idfa", "osPlatform", "osVersion",
                                                       "deviceName", "installDate", "userId"}));
    EXPECT_EQ(record["eventTime"].toInt(), nowSeconds());
    EXPECT_EQ(record["device_idfa"].text(), "IDFA-1");
    EXPECT_EQ(record["osPlatform"].text(), Vono::tools()->os());
    EXPECT_EQ(record["osVersion"].text(), "14.4.1");
    EXPECT_EQ(record["deviceName"].text(), "iPhone12,1");
    // Epoch seconds, the fraction cut.
    EXPECT_TRUE(record["installDate"].isInt());
    // 1,600,000,000,900 ms is 1,600,000,000.9 s; rounding would give a value one higher.
    EXPECT_EQ(record["installDate"].toInt(), 1'600'000'000);
    EXPECT_EQ(record["userId"].text(), "u1");
}

// Uses the real provider over a fake bridge, since its time limit is what is tested. Once
// INIT_TIMEOUT_MS has passed, the waiting crash is given up, and an id delivered later does not
// bring it back.
TEST_F(CrashlyticsControllerTest, NoRecordWhenTheDeviceIdsTakeLongerThanTheProvidersTime) {
    auto bridge = std::make_shared<test::FakeDeviceIdBridge>();
    auto provider = std::make_shared<DeviceIdProvider>(bridge);
    CrashlyticsController::initCrashListener(provider);
    reporter->crash(Value::object({{"reason", "oom"}}));
    loop().advance(DeviceIdProvider::INIT_TIMEOUT_MS);
    bridge->deliverAdvertisingId("late");
    loop().advance(1000);
    EXPECT_TRUE(game->crashRecords.empty());
}

TEST_F(CrashlyticsControllerTest, WithoutPlayerOrAdvertisingIdThoseFieldsAreLeftOut) {
    for (const std::optional<std::string>& idfa : {std::optional<std::string>(), std::optional<std::string>("")}) {
        ids->idfa = idfa;
        game->crashRecords.clear();
        // Each pass needs a new controller, as the listener belongs to the instance. Nobody is
        // signed in, so installDate and userId are missing as well.
        CrashlyticsController::resetInstance();
        CrashlyticsController::setUp(reporter, game);
        CrashlyticsController::initCrashListener(ids);
        // Here the ids are ready before the crash, so the record is written during crash() itself.
        ids->initFuture->complete();
        reporter->crash();
        ASSERT_EQ(game->crashRecords.size(), 1u);
        EXPECT_EQ(game->crashRecords[0].keys(),
                  (std::vector<std::string>{"eventTime", "osPlatform", "osVersion", "deviceName"}));
    }
}

TEST_F(CrashlyticsControllerTest, TheReportersDataCountsOnIosOnly) {
    struct Case {
        const char* device;
        const char* expected;
    };
    // On the iPhone profile this data is merged: osVersion is replaced in its place and reason is
    // appended, while installDate 5 gives way to the profile's 1600000000. On Android none of it
    // is used, so osVersion is the device's and userId is the signed-in "u1".
    const Value data =
        Value::object({{"osVersion", "from reporter"}, {"userId", "u-crashed"}, {"installDate", 5}, {"reason", "oom"}});
    // The reporter's userId stays; installDate is the profile's; other keys go at the end.
    for (const Case c : {
             Case{"iphone", R"({"eventTime":1700000000,"osPlatform":"P","osVersion":"from reporter","deviceName":"D",)"
                            R"("userId":"u-crashed","installDate":1600000000,"reason":"oom"})"},
             Case{"android", R"({"eventTime":1700000000,"osPlatform":"P","osVersion":"14.4.1","deviceName":"D",)"
                             R"("installDate":1600000000,"userId":"u1"})"},
         }) {
        SCOPED_TRACE(c.device);
        // In force until the end of the pass, and made before the controller is set up again so
        // that the new instance runs wholly under this platform.
        DeviceProfileScope profile(c.device);
        game->crashRecords.clear();
        CrashlyticsController::resetInstance();
        CrashlyticsController::setUp(reporter, game);
        game->signIn("u1", 1'600'000'000'000.0);
        game->deviceModel = "D";
        CrashlyticsController::initCrashListener(ids);
        ids->initFuture->complete();
        reporter->crash(data);
        ASSERT_EQ(game->crashRecords.size(), 1u);
        // Copied so that the stored record stays as written. osPlatform depends on the machine
        // running the test and is replaced by a fixed text, which keeps its position among the
        // keys.
        Value record = game->crashRecords[0].deepCopy();
        record.set("osPlatform", "P");
        EXPECT_EQ(Json::stringify(record), c.expected);
    }
}

TEST_F(CrashlyticsControllerTest, CustomKeysFollowTheRun) {
    CrashlyticsController::start();
    // The second start must do nothing. A second timer would show below as two elapsed-time writes
    // a second instead of one.
    CrashlyticsController::start();
    EXPECT_EQ(reporter->calls, (std::vector<std::string>{"start false", "setBool appInFocus true"}));

    loop().advance(1000);
    EXPECT_EQ(reporter->keys["elapsed time"], "1");
    loop().advance(2000);
    EXPECT_EQ(reporter->writesOf("elapsed time"),
              (std::vector<std::string>{"setInt elapsed time 1", "setInt elapsed time 2", "setInt elapsed time 3"}));
    // A counter's key does not exist until its first increment, which writes 1 rather than 0.
    EXPECT_TRUE(reporter->writesOf("quiz played").empty());

    game->finishQuiz();
    game->finishQuiz();
    EXPECT_EQ(reporter->writesOf("quiz played"),
              (std::vector<std::string>{"setInt quiz played 1", "setInt quiz played 2"}));
    CrashlyticsController::incrementCounter("custom");
    EXPECT_EQ(reporter->keys["custom"], "1");

    CrashlyticsController::setAppInFocus(false);
    EXPECT_EQ(reporter->keys["appInFocus"], "false");
}

// Without iOS, start leaves out its first appInFocus write too, so the reporter sees nothing but
// the start call, whichever value is set later.
TEST_F(CrashlyticsControllerTest, AppInFocusIsNeverWrittenOffIos) {
    for (const char* device : {"android", "desktop"}) {
        SCOPED_TRACE(device);
        DeviceProfileScope profile(device);
        reporter->calls.clear();
        CrashlyticsController::resetInstance();
        CrashlyticsController::setUp(reporter, game);
        CrashlyticsController::start();
        CrashlyticsController::setAppInFocus(true);
        CrashlyticsController::setAppInFocus(false);
        EXPECT_EQ(reporter->calls, (std::vector<std::string>{"start false"}));
    }
}

TEST_F(CrashlyticsControllerTest, TheIdentityFollowsTheOwnProfile) {
    CrashlyticsController::start();
    // An update with no player signed in must not set an identity. Once "u7" is signed in, the
    // same update writes the identifier and the userId and sessionId keys.
    game->updateMe();
    EXPECT_FALSE(reporter->userIdentifier);

    game->signIn("u7");
    game->updateMe();
    EXPECT_EQ(reporter->userIdentifier, "u7");
    EXPECT_EQ(reporter->keys["userId"], "u7");
    EXPECT_EQ(reporter->keys["sessionId"], tracking().sessionId().value_or(""));

    // The logout hook finds the profile cleared and changes nothing.
    const auto before = reporter->calls.size();
    // The profile is cleared before the logout is announced; the other way round, the hook would
    // still find "u7".
    game->signOut();
    game->logOut();
    EXPECT_EQ(reporter->calls.size(), before);
}

}  // namespace
}  // namespace qx
