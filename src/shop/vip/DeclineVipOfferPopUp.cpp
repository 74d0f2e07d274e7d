/*
 * Builds the popup from its library clip once it is on the stage, fills in the texts, hooks up the
 * two buttons and slides the clip in. Both answers close it through dismissPopup, which drops the
 * click connections before the base class closes; only then does a yes open the VIP shop. If the
 * clip can't be created, nothing is shown or connected.
 */
#include "shop/vip/DeclineVipOfferPopUp.h"

#include <cmath>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(DeclineVipOfferPopUp, "shop.vip");

namespace qx {

DeclineVipOfferPopUp::DeclineVipOfferPopUp() : BasePopup(std::string(TRACKING_NAME)) {}

void DeclineVipOfferPopUp::addedToStage() {
    _clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(LINKAGE_NAME));
    if (!_clip) return;
    _clip->stop();
    _view = _clip;
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->stop();
        UIUtils::stopAtFrameLabel(*top, "vip");
    }
    MobilePopUpUtils::sizePopup(*_clip);
    ITranslationManager* t = UIUtils::translationManager();
    if (t) {
        t->setText(_clip->getDescendantAs<TextField>("title"), "REALLY_DELETE_CONFIRM_TITLE");
        t->setText(_clip->getDescendantAs<TextField>("text"), "MASTERY_VIP_ONLY", {}, false, false);
        t->setText(_clip->getDescendantAs<TextField>("warningText"), "LOSE_STREAK_BOOSTS", {}, false, false);
    }
    // Pairs each button's name with its translation key. A missing button is skipped, and a
    // missing label or translation manager only costs the text, since the clicks are connected
    // separately below.
    for (const auto& [name, key] : {std::pair{"yesButton", "BECOME_VIP"}, std::pair{"noButton", "GET_NORMAL_REWARD"}}) {
        auto button = _clip->getDescendantAs<DisplayObjectContainer>(name);
        if (!button) continue;
        ButtonHelper::setupButton(button);
        auto label = button->getDescendantAs<TextField>("text");
        if (!label || !t) continue;
        label->setWordWrap(true);
        label->setMultiline(true);
        t->setText(label, key, {}, false, false);
        // Auto-size has to follow the text, because the label's height read below depends on how
        // the words wrap.
        label->setAutoSize(TextAutoSize::Center);
        // Centred vertically in its button.
        const Rectangle box = button->getBounds(button.get());
        // A box with y -40 and height 80 around a label 30 high gives -40 + 25 = -15.
        label->setY(box.y + (box.height - label->height()) / 2);
    }
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? std::abs(top->x()) : 0);
    if (auto yes = _clip->getChildByName("yesButton")) _yes = yes->addEventListener(MouseEvent::CLICK, [this] { onYes(); }, _life);
    if (auto no = _clip->getChildByName("noButton")) _no = no->addEventListener(MouseEvent::CLICK, [this] { onNo(); }, _life);
    addChild(_clip);
    animateIn();
}

// Does not call the base method, so the popup stays open; the event may be null.
void DeclineVipOfferPopUp::trackCancelAndDismissPopup(Event* event) {
    if (event) event->stopPropagation();
}

void DeclineVipOfferPopUp::onYes() {
    if (isRemoved() || isDisplaced()) return;
    // Closed first: the change of screen would take the popup away without its removal, and the
    // opener's future would never settle.
    dismissPopup();
    // Only a constant is used after the dismissal, no member of the popup. Without an installed
    // shop controller the popup just closes.
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(TRACKING_NAME, true, true);
}

void DeclineVipOfferPopUp::onNo() {
    if (isRemoved() || isDisplaced()) return;
    dismissPopup();
}

bool DeclineVipOfferPopUp::dismissPopup() {
    // Disconnected first, so that no further tap can reach onYes or onNo while the base class
    // closes the popup.
    _yes.disconnect();
    _no.disconnect();
    return BasePopup::dismissPopup();
}

}  // namespace qx
