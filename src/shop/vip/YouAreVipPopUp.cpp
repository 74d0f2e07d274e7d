/*
 * Tells the player that VIP is active, with their picture and the remaining time. Two separate
 * notifications leave the popup: the base class's callback completes the future that finished()
 * returns, and onButtonClick runs the optional button callback at most once.
 */
#include "shop/vip/YouAreVipPopUp.h"

#include "app/loading/CachedAssetType.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "shop/vip/VipTimeUIManager.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(YouAreVipPopUp, "shop.vip", [](const std::vector<qx::Value>& a) {
    qx::Value callback = a.empty() ? qx::Value() : a[0];
    std::function<void()> onButton;
    // An argument that is not a reference leaves onButton empty, and a tap then runs only the base
    // handling.
    if (callback.isRef()) onButton = [callback] { qx::ScreenCallback::run(callback); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::YouAreVipPopUp>(std::move(onButton)));
});
QX_REGISTER_INTERFACE(YouAreVipPopUp, IFinishedView);

namespace qx {

YouAreVipPopUp::YouAreVipPopUp(std::function<void()> buttonClickCallback)
    : YouAreVipPopUp(std::move(buttonClickCallback), std::make_shared<TriggerFuture>()) {}

// The base class is built before the members, so its callback cannot use _finished yet. The future
// is therefore made beforehand and passed in: the lambda copies the pointer, then the member takes
// it over, and both share one future.
YouAreVipPopUp::YouAreVipPopUp(std::function<void()> buttonClickCallback, std::shared_ptr<TriggerFuture> finished)
    : OneButtonPopup(UIUtils::translate("YOU_ARE_NOW_VIP"), "", UIUtils::translate("GREAT_BTN"),
                     [finished] { finished->complete(); }, "vipProfile"),
      _buttonClickCallback(std::move(buttonClickCallback)),
      _finished(std::move(finished)) {}

MovieClipPtr YouAreVipPopUp::getView() {
    auto view = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(LINKAGE_NAME));
    if (view) view->gotoAndStop(1);
    return view;
}

void YouAreVipPopUp::configurePopup() {
    OneButtonPopup::configurePopup();
    auto holder = _clip->getDescendant("topGraphic.picture.picture");
    if (!holder) return;
    // The callback captures nothing of the popup, so a late picture touches only its container.
    PictureManager::loadMyUserPicture(
        [](const BitmapDataPtr&, const std::shared_ptr<DisplayObject>& container) {
            if (!container) return;
            container->setWidth(PICTURE_SIZE);
            container->setHeight(PICTURE_SIZE);
        },
        holder, &CachedAssetType::PROFILE_MEDIUM);
}

void YouAreVipPopUp::setTextFieldsAndResize() {
    if (auto title = _clip->getDescendantAs<TextField>("title")) {
        FontManager::setFormatedText(title, _title);
        UIUtils::autosize(title);
    }
    // Must run before getTimeLeft is read for the label below.
    VipTimeUIManager::computeTimeLeft();
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_clip->getDescendantAs<TextField>("timeLeft"), "VIP_TIME_LEFT",
                   Value::object({{"time", VipTimeUIManager::getTimeLeft()}}));
    if (auto label = _clip->getDescendantAs<TextField>("button.text")) {
        FontManager::setFormatedText(label, _buttonText);
        UIUtils::autosize(label);
    }
    if (auto picture = _clip->getDescendantAs<MovieClip>("topGraphic.picture")) picture->gotoAndPlay(1);
}

void YouAreVipPopUp::onButtonClick() {
    // A tap during or after removal, or while displaced, must not run the callback.
    if (isRemoved() || isDisplaced()) return;
    OneButtonPopup::onButtonClick();
    if (auto callback = std::move(_buttonClickCallback)) {
        // Emptied before the call, so a second tap or a nested one finds nothing to run. The local
        // copy keeps the function alive even if it destroys the popup.
        _buttonClickCallback = nullptr;
        callback();
    }
}

}  // namespace qx
