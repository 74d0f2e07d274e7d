#pragma once

#include <string>
#include <vector>

#include "core/native/IFlurryBridge.h"

namespace qx::test {

// An analytics SDK that records what it is told: "init KEY 2.13.05", "backgroundSessions true",
// "userId u1", "age 30", "gender female".
class FakeFlurryBridge : public IFlurryBridge {
public:
    ~FakeFlurryBridge() override;
    std::vector<std::string> calls;

    void init(const std::string& apiKey, const std::string& appVersion) override {
        calls.push_back("init " + apiKey + " " + appVersion);
    }
    void setBackgroundSessionEnabled(bool enabled) override {
        calls.push_back(std::string("backgroundSessions ") + (enabled ? "true" : "false"));
    }
    void setUserId(const std::string& userId) override { calls.push_back("userId " + userId); }
    void setUserAge(std::int32_t age) override { calls.push_back("age " + std::to_string(age)); }
    void setUserGender(Gender gender) override {
        calls.push_back(std::string("gender ") + (gender == Gender::Female ? "female" : "male"));
    }
};

}  // namespace qx::test
