/*
 * Builds the popup when it reaches the stage and closes it through one path. addedToStage creates
 * the clip, then sizes, texts, places and animates it, and listens to both buttons. Either button
 * ends in dismissPopup, which drops both listeners before the base closes the popup.
 */
#include "dailyBonus/views/DeclineMasteryOfferPopUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(DeclineMasteryOfferPopUp, "dailyBonus");

namespace qx {

namespace {

void setKey(const MovieClipPtr& view, const char* path, const char* key) {
    // The path may reach a nested child with dots; a clip without that field is left alone.
    // Without a translation manager the key itself is shown.
    auto field = view->getDescendantAs<TextField>(path);
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, {});
    else
        FontManager::setFormatedText(field, key);
}

}  // namespace

DeclineMasteryOfferPopUp::DeclineMasteryOfferPopUp() : BasePopup(TRACKING_NAME) {}

void DeclineMasteryOfferPopUp::trackCancelAndDismissPopup(Event* event) {
    // The shared overlay stays as it is for later popups; only this popup ignores it.
    if (event) event->stopPropagation();
}

void DeclineMasteryOfferPopUp::addedToStage() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    _clip->stop();
    _view = _clip;
    if (auto top = _clip->getChildByName("topGraphic")) {
        // The graphic's x offset, without its sign, serves as the extra height: an x of -40 gives
        // 40. Art without the graphic keeps 0.
        _topGraphicAddedHeight = std::abs(top->x());
        if (auto look = std::dynamic_pointer_cast<MovieClip>(top)) UIUtils::stopAtFrameLabel(*look, "vip");
    }
    auto yes = _clip->getChildByName("yesButton");
    auto no = _clip->getChildByName("noButton");
    if (no) ButtonHelper::setupButton(no);
    if (yes) ButtonHelper::setupButton(yes);
    MobilePopUpUtils::sizePopup(*_clip);
    setKey(_clip, "title", "REALLY_DELETE_CONFIRM_TITLE");
    setKey(_clip, "text", "MASTERY_OFFER_VIP_ONLY");
    setKey(_clip, "warningText", "LOSE_STREAK_BOOSTS");
    writeButtonText("yesButton", "BECOME_VIP");
    writeButtonText("noButton", "GET_NORMAL_REWARD");
    // Placing needs the final size, and it comes before addChild so that the clip joins the popup
    // already at its start position.
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, _topGraphicAddedHeight);
    if (yes) _yesTap = yes->addEventListener(MouseEvent::CLICK, [this] { onYes(); }, _life);
    if (no)
        _noTap = no->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            dismissPopup();
        }, _life);
    addChild(_clip);
    animateIn();
}

void DeclineMasteryOfferPopUp::writeButtonText(const char* button, const char* key) {
    auto holder = _clip->getChildByName(button);
    auto field = _clip->getDescendantAs<TextField>(std::string(button) + ".text");
    if (!holder || !field) return;
    ITranslationManager* translations = UIUtils::translationManager();
    FontManager::setFormatedText(field, translations ? translations->getText(key) : key);
    field->setMultiline(true);
    field->setWordWrap(true);
    // As high as its text, then centred in the button.
    field->setY(0);
    // textHeight is read only after wrapping is on, so it counts the wrapped lines.
    field->setHeight(field->textHeight() + 4);
    // The button's height includes its own scale, while the field's y does not, so the scale is
    // divided out: a height of 120 at scale 2 is 60 inside, and a field 24 high goes to y 18. The
    // lower bound keeps a scale of 0 from dividing by zero.
    field->setY((holder->height() / std::max(holder->scaleY(), 1e-6) - field->height()) / 2);
}

void DeclineMasteryOfferPopUp::onYes() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Without an installed shop controller the yes button just closes the popup.
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(TRACKING_NAME, true, true);
    dismissPopup();
}

bool DeclineMasteryOfferPopUp::dismissPopup() {
    // A popup already removed or displaced reports false and keeps its listeners as they are.
    if (isRemoved() || isDisplaced()) return false;
    _yesTap.disconnect();
    _noTap.disconnect();
    return BasePopup::dismissPopup();
}

}  // namespace qx
