#include "party/hub/PartyRedoRoundsPopUp.h"

#include "core/value/ClassName.h"
#include "ui/IPartyBadgeView.h"
#include "party/hub/PartyRoundsPopupViews.h"
#include "platform/display/MouseEvent.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PartyRedoRoundsPopUp, "party.hub", [](const std::vector<qx::Value>& arguments) {
    return std::make_shared<qx::PartyRedoRoundsPopUp>(arguments.empty() ? nullptr : arguments[0].as<qx::Party>());
});
QX_REGISTER_INTERFACE(PartyRedoRoundsPopUp, IOutcomePopup);
QX_REGISTER_INTERFACE(PartyRedoRoundsPopUp, MobilePartyPopup);

namespace qx {

namespace views = PartyRoundsPopupViews;

PartyRedoRoundsPopUp::PartyRedoRoundsPopUp(PartyPtr party)
    : MobilePartyPopup(std::string(TRACKING_NAME)), _party(std::move(party)) {}

PartyRedoRoundsPopUp::~PartyRedoRoundsPopUp() = default;

void PartyRedoRoundsPopUp::addedToStage() {
    addPackHeader();
    _clip = views::createView(LINKAGE_NAME);
    _view = _clip;
    if (_party) {
        _badge = views::showBadge(_clip, *_party);
        views::setCount(_clip, "powerups", _party->powerUpsToRedo());
        views::setCount(_clip, "tickets", _party->ticketsToRedo());
    }
    views::setKey(_clip, "title", "PARTY_REDO_ROUNDS_TITLE");
    views::setKey(_clip, "text", "PARTY_REDO_ROUNDS_DESC");
    views::setKey(_clip, "cost", "COST");
    views::setKey(_clip, "noButton.text", "NO_THANKS");
    views::setKey(_clip, "yesButton.text", "REDO_BTN");
    MobilePopUpUtils::sizePopup(*_clip);
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, views::topGraphicOverhang(_clip));
    addChild(_clip);
    if (auto yes = _clip->getChildByName("yesButton"))
        _yes = yes->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            // Settled first, then gone without sliding out.
            _future->complete();
            dismissPopup();
        }, _life);
    if (auto no = _clip->getChildByName("noButton"))
        _no = no->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            animateOut();
        }, _life);
    animateIn();
}

bool PartyRedoRoundsPopUp::dismissPopup() {
    if (!MobilePartyPopup::dismissPopup()) return false;
    _yes.disconnect();
    _no.disconnect();
    if (_badge) _badge->setBadge(nullptr);
    if (!_future->isComplete()) _future->fail();
    return true;
}

}  // namespace qx
