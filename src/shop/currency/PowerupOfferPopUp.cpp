/*
 * Builds the refill popup's clip, turns the tap into one purchase and settles `_finished` from
 * whichever ends first, the purchase or the popup's stay on screen. `_purchasing` decides between
 * the two: while it is set, leaving the screen settles nothing and the purchase result does.
 * Callbacks that can outlive the popup test the `_life` guard before touching a member.
 */
#include "shop/currency/PowerupOfferPopUp.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "shop/ShopController.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

// An offer object is shared, so later updates to it show through here; a plain server object is
// read into a new offer.
PowerupOfferPtr PowerupOfferPopUp::offerOf(const Value& pack) {
    if (PowerupOfferPtr offer = pack.as<PowerupOffer>()) return offer;
    return std::make_shared<PowerupOffer>(pack);
}

// A null offer is replaced by a default one, so `_offer` can be dereferenced without a check, as
// onButtonClick and the subclass do.
PowerupOfferPopUp::PowerupOfferPopUp(PowerupOfferPtr offer, const std::string& trackingName,
                                     const std::string& linkageName, const std::string& topGraphicLook)
    : BasePopup(trackingName), _offer(offer ? std::move(offer) : std::make_shared<PowerupOffer>()) {
    _clip = ClipLibrary::instance().create(linkageName);
    _clip->stop();
    _view = _clip;
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) UIUtils::stopAtFrameLabel(*top, topGraphicLook);
    if (auto button = _clip->getChildByName("button")) {
        _buttonClick = button->addEventListener(MouseEvent::CLICK, [this] { onButtonClick(); }, _life);
        ButtonHelper::setupButton(button);
    }
    // Scaled before centring, which reads the width: a 600 wide clip on a 1000 wide stage gets x =
    // 200.
    _clip->setScaleX(UIUtils::scaleRatio);
    _clip->setScaleY(UIUtils::scaleRatio);
    _clip->setX((UIUtils::stageWidth() - _clip->width()) / 2);
    _clip->setY(UIUtils::stageHeight());
    addChild(_clip);
    // Taken off the screen without its own removal (another popup, a change of screen): the
    // refill was not obtained, unless a purchase is under way.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onLeftScreen();
    }, _life);
}

void PowerupOfferPopUp::setText(const std::string& path, const std::string& text, bool fit) {
    auto field = _clip->getDescendantAs<TextField>(path);
    if (!field) return;
    FontManager::setFormatedText(field, text);
    if (fit) UIUtils::autosizeAndCenter(field);
}

void PowerupOfferPopUp::addedToStage() { animateIn(); }

void PowerupOfferPopUp::onButtonClick() {
    // One tap only.
    _buttonClick.disconnect();
    if (isRemoved() || isDisplaced()) return;
    // Set before the overlay goes up; otherwise the removal it causes would reach onLeftScreen and
    // fail `_finished` as canceled.
    _purchasing = true;
    ScreenManager* manager = ScreenManager::installedManager();
    std::string pageName;
    if (manager) {
        pageName = manager->getCurrentScreenPageTrackingName().value_or("");
        // The overlay takes the popup off the screen while the purchase runs.
        manager->showLoadingScreen();
    }
    ShopController* shop = ShopController::instance();
    // Without a shop an already failed future takes the same path, so `_finished` fails with "no
    // shop".
    FuturePtr purchase = shop ? shop->makePowerUpPurchase(_offer->toObject(), pageName, _trackingName.value_or(""))
                              : Future::failed(Value("no shop"));
    // The popup may be gone when the purchase ends; finished is settled all the same.
    const Guard alive = _life.guard();
    const TriggerFuturePtr finished = _finished;
    purchase->onResult([this, alive, finished](const Either& result) {
        if (!alive.expired()) _purchasing = false;
        if (result.isLeft()) {
            finished->fail(result.getLeft());
            return;
        }
        // Listeners of `_finished` may destroy the popup, so the guard is tested again before each
        // later use of it.
        finished->complete();
        if (!alive.expired()) onPurchaseSucceeded();
        if (ScreenManager* manager = ScreenManager::installedManager()) manager->removeLoadingScreen();
        if (!alive.expired()) animateOut();
    });
}

void PowerupOfferPopUp::onLeftScreen() {
    if (!_purchasing) _finished->fail(Value(USER_CANCELED));
}

bool PowerupOfferPopUp::dismissPopup() {
    if (isRemoved() || isDisplaced()) return false;
    _buttonClick.disconnect();
    // A dismissal during a purchase leaves the outcome to the purchase's own result.
    if (!_purchasing) _finished->fail(Value(USER_CANCELED));
    return BasePopup::dismissPopup();
}

}  // namespace qx
