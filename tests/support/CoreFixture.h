#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/IClientLogSink.h"
#include "core/log/Logger.h"
#include "core/log/VonoLogger.h"
#include "platform/DeviceProfile.h"
#include "platform/InstanceResets.h"
#include "platform/Loop.h"
#include "platform/Random.h"

namespace qx::test {

// Records the client logs the log sends.
class RecordingClientLogSink : public IClientLogSink {
public:
    ~RecordingClientLogSink() override;
    struct Entry {
        int level;
        int errorId;
        std::string message;
    };
    std::vector<Entry> entries;

    void log(const LogLevel& level, const std::string& message, int errorId) override {
        entries.push_back({level.value(), errorId, message});
    }
    void logCustomError(const ErrorType& type, const std::string& message, bool isCritical) override {
        entries.push_back({isCritical ? 5 : 4, type.id(), message});
    }
    void logASError(const Error& error, bool isCritical) override {
        entries.push_back({isCritical ? 5 : 4, error.errorID(), error.message()});
    }
};

// A fresh virtual loop, seeded randomness, the default phone, the shipped log levels with a
// recording sink (the SDK's printed lines land in the same console), and every process-wide
// instance as at program start (platform/InstanceResets.h).
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() : random(42), device("iphone") {
        InstanceResets::resetAll();
        Logger::setClientLogSink(&clientLogs);
        Logger::setConsole([this](const std::string& line) { console.push_back(line); });
        VonoLogger::setConsole([this](const std::string& line) { console.push_back(line); });
    }
    // Resets while the sink and console still exist: a reset may log.
    ~CoreFixture() override;

    Loop& loop() { return loopScope.loop(); }

    LoopScope loopScope;
    RandomScope random;
    DeviceProfileScope device;
    RecordingClientLogSink clientLogs;
    std::vector<std::string> console;
};

}  // namespace qx::test
