/*
 * Sends key-down events through a fake native application and checks where the back key ends up. A
 * press has three visible outcomes: a registered callback adds its name to the log, the fake game
 * host records a call, or the event keeps its default action. The fixture installs the fake screen
 * manager and game host before it initialises the util, then the tests steer the routing through
 * the current screen, the callbacks and the util's switches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "support/CoreFixture.h"
#include "support/FeatureScreenStandIns.h"
#include "support/FakeGameHost.h"
#include "support/FakeNativeServices.h"
#include "support/FakeScreenManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"

namespace qx::test {
namespace {

class HomeScreenStandIn : public Sprite, public PvpListScreenStandIn {};
class WelcomeScreenStandIn : public Sprite, public SimpleWelcomeBaseScreenStandIn {};
class LoginLoadingStandIn : public Sprite, public SimpleWelcomeBaseLoadingScreenStandIn {};

using Util = NativeApplicationBackButtonUtil;

class BackButtonTest : public CoreFixture {
protected:
    BackButtonTest() {
        // C++ has no run-time query for a type's bases by name, so each screen's link to its base
        // is stated here explicitly.
        featureNames.implements(typeid(HomeScreenStandIn), typeid(PvpListScreenStandIn));
        featureNames.implements(typeid(WelcomeScreenStandIn), typeid(SimpleWelcomeBaseScreenStandIn));
        featureNames.implements(typeid(LoginLoadingStandIn), typeid(SimpleWelcomeBaseLoadingScreenStandIn));
        registry = fakes.registry();
        IScreenManager::install(&screens);
        IGameHost::install(&game);
        // A plain Sprite has none of the three special bases, so by default an unclaimed back
        // press goes to the game host.
        screens.currentScreen = std::make_shared<Sprite>();
        Util::initBackButtonForAndroid(true);
    }
    // Sends a key through the native application; true when its default action was kept.
    bool key(int code) {
        auto event = std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, code);
        fakes.application->onKeyDown().dispatch(event);
        return !event->isDefaultPrevented();
    }
    // Every call wraps a new lambda, so two results are different actions to the unregister
    // methods.
    Util::Callback action(const std::string& name) {
        return Util::makeCallback([this, name](Event&) { log.push_back(name); });
    }

    FeatureScreenNames featureNames;
    DeviceProfileScope android{"android"};
    FakeNativeServices fakes;
    NativeServiceRegistryPtr registry;
    FakeScreenManager screens;
    FakeGameHost game;
    std::vector<std::string> log;
};

TEST_F(BackButtonTest, DismissBeatsBackWhichBeatsGoingHome) {
    Util::registerBackCallback(action("back"));
    Util::registerDismissCallback(action("dismiss"));
    EXPECT_FALSE(key(Util::KEY_CODE_BACK));
    Util::unregisterDismissCallback();
    // A literal 37 must be handled like KEY_CODE_BACK; the "back" entry in the log comes from this
    // press.
    EXPECT_FALSE(key(37));
    Util::unregisterBackCallback();
    EXPECT_FALSE(key(Util::KEY_CODE_BACK));
    EXPECT_EQ(log, (std::vector<std::string>{"dismiss", "back"}));
    EXPECT_EQ(game.calls, (std::vector<std::string>{"mainScreen"}));
    EXPECT_TRUE(key(13)) << "another key keeps its default";
}

TEST_F(BackButtonTest, SwallowedDuringATransitionWhileOffAndWhileLoading) {
    // With a callback waiting, an empty log proves that the press was dropped, and the prevented
    // default that the platform did not get it either.
    Util::registerBackCallback(action("back"));
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> unset;
    };
    // All cases share one fixture, so each unset must restore the starting state. The "off" case
    // disables twice and enables once: the switch is a flag, not a counter.
    const std::vector<Case> cases = {
        {"transition", [] { Util::setTransitionInProgress(true); }, [] { Util::setTransitionInProgress(false); }},
        {"off", [] { Util::disableBackButtonForAndroid(); Util::disableBackButtonForAndroid(); },
         [] { Util::enableBackButtonForAndroid(); }},
        {"loading overlay", [this] { screens.loading = true; }, [this] { screens.loading = false; }},
        {"login loading", [this] { screens.currentScreen = std::make_shared<LoginLoadingStandIn>(); },
         [this] { screens.currentScreen = std::make_shared<Sprite>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_FALSE(key(Util::KEY_CODE_BACK));
        EXPECT_TRUE(log.empty());
        c.unset();
    }
    // One entry after four swallowed presses shows that those were discarded, not queued.
    EXPECT_FALSE(key(Util::KEY_CODE_BACK));
    EXPECT_EQ(log, (std::vector<std::string>{"back"}));
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(BackButtonTest, HomeAndWelcomeScreensKeepThePlatformDefault) {
    screens.currentScreen = std::make_shared<HomeScreenStandIn>();
    EXPECT_TRUE(key(Util::KEY_CODE_BACK));
    screens.currentScreen = std::make_shared<WelcomeScreenStandIn>();
    EXPECT_TRUE(key(Util::KEY_CODE_BACK));
    EXPECT_TRUE(game.calls.empty());
}

TEST_F(BackButtonTest, UnregisteringAnotherActionLeavesTheRegisteredOne) {
    auto f = action("f");
    auto g = action("g");
    Util::registerBackCallback(f);
    // Passing an action removes it only if it is the registered one; the call without an argument,
    // used above, removes whatever is there.
    Util::unregisterBackCallback(g);
    EXPECT_TRUE(Util::hasBackCallback());
    Util::unregisterBackCallback(f);
    EXPECT_FALSE(Util::hasBackCallback());
}

TEST_F(BackButtonTest, OffAndroidRegistrationsAreIgnoredAndNoKeysArrive) {
    // The constructor has already initialised the util as on Android, so that state is dropped
    // before the second init.
    Util::resetInstance();
    Util::initBackButtonForAndroid(false);
    Util::registerBackCallback(action("back"));
    Util::registerDismissCallback(action("dismiss"));
    EXPECT_FALSE(Util::hasBackCallback());
    EXPECT_FALSE(Util::hasDismissCallback());
    // The switch still reads on, so the default kept below does not come from disabling, which
    // would have swallowed the key.
    EXPECT_TRUE(Util::backButtonEnabled());
    EXPECT_TRUE(key(Util::KEY_CODE_BACK));
    EXPECT_TRUE(game.calls.empty());
}

}  // namespace
}  // namespace qx::test
