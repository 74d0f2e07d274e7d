/*
 * Controls the two tags beside a level's badge and turns a tap on the upgrade tag into a CLICK of
 * the view itself, so a listener on the view hears both. Either tag may be null.
 */
#include "party/badges/PartyBadgeCraftView.h"

#include <utility>

#include "platform/display/MouseEvent.h"
#include "ui/helpers/ClipPulseHelper.h"

namespace qx {

PartyBadgeCraftView::PartyBadgeCraftView(std::shared_ptr<DisplayObjectContainer> container, DisplayObjectPtr newTag,
                                         DisplayObjectPtr upgradeTag)
    : PartyBadgeView(std::move(container)), _newTag(std::move(newTag)), _upgradeTag(std::move(upgradeTag)) {
    setIndicator(false, false);
}

PartyBadgeCraftView::~PartyBadgeCraftView() {
    _tagTaps.end();
    if (_upgradeTag) ClipPulseHelper::stopClip(_upgradeTag);
}

void PartyBadgeCraftView::setIndicator(bool, bool canUpgrade) {
    if (_newTag) _newTag->setVisible(false);
    if (!_upgradeTag) return;
    // Dropping the earlier listener first lets this be called repeatedly without one tap being
    // dispatched twice.
    _tagTaps.end();
    if (canUpgrade) {
        _upgradeTag->setVisible(true);
        ClipPulseHelper::setup(_upgradeTag);
        _upgradeTag->addEventListener(MouseEvent::CLICK, [this](Event& e) {
            // The original click stops here, so that just the one dispatched by the view counts.
            e.stopPropagation();
            dispatchEvent(MouseEvent::CLICK);
        }, _tagTaps);
    } else {
        ClipPulseHelper::stopClip(_upgradeTag);
        _upgradeTag->setVisible(false);
    }
}

}  // namespace qx
