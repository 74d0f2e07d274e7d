/*
 * Starts the game in a headless Application and checks what the start leaves behind. The fixture
 * supplies storage, options and a fake transport whose sent list shows which requests went out.
 * Each test builds its options, constructs the Application from them, and only then calls
 * AppStart::install. The results are read from the static roots in GameConfig and
 * StartupLoaderUrls, from the stage and from the recorded startup steps.
 */
#include "app/AppStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/config/GameConfig.h"
#include "app/preloader/QuavixPreloader.h"
#include "app/preloader/StartupLoaderUrls.h"
#include "platform/Application.h"
#include "platform/Lifetime.h"
#include "platform/StartupPhase.h"
#include "platform/display/Stage.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/TempDirectory.h"

namespace qx {
namespace {

// The game's start in a headless app.
class AppStartTest : public test::CoreFixture {
protected:
    AppOptions options(const std::string& serverUrl, const std::string& ftueConfigUrl = {}) {
        AppOptions o;
        o.device = DeviceProfile::named("iphone");
        o.headless = true;
        o.storageDir = storage.path();
        o.serverUrl = serverUrl;
        o.ftueConfigUrl = ftueConfigUrl;
        return o;
    }

    test::FakeHttpTransport http;
    test::TempDirectory storage;
    int argc = 1;
    char name[8] = "qxtest";
    // Shaped like the arguments of main: one program name, then the closing null. The name sits in
    // a writable array because a string literal does not convert to char*.
    char* argv[2] = {name, nullptr};
};

TEST_F(AppStartTest, TheServerRootOptionSetsBothRootsAndThePreloaderIsTheStagesRoot) {
    // Read before the app exists, as a copy to compare with after the start.
    const std::string configRoot = GameConfig::FTUE_CONFIG_URL();
    Application app{argc, argv, options("https://cli.test/")};
    auto preloader = AppStart::install(app);
    EXPECT_EQ(GameConfig::SERVER_URL(), "https://cli.test/");
    // The early requests' root is held without the final slash that the game's root keeps, because
    // request paths bring their own.
    EXPECT_EQ(StartupLoaderUrls::QUAVIX_URL(), "https://cli.test");
    EXPECT_EQ(GameConfig::FTUE_CONFIG_URL(), configRoot) << "the onboarding configuration has a root of its own";
    EXPECT_EQ(app.stage().getChildAt(0), preloader);
    EXPECT_TRUE(preloader->started());
    EXPECT_TRUE(preloader->splashScreen());
}

// The splash is drawn on a frame of its own: the early requests go out on a later frame, once
// the window has shown it.
TEST_F(AppStartTest, TheEarlyRequestsGoOutOnceTheSplashIsOnTheScreen) {
    AppOptions o = options("https://cli.test/");
    o.startupReport = true;
    Application app{argc, argv, o};
    // The next frame is due before the window can paint (as on a slow start).
    app.loop().setFrameRate(1000);
    auto preloader = AppStart::install(app);
    ASSERT_TRUE(preloader->splashScreen());
    // Rules out requests sent by install itself, which would precede any frame.
    ASSERT_TRUE(http.sent.empty()) << "nothing is sent before the loop runs";
    auto drawn = [] {
        const auto& steps = StartupPhase::steps();
        return std::any_of(steps.begin(), steps.end(), [](const auto& s) { return s.name == "first frame drawn"; });
    };
    // Stays empty until a request is seen, so "no request went out" differs from "went out before
    // the drawing".
    std::optional<bool> drawnBeforeTheRequests;
    Lifetime lifetime;
    app.loop().enterFrame().add(
        [&] {
            // Skips frames without a request, and all frames after the first answer, so a splash
            // drawn later cannot change the result.
            if (drawnBeforeTheRequests || http.sent.empty()) return;
            drawnBeforeTheRequests = drawn();
            app.quit(0);
        },
        lifetime);
    app.run();
    // Must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(drawnBeforeTheRequests.has_value()) << "the early requests went out";
    EXPECT_TRUE(*drawnBeforeTheRequests) << "the splash's frame was drawn before them";
}

TEST_F(AppStartTest, ARefusedServerRootLeavesBothAtTheBuildSetting) {
    const std::string root = GameConfig::SERVER_URL(), early = StartupLoaderUrls::QUAVIX_URL();
    const std::string configRoot = GameConfig::FTUE_CONFIG_URL();
    Application app{argc, argv, options("file:///etc/passwd", "file:///etc/")};
    AppStart::install(app);
    EXPECT_EQ(GameConfig::SERVER_URL(), root);
    EXPECT_EQ(StartupLoaderUrls::QUAVIX_URL(), early);
    EXPECT_EQ(GameConfig::FTUE_CONFIG_URL(), configRoot);
}

TEST_F(AppStartTest, TheOnboardingConfigurationRootOptionSetsItsRoot) {
    Application app{argc, argv, options("http://127.0.0.1:8080/", "http://127.0.0.1:8080")};
    AppStart::install(app);
    // A root given without a final slash gets one, as the server root does.
    EXPECT_EQ(GameConfig::FTUE_CONFIG_URL(), "http://127.0.0.1:8080/");
}

}  // namespace
}  // namespace qx
