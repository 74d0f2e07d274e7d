#pragma once

#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/IExperimentManager.h"

namespace qx::test {

// Records each call as "ExperimentManager.operation:arguments", into a log shared with other
// fakes when one is given. Installed while it lives.
class FakeExperimentManager : public IExperimentManager {
    std::vector<std::string> _own;

public:
    explicit FakeExperimentManager(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) {
        IExperimentManager::install(this);
    }
    ~FakeExperimentManager() override;
    FakeExperimentManager(const FakeExperimentManager&) = delete;
    FakeExperimentManager& operator=(const FakeExperimentManager&) = delete;

    std::vector<std::string>& calls;
    void processFullExperimentsData(const Value& data) override {
        calls.push_back("ExperimentManager.processFullExperimentsData:" + Json::stringify(data));
    }
    void onNewSession() override { calls.push_back("ExperimentManager.onNewSession"); }
};

}  // namespace qx::test
