/*
 * Fills the clip made by the base constructor with the sale's texts, prices and saving, and adds a
 * sound to the purchase's success. The class is registered with a maker that reads the offer from
 * its first argument.
 */
#include "shop/currency/PowerupPackPopUp.h"

#include <algorithm>
#include <cmath>

#include "core/value/ClassName.h"
#include "quiz/SoundBundler.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PowerupPackPopUp, "shop.currency", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::PowerupPackPopUp>(qx::PowerupOfferPopUp::offerOf(a.empty() ? qx::Value() : a[0])));
});

namespace qx {

int PowerupPackPopUp::saving(double price, double oldPrice) {
    // A zero old price would make the division meaningless, and a non-finite result could not be
    // cast to int. 20 against 30 gives 33.3, cut to 33; a price of 0 gives 100, and a price above
    // the old one is clamped to 0.
    if (oldPrice == 0 || !std::isfinite(price) || !std::isfinite(oldPrice)) return 0;
    const double percent = std::trunc((1 - price / oldPrice) * 100);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

PowerupPackPopUp::PowerupPackPopUp(PowerupOfferPtr offer)
    : PowerupOfferPopUp(std::move(offer), TRACKING_NAME, LINKAGE_NAME, "powerUpSale") {
    ITranslationManager* translations = UIUtils::translationManager();
    const auto text = [translations](const std::string& key, const Value& values = {}) {
        // Without a translation manager the key itself is shown.
        return translations ? translations->getText(key, values) : key;
    };
    // Read through the accessor because the parameter was moved into the base, which also
    // guarantees a non-null offer.
    const PowerupOffer& pack = *this->offer();
    setText("title", text("POWERUP_SALE"));
    setText("amount", text("POWERUP_REFILL_NUM", Value::object({{"num", pack.amount}})));
    setText("button.priceTextOld", UIUtils::getFormattedNumber(pack.oldPrice));
    setText("button.priceTextNew", UIUtils::getFormattedNumber(std::trunc(pack.price)));
    setText("oneTimeOnly", text("ONE_TIME_ONLY_OFFER"));
    setText("savings.percentage", text("PERCENT", Value::object({{"num", saving(pack.price, pack.oldPrice)}})), false);
    setText("savings.off", text("OFF_DISCOUNT"));
}

void PowerupPackPopUp::onPurchaseSucceeded() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(SoundBundler::DailyBonusWinItem);
}

}  // namespace qx
