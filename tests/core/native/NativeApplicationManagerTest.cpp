#include "core/native/NativeApplicationManager.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "support/FakeNativeApplicationBridge.h"

namespace qx {
namespace {

class NativeApplicationManagerTest : public test::CoreFixture {
protected:
    // The events that reached each signal, as "<signal> <event type>".
    void record() {
        manager->onActivate().add([this](const EventPtr& e) { seen.push_back({"onActivate", e}); });
        manager->onDeactivate().add([this](const EventPtr& e) { seen.push_back({"onDeactivate", e}); });
        manager->onKeyDown().add([this](const EventPtr& e) { seen.push_back({"onKeyDown", e}); });
        manager->onExiting().add([this](const EventPtr& e) { seen.push_back({"onExiting", e}); });
        manager->onInvoke().add([this](const EventPtr& e) { seen.push_back({"onInvoke", e}); });
    }

    std::shared_ptr<test::FakeNativeApplicationBridge> bridge = std::make_shared<test::FakeNativeApplicationBridge>();
    std::unique_ptr<NativeApplicationManager> manager = std::make_unique<NativeApplicationManager>(bridge);
    std::vector<std::pair<std::string, EventPtr>> seen;
};

TEST_F(NativeApplicationManagerTest, NothingIsRelayedBeforeInit) {
    record();
    bridge->activate();
    bridge->pressKey(NativeKeyEvent::BACK);
    bridge->exit();
    EXPECT_TRUE(seen.empty());
}

TEST_F(NativeApplicationManagerTest, EachPlatformEventReachesItsSignalAsTheValue) {
    record();
    manager->init();
    manager->init();  // a second init relays nothing twice
    const struct {
        const char* signal;
        std::function<EventPtr()> send;
    } cases[] = {
        {"onActivate", [&] { return bridge->activate(); }},
        {"onDeactivate", [&] { return bridge->deactivate(); }},
        {"onKeyDown", [&] { return bridge->pressKey(NativeKeyEvent::BACK); }},
        {"onExiting", [&] { return bridge->exit(); }},
        {"onInvoke", [&] { return bridge->invoke("standard", {"qx2://challenge/1"}); }},
    };
    for (const auto& c : cases) {
        seen.clear();
        const EventPtr sent = c.send();
        ASSERT_EQ(seen.size(), 1u) << c.signal;
        EXPECT_EQ(seen[0].first, c.signal);
        EXPECT_EQ(seen[0].second, sent) << c.signal;
    }
}

TEST_F(NativeApplicationManagerTest, TheBackKeyCarriesItsCodeAndItsDefaultActionCanBeCancelled) {
    manager->init();
    manager->onKeyDown().add([](const EventPtr& e) {
        auto key = std::dynamic_pointer_cast<NativeKeyEvent>(e);
        if (key && key->keyCode() == NativeKeyEvent::BACK) e->preventDefault();
    });
    const EventPtr back = bridge->pressKey(NativeKeyEvent::BACK);
    const EventPtr other = bridge->pressKey(65);
    EXPECT_EQ(back->type(), "keyDown");
    EXPECT_TRUE(back->isDefaultPrevented());
    EXPECT_FALSE(other->isDefaultPrevented());
}

TEST_F(NativeApplicationManagerTest, ScreenLockModesReachTheBridgeAndAGoneServiceHearsNothing) {
    manager->setSystemModeKeepAwake();
    EXPECT_TRUE(bridge->keepAwake);
    manager->setSystemModeNormal();
    EXPECT_FALSE(bridge->keepAwake);

    manager->init();
    manager.reset();
    bridge->activate();  // the bridge outlives the service: no listener of it is left
    EXPECT_EQ(bridge->activated().numListeners(), 0u);

    NativeApplicationManager withoutBridge(nullptr);
    withoutBridge.init();
    withoutBridge.setSystemModeKeepAwake();
}

}  // namespace
}  // namespace qx
