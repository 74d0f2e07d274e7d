#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IVipTimeUIManager.h"

namespace qx::test {

// Records each call as "VipTimeUIManager.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeVipTimeUIManager : public IVipTimeUIManager {
    std::vector<std::string> _own;

public:
    explicit FakeVipTimeUIManager(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IVipTimeUIManager::install(this); }
    ~FakeVipTimeUIManager() override;
    FakeVipTimeUIManager(const FakeVipTimeUIManager&) = delete;
    FakeVipTimeUIManager& operator=(const FakeVipTimeUIManager&) = delete;

    std::vector<std::string>& calls;
    // What expired answers.
    bool vipExpired = false;
    bool expired() const override { return vipExpired; }
    void reset() override { calls.push_back("VipTimeUIManager.reset"); }
    void sync() override { calls.push_back("VipTimeUIManager.sync"); }
    void registerVipStatusChangeCallback(const StatusChangeCallback& callback) override {
        calls.push_back("VipTimeUIManager.registerVipStatusChangeCallback");
        statusCallbacks.push_back(callback);
    }
    void unregisterVipStatusChangeCallback(const StatusChangeCallback& callback) override {
        calls.push_back("VipTimeUIManager.unregisterVipStatusChangeCallback");
        std::erase(statusCallbacks, callback);
    }
    // Runs the registered callbacks, as a VIP start or end does.
    void fireStatusChange() {
        const auto copy = statusCallbacks;
        for (const auto& callback : copy)
            if (callback && *callback) (*callback)();
    }
    std::vector<StatusChangeCallback> statusCallbacks;
    void initClock(double timestamp, bool isAutoRenewSubscription) override {
        calls.push_back("VipTimeUIManager.initClock:" + Json::stringify(Value(timestamp)) + "," + (isAutoRenewSubscription ? "renews" : "ends"));
    }
};

}  // namespace qx::test
