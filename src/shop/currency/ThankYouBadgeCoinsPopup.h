#pragma once

#include "shop/currency/ThankYouBadgeTicketsPopup.h"

namespace qx {

// The thank-you popup of the thank-you coin pack: the coin crate's intro, coins and the coin
// header.
class ThankYouBadgeCoinsPopup final : public ThankYouBadgeTicketsPopup {
public:
    static constexpr const char* TRACKING_NAME = "thank you coins pack";

    ThankYouBadgeCoinsPopup(int startingCoins, int boughtCoins);

    std::string getTrackingName() const override;

protected:
    std::string getBodyText(int numItems) const override;
    std::string getGraphicName() const override;
    MovieClipPtr getIntroAnimation() const override;
    void addThankYouHeader() override;
    DisplayObjectPtr createIcon(const IconProps& props) const override;
};

}  // namespace qx
