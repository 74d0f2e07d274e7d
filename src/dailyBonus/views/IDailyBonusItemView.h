#pragma once

#include <memory>

#include "core/async/Future.h"
#include "dailyBonus/DailyBonusItem.h"
#include "platform/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "ui/IDestroyable.h"

namespace qx {

class IDailyBonusItemView;
using IDailyBonusItemViewPtr = std::shared_ptr<IDailyBonusItemView>;

// The view of one calendar card as the daily-bonus screen holds it. It dispatches "click", with
// itself as the target, for every click on its card clip. Every future succeeds when its
// animation ends; none fails.
class IDailyBonusItemView : public EventDispatcher, public IDestroyable {
public:
    ~IDailyBonusItemView() override = default;

    // The card shown.
    virtual const DailyBonusItemPtr& item() const = 0;
    // Replaces the card and redraws it.
    virtual void setItem(const DailyBonusItemPtr& item) = 0;
    // The card clip in the calendar container.
    virtual const MovieClipPtr& clip() const = 0;
    // Draws the card for its item's current state.
    virtual void updateItem() = 0;
    // Zooms the card to the container's origin with its details; now: at once.
    virtual FuturePtr showDetails(bool now = false) = 0;
    // Takes the card back from its details to its place, under the other cards.
    virtual FuturePtr returnToLast() = 0;
    // Turns the card over in 3D to show today's reward.
    virtual FuturePtr doFlipAnimation() = 0;
    // Shows the face at once while the card grows to the container's origin.
    virtual FuturePtr doZoomAnimation() = 0;
    // The reward's inner icon; null when the art has none.
    virtual DisplayObjectPtr getIcon() const = 0;
    // Where the card clip stood when the view was made.
    virtual double startX() const = 0;
    virtual double startY() const = 0;
    // The face-down state.
    virtual void showFaceDownState() = 0;
    // Pops a revived card in at the container's origin.
    virtual FuturePtr showRevive() = 0;
    // Writes the reward's title into the face-up side.
    virtual void updateTextTitle() = 0;
};

}  // namespace qx
