/*
 * Checks where Logger sends a message, using two sinks from the fixture: console for printed lines
 * and clientLogs.entries for sent ones. Logger::init takes one threshold for printing and one for
 * sending, in that order, so a message can reach one sink and not the other. The first test never
 * calls init and relies on the levels already in force.
 */
#include "core/Logger.h"

#include <gtest/gtest.h>

#include "support/CoreFixture.h"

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
    // Printing starts at DEBUG and sending at WARN, so info reaches neither sink, debug is printed
    // only and warn does both.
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
    // The caller's words show up in the printed line, while the sent entry carries the error's own
    // message and id.
    Logger::caughtError(Error("own message", 1009, "TypeError"), true, "caller's words");
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[1].level, 5);
    EXPECT_EQ(clientLogs.entries[1].errorId, 1009);
    EXPECT_EQ(clientLogs.entries[1].message, "own message");
    EXPECT_EQ(console, (std::vector<std::string>{"[Error] - Error: #60000 :: ERROR_VONO_SDK - m",
                                                 "[Critical] - Error: 1009::TypeError - caller's words"}));
}

}  // namespace
}  // namespace qx
