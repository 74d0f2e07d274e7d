#pragma once

#include <optional>
#include <string>

namespace qx {

// One layout of the generic VIP interstitial, as the screen that hosts it sees it.
class IVipInterstitial {
public:
    virtual ~IVipInterstitial() = default;

    // A promotion action of the type "interstitial" under trackingId.
    virtual void trackAction(const std::optional<std::string>& promoRef = std::nullopt,
                             const std::string& promoAction = "click") = 0;
    // The promotion name of the layout.
    virtual std::string trackingId() const = 0;
};

}  // namespace qx
