#include "core/native/NetworkInfo.h"

#include <gtest/gtest.h>

#include "core/native/NativeApplicationManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/desktop/DesktopNetworkBridge.h"
#include "platform/net/IHttpTransport.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeApplicationBridge.h"

namespace qx {
namespace {

// The network service in a registry whose application events the test sends; info entries
// are printed so that the Wi-Fi notes can be read.
class NetworkInfoTest : public test::CoreFixture {
protected:
    NetworkInfoTest() {
        Logger::init(LogLevel::INFO, LogLevel::ERROR);
        registry = NativeServiceRegistry::create({.networkInfo = network, .nativeApplicationManager = application});
        application->init();
    }

    std::shared_ptr<test::FakeNativeApplicationBridge> platform = std::make_shared<test::FakeNativeApplicationBridge>();
    std::shared_ptr<NativeApplicationManager> application = std::make_shared<NativeApplicationManager>(platform);
    std::shared_ptr<DesktopNetworkBridge> bridge = std::make_shared<DesktopNetworkBridge>();
    std::shared_ptr<NetworkInfo> network = std::make_shared<NetworkInfo>(bridge);
    NativeServiceRegistryPtr registry;
};

TEST_F(NetworkInfoTest, WithoutABridgeOnlineAndOnWifiAfterInit) {
    NetworkInfo absent(nullptr);
    EXPECT_TRUE(absent.isConnected());
    EXPECT_FALSE(absent.isOnWifi());
    absent.init();
    EXPECT_TRUE(absent.isOnWifi());
    EXPECT_EQ(console, std::vector<std::string>{"[Info] - NetworkInfo - Device is now on Wifi"});
}

TEST_F(NetworkInfoTest, TheWifiFlagIsReadAgainOnlyOnReturnToTheForeground) {
    network->init();
    network->init();  // follows the foreground once
    EXPECT_TRUE(network->isOnWifi());
    console.clear();

    platform->deactivate();
    bridge->setOnWifi(false);  // to mobile data while in the background
    EXPECT_TRUE(network->isOnWifi());
    EXPECT_TRUE(network->isConnected());
    platform->activate();
    platform->activate();
    EXPECT_FALSE(network->isOnWifi());
    EXPECT_EQ(console, std::vector<std::string>{"[Info] - NetworkInfo - Device is not on Wifi anymore"});
}

TEST_F(NetworkInfoTest, ConnectivityIsAskedAtEachCall) {
    network->init();
    bridge->setConnected(false);
    EXPECT_FALSE(network->isConnected());
    EXPECT_TRUE(network->isOnWifi());  // as last read
    bridge->setConnected(true);
    EXPECT_TRUE(network->isConnected());
}

TEST_F(NetworkInfoTest, AnOfflineStartIsNeitherOnlineNorOnWifiAndLogsNothing) {
    NetworkInfo offline(std::make_shared<DesktopNetworkBridge>(false));
    offline.init();
    EXPECT_FALSE(offline.isConnected());
    EXPECT_FALSE(offline.isOnWifi());
    EXPECT_TRUE(console.empty());
}

TEST_F(NetworkInfoTest, EachChangeOfTheNetworkSwitchIsToldAndItsReturnCalledBack) {
    std::vector<bool> told;
    int returns = 0;
    Lifetime owner;
    network->connectionChanged().add([&](bool connected) { told.push_back(connected); }, owner);
    NetworkInfo::onReturn([&] { ++returns; }, owner);
    bridge->setConnected(false);
    bridge->setConnected(false);
    IHttpTransport::setNetworkReachable(true);  // the window's network key
    IHttpTransport::setNetworkReachable(false);
    bridge->setConnected(true);
    EXPECT_EQ(told, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(returns, 2);
    owner.end();
    bridge->setConnected(false);
    bridge->setConnected(true);
    EXPECT_EQ(told.size(), 4u) << "the listeners end with their owner";
    EXPECT_EQ(returns, 2);
}

}  // namespace
}  // namespace qx
