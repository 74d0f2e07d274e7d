#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/IDeviceConsentManager.h"

namespace qx::test {

// A device consent record in memory with a settable location; the setters are recorded in
// order as "GDPRPrivacy", "GDPRAds" and "USAPrivacy". Installed while it lives.
class FakeDeviceConsentManager : public IDeviceConsentManager {
public:
    FakeDeviceConsentManager() { IDeviceConsentManager::install(this); }
    ~FakeDeviceConsentManager() override;
    FakeDeviceConsentManager(const FakeDeviceConsentManager&) = delete;
    FakeDeviceConsentManager& operator=(const FakeDeviceConsentManager&) = delete;

    std::optional<std::string> location;
    bool inEU = true;
    std::set<std::string> accepted;
    std::vector<std::string> sets;

    std::optional<std::string> deviceLocation() override { return location; }
    bool isDeviceLocationInEU() override { return inEU; }
    bool getDidAcceptGDPRPrivacy() override { return accepted.count("GDPRPrivacy") > 0; }
    bool getDidAcceptGDPRAds() override { return accepted.count("GDPRAds") > 0; }
    bool getDidAcceptUSAPrivacy() override { return accepted.count("USAPrivacy") > 0; }
    void setDidAcceptGDPRPrivacy() override { accept("GDPRPrivacy"); }
    void setDidAcceptGDPRAds() override { accept("GDPRAds"); }
    void getLocation() override { ++locationRequests; }
    int locationRequests = 0;
    void gotLocationData(const Value& data) override { locationData.push_back(data); }
    // The data handed to gotLocationData, in order.
    std::vector<Value> locationData;
    void setDidAcceptUSAPrivacy() override { accept("USAPrivacy"); }
    // Forgets the record; clears counts the calls.
    int clears = 0;
    void clear() override {
        accepted.clear();
        ++clears;
    }

private:
    void accept(const std::string& name) {
        accepted.insert(name);
        sets.push_back(name);
    }
};

}  // namespace qx::test
