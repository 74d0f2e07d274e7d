#include "core/native/SharedDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/CoreFixture.h"
#include "support/FakeSharedDataBridge.h"

namespace qx {
namespace {

constexpr const char* LOGIN =
    R"({"userId":"u-1","authToken":"tok-secret-42","username":"quizzer","email":"q@example.com"}v3)";

// Every log entry printed and sent, to show that the login data reaches none.
class SharedDataManagerTest : public test::CoreFixture {
protected:
    SharedDataManagerTest() { Logger::init(LogLevel::INFO, LogLevel::INFO); }

    std::string read() {
        std::optional<std::string> text;
        shared.getLoginCredentials([&](const std::string& t) { text = t; });
        EXPECT_TRUE(text.has_value());
        return text.value_or("<no callback>");
    }
    // Fails when any log line or client log holds a fragment of the login data.
    void expectNoCredentialsLogged() const {
        for (const char* secret : {"tok-secret-42", "quizzer", "q@example.com"}) {
            for (const auto& line : console) EXPECT_EQ(line.find(secret), std::string::npos) << line;
            for (const auto& e : clientLogs.entries) EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
        }
    }

    std::shared_ptr<test::FakeSharedDataBridge> bridge = std::make_shared<test::FakeSharedDataBridge>();
    SharedDataManager shared{bridge};
};

TEST_F(SharedDataManagerTest, TheLoginDataIsWrittenOncePerRunUntilRemoved) {
    EXPECT_TRUE(shared.isSupported());
    EXPECT_EQ(read(), "");
    shared.setLoginCredentials(LOGIN);
    shared.setLoginCredentials("second{}v3");
    EXPECT_EQ(read(), LOGIN);
    shared.removeLoginCredentials();
    EXPECT_EQ(read(), "");
    shared.setLoginCredentials("third{}v3");
    EXPECT_EQ(bridge->texts.at("SSO"), "third{}v3");
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"get SSO", "set SSO", "get SSO", "remove SSO", "get SSO", "set SSO"}));
    EXPECT_TRUE(console.empty());
}

TEST_F(SharedDataManagerTest, BridgeFailuresAreLoggedTwiceWithoutTheLoginData) {
    // Native texts that echo what they were given: the whole login data when writing, the
    // record's fields otherwise.
    const std::string echoed = std::string("keychain refused ") + LOGIN;
    const std::string fields = R"(keychain refused {"authToken":"tok-secret-42"})";
    const struct {
        const char* name;
        std::optional<std::string> test::FakeSharedDataBridge::*error;
        std::string nativeText;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"set", &test::FakeSharedDataBridge::setError, echoed, [&] { shared.setLoginCredentials(LOGIN); },
         "Error setting credentials: "},
        {"get", &test::FakeSharedDataBridge::getError, fields, [&] { EXPECT_EQ(read(), ""); }, "Error getting credentials: "},
        {"remove", &test::FakeSharedDataBridge::removeError, fields, [&] { shared.removeLoginCredentials(); },
         "Error removing credentials: "},
    };
    for (const auto& c : cases) {
        console.clear();
        clientLogs.entries.clear();
        bridge->texts["SSO"] = LOGIN;
        (*bridge).*c.error = c.nativeText;
        c.call();
        (*bridge).*c.error = std::nullopt;
        ASSERT_EQ(clientLogs.entries.size(), 2u) << c.name;
        EXPECT_EQ(clientLogs.entries[0].level, 5) << c.name;  // the critical caught error
        EXPECT_EQ(clientLogs.entries[1].errorId, 10005) << c.name;
        EXPECT_EQ(clientLogs.entries[1].message.rfind(std::string(c.message) + "keychain refused ", 0), 0u)
            << clientLogs.entries[1].message;
        ASSERT_EQ(console.size(), 2u) << c.name;
        EXPECT_NE(console[1].find("Error: #10005 :: ERROR_SHARED_CREDENTIALS"), std::string::npos) << console[1];
        expectNoCredentialsLogged();
    }
}

TEST_F(SharedDataManagerTest, AFailedWriteIsTriedAgainAndAFailedRemovalChangesNothing) {
    bridge->setError = "disk full";
    shared.setLoginCredentials(LOGIN);
    bridge->setError.reset();
    shared.setLoginCredentials(LOGIN);
    EXPECT_EQ(bridge->texts.at("SSO"), LOGIN);

    bridge->removeError = "locked";
    shared.removeLoginCredentials();
    shared.setLoginCredentials("other{}v3");  // still saved in this run
    EXPECT_EQ(bridge->texts.at("SSO"), LOGIN);
    EXPECT_EQ(std::count(bridge->calls.begin(), bridge->calls.end(), "set SSO"), 2);
}

TEST_F(SharedDataManagerTest, WithoutSupportNothingIsStoredAndReadsAreEmpty) {
    bridge->supported = false;
    SharedDataManager absent(nullptr);
    for (ISharedData* s : {static_cast<ISharedData*>(&shared), static_cast<ISharedData*>(&absent)}) {
        EXPECT_FALSE(s->isSupported());
        s->setLoginCredentials(LOGIN);
        s->removeLoginCredentials();
        std::optional<std::string> text;
        s->getLoginCredentials([&](const std::string& t) { text = t; });
        EXPECT_EQ(text, "");
    }
    EXPECT_TRUE(bridge->calls.empty());
}

}  // namespace
}  // namespace qx
