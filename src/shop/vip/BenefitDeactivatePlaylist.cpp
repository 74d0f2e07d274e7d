/*
 * Shows how playlists are switched off by attaching scripts to frames of the clip's animation, and
 * opens the player's own playlists from the button. As the animation plays, its button label
 * changes to save, two tooltips turn their switches off, and the label changes back to edit. The
 * scripts share the object's lifetime guard, since they use its content clip.
 */
#include "shop/vip/BenefitDeactivatePlaylist.h"

#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BenefitDeactivatePlaylist, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BenefitDeactivatePlaylist>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(BenefitDeactivatePlaylist);

namespace qx {

BenefitDeactivatePlaylist::BenefitDeactivatePlaylist(Value record)
    : BenefitInterstitial(std::move(record), {CLIP, "title", "PLAYLIST_DEACTIVATE_TITLE", "description",
                                              "PLAYLIST_DEACTIVATE_DESCRIPTION", "EDIT_PLAYLIST_BTN"}) {}

void BenefitDeactivatePlaylist::decorate() {
    auto animation = _content->getDescendantAs<MovieClip>("animation");
    if (!animation) return;
    const Guard owner = _life.guard();
    // Script frames count from 0 and the constants from 1, so frame 71 is registered as 70. The
    // label and tooltips are looked up when their frame plays, not here.
    animation->addFrameScript(SAVE_LABEL_FRAME - 1, [this] { setButtonLabel("SAVE_BTN"); }, owner);
    animation->addFrameScript(FIRST_OFF_FRAME - 1, [this] { turnOffAtItsFrame("tooltip0"); }, owner);
    animation->addFrameScript(THIRD_OFF_FRAME - 1, [this] { turnOffAtItsFrame("tooltip2"); }, owner);
    animation->addFrameScript(EDIT_LABEL_FRAME - 1, [this] { setButtonLabel("EDIT_BTN"); }, owner);
}

void BenefitDeactivatePlaylist::setButtonLabel(const char* key) {
    auto field = _content->getDescendantAs<TextField>("animation.editSaveButton.textfield");
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key, {}, false, false, true);
    else
        FontManager::setFormatedText(field, key);
}

void BenefitDeactivatePlaylist::turnOffAtItsFrame(const char* name) {
    auto tooltip = _content->getDescendantAs<MovieClip>(std::string("animation.") + name);
    if (!tooltip) return;
    // A raw pointer is enough because the script belongs to this tooltip; capturing the shared
    // pointer would make the tooltip keep itself alive.
    MovieClip* self = tooltip.get();
    // Reaching the main frame only arms the tooltip. Its switch turns off when the tooltip's own
    // timeline gets to frame 4, registered as 3; gotoAndStop counts from 1, so its frame is passed
    // unchanged.
    tooltip->addFrameScript(TOOLTIP_OFF_FRAME - 1, [self] {
        if (auto toggle = std::dynamic_pointer_cast<MovieClip>(self->getChildByName("textfieldAnimation")))
            toggle->gotoAndStop(SWITCH_OFF_FRAME);
    }, _life.guard());
}

std::function<void()> BenefitDeactivatePlaylist::target() const {
    return [] {
        if (IShopController* shop = IShopController::installed()) shop->openOwnedPlaylistScreen(false, true);
    };
}

}  // namespace qx
