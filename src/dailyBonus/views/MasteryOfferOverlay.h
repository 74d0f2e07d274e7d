#pragma once

#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The day-28 overlay of the mastery offer shown for the VIP minutes of a month's last card at streak-boost tier 6. Accept and decline settle doneFuture (succeeded, failed) with the
// first tap; later taps change nothing.
class MasteryOfferOverlay final : public DailyBonus7Overlay {
public:
    static constexpr const char* LINKAGE_NAME = "RewardMMV2NonVip";
    // The frame on which the animation stops.
    static constexpr int ANIMATION_STOP_FRAME = 146;

    explicit MasteryOfferOverlay(DailyBonusItemPtr item);

    void setupText() override;
    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    // Drops the tap listeners, then the base's end.
    void onDone() override;
    void destroy() override;

    // Succeeds on accept, fails on decline.
    const TriggerFuturePtr doneFuture = std::make_shared<TriggerFuture>();

private:
    void onTap(bool accepted);

    ScopedConnection _acceptTap;
    ScopedConnection _declineTap;
};

}  // namespace qx
