/*
 * Shows one offer clip over the screen and turns its two buttons into the end of the interstitial.
 * The clip is built, scaled, placed and filled when the screen arrives on the display, and placed
 * again at each turn of the device. Accepting passes through the close step here, while declining
 * is left to the subclass. The button listeners share one lifetime, which ends at the close step
 * or in the destructor, whichever comes first.
 */
#include "shop/vip/VipOfferInterstitialBase.h"

#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/clips/ClipLibrary.h"
#include "server/IShopController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_INTERFACE(VipOfferInterstitialBase, IVipUpsellScreen);

namespace qx {

namespace {

// The path may reach into nested clips, as "tryVIP.textfield" does. A missing clip, field or
// translation manager leaves the text as it was.
void vipOfferInterstitialBaseSetKey(const MovieClipPtr& clip, const char* path, const std::string& key, const Value& values = {}) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values);
}

}  // namespace

VipOfferInterstitialBase::VipOfferInterstitialBase(Value interstitial, std::string displayClass, std::string titleKey,
                                                   std::string descriptionKey)
    : InterstitialScreen(std::move(interstitial)),
      _displayClass(std::move(displayClass)),
      _titleKey(std::move(titleKey)),
      _descriptionKey(std::move(descriptionKey)) {
    displayCloseButton = false;
}

// The listeners hold a bare this, so they must end before the object does, even when no close step
// ran.
VipOfferInterstitialBase::~VipOfferInterstitialBase() { _buttons.end(); }

void VipOfferInterstitialBase::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // The close step empties _content, so the check of finish is what keeps a finished offer from
    // being built again on a later arrival.
    if (_content || _finish->isComplete()) return;
    _content = ClipLibrary::instance().create(_displayClass);
    _content->setName("content");
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // Placing reads the clip's scale, so it comes after the scale is set.
    placeContent();
    addChild(_content);
    _content->gotoAndPlay(std::string_view(REPLAY_LABEL));
    auto tryVip = _content->getChildByName("tryVIP");
    auto noThanks = _content->getChildByName("noThanks");
    if (tryVip) ButtonHelper::setupButton(tryVip);
    if (noThanks) ButtonHelper::setupAlphaButton(noThanks);
    vipOfferInterstitialBaseSetKey(_content, "title", _titleKey, titleValues());
    vipOfferInterstitialBaseSetKey(_content, "description", _descriptionKey);
    vipOfferInterstitialBaseSetKey(_content, "tryVIP.textfield", "TRY_ONE_MONTH_FREE_VIP");
    vipOfferInterstitialBaseSetKey(_content, "noThanks", "NO_THANKS");
    if (tryVip) tryVip->addEventListener(MouseEvent::CLICK, [this] { onTryVIP(); }, _buttons);
    if (noThanks) noThanks->addEventListener(MouseEvent::CLICK, [this] { onNoThanks(); }, _buttons);
}

void VipOfferInterstitialBase::placeContent() {
    if (!_content) return;
    // The clip is drawn 2 * ORIGIN_X wide: its origin is its horizontal middle.
    const double scale = _content->scaleX();
    // The result is the stage's middle at any scale: on a stage 1000 wide, scale 0.5 gives (1000 -
    // 390) / 2 + 195 = 500.
    _content->setX((UIUtils::stageWidth() - 2 * ORIGIN_X * scale) / 2 + ORIGIN_X * scale);
    _content->setY((ORIGIN_Y + MobileDeviceUtil::getPossibleTopOffset()) * UIUtils::widthScaleRatio +
                   MobileDeviceUtil::getPossibleBottomOffset());
}

void VipOfferInterstitialBase::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    placeContent();
}

// Closing comes first, so the button can't start the offer twice; finish completes last, after the
// shop has been asked to open, and also when no shop is installed.
void VipOfferInterstitialBase::onTryVIP() {
    onClose();
    const std::string id = recordId();
    trackOffer("VIP");
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(id);
    _finish->complete();
}

void VipOfferInterstitialBase::trackOffer(const std::string& action) { trackAction(recordId(), action); }

void VipOfferInterstitialBase::onClose() {
    InterstitialScreen::onClose();
    _buttons.end();
    // A repeated close stops here, as the clip is already gone.
    if (!_content) return;
    UIUtils::stopAllClips(*_content);
    _content->stop();
    UIUtils::removeFromParent(_content);
    _content.reset();
}

}  // namespace qx
