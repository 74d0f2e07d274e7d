/*
 * Holds what the rounds popups share: placing the view, wiring its buttons and emptying its badge.
 * slideIn must come before listen, which looks up its targets in the _clip that slideIn sets.
 */
#include "party/hub/PartyRoundsPopup.h"

#include "party/hub/PartyRoundsPopupViews.h"
#include "platform/display/MouseEvent.h"
#include "ui/IPartyBadgeView.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/MobilePopUpUtils.h"

namespace qx {

PartyRoundsPopup::PartyRoundsPopup(PartyPtr party, std::optional<std::string> trackingName)
    : MobilePartyPopup(std::move(trackingName)), _party(std::move(party)) {}

PartyRoundsPopup::~PartyRoundsPopup() = default;

void PartyRoundsPopup::slideIn(const MovieClipPtr& view) {
    _clip = view;
    _view = view;
    MobilePopUpUtils::sizePopup(*view);
    // The overhang of the top graphic goes into the start position, which has to be set before
    // animateIn moves the view.
    MobilePopUpUtils::positionViewToAnimateIn(*view, PartyRoundsPopupViews::topGraphicOverhang(view));
    addChild(view);
    animateIn();
}

ScopedConnection PartyRoundsPopup::listen(const char* child, std::function<void()> onClick) {
    auto target = _clip ? _clip->getChildByName(child) : nullptr;
    // A missing child gives an empty connection, which callers can store like a real one.
    if (!target) return {};
    return target->addEventListener(MouseEvent::CLICK, [onClick = std::move(onClick)] {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
        onClick();
    }, _life);
}

void PartyRoundsPopup::clearBadge() {
    if (_badge) _badge->setBadge(nullptr);
}

}  // namespace qx
