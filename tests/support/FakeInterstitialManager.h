#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Json.h"
#include "core/value/Value.h"
#include "server/IInterstitialManager.h"

namespace qx::test {

// Records each call as "InterstitialManager.operation:arguments", into a log shared with other fakes when one
// is given; answers with the fields below. Installed while it lives.
class FakeInterstitialManager : public IInterstitialManager {
    std::vector<std::string> _own;

public:
    explicit FakeInterstitialManager(std::vector<std::string>* log = nullptr) : calls(log ? *log : _own) { IInterstitialManager::install(this); }
    ~FakeInterstitialManager() override;
    FakeInterstitialManager(const FakeInterstitialManager&) = delete;
    FakeInterstitialManager& operator=(const FakeInterstitialManager&) = delete;

    std::vector<std::string>& calls;
    void updateInterstitialsFromBackend(const Value& interstitials, bool isVip) override {
        calls.push_back("InterstitialManager.updateInterstitialsFromBackend:" + Json::stringify(interstitials) + "," + (isVip ? "vip" : "free"));
    }
    Value getInterstitialZoneIds() override {
        calls.push_back("InterstitialManager.getInterstitialZoneIds");
        return zoneIds;
    }
    void onFollowUs(const std::string& login) override { calls.push_back("InterstitialManager.onFollowUs:" + login); }
    void onDisplayed(const std::string& interstitialId) override {
        calls.push_back("InterstitialManager.onDisplayed:" + interstitialId);
    }
    Value zoneIds = {};
    // Display counts by id, and the ids whose time condition holds.
    std::map<std::string, int> timesDisplayed;
    std::set<std::string> satisfyingTimeCondition;
    int getTimesDisplayed(const std::string& id) override {
        auto it = timesDisplayed.find(id);
        return it == timesDisplayed.end() ? 0 : it->second;
    }
    bool getSatisfiesTimeCondition(const std::string& id) override { return satisfyingTimeCondition.count(id) > 0; }
    void onShuffle() override { calls.push_back("InterstitialManager.onShuffle"); }
};

}  // namespace qx::test
