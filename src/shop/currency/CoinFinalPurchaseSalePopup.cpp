/*
 * Supplies the coin version of the last-purchase popup: its top graphic frame, a title with the
 * paid coin count and the coin sale's percentage.
 */
#include "shop/currency/CoinFinalPurchaseSalePopup.h"

#include "core/value/ClassName.h"
#include "shop/currency/PackSaleController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CoinFinalPurchaseSalePopup, "shop.currency", qx::BaseFinalPurchaseSalePopup::fromArguments<qx::CoinFinalPurchaseSalePopup>);

namespace qx {

std::string CoinFinalPurchaseSalePopup::topGraphicFrame() const { return "lastBuyCoins"; }

std::string CoinFinalPurchaseSalePopup::getTitle(int amount) const { return translate("PARTY_NUM_COINS", Value::object({{"num", amount}})); }

std::string CoinFinalPurchaseSalePopup::percentageOff() const {
    const IPackSaleController* sales = IPackSaleController::installed();
    // Without an installed controller it shows 30, the same fallback as the coin list's rows.
    return std::to_string(sales ? sales->getPercentageOffForCoins() : 30);
}

}  // namespace qx
