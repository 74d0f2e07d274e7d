/*
 * Turns two buttons of an overlay clip into one yes-or-no result. Both taps go through onTap,
 * which first tells the kind through onAnswer and then settles doneFuture. Both ways out, onDone
 * and destroy, drop the tap listeners before the base does its part, so no tap arrives while it
 * ends.
 */
#include "dailyBonus/views/DailyBonusOfferOverlay.h"

#include <utility>

#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

DailyBonusOfferOverlay::DailyBonusOfferOverlay(DailyBonusItemPtr item, const char* linkageName)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(linkageName), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {}

void DailyBonusOfferOverlay::wireButtons() {
    // Frame scripts are indexed from 0, so frame 146 has index 145; a shorter animation gets no
    // stop. The script holds a raw pointer because a shared one, stored in the clip itself, would
    // keep the clip alive.
    if (auto a = animation(); a && a->totalFrames() >= ANIMATION_STOP_FRAME)
        a->addFrameScript(ANIMATION_STOP_FRAME - 1, [clip = a.get()] { clip->stop(); }, _life.guard());
    if (auto accept = part("acceptButton")) {
        ButtonHelper::setupButton(accept);
        _acceptTap = accept->addEventListener(MouseEvent::CLICK, [this] { onTap(true); }, _life);
    }
    if (auto decline = part("declineButton")) {
        ButtonHelper::setupAlphaButton(decline);
        _declineTap = decline->addEventListener(MouseEvent::CLICK, [this] { onTap(false); }, _life);
    }
}

void DailyBonusOfferOverlay::onTap(bool accepted) {
    onAnswer(accepted);
    if (accepted)
        doneFuture->complete();
    else
        doneFuture->fail(Value("declined"));
}

void DailyBonusOfferOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target, {"title", "subtitle", "dayRewardText"}, COLLAPSE_OFFSET_Y_SMALL, "small");
}

void DailyBonusOfferOverlay::onDone() {
    _acceptTap.disconnect();
    _declineTap.disconnect();
    DailyBonus7Overlay::onDone();
}

void DailyBonusOfferOverlay::destroy() {
    _acceptTap.disconnect();
    _declineTap.disconnect();
    DailyBonus7Overlay::destroy();
}

}  // namespace qx
