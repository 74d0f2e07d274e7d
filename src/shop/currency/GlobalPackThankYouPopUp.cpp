/*
 * Builds the popup's texts from the server's bundle object and ties one shared future to both the
 * callback given to the base popup and the finished view. The registration lets the popup be made
 * by class name from a list of values, the bundle first and an optional action second.
 */
#include "shop/currency/GlobalPackThankYouPopUp.h"

#include "core/value/ClassName.h"
#include "shop/currency/GlobalPack.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(GlobalPackThankYouPopUp, "shop.currency", [](const std::vector<qx::Value>& a) {
    const qx::Value pack = a.empty() ? qx::Value() : a[0];
    std::function<void()> preExit;
    // A missing second argument, or one that is not a reference, leaves preExit empty. The lambda
    // holds its own copy of the action, as it runs after the argument list may be gone.
    if (a.size() > 1 && a[1].isRef()) preExit = [action = a[1]] { qx::ScreenCallback::run(action); };
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::GlobalPackThankYouPopUp>(pack, std::move(preExit)));
});
QX_REGISTER_INTERFACE(GlobalPackThankYouPopUp, IFinishedView);

namespace qx {

namespace {

std::string text(const std::string& key, const Value& values = {}) {
    // Without a translation manager the key itself is shown.
    if (ITranslationManager* translations = UIUtils::translationManager()) return translations->getText(key, values);
    return key;
}

}  // namespace

std::string GlobalPackThankYouPopUp::textFor(const Value& globalPack) {
    const GlobalPack pack(globalPack);
    return text("ENJOY_TICKETS_POWERUPS_COINS", Value::object({{"tickets", pack.tickets},
                                                               {"coins", UIUtils::getFormattedNumber(pack.coins)},
                                                               {"powerups", pack.powerUps}}));
}

GlobalPackThankYouPopUp::GlobalPackThankYouPopUp(const Value& globalPack, std::function<void()> preExitCallback)
    : GlobalPackThankYouPopUp(globalPack, std::move(preExitCallback), std::make_shared<TriggerFuture>()) {}

// The base is built before _finished, so the future arrives as a parameter: the callback copies
// the pointer first, then the member takes it over.
GlobalPackThankYouPopUp::GlobalPackThankYouPopUp(const Value& globalPack, std::function<void()> preExitCallback,
                                                 std::shared_ptr<TriggerFuture> finished)
    : OneButtonPopup(text("VIP_EXTENDED_HEADER"), textFor(globalPack), text("GREAT_BTN"),
                     [finished] { finished->complete(); }, "bundleBought", std::string(), std::move(preExitCallback)),
      _finished(std::move(finished)) {}

}  // namespace qx
