#include "party/hub/PartyRoundsNotEnoughPopup.h"

#include "core/value/ClassName.h"
#include "ui/IPartyBadgeView.h"
#include "party/hub/PartyRoundsPopupViews.h"
#include "platform/display/MouseEvent.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyRoundsNotEnoughPopup, "party.hub", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyRoundsNotEnoughPopup>(arguments.empty() ? nullptr : arguments[0].as<qx::Party>());
});
QX_REGISTER_INTERFACE(PartyRoundsNotEnoughPopup, IOutcomePopup);
QX_REGISTER_INTERFACE(PartyRoundsNotEnoughPopup, MobilePartyPopup);

namespace qx {

namespace views = PartyRoundsPopupViews;

PartyRoundsNotEnoughPopup::PartyRoundsNotEnoughPopup(PartyPtr party)
    : MobilePartyPopup(std::string(TRACKING_NAME)), _party(std::move(party)) {}

PartyRoundsNotEnoughPopup::~PartyRoundsNotEnoughPopup() = default;

void PartyRoundsNotEnoughPopup::addedToStage() {
    addPackHeader();
    _clip = views::createView(LINKAGE_NAME);
    _view = _clip;
    for (const char* hidden : {"yesButton", "noButton"})
        if (auto button = _clip->getChildByName(hidden)) button->setVisible(false);
    if (_party) {
        _badge = views::showBadge(_clip, *_party);
        // The redo cost, for the entry as for the redo.
        views::setCount(_clip, "powerups", _party->powerUpsToRedo());
        views::setCount(_clip, "tickets", _party->ticketsToRedo());
    }
    views::setKey(_clip, "title", "BUY_PACKS_TO_ENTER");
    views::setKey(_clip, "text", "NOT_ENOUGH_STUFF");
    views::setKey(_clip, "cost", "COST");
    views::setKey(_clip, "button.text", "GO_SHOPPING_BTN");
    MobilePopUpUtils::sizePopup(*_clip);
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, views::topGraphicOverhang(_clip));
    addChild(_clip);
    if (auto button = _clip->getChildByName("button"))
        _button = button->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            _goShopping = true;
            animateOut();
        }, _life);
    animateIn();
}

bool PartyRoundsNotEnoughPopup::dismissPopup() {
    if (isRemoved() || isDisplaced()) return false;
    _button.disconnect();
    // Settled before the removal.
    if (_goShopping)
        _future->complete();
    else
        _future->fail();
    if (_badge) _badge->setBadge(nullptr);
    return MobilePartyPopup::dismissPopup();
}

}  // namespace qx
