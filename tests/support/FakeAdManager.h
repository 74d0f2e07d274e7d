#pragma once

#include "core/native/IAdManager.h"

namespace qx::test {

// An ad service that records what it was told.
class FakeAdManager : public IAdManager {
public:
    Value zoneIds;
    int userInfoCount = 0;
    bool consent = false;

    void updateInterstitialAdId(const Value& ids) override { zoneIds = ids; }
    void setupUserInfo() override { ++userInfoCount; }
    void grantConsent() override { consent = true; }
};

}  // namespace qx::test
