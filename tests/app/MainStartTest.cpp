#include "app/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/preloader/QuavixStartupLoader.h"
#include "support/FakeDeviceIdBridge.h"
#include "core/value/Json.h"
#include "platform/display/Stage.h"
#include "server/ProfileService.h"
#include "support/CoreFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeNativeServices.h"
#include "support/GameFactoryStandIns.h"
#include "support/RecordingScreen.h"
#include "tracking/DurationLog.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "tracking/TrackingStatus.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {
namespace {

// The entry started on a phone stage, with recording screens for home and the sign-up screens.
class MainStartTest : public test::CoreFixture {
protected:
    MainStartTest() {
        screens.screen("HomeScreen", {screens.marker("PvpListScreen")});
        const auto* welcome = screens.marker("SimpleWelcomeBaseScreen");
        screens.screen("WelcomeScreen", {welcome});
        screens.screen("WelcomeBackScreen", {welcome});
    }

    std::shared_ptr<Main> start() {
        stage = std::make_shared<Stage>(640, 1136);
        UIUtils::setStage(stage);
        Main::Services services;
        services.native = fakes.services();
        auto main = Main::create(services);
        stage->addChild(main);
        startupLog = DurationTracker::instance().startupLog();
        loop().advance(20);
        return main;
    }
    ScreenManager& screenManager() const { return *Game::current()->screenManager(); }
    std::string currentScreen() const {
        auto* screen = dynamic_cast<test::RecordingScreen*>(screenManager().getCurrentScreen().get());
        return screen ? screen->className : std::string();
    }
    // The requests that carry that field with that value.
    int sentWith(const std::string& field, const std::string& value) const {
        return static_cast<int>(std::count_if(http.sent.begin(), http.sent.end(), [&](const auto& c) {
            return test::FakeHttpTransport::field(c->request, field) == value;
        }));
    }
    bool respond(const std::string& path, const Value& body) {
        for (auto& connection : http.sent)
            if (connection->isOpen() && connection->request.url.find(path) != std::string::npos) {
                connection->respond(Json::stringify(body));
                return true;
            }
        return false;
    }
    // The device ids are in and the device's accounts answer: one with a social-network id
    // (the newest), then two that can sign in by single sign-on.
    void deviceAccountsArrive() {
        fakes.deviceIDProvider->initFuture->complete();
        loop().advance(1);
        const Value accounts = Value::list(
            {Value::object({{"userId", "1"}, {"authToken", "a1"}, {"facebookId", "fb1"}, {"lastConnectionTime", 300}}),
             Value::object({{"userId", "3"}, {"authToken", "a3"}, {"lastConnectionTime", 100}}),
             Value::object({{"userId", "2"}, {"authToken", "a2"}, {"lastConnectionTime", 200}})});
        ASSERT_TRUE(respond("api/v3/device/init", Value::object({{"accounts", accounts}})));
        loop().advance(1);
    }

    test::FakeHttpTransport http;
    test::FakeNativeServices fakes;
    test::ScreenStandIns screens;
    // No special-event screens: these starts end on the stand-ins above.
    test::GameFactoryStandIns factories{"specialEventScreenController"};
    std::shared_ptr<Stage> stage;
    DurationLogPtr startupLog;
};

TEST_F(MainStartTest, ASignedInPlayerSeesHomeBeforeAnyServerReply) {
    fakes.storage->storeObject(std::string(ProfileService::ME_DATA_KEY),
                               Value::object({{"userId", "u1"}, {"authToken", "t1"}}));
    start();
    EXPECT_EQ(currentScreen(), "HomeScreen");
    EXPECT_FALSE(http.sent.empty());
    EXPECT_TRUE(std::all_of(http.sent.begin(), http.sent.end(), [](const auto& c) { return c->isOpen(); }));
}

TEST_F(MainStartTest, WithASocialNetworkSessionOnlyThatLoginIsTried) {
    fakes.facebook->loggedIn = true;
    start();
    deviceAccountsArrive();
    EXPECT_EQ(sentWith("fbToken", "fake-token"), 1);
    for (const char* token : {"a1", "a2", "a3"}) EXPECT_EQ(sentWith("authToken", token), 0) << token;
}

TEST_F(MainStartTest, OtherwiseTheNewestSingleSignOnAccountWithoutASocialIdLogsIn) {
    start();
    deviceAccountsArrive();
    EXPECT_EQ(sentWith("authToken", "a2"), 1);
    EXPECT_EQ(sentWith("authToken", "a1"), 0);
    EXPECT_EQ(sentWith("authToken", "a3"), 0);
    // The wait ended: no loading overlay, the logged-out start logged.
    EXPECT_FALSE(screenManager().isLoadingScreenDisplayed());
    ASSERT_TRUE(startupLog);
    EXPECT_EQ(startupLog->durationType(), DurationType::APP_STARTUP_LOGGED_OUT);
    EXPECT_EQ(startupLog->status(), TrackingStatus::SUCCESS.toString());
}

TEST_F(MainStartTest, APotentialAccountsTimeOutEndsOnTheSignUpScreen) {
    start();
    fakes.deviceIDProvider->initFuture->fail(Value("time-out"));
    loop().advance(1);
    screenManager().showLoadingScreen();
    EXPECT_EQ(currentScreen(), "");
    loop().advance(Main::POTENTIAL_ACCOUNTS_TIMEOUT_MS);
    EXPECT_EQ(currentScreen(), "WelcomeScreen");
    EXPECT_FALSE(screenManager().isLoadingScreenDisplayed());
    ASSERT_TRUE(startupLog);
    EXPECT_EQ(startupLog->durationType(), DurationType::APP_STARTUP_LOGGED_OUT);
    EXPECT_EQ(startupLog->status(), TrackingStatus::SUCCESS.toString());
}

// A signed-in start that needs a full refresh, offline: nothing is shown but the splash until
// the no-network popup covers it; once the device is online again and the popup is closed,
// home shows from the stored data, with no loading overlay, and the start is logged as failed.
TEST_F(MainStartTest, AFailedStartOfflineEndsOnHomeOnceOnlineAndThePopupIsClosed) {
    fakes.storage->storeObject(std::string(ProfileService::ME_DATA_KEY),
                               Value::object({{"userId", "u1"}, {"authToken", "t1"}}));
    fakes.storage->storeObject(QuavixStartupLoader::USER_DATA_FILE, Value::object({{"id", "u1"}, {"token", "t1"}}));
    auto ids = std::make_shared<test::FakeDeviceIdBridge>();
    QuavixStartupLoader::instance().setServices({fakes.storage, ids, fakes.deviceCapabilities, fakes.facebook, "app", ""});
    QuavixStartupLoader::instance().init();
    ids->deliverAdvertisingId("ad-id");
    loop().advance(1);
    ASSERT_TRUE(QuavixStartupLoader::instance().needsFullUserRefresh());
    ASSERT_FALSE(QuavixStartupLoader::instance().isQuavixInitPurged());
    fakes.networkInfo->connected = false;
    start();
    EXPECT_EQ(currentScreen(), "");

    for (int round = 0; round < 8; ++round) {
        // A failure can send the next try at once: walk the requests sent so far by index.
        const std::size_t sent = http.sent.size();
        for (std::size_t i = 0; i < sent; ++i)
            if (http.sent[i]->isOpen() && http.sent[i]->request.url.find("api/v3/me/") != std::string::npos)
                http.sent[i]->ioError();
        loop().advance(1000);
    }
    ASSERT_TRUE(screenManager().getCurrentPopUp());
    EXPECT_EQ(currentScreen(), "");

    fakes.networkInfo->connected = true;
    screenManager().removePopup();
    loop().advance(40);
    EXPECT_FALSE(screenManager().getCurrentPopUp());
    EXPECT_EQ(currentScreen(), "HomeScreen");
    EXPECT_FALSE(screenManager().isLoadingScreenDisplayed());
    ASSERT_TRUE(startupLog);
    EXPECT_EQ(startupLog->status(), TrackingStatus::FAILURE_GENERAL.toString());
}

}  // namespace
}  // namespace qx
