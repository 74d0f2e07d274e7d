/*
 * Drives the desktop crash, attribution, social and analytics bridges through their ordinary calls
 * and checks that no subscribed signal fires. The listeners share one vector and are attached
 * before the first start, so that a notification sent from within a call would be caught too. The
 * social and analytics bridges have no listener here; for them the test shows only that the calls
 * return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/native/desktop/DesktopAppsFlyerBridge.h"
#include "core/native/desktop/DesktopCrashlyticsBridge.h"
#include "core/native/desktop/DesktopFacebookBridge.h"
#include "core/native/desktop/DesktopFlurryBridge.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

using DesktopSdkBridgesTest = test::CoreFixture;

// Without the outside SDKs, every operation is accepted and no notification ever comes, so the
// app runs as an organic install with no crash behind it.
TEST_F(DesktopSdkBridgesTest, TheStandInsTakeEverythingAndAnnounceNothing) {
    std::vector<std::string> heard;
    DesktopCrashlyticsBridge crashes;
    crashes.crashDetected().add([&](const Value&) { heard.push_back("crash"); });
    DesktopAppsFlyerBridge attribution;
    // The four signals have one type, so a braced list of their addresses compiles and a single
    // text listener serves them all.
    for (auto* signal : {&attribution.attributionDataReceived(), &attribution.attributionRequestFailed(),
                         &attribution.conversionDataReceived(), &attribution.conversionRequestFailed()})
        signal->add([&](const std::string& text) { heard.push_back(text); });

    crashes.start(false);
    crashes.setUserIdentifier("u1");
    crashes.setInt("elapsed time", 1);
    crashes.setBool("appInFocus", true);
    crashes.setString("userId", "u1");
    attribution.start("KEY");
    attribution.setAppUserId(std::string("u1"));
    attribution.trackEvent("kv_play", Value::object({{"kv_game_type", "pvp"}}));
    DesktopFacebookBridge social;
    social.logCompletedRegistrationEvent("login_email");
    social.logSpentCreditsEvent(10, "playlist", "p1");
    social.logPushNotificationOpenEvent();
    social.logAppEvent("kv_play", Value::object({{"kv_game_type", "pvp"}}));
    DesktopFlurryBridge analytics;
    analytics.init("KEY", "1.0.0");
    analytics.setBackgroundSessionEnabled(true);
    analytics.setUserId("u1");
    analytics.setUserAge(30);
    analytics.setUserGender(IFlurryBridge::Gender::Female);
    // Lets time pass, so that a notification put off to a timer would also reach heard before the
    // check.
    loop().advance(10'000);

    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace qx
