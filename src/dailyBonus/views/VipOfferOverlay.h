#pragma once

#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The day-28 overlay of the VIP offer shown for the VIP minutes of a month's last card when the streak-boost tier is below 6: its information line follows the tier. Accept and decline settle doneFuture (succeeded, failed) with the
// first tap; later taps change nothing.
class VipOfferOverlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "Reward28dayV2";
    static constexpr const char* TRACKING_NAME = "vip offer 28th day overlay";
    // The frame on which the animation stops.
    static constexpr int ANIMATION_STOP_FRAME = 146;

    explicit VipOfferOverlay(DailyBonusItemPtr item);

    void setupText() override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    // Drops the tap listeners, then the base's end.
    void onDone() override;
    void destroy() override;
    // The information key of a streak-boost tier: "VIP_OFFER_INFO_" + (tier + 1), 0 for an unknown tier.
    static std::string infoKeyForTier(int tier);

    // Succeeds on accept, fails on decline.
    const TriggerFuturePtr doneFuture = std::make_shared<TriggerFuture>();

private:
    void onTap(bool accepted);

    ScopedConnection _acceptTap;
    ScopedConnection _declineTap;
};

}  // namespace qx
