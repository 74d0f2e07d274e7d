/*
 * Holds the clip on its first frame with two listeners and one frame script: the see-perks button
 * plays the clip onwards, the script fills in the panel when its frame comes up, and the other
 * button leaves for the VIP shop. All three are tied to the screen's lifetime.
 */
#include "shop/vip/FancyBecomeVipInterstitial.h"

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

FancyBecomeVipInterstitial::FancyBecomeVipInterstitial(InterstitialPtr interstitial)
    : AbstractVipInterstitial(std::move(interstitial)) {
    _content = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(LINKAGE_NAME));
    // The handlers use _content without a check; that holds because they are registered only after
    // this return.
    if (!_content) return;
    _content->gotoAndStop(1);
    addChild(_content);
    if (auto seePerks = _content->getChildByName("seePerksButton")) {
        ButtonHelper::setupButton(seePerks);
        seePerks->addEventListener(MouseEvent::CLICK, [this] { onSeePerks(); }, _life);
    }
    // Scripts are indexed from 0 while PERKS_FRAME counts from 1, so frame 21 is index 20.
    _content->addFrameScript(PERKS_FRAME - 1, [this] { writePerks(); }, _life.guard());
    showPurchaseTexts();
    if (auto button = _content->getChildByName("button")) {
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { onUpgrade(); }, _life);
    }
}

void FancyBecomeVipInterstitial::onSeePerks() {
    trackAction(std::string("show perks"), "click");
    _content->gotoAndPlay(SEE_PERKS_LABEL);
}

void FancyBecomeVipInterstitial::writePerks() {
    ITranslationManager* t = UIUtils::translationManager();
    auto perks = _content->getDescendantAs<DisplayObjectContainer>("perks");
    if (!t || !perks) return;
    t->setText(perks->getDescendantAs<TextField>("perksTitleText"), "VIP_PERKS_TITLE");
    // PERK_KEYS[i] goes to "textfield0" to "textfield5"; the bound must match the array's six
    // entries.
    for (int i = 0; i < 6; ++i)
        t->setText(perks->getDescendantAs<TextField>("textfield" + std::to_string(i)), PERK_KEYS[i], {}, true, false);
}

void FancyBecomeVipInterstitial::onUpgrade() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    abandonQuizAndGoToVipShop();
}

}  // namespace qx
