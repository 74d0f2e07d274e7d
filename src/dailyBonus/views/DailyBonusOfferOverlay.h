#pragma once

#include <functional>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "ui/DailyBonus7Overlay.h"

namespace qx {

// The day-28 offer overlays: an accept and a decline button that settle doneFuture (succeeded,
// failed) with the first tap; later taps change nothing. The art's animation stops at
// ANIMATION_STOP_FRAME. A kind writes its texts and may hear each answer (onAnswer).
class DailyBonusOfferOverlay : public DailyBonus7Overlay {
public:
    static constexpr int ANIMATION_STOP_FRAME = 146;

    void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr) override;
    // Drops the tap listeners, then the base's end.
    void onDone() override;
    void destroy() override;

    // Succeeds on accept, fails on decline.
    const TriggerFuturePtr doneFuture = std::make_shared<TriggerFuture>();

protected:
    // Builds the art, writes the texts (the kind's setupText) and wires both buttons.
    DailyBonusOfferOverlay(DailyBonusItemPtr item, const char* linkageName);
    // Called once the kind is made: the animation's stop and the buttons.
    void wireButtons();
    virtual void onAnswer(bool /*accepted*/) {}

private:
    void onTap(bool accepted);

    ScopedConnection _acceptTap;
    ScopedConnection _declineTap;
};

}  // namespace qx
