#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"

namespace qx {

// The interstitial ad-unit ids by platform and form factor, as the server puts them in the
// params of the "ad" interstitial: {"ios": {"phone", "tablet"}, "android": {"phone", "tablet"}}.
class InterstitialZoneIdsConfig {
public:
    // All four absent.
    InterstitialZoneIdsConfig() = default;
    // From an object of the params' form; keys that are missing or not texts stay absent.
    explicit InterstitialZoneIdsConfig(const Value& params);

    const std::optional<std::string>& iosPhoneZoneId() const { return _iosPhone; }
    const std::optional<std::string>& iosTabletZoneId() const { return _iosTablet; }
    const std::optional<std::string>& androidPhoneZoneId() const { return _androidPhone; }
    const std::optional<std::string>& androidTabletZoneId() const { return _androidTablet; }

    // The id for that device; absent when not configured.
    const std::optional<std::string>& zoneIdFor(bool ios, bool tablet) const;
    // Back to the params' form, with only the ids present.
    Value toValue() const;

private:
    std::optional<std::string> _iosPhone, _iosTablet, _androidPhone, _androidTablet;
};

}  // namespace qx
