/*
 * Fills the content clip with its labels and leads the one button to the native layer, which opens
 * the page. setupContent sets the button's label first and then fits it, because the fitting
 * measures the text already in the field.
 */
#include "interstitials/screens/LikeUsInterstitial.h"

#include "app/config/GameConstants.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "interstitials/screens/InterstitialContentHelper.h"
#include "platform/display/TextField.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(LikeUsInterstitial, "interstitials", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::LikeUsInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(LikeUsInterstitial);

namespace qx {

LikeUsInterstitial::LikeUsInterstitial(Value record) : ContentClipInterstitial(std::move(record), CONTENT_LINKAGE) {}

void LikeUsInterstitial::setupContent() {
    setLabel("title", "LIKE_US_MOBILE_INTERSTITIAL_TITLE");
    setLabel("description", "LIKE_US_INTERSTITIAL_DESCRIPTION");
    // Fitting is switched off here, since fitButtonText does it next with its own width limit.
    setLabel("likeUsButton.text", "LIKE_US_INTERSTITIAL_TITLE", {}, false);
    fitButtonText(InterstitialContentHelper::field(_content, "likeUsButton.text"));
    setupButton("likeUsButton", [this] { onButton(); });
}

void LikeUsInterstitial::fitButtonText(const std::shared_ptr<TextField>& field, double maxWidth) {
    // A label exactly at the limit is left alone: with the default of 480, a width of 480 keeps
    // its format and 481 is right-aligned and shrunk.
    if (!field || field->textWidth() <= maxWidth) return;
    TextFormat right;
    right.align = TextAlign::Right;
    field->setTextFormat(right);
    UIUtils::reduceFontSizeToFitSpecifiedWidth(field, maxWidth);
}

void LikeUsInterstitial::onButton() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities())
        registry->deviceCapabilities()->redirectToPageId(std::string(GameConstants::FB_PAGE_ID));
    // Closing and tracking follow even when no native service could open the page.
    onClose();
    trackAction();
}

}  // namespace qx
