#include "core/native/desktop/DesktopNativeApplicationBridge.h"

#include <gtest/gtest.h>

#include "core/native/NativeApplicationManager.h"
#include "core/native/NativeInvokeEvent.h"
#include "core/native/NativeKeyEvent.h"
#include "platform/Application.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

// The window of a headless app feeds the application-events service through the desktop bridge.
class DesktopNativeApplicationBridgeTest : public test::CoreFixture {
protected:
    static AppOptions headless() {
        AppOptions options;
        options.device = DeviceProfile::named("iphone");
        options.headless = true;
        options.arguments = {"--headless", "--server-url=http://127.0.0.1:8080", "qx2://chat/7", "--storage=/tmp/q"};
        return options;
    }

    // Every signal of the service, as "<event type>" and, for keys, "keyDown <code>".
    void record(INativeApplication& service) {
        service.onActivate().add([this](const EventPtr& e) { seen.push_back(e->type()); });
        service.onDeactivate().add([this](const EventPtr& e) { seen.push_back(e->type()); });
        service.onExiting().add([this](const EventPtr& e) { seen.push_back(e->type()); });
        service.onKeyDown().add([this](const EventPtr& e) {
            auto key = std::dynamic_pointer_cast<NativeKeyEvent>(e);
            seen.push_back(e->type() + " " + std::to_string(key ? key->keyCode() : 0));
        });
    }

    int argc = 1;
    char name[8] = "qxtest";
    char* argv[2] = {name, nullptr};
    Application app{argc, argv, headless()};
    std::vector<std::string> seen;
};

TEST_F(DesktopNativeApplicationBridgeTest, TheWindowDeliversFocusChangesTheBackKeyAndTheExit) {
    NativeApplicationManager service(std::make_shared<DesktopNativeApplicationBridge>(&app));
    record(service);
    app.activated().dispatch();  // before init: nobody hears it
    EXPECT_TRUE(seen.empty());

    service.init();
    app.deactivated().dispatch();
    app.minimized().dispatch();  // each change is announced once
    app.activated().dispatch();
    app.activated().dispatch();
    app.minimized().dispatch();
    app.deactivated().dispatch();
    app.backPressed().dispatch();
    app.closing().dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "deactivate", "keyDown 16777238", "exiting"}));
}

// The launch carries the link the app was started with, not the app's options.
TEST_F(DesktopNativeApplicationBridgeTest, TheLaunchIsAnnouncedOnceWithTheArguments) {
    NativeApplicationManager service(std::make_shared<DesktopNativeApplicationBridge>(&app));
    service.init();
    std::vector<std::string> invocations;
    service.onInvoke().add([&](const EventPtr& e) {
        auto invoke = std::dynamic_pointer_cast<NativeInvokeEvent>(e);
        ASSERT_TRUE(invoke);
        std::string text = invoke->reason();
        for (const auto& a : invoke->arguments()) text += " " + a;
        invocations.push_back(text);
    });
    EXPECT_TRUE(invocations.empty());  // never inside the construction
    app.loop().runDue();
    app.loop().runDue();
    EXPECT_EQ(invocations, (std::vector<std::string>{"standard qx2://chat/7"}));
}

// The launched app is active: the window's first focus is no return to the foreground (which
// would start a new session), only a focus after a loss is.
TEST_F(DesktopNativeApplicationBridgeTest, TheFirstFocusAfterTheLaunchIsNoReturnToTheForeground) {
    NativeApplicationManager service(std::make_shared<DesktopNativeApplicationBridge>(&app));
    record(service);
    service.init();
    app.activated().dispatch();
    EXPECT_TRUE(seen.empty());
    app.minimized().dispatch();
    app.activated().dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

// A window that loses the focus to another one stays shown, as an app in the foreground: only
// minimising it sends the app to the background.
TEST_F(DesktopNativeApplicationBridgeTest, AFocusLostToAnotherWindowIsNoTripToTheBackground) {
    NativeApplicationManager service(std::make_shared<DesktopNativeApplicationBridge>(&app));
    record(service);
    service.init();
    app.deactivated().dispatch();
    app.activated().dispatch();
    EXPECT_TRUE(seen.empty());
    app.deactivated().dispatch();
    app.minimized().dispatch();
    app.activated().dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(DesktopNativeApplicationBridgeTest, WithoutAWindowNothingIsAnnounced) {
    NativeApplicationManager service(std::make_shared<DesktopNativeApplicationBridge>(nullptr));
    record(service);
    service.init();
    app.activated().dispatch();
    app.backPressed().dispatch();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace qx
