/*
 * Presents a VIP promotion from an editor clip and leads its button to the VIP shop. The
 * constructor only stores the texts and adds the clip; the title, perks and button are set up when
 * the object itself first reaches the stage. A click is then tracked before the screen is left.
 */
#include "shop/vip/AbstractNotPurchaseVipInterstitial.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

AbstractNotPurchaseVipInterstitial::AbstractNotPurchaseVipInterstitial(InterstitialPtr interstitial,
                                                                       const std::string& linkage, std::string titleKey,
                                                                       std::vector<FeatureVO> features)
    : AbstractVipInterstitial(std::move(interstitial)) {
    _titleKey = std::move(titleKey);
    _features = std::move(features);
    // If the clip is missing or is not a MovieClip, _content stays null and the later setup steps
    // return without doing anything.
    _content = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (_content) {
        _content->stop();
        addChild(_content);
    }
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) build();
    }, _life);
}

void AbstractNotPurchaseVipInterstitial::build() {
    // Returning to the stage must not build again, since a second click listener would run the
    // upgrade twice per click.
    if (_built) return;
    _built = true;
    setTitle(_titleKey);
    showFeatures();
    showVipButton();
}

void AbstractNotPurchaseVipInterstitial::showVipButton() {
    auto button = _content ? _content->getChildByName("button") : nullptr;
    if (!button) return;
    ButtonHelper::setupButton(button);
    showPurchaseTexts();
    button->addEventListener(MouseEvent::CLICK, [this](Event& e) { onUpgradeNow(e); }, _life);
}

void AbstractNotPurchaseVipInterstitial::onUpgradeNow(Event& event) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    event.stopPropagation();
    // Tracking comes first, because the next call cancels the quiz and changes screens.
    trackAction(std::string("upgrade now"), "click");
    abandonQuizAndGoToVipShop();
}

}  // namespace qx
