/*
 * Shows a number in the title of a one-button popup and completes a future once the base class
 * accepts the dismissal. The number is read from loosely typed parameters twice, because the base
 * class needs its title before the member _number exists.
 */
#include "profile/screens/MusicCompatibilityPopUp.h"

#include <cmath>
#include <string>

#include "core/value/ClassName.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(MusicCompatibilityPopUp, "profile", [](const std::vector<qx::Value>& a) {
    auto future = a.empty() ? nullptr : a[0].as<qx::TriggerFuture>();
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::MusicCompatibilityPopUp>(std::move(future), a.size() > 1 ? a[1] : qx::Value()));
});

namespace qx {

namespace {

// Takes either a list, whose first item counts, or a bare value. The fraction is cut towards zero,
// so 87.9 gives 87, and a non-finite number gives 0.
int numberOf(const Value& params) {
    const Value& first = params.isList() ? params.at(0) : params;
    const double n = first.toNumber(0);
    return std::isfinite(n) ? static_cast<int>(std::trunc(n)) : 0;
}

// Without a translation manager the {nb} placeholder is filled in by hand.
std::string titleFor(int number) {
    const Value values = Value::object({{"nb", std::to_string(number)}});
    if (ITranslationManager* t = UIUtils::translationManager()) return t->getText("YOUR_MUSIC_COMP_POPUP_TITLE", values);
    return UIUtils::replaceAll(UIUtils::translate("YOUR_MUSIC_COMP_POPUP_TITLE"), "{nb}", std::to_string(number));
}

}  // namespace

// A null future is replaced by a new one, so dismissPopup() can complete it without a check.
MusicCompatibilityPopUp::MusicCompatibilityPopUp(TriggerFuturePtr future, const Value& params)
    : OneButtonPopup(titleFor(numberOf(params)), UIUtils::translate("YOUR_MUSIC_COMP_POPUP_DESC"),
                     UIUtils::translate("OK_BTN"), nullptr, TOP_GRAPHIC_FRAME),
      _number(numberOf(params)),
      _future(future ? std::move(future) : std::make_shared<TriggerFuture>()) {}

// A dismissal the base class refuses leaves the future pending.
bool MusicCompatibilityPopUp::dismissPopup() {
    if (!OneButtonPopup::dismissPopup()) return false;
    _future->complete();
    return true;
}

}  // namespace qx
