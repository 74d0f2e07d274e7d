#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/IClientLogSink.h"
#include "core/log/Logger.h"
#include "core/async/Scheduler.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "core/sdk/Vono.h"
#include "core/log/VonoLogger.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "platform/DeviceProfile.h"
#include "platform/Loop.h"
#include "platform/Random.h"
#include "platform/tween/EaseRegistry.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"

namespace qx::test {

// Records the client logs the log sends.
class RecordingClientLogSink : public IClientLogSink {
public:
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
// recording sink (the SDK's printed lines land in the same console), no text provider, and no
// shared scheduler, SDK state, service registry, orientation relay, SDK log listener, clock
// state, animation or registered ease left over.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() : random(42), device("iphone") {
        Logger::reset();
        Logger::setClientLogSink(&clientLogs);
        Logger::setConsole([this](const std::string& line) { console.push_back(line); });
        VonoLogger::reset();
        VonoLogger::setConsole([this](const std::string& line) { console.push_back(line); });
        TimeUtil::reset();
        Translations::setProvider(nullptr);
        Scheduler::resetInstance();
        Vono::resetInstance();
        NativeServiceRegistry::reset();
        resetTweens();
        OrientationChangeListener::reset();
    }
    ~CoreFixture() override {
        OrientationChangeListener::reset();
        resetTweens();
        NativeServiceRegistry::reset();
        Vono::resetInstance();
        Scheduler::resetInstance();
        Translations::setProvider(nullptr);
        TimeUtil::reset();
        VonoLogger::reset();
        Logger::reset();
    }

    static void resetTweens() {
        Tween::killAll();
        Juggler::root().resume();
        EaseRegistry::reset();
    }

    Loop& loop() { return loopScope.loop(); }

    LoopScope loopScope;
    RandomScope random;
    DeviceProfileScope device;
    RecordingClientLogSink clientLogs;
    std::vector<std::string> console;
};

}  // namespace qx::test
