#pragma once

#include "core/native/IAdManager.h"

namespace qx {

// No ad side: every operation has no effect.
class DesktopAdManager final : public IAdManager {
public:
    // Does nothing.
    void updateInterstitialAdId(const Value&) override {}
    // Does nothing.
    void setupUserInfo() override {}
    // Does nothing.
    void grantConsent() override {}
};

}  // namespace qx
