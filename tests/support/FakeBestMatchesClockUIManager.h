#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IBestMatchesClockUIManager.h"

namespace qx::test {

// Records each call as "BestMatchesClockUIManager.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeBestMatchesClockUIManager : public IBestMatchesClockUIManager {
    std::vector<std::string> _own;

public:
    explicit FakeBestMatchesClockUIManager(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IBestMatchesClockUIManager::install(this); }
    ~FakeBestMatchesClockUIManager() override;
    FakeBestMatchesClockUIManager(const FakeBestMatchesClockUIManager&) = delete;
    FakeBestMatchesClockUIManager& operator=(const FakeBestMatchesClockUIManager&) = delete;

    std::vector<std::string>& calls;
    void sync() override { calls.push_back("BestMatchesClockUIManager.sync"); }
    void initClock(double timestamp) override {
        calls.push_back("BestMatchesClockUIManager.initClock:" + Json::stringify(Value(timestamp)));
    }
};

}  // namespace qx::test
