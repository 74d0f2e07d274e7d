#pragma once

#include <string>
#include <vector>

#include "core/log/VonoLogger.h"
#include "platform/Lifetime.h"
#include "support/CoreFixture.h"

namespace qx::test {

// CoreFixture plus a record of the SDK's log entries (not printed).
class SdkFixture : public CoreFixture {
protected:
    struct SdkLog {
        std::string title;
        std::string details;
        int level;
    };

    SdkFixture() {
        VonoLogger::reset();
        VonoLogger::traceLevel = VonoLogger::ERROR + 1;
        VonoLogger::broadcastLog().add(
            [this](const std::string& title, const std::string& details, int level) {
                sdkLogs.push_back({title, details, level});
            },
            _logOwner);
    }
    ~SdkFixture() override;

    // The titles of the SDK's error entries so far.
    std::vector<std::string> sdkErrors() const {
        std::vector<std::string> out;
        for (const auto& e : sdkLogs)
            if (e.level == VonoLogger::ERROR) out.push_back(e.title);
        return out;
    }

    std::vector<SdkLog> sdkLogs;

private:
    Lifetime _logOwner;
};

}  // namespace qx::test
