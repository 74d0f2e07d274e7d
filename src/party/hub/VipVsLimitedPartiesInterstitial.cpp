/*
 * Shows an offer with two ways out and reports the choice through the _finish future. Either
 * button first closes the screen, which ends the listeners and drops the content, then tracks the
 * choice and settles the future last. Code waiting on the future therefore runs when the content
 * is already gone. Placement is repeated on each return to the stage and each orientation change,
 * and does nothing once the content is dropped.
 */
#include "party/hub/VipVsLimitedPartiesInterstitial.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsLimitedPartiesInterstitial, "party.hub", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::VipVsLimitedPartiesInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsLimitedPartiesInterstitial);
QX_REGISTER_INTERFACE(VipVsLimitedPartiesInterstitial, IVipUpsellScreen);

namespace qx {

namespace {

void vipVsLimitedPartiesInterstitialSetKey(const MovieClipPtr& clip, const char* path, const char* key) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
}

// A movie clip is itself a container, so a child can be both stopped and searched. The container
// passed in is not stopped; the caller does that.
void stopAll(DisplayObjectContainer& container) {
    for (int i = 0; i < container.numChildren(); ++i) {
        const DisplayObjectPtr child = container.getChildAt(i);
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) clip->stop();
        if (auto inner = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) stopAll(*inner);
    }
}

}  // namespace

VipVsLimitedPartiesInterstitial::VipVsLimitedPartiesInterstitial(Value interstitial)
    : InterstitialScreen(std::move(interstitial)) {
    displayCloseButton = false;
}

// The button listeners capture this, so they end here too when the screen is destroyed without a
// close.
VipVsLimitedPartiesInterstitial::~VipVsLimitedPartiesInterstitial() { _buttons.end(); }

void VipVsLimitedPartiesInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // _content is null again after a close, so the future is checked as well: an offer already
    // completed is not built a second time.
    if (!_content && !_finish->isComplete()) buildContent();
    placeContent();
}

void VipVsLimitedPartiesInterstitial::buildContent() {
    _content = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_content) return;
    addChildAt(_content, 0);
    _content->gotoAndPlay("replay");
    vipVsLimitedPartiesInterstitialSetKey(_content, "title", "VIP_EXCLUSIVE_PARTIES_TITLE");
    vipVsLimitedPartiesInterstitialSetKey(_content, "description", "VIP_EXCLUSIVE_PARTIES_DESCRIPTION");
    vipVsLimitedPartiesInterstitialSetKey(_content, "tryVIP.textfield", "TRY_ONE_MONTH_FREE_VIP");
    vipVsLimitedPartiesInterstitialSetKey(_content, "noThanks", "NO_THANKS");
    if (auto tryVip = _content->getChildByName("tryVIP")) {
        ButtonHelper::setupButton(tryVip);
        tryVip->addEventListener(MouseEvent::CLICK, [this](Event&) { accept(); }, _buttons);
    }
    if (auto noThanks = _content->getChildByName("noThanks")) {
        // noThanks is looked up as a text field for its label and as a plain child here, so the
        // text itself is the button.
        ButtonHelper::setupAlphaButton(noThanks);
        noThanks->addEventListener(MouseEvent::CLICK, [this](Event&) { decline(); }, _buttons);
    }
}

void VipVsLimitedPartiesInterstitial::placeContent() {
    if (!_content) return;
    // Back to 1 first, so each fit starts from the clip's own size and not from the scale left by
    // the last orientation.
    _content->setScaleX(1);
    _content->setScaleY(1);
    UIUtils::scaleToFit(*_content);
    _content->setX((UIUtils::stageWidth() - _content->width()) / 2);
    _content->setY((UIUtils::stageHeight() - _content->height()) / 2);
}

void VipVsLimitedPartiesInterstitial::decline() {
    onClose();
    trackAction(REFERENCE, "decline");
    _finish->fail();
}

void VipVsLimitedPartiesInterstitial::accept() {
    onClose();
    trackAction(REFERENCE, "VIP");
    // The shop is opened before the future completes, and a missing shop controller does not keep
    // it from completing.
    if (IShopController* shop = IShopController::installed()) shop->openVipShop(REFERENCE);
    _finish->complete();
}

void VipVsLimitedPartiesInterstitial::onClose() {
    InterstitialScreen::onClose();
    // Ended before the content check, so after a close neither button can settle the future again.
    _buttons.end();
    if (!_content) return;
    stopAll(*_content);
    _content->stop();
    // The parent is asked to remove the clip while _content still holds it; the reset comes last
    // and makes a repeated close stop at the check above.
    if (_content->parent()) _content->parent()->removeChild(_content.get());
    _content.reset();
}

void VipVsLimitedPartiesInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    placeContent();
}

}  // namespace qx
