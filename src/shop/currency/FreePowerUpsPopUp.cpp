/*
 * Fills the power-up offer popup's title, amount and button with the texts of a free refill.
 */
#include "shop/currency/FreePowerUpsPopUp.h"

#include "core/value/ClassName.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(FreePowerUpsPopUp, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::FreePowerUpsPopUp>(qx::PowerupOfferPopUp::offerOf(a.empty() ? qx::Value() : a[0])));
});

namespace qx {

FreePowerUpsPopUp::FreePowerUpsPopUp(PowerupOfferPtr offer)
    : PowerupOfferPopUp(std::move(offer), TRACKING_NAME, LINKAGE_NAME, "powerUp") {
    ITranslationManager* translations = UIUtils::translationManager();
    // Without a translation manager the key itself is shown, and values goes unused.
    const auto text = [translations](const std::string& key, const Value& values = {}) {
        return translations ? translations->getText(key, values) : key;
    };
    setText("title", text("POWERUP_REFILL"));
    // The parameter was given up to the base class with std::move and hides the accessor of the
    // same name, hence this->.
    setText("amount", text("POWERUP_REFILL_NUM", Value::object({{"num", this->offer()->amount}})));
    setText("button.text", text("LEAGUE_POPUP_COLLECT"));
}

}  // namespace qx
