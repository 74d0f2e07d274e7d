#pragma once

#include <string>

#include "dailyBonus/views/DailyBonusOfferOverlay.h"

namespace qx {

// The day-28 overlay of the VIP offer shown for the VIP minutes of a month's last card when the
// streak-boost tier is below 6: its information line follows the tier.
class VipOfferOverlay final : public DailyBonusOfferOverlay {
public:
    static constexpr const char* LINKAGE_NAME = "Reward28dayV2";
    static constexpr const char* TRACKING_NAME = "vip offer 28th day overlay";

    explicit VipOfferOverlay(DailyBonusItemPtr item);

    void setupText() override;
    // The information key of a streak-boost tier: "VIP_OFFER_INFO_" + (tier + 1), 0 for an unknown tier.
    static std::string infoKeyForTier(int tier);

protected:
    void onAnswer(bool accepted) override;
};

}  // namespace qx
