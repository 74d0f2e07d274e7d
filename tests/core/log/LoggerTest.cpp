#include "core/log/Logger.h"

#include <gtest/gtest.h>

#include "core/value/Json.h"
#include "core/log/VonoLogger.h"
#include "support/CoreFixture.h"
#include "support/NestedValues.h"
#include "support/SmallStack.h"

namespace qx {
namespace {

class LoggerTest : public test::CoreFixture {};

TEST_F(LoggerTest, ShippedLevelsDropWarningsAndSendCustomErrors) {
    Logger::warn("a", "b");
    EXPECT_TRUE(console.empty());
    EXPECT_TRUE(clientLogs.entries.empty());
    Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "No special parties to show in carousel");
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].level, 4);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message, "No special parties to show in carousel");
    EXPECT_TRUE(console.empty());
}

TEST_F(LoggerTest, DevelopmentLevelsPrintAndSend) {
    Logger::init(LogLevel::DEBUG, LogLevel::WARN);
    Logger::info("dropped");
    Logger::debug("a");
    Logger::warn("a", "b");
    EXPECT_EQ(console, (std::vector<std::string>{"[Debug] - a", "[Warn] - a - b"}));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].level, 3);
    EXPECT_EQ(clientLogs.entries[0].message, "[Warn] - a - b");
}

TEST_F(LoggerTest, ErrorEntriesAreNotSentTwice) {
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    Logger::customError(ErrorType::ERROR_VONO_SDK, "m");
    Logger::caughtError(Error("own message", 1009, "TypeError"), true, "caller's words");
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[1].level, 5);
    EXPECT_EQ(clientLogs.entries[1].errorId, 1009);
    EXPECT_EQ(clientLogs.entries[1].message, "own message");
    EXPECT_EQ(console, (std::vector<std::string>{"[Error] - Error: #60000 :: ERROR_VONO_SDK - m",
                                                 "[Critical] - Error: 1009::TypeError - caller's words"}));
}

TEST_F(LoggerTest, DeprecatedAndUncaughtErrorsAreSent) {
    Logger::deprecatedError("State", "Illegal Transition");
    Logger::deprecatedError("Only a title");
    Logger::uncaughtError(Error("boom", 1009, "TypeError"));
    ASSERT_EQ(clientLogs.entries.size(), 3u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 30000);
    EXPECT_EQ(clientLogs.entries[0].message, "State :: Illegal Transition");
    EXPECT_EQ(clientLogs.entries[1].message, "Only a title :: ");
    EXPECT_EQ(clientLogs.entries[2].level, 5);
    EXPECT_EQ(clientLogs.entries[2].errorId, 1009);
    EXPECT_EQ(clientLogs.entries[2].message, "boom");
    EXPECT_TRUE(console.empty());
}

TEST_F(LoggerTest, SdkErrorsBecomeCustomErrorsAndTheSdkStopsPrinting) {
    Logger::init(std::nullopt, LogLevel::ERROR);
    VonoLogger::error("T", {"D1", "D2"});
    VonoLogger::error("Alone");
    VonoLogger::warn("dropped", {"x"});
    VonoLogger::info("dropped");
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].level, 4);
    EXPECT_EQ(clientLogs.entries[0].errorId, 60000);
    EXPECT_EQ(clientLogs.entries[0].message, "T :: D1 - D2");
    EXPECT_EQ(clientLogs.entries[1].message, "Alone :: ");
    EXPECT_TRUE(console.empty());
}

TEST_F(LoggerTest, SdkEntriesAtDevelopmentLevels) {
    Logger::init(LogLevel::DEBUG, LogLevel::WARN);
    VonoLogger::info("dropped");
    VonoLogger::warn("t", {"d"});
    EXPECT_EQ(console, (std::vector<std::string>{"[Warn] - [VonoSdk] - t - d"}));
    ASSERT_EQ(clientLogs.entries.size(), 1u);
    EXPECT_EQ(clientLogs.entries[0].level, 3);
    EXPECT_EQ(clientLogs.entries[0].message, "[Warn] - [VonoSdk] - t - d");
}

TEST_F(LoggerTest, SdkErrorBeforeInitIsPrintedBySdkAndNotBridged) {
    VonoLogger::error("T", {"D"});
    EXPECT_EQ(console, (std::vector<std::string>{"[Error][VonoSdk] - T - D"}));
    EXPECT_TRUE(clientLogs.entries.empty());
}

TEST_F(LoggerTest, InitTwiceBridgesOnce) {
    Logger::init(std::nullopt, LogLevel::ERROR);
    Logger::init(std::nullopt, LogLevel::ERROR);
    VonoLogger::error("T");
    EXPECT_EQ(clientLogs.entries.size(), 1u);
}

class RedactionTest : public test::CoreFixture,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(RedactionTest, CredentialValuesAreReplacedEverywhere) {
    const std::string key = GetParam();
    const Value nested = Value::object({{key, "s3cr3t"}, {"keep", "visible"}});
    const Value data = Value::object(
        {{key, "s3cr3t"}, {"userId", "u1"}, {"inner", nested}, {"list", Value::list({nested, 7})}, {"none", nullptr}});
    const Value clean = Logger::redact(data);
    const std::string text = Json::stringify(clean);
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    EXPECT_EQ(clean[key].text(), Logger::REDACTED);
    EXPECT_EQ(clean["inner"][key].text(), Logger::REDACTED);
    EXPECT_EQ(clean["list"][0][key].text(), Logger::REDACTED);
    EXPECT_EQ(clean["list"][0]["keep"].text(), "visible");
    EXPECT_EQ(clean["userId"].text(), "u1");
    EXPECT_EQ(data[key].text(), "s3cr3t") << "the original is left as it was";

    for (const std::string& form : {Json::stringify(data),                                  // JSON text
                                    "userId=u1&" + key + "=s3cr3t&v=1",                     // form data
                                    "{\"data\":\"{\\\"" + key + "\\\":\\\"s3cr3t\\\"}\"}",  // JSON inside JSON
                                    key + ": s3cr3t", "{\"" + key + "\" : 12345}"}) {
        const std::string redacted = Logger::redactText(form);
        EXPECT_EQ(redacted.find("s3cr3t"), std::string::npos) << redacted;
        EXPECT_EQ(redacted.find("12345"), std::string::npos) << redacted;
        EXPECT_NE(redacted.find(key), std::string::npos) << redacted;
    }

    // Every way out of the log: printed lines, sent warnings and client errors.
    Logger::init(LogLevel::INFO, LogLevel::INFO);
    Logger::warn("[Login] request", Json::stringify(data));
    Logger::customError(ErrorType::ERROR_SSO_LOGIN, key + "=s3cr3t");
    Logger::caughtError(Error("bad reply {\"" + key + "\":\"s3cr3t\"}", 1, "Error"));
    VonoLogger::error("reply", {"{\"" + key + "\":\"s3cr3t\"}"});
    ASSERT_EQ(clientLogs.entries.size(), 4u);
    for (const auto& e : clientLogs.entries) EXPECT_EQ(e.message.find("s3cr3t"), std::string::npos) << e.message;
    ASSERT_EQ(console.size(), 4u);
    for (const auto& line : console) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Credentials, RedactionTest,
                         ::testing::Values("authToken", "token", "fbToken", "fbAccessToken", "passwordHash",
                                           "newPasswordHash", "deviceToken"));

TEST(RedactionTextTest, OtherKeysAndNonValuesStay) {
    for (const char* kept : {"tokenCount=3", "myToken=abc", "{\"authTokenExpiry\":5}", "token", "the token is gone",
                             "{\"authToken\":null}", "{\"authToken\":\"\"}"})
        EXPECT_EQ(Logger::redactText(kept), kept);
    EXPECT_EQ(Logger::redactText("{\"token\":\"a\\\"b\",\"x\":1}"), "{\"token\":\"***\",\"x\":1}");
}

// Redaction reaches credentials at the depth limit and refuses deeper data, within a 1 MB stack.
TEST_F(LoggerTest, RedactionStopsAtTheDepthLimit) {
    test::SmallStack::run(test::SmallStack::ONE_MB, [&] {
        const Value secret = Value::object({{"authToken", "s3cr3t"}});
        const Value atLimit = Logger::redact(test::NestedValues::mixed(Value::MAX_DEPTH - 1, secret));
        const std::string text = Json::stringify(atLimit);
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
        EXPECT_NE(text.find("{\"authToken\":\"***\"}"), std::string::npos);
        ASSERT_TRUE(clientLogs.entries.empty());

        EXPECT_TRUE(Logger::redact(test::NestedValues::mixed(Value::MAX_DEPTH, secret)).isNull());
        EXPECT_TRUE(Logger::redact(test::NestedValues::mixed(100000, secret)).isNull());
        Value self = Value::object({{"authToken", "s3cr3t"}});
        self.set("self", self);
        EXPECT_TRUE(Logger::redact(self).isNull());
        self.asObject()->clear();
    });
    ASSERT_EQ(clientLogs.entries.size(), 3u);
    for (const auto& e : clientLogs.entries) {
        EXPECT_EQ(e.message, "[Logger.redact()] value nested deeper than 512 levels (or holding itself); nothing kept");
        EXPECT_EQ(e.message.find("s3cr3t"), std::string::npos);
    }
}

}  // namespace
}  // namespace qx
