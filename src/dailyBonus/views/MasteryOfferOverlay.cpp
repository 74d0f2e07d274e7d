#include "dailyBonus/views/MasteryOfferOverlay.h"

#include <string>
#include <utility>

#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

MasteryOfferOverlay::MasteryOfferOverlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {
    setupText();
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

void MasteryOfferOverlay::setupText() {
    DailyBonus7Overlay::setupText();
    setKey(field("infoText.textfield"), "MASTERY_OFFER_INFO");
    setKey(field("declineButton.textfield"), "VIP_OFFER_NORMAL_REWARD");
    setKey(field("acceptButton.textfield"), "VIP_OFFER_VIP_REWARD");
}

void MasteryOfferOverlay::onTap(bool accepted) {
    if (accepted)
        doneFuture->complete();
    else
        doneFuture->fail(Value("declined"));
}

void MasteryOfferOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target, {"title", "subtitle", "dayRewardText"}, COLLAPSE_OFFSET_Y_SMALL, "small");
}

void MasteryOfferOverlay::onDone() {
    _acceptTap.disconnect();
    _declineTap.disconnect();
    DailyBonus7Overlay::onDone();
}

void MasteryOfferOverlay::destroy() {
    _acceptTap.disconnect();
    _declineTap.disconnect();
    DailyBonus7Overlay::destroy();
}

}  // namespace qx
