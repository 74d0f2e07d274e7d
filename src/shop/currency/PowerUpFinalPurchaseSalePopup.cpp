/*
 * Fills in the power-up parts of the last-purchase popup, reading both prices from the offer held
 * by the base.
 */
#include "shop/currency/PowerUpFinalPurchaseSalePopup.h"

#include <cmath>

#include "core/async/TriggerFuture.h"
#include "core/value/ClassName.h"
#include "shop/currency/PowerupPackPopUp.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

// Registration by name lets the power-up list open this popup through the screen manager.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PowerUpFinalPurchaseSalePopup, "shop.currency",
                                 qx::BaseFinalPurchaseSalePopup::fromArguments<qx::PowerUpFinalPurchaseSalePopup>);

namespace qx {

void PowerUpFinalPurchaseSalePopup::configureHeader() { addPowerupsHeader(false); }

// Cut, not rounded: 120.9 shows as 120. A missing price shows as 0.
std::string PowerUpFinalPurchaseSalePopup::oldPrice() const { return UIUtils::getFormattedNumber(std::trunc(_offer.get("oldPrice").toNumber(0))); }

std::string PowerUpFinalPurchaseSalePopup::newPrice() const { return UIUtils::getFormattedNumber(std::trunc(_offer.get("price").toNumber(0))); }

std::string PowerUpFinalPurchaseSalePopup::topGraphicFrame() const { return "lastBuyPowerUps"; }

std::string PowerUpFinalPurchaseSalePopup::getTitle(int amount) const {
    return translate("COIN_POPUP_POWERUP_TEXT", Value::object({{"value", amount}}));
}

// The current price goes first and the old one second; the text carries no percent sign.
std::string PowerUpFinalPurchaseSalePopup::percentageOff() const {
    return std::to_string(PowerupPackPopUp::saving(_offer.get("price").toNumber(0), _offer.get("oldPrice").toNumber(0)));
}

}  // namespace qx
